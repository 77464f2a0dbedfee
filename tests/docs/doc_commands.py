#!/usr/bin/env python3
"""Runs every command that the documentation shows, the way a reader would.

The documents are the Markdown files at the top of the repository, in docs/
and in examples/, and the man pages (*.1). Commands are taken mechanically:

- Markdown: a fenced block whose language is sh, bash or shell is a script,
  run whole; in a block of language console, the lines that start with "$ "
  (and the lines they continue with a trailing backslash) are the script.
- Man pages: the .nf/.fi blocks of the EXAMPLES section, roff escapes undone.

A block that must not be run (it installs packages, builds the project, needs
a server's folders) is marked on the line just before it, visibly in the
source: "<!-- not run: REASON -->" in Markdown, '.\\" not run: REASON' in a
man page.

The blocks of one document run in order, each with bash -e -o pipefail, in
one fresh temporary folder per document that holds a copy of examples/, with
the programs first on PATH, HOME in the temporary folder, no standard input
and a time limit. Prints one line per block and "N passed, N failed"; exits
1 when a block fails or when no command at all was found.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

RUN_LANGUAGES = {"sh", "bash", "shell"}
NOT_RUN = re.compile(r"^\s*(<!--\s*not run\b.*-->|\.\\\"\s*not run\b.*)\s*$")
TIME_LIMIT = 120


class Block:
    def __init__(self, path, line, script, run, reason=""):
        self.path, self.line, self.script, self.run, self.reason = path, line, script, run, reason


def not_run_reason(lines, index):
    """The reason given on the line before lines[index], or None."""
    if index > 0:
        match = NOT_RUN.match(lines[index - 1])
        if match:
            text = match.group(1)
            return re.sub(r"^(<!--|\.\\\")\s*not run:?\s*|\s*-->$", "", text).strip() or "marked"
    return None


def console_script(body):
    """The commands of a console transcript: "$ " lines and their continuations."""
    commands, continuing = [], False
    for line in body:
        if continuing:
            commands.append(line)
        elif line.startswith("$ "):
            commands.append(line[2:])
        else:
            continue
        continuing = line.endswith("\\")
    return "\n".join(commands)


def markdown_blocks(path, text):
    lines = text.split("\n")
    blocks, i = [], 0
    while i < len(lines):
        fence = re.match(r"^(\s*)(```+|~~~+)\s*([\w-]*)", lines[i])
        if not fence:
            i += 1
            continue
        marker, language = fence.group(2), fence.group(3).lower()
        start = i
        i += 1
        body = []
        while i < len(lines) and not lines[i].strip().startswith(marker):
            body.append(lines[i])
            i += 1
        i += 1
        if language in RUN_LANGUAGES:
            script = "\n".join(body)
        elif language == "console":
            script = console_script(body)
        else:
            continue
        if not script.strip():
            continue
        reason = not_run_reason(lines, start)
        blocks.append(Block(path, start + 1, script, reason is None, reason or ""))
    return blocks


def unroff(line):
    """A line of a man page's .nf block as the reader sees it."""
    replacements = [("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\e", "\\"), ("\\\\", "\\"),
                    ("\\&", ""), ("\\(em", "--")]
    for old, new in replacements:
        line = line.replace(old, new)
    return re.sub(r"\\f[BIRP]", "", line)


def man_blocks(path, text):
    lines = text.split("\n")
    blocks, section, i = [], "", 0
    while i < len(lines):
        line = lines[i]
        if line.startswith(".SH"):
            section = line[3:].strip().strip('"').upper()
        if section == "EXAMPLES" and line.strip() == ".nf":
            start = i
            i += 1
            body = []
            while i < len(lines) and lines[i].strip() != ".fi":
                if not lines[i].startswith("."):
                    body.append(unroff(lines[i]))
                i += 1
            reason = not_run_reason(lines, start)
            script = "\n".join(body)
            if script.strip():
                blocks.append(Block(path, start + 1, script, reason is None, reason or ""))
        i += 1
    return blocks


def documents(source):
    """The documents with commands, in a stable order."""
    paths = sorted(source.glob("*.md")) + sorted(source.glob("docs/**/*.md"))
    paths += sorted(source.glob("examples/*.md"))
    paths += sorted(p for p in source.glob("*/*.1"))
    return paths


def blocks_of(path):
    text = path.read_text(encoding="utf-8")
    return man_blocks(path, text) if path.suffix == ".1" else markdown_blocks(path, text)


def self_test():
    """The extraction on a small sample of each kind; returns the failures."""
    markdown = "\n".join([
        "```sh", "wusreport a.wus \\", "  b.wus", "```",
        "<!-- not run: installs -->", "```sh", "apt-get install x", "```",
        "```console", "$ wustool dump x.wus", "{", "$ echo \\", "  done", "```",
        "```", "$ not a command", "```", "```json", "{}", "```",
    ])
    man = "\n".join([
        ".SH DESCRIPTION", ".nf", "not an example", ".fi", ".SH EXAMPLES",
        '.\\" not run: cron', ".nf", "wusreport \\-q /srv/", ".fi", ".PP", ".nf", ".ft CR",
        "wustool make a.json \\-\\- b.wus", ".fi",
    ])
    got = [(b.script, b.run, b.reason) for b in markdown_blocks(Path("x.md"), markdown)]
    got += [(b.script, b.run, b.reason) for b in man_blocks(Path("x.1"), man)]
    expected = [
        ("wusreport a.wus \\\n  b.wus", True, ""),
        ("apt-get install x", False, "installs"),
        ("wustool dump x.wus\necho \\\n  done", True, ""),
        ("wusreport -q /srv/", False, "cron"),
        ("wustool make a.json -- b.wus", True, ""),
    ]
    return [] if got == expected else [f"extraction self-test: got {got!r}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", required=True, type=Path, help="the repository")
    parser.add_argument("--path", action="append", default=[],
                        help="a folder of programs to put first on PATH (repeatable)")
    parser.add_argument("--list", action="store_true", help="only list the blocks")
    parser.add_argument("documents", nargs="*", type=Path,
                        help="documents to take instead of the repository's")
    args = parser.parse_args()
    source = args.source.resolve()
    failures = self_test()
    for failure in failures:
        print(f"FAILED {failure}")
    paths = [p.resolve() for p in args.documents] or documents(source)
    blocks = {path: blocks_of(path) for path in paths}
    passed = 0
    skipped = 0
    for path, document_blocks in blocks.items():
        name = path.relative_to(source) if path.is_relative_to(source) else path
        to_run = [b for b in document_blocks if b.run]
        for block in document_blocks:
            if not block.run:
                skipped += 1
                print(f"not run {name}:{block.line}: {block.reason}")
        if args.list:
            for block in to_run:
                print(f"run {name}:{block.line}:\n{block.script}")
            continue
        if not to_run:
            continue
        with tempfile.TemporaryDirectory(prefix="wus-doc-") as folder:
            work = Path(folder)
            shutil.copytree(source / "examples", work / "examples")
            env = dict(os.environ)
            env["PATH"] = os.pathsep.join([str(Path(p).resolve()) for p in args.path] +
                                          [env.get("PATH", "")])
            env["HOME"] = str(work / "home")
            (work / "home").mkdir()
            for block in to_run:
                where = f"{name}:{block.line}"
                try:
                    result = subprocess.run(
                        ["bash", "-e", "-o", "pipefail", "-c", block.script], cwd=work, env=env,
                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                        timeout=TIME_LIMIT)
                    status = result.returncode
                    output = result.stdout.decode("utf-8", "replace")
                except subprocess.TimeoutExpired:
                    status, output = "time-out", ""
                if status == 0:
                    passed += 1
                    print(f"ok {where}")
                else:
                    failures.append(where)
                    print(f"FAILED {where} (status {status}):\n{block.script}\n--- output:\n"
                          f"{output[-4000:]}")
    if not args.list and passed == 0:
        failures.append("no documented command was run")
        print("FAILED: no documented command was found to run")
    print(f"{passed} passed, {len(failures)} failed, {skipped} skipped")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

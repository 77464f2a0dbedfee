#!/usr/bin/env python3
"""Reads wusreport's workbook back with an independent reader and checks it
cell for cell against the text report of the same run.

Corpora: the golden corpus, a match of hostile names, two generated
corpora (wustool sample) and a crowd of more than 16,384 players. For each
one wusreport writes the report and the workbook (and, for the hostile
names, the page); then every sheet must equal its section of the report:

- one sheet per section, in order, titled with the section's title;
- every report line is a sheet row (the workbook adds the heading rows the
  text leaves out), cell for cell; with the players as rows (only where
  more players than a sheet's columns) the sheet is the section transposed,
  and its first cell says so;
- labels, headings and names are text cells equal to the report's bytes
  decoded from code page 1251 (0x98 as U+FFFD), never numbers or formulas;
- every other cell of a data or total row is a number: "%d" as an integer,
  "%.2f" (decimal comma) as the number of those two decimals, shown with two
  decimals;
- the heading row and the label column are frozen and the table has an
  autofilter; the four charts are there.

Readers: openpyxl (--reader openpyxl), or LibreOffice headless in an
English locale converting the workbook to flat ODF (--reader libreoffice),
where numbers must still arrive as numbers. For the hostile names, each
name must come out as the same text in the report, the page and the
workbook. Exit status 0 iff every check passes.
"""

import argparse
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
import zipfile

INTEGER = re.compile(r"-?(0|[1-9][0-9]*)")
DECIMAL = re.compile(r"-?(0|[1-9][0-9]*),[0-9][0-9]")
TRANSPOSED_NOTE = " (игроки по строкам"
TEAM_LABELS = ("DM Team", "Green Team", "Blue Team")
# Sections by their place in the report: the files used (0) and the range
# table (5) show no heading line; the files are indented; the efficiency
# (3) and accuracy (4) tables write their labels with a decimal comma; the
# item purchases (9) come in blocks.
HEADING_NOT_IN_TEXT = {0, 5}
INDENTED = {0}
LABEL_TAKES_COMMA = {3, 4}
ITEMS = 9
SECTIONS = 11
CHARTS = 4
SHEET_COLUMNS = 16384

CORPORA = [
    # name, how to make it, sheets expected with players as rows
    ("golden", ["inputs", "golden"], 0),
    ("hostile", ["inputs", "hostile"], 0),
    ("sample", ["sample", "--seed", "3", "--files", "24", "--players", "8",
                "--weapons", "6", "--hits", "12"], 0),
    ("version 1", ["sample", "--seed", "4", "--files", "8", "--players", "6",
                   "--weapons", "5", "--hits", "8", "--version", "1"], 0),
    # 17,000 players, every name used: six tables have a column per player.
    ("crowd", ["sample", "--seed", "5", "--files", "170", "--players", "100",
               "--weapons", "2", "--hits", "1", "--distinct-players", "17000"], 6),
]


class Failure(Exception):
    pass


def decode(raw):
    """Code page 1251 as the program decodes it: 0x98 is U+FFFD."""
    return raw.decode("cp1251", errors="replace")


def plain_title(text):
    return text.strip("- \t\n:")


# ---------------------------------------------------------------- the report

def report_sections(data):
    """Returns the report as [(title, [line cells...])] per section: the
    title without its frame, then the section's lines after the title (and
    its empty line) as lists of decoded cells, trailing empty lines cut."""
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    sections = []
    i = 0
    while i < len(lines):
        line = decode(lines[i])
        framed = line.startswith("-------------")
        if not (framed or (i == 0 and line.endswith(" :"))):
            raise Failure("report line %d is not a section title: %r" % (i + 1, line))
        title = plain_title(line)
        i += 1
        if framed:
            i += 1  # the empty line after the title
        body = []
        while i < len(lines) and not decode(lines[i]).startswith("-------------"):
            body.append(lines[i])
            i += 1
        while body and body[-1] == b"":
            body.pop()
        sections.append((title, [[decode(cell) for cell in raw.split(b"\t")] for raw in body]))
    return sections


def strip_trailing(cells):
    while cells and cells[-1] in ("", None):
        cells.pop()
    return cells


# ----------------------------------------------------------------- the sheets

class SheetCell:
    """kind: None (empty), "s" (text) or "n" (number); two: shown with two
    decimals; shown: the text the spreadsheet shows, where the reader says."""

    def __init__(self, kind, value, two=False, shown=None):
        self.kind, self.value, self.two, self.shown = kind, value, two, shown

    def describe(self):
        if self.kind == "n":
            return "number %r%s" % (self.value, " (0.00)" if self.two else "")
        return "empty" if self.kind is None else "text %r" % self.value


EMPTY = SheetCell(None, None)


ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def unescape(text):
    """Undoes the escape of the file format (ST_Xstring: "_xHHHH_" for the
    character HHHH), which spreadsheets read but openpyxl leaves as it is."""
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def read_openpyxl(path):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True, data_only=False)
    sheets = []
    for ws in book.worksheets:
        rows = []
        for row in ws.iter_rows():
            cells = []
            for cell in row:
                value = getattr(cell, "value", None)
                if value is None:
                    cells.append(EMPTY)
                elif isinstance(value, bool) or cell.data_type not in ("n", "s"):
                    cells.append(SheetCell("?", "%s %r" % (cell.data_type, value)))
                elif isinstance(value, (int, float)):
                    cells.append(SheetCell("n", value, cell.number_format == "0.00"))
                else:
                    cells.append(SheetCell("s", unescape(value)))
            rows.append(strip_trailing_cells(cells))
        sheets.append((ws.title, rows))
    book.close()
    return sheets


def strip_trailing_cells(cells):
    while cells and cells[-1].kind is None:
        cells.pop()
    return cells


NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def paragraph_text(element):
    parts = [element.text or ""]
    for child in element:
        if child.tag == q("text", "s"):
            parts.append(" " * int(child.get(q("text", "c"), "1")))
        elif child.tag == q("text", "tab"):
            parts.append("\t")
        elif child.tag == q("text", "line-break"):
            parts.append("\n")
        else:
            parts.append(paragraph_text(child))
        parts.append(child.tail or "")
    return "".join(parts)


def direct_rows(element):
    """The rows of a sheet, in groups or not, but not those of the tables
    that charts carry inside the sheet."""
    for child in element:
        if child.tag == q("table", "table-row"):
            yield child
        elif child.tag in (q("table", "table-rows"), q("table", "table-header-rows"),
                           q("table", "table-row-group")):
            yield from direct_rows(child)


def read_fods(path):
    """The sheets of a flat ODF spreadsheet: numbers by their value, with
    two decimals when the shown text has them."""
    sheets = []
    spreadsheet = ET.parse(path).getroot().find(q("office", "body")).find(q("office", "spreadsheet"))
    for table in spreadsheet.findall(q("table", "table")):  # not the charts' own tables
        rows = []
        for row in direct_rows(table):
            cells, pending_empty = [], 0
            for element in row:
                if element.tag not in (q("table", "table-cell"), q("table", "covered-table-cell")):
                    continue
                kind = element.get(q("office", "value-type"))
                shown = "\n".join(paragraph_text(p) for p in element.findall(q("text", "p")))
                if kind == "float":
                    cell = SheetCell("n", float(element.get(q("office", "value"))),
                                     re.fullmatch(r"-?[0-9]+\.[0-9][0-9]", shown) is not None,
                                     shown)
                elif kind == "string":
                    cell = SheetCell("s", shown)
                elif kind is None and shown == "":
                    cell = EMPTY
                else:
                    cell = SheetCell("?", "%s %r" % (kind, shown))
                repeat = int(element.get(q("table", "number-columns-repeated"), "1"))
                if cell is EMPTY:
                    pending_empty += repeat  # kept only if a cell follows
                    continue
                cells.extend([EMPTY] * pending_empty + [cell] * min(repeat, SHEET_COLUMNS))
                pending_empty = 0
            repeat = int(row.get(q("table", "number-rows-repeated"), "1"))
            rows.extend([cells] * (repeat if cells else min(repeat, 100)))
        while rows and not rows[-1]:
            rows.pop()
        sheets.append((table.get(q("table", "name")), rows))
    return sheets


def convert_with_libreoffice(soffice, xlsx, out_dir, profile):
    """Converts `xlsx` to flat ODF in an English locale; returns the path
    and the seconds the conversion took."""
    user = os.path.join(profile, "user")
    os.makedirs(user, exist_ok=True)
    with open(os.path.join(user, "registrymodifications.xcu"), "w") as xcu:
        xcu.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<oor:items xmlns:oor="http://openoffice.org/2001/registry" '
                  'xmlns:xs="http://www.w3.org/2001/XMLSchema" '
                  'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n')
        for name in ("ooLocale", "ooSetupSystemLocale"):
            xcu.write('<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="%s" '
                      'oor:op="fuse"><value>en-US</value></prop></item>\n' % name)
        xcu.write("</oor:items>\n")
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", HOME=profile)
    start = time.monotonic()
    subprocess.run([soffice, "-env:UserInstallation=file://" + profile, "--headless",
                    "--convert-to", "fods", "--outdir", out_dir, xlsx],
                   check=True, env=env, stdout=subprocess.DEVNULL, timeout=600)
    seconds = time.monotonic() - start
    path = os.path.join(out_dir, os.path.splitext(os.path.basename(xlsx))[0] + ".fods")
    if not os.path.exists(path):
        raise Failure("LibreOffice wrote no %s" % path)
    return path, seconds


# ---------------------------------------------------------------- comparison

# The characters XML 1.0 cannot hold. The workbook carries them escaped and
# LibreOffice reads them, but its flat ODF cannot hold them either and
# leaves them out; openpyxl's values keep them.
NOT_IN_XML = re.compile("[\x00-\x08\x0b\x0c\x0e-\x1f]")
LEAVES_OUT_CONTROLS = False


def expect_text(where, expected, cell):
    if LEAVES_OUT_CONTROLS:
        expected = NOT_IN_XML.sub("", expected)
    if expected == "":
        if cell.kind is not None and not (cell.kind == "s" and cell.value == ""):
            raise Failure("%s: expected an empty cell, found %s" % (where, cell.describe()))
        return
    if cell.kind != "s" or cell.value != expected:
        raise Failure("%s: expected text %r, found %s" % (where, expected, cell.describe()))


def expect_number(where, expected, cell):
    if cell.kind != "n":
        raise Failure("%s: expected the number %s, found %s" % (where, expected, cell.describe()))
    if DECIMAL.fullmatch(expected):
        shown = "%.2f" % cell.value
        if shown == "-0.00":
            shown = "0.00"
        want = expected.replace(",", ".")
        if want == "-0.00":
            want = "0.00"
        # The workbook holds the report's two decimals, not the ratio behind them.
        if (not cell.two or shown != want or cell.value != float(want)
                or cell.shown not in (None, want, "-" + want)):
            raise Failure("%s: expected %s shown with two decimals, found %s shown as %r"
                          % (where, expected, cell.describe(), cell.shown))
    elif INTEGER.fullmatch(expected):
        if cell.two or cell.value != int(expected) or cell.shown not in (None, expected):
            raise Failure("%s: expected the integer %s, found %s"
                          % (where, expected, cell.describe()))
    else:
        raise Failure("%s: the report's %r is no number" % (where, expected))


def row_kinds(index, lines):
    """The kind of each report line of section `index`: "h" heading or
    block name (all text), "d" data or total."""
    if index == ITEMS:
        kinds, after_block = [], False
        for cells in lines:
            if len(strip_trailing(list(cells))) == 1 and cells[0] in TEAM_LABELS:
                kinds.append("h")
                after_block = True
            elif after_block or cells == [""]:
                kinds.append("h")
                after_block = False
            else:
                kinds.append("d")
        return kinds
    if index in HEADING_NOT_IN_TEXT:
        return ["d"] * len(lines)
    return ["h"] + ["d"] * (len(lines) - 1) if lines else []


def compare_section(index, title, lines, sheet_name, rows, transposed_sheets):
    where = "sheet %d (%s)" % (index + 1, sheet_name)
    if not rows or not rows[0]:
        raise Failure("%s has no title cell" % where)
    first = rows[0][0]
    if first.kind != "s":
        raise Failure("%s: its first cell is %s" % (where, first.describe()))
    transposed = first.value.endswith(")") and TRANSPOSED_NOTE in first.value
    shown_title = first.value.split(TRANSPOSED_NOTE)[0] if transposed else first.value
    if shown_title != title:
        raise Failure("%s: title %r, the report's section is %r" % (where, shown_title, title))
    if transposed:
        transposed_sheets.append(index)
    body = rows[1:]
    if index in HEADING_NOT_IN_TEXT and not transposed and body:
        body = body[1:]  # the workbook's heading row, which the text lacks
    if transposed:
        width = max((len(r) for r in body), default=0)
        body = [strip_trailing_cells([r[c] if c < len(r) else EMPTY for r in body])
                for c in range(width)]
    lines = [strip_trailing(list(cells)) for cells in lines]
    if index in INDENTED:
        lines = [cells[1:] if cells and cells[0] == "" else cells for cells in lines]
    if len(body) != len(lines):
        raise Failure("%s: %d rows, the report's section has %d lines"
                      % (where, len(body), len(lines)))
    kinds = row_kinds(index, lines)
    for r, (cells, sheet_row, kind) in enumerate(zip(lines, body, kinds)):
        if len(sheet_row) > len(cells):
            raise Failure("%s line %d: %d cells in the sheet, %d in the report"
                          % (where, r + 1, len(sheet_row), len(cells)))
        for c, expected in enumerate(cells):
            cell = sheet_row[c] if c < len(sheet_row) else EMPTY
            at = "%s, line %d of the section, cell %d" % (where, r + 1, c + 1)
            if kind == "h" or c == 0:
                if index in LABEL_TAKES_COMMA and kind == "d" and cell.kind == "s":
                    cell = SheetCell("s", cell.value.replace(".", ","))
                expect_text(at, expected, cell)
            else:
                expect_number(at, expected, cell)


def check_layout(xlsx, sheets):
    """Frozen panes, autofilters and charts, from the package itself."""
    with zipfile.ZipFile(xlsx) as package:
        names = package.namelist()
        charts = [n for n in names if re.fullmatch(r"xl/charts/chart[0-9]+\.xml", n)]
        if len(charts) != CHARTS:
            raise Failure("%d charts, expected %d" % (len(charts), CHARTS))
        for i, (name, rows) in enumerate(sheets):
            xml = package.read("xl/worksheets/sheet%d.xml" % (i + 1)).decode("utf-8")
            if len(rows) > 2 and 'state="frozen"' not in xml:
                raise Failure("sheet %d (%s) has no frozen panes" % (i + 1, name))
            if len(rows) > 2 and "<autoFilter " not in xml:
                raise Failure("sheet %d (%s) has no autofilter" % (i + 1, name))


def hostile_names_everywhere(names, report, page_path, sheets):
    """Each hostile name (bytes) is a cell of the report, a text of the
    page's data and a text cell of the workbook, the same text in each."""
    report_cells = set()
    for raw in report.split(b"\n"):
        report_cells.update(raw.split(b"\t"))
    with open(page_path, encoding="utf-8") as page:
        match = re.search(r'<script type="application/json" id="page-data">(.*?)</script>',
                          page.read(), re.S)
    if not match:
        raise Failure("the page holds no data")
    page_texts = set()

    def collect(value):
        if isinstance(value, str):
            page_texts.add(value)
        elif isinstance(value, list):
            for item in value:
                collect(item)
        elif isinstance(value, dict):
            for item in value.values():
                collect(item)
    collect(json.loads(match.group(1)))
    sheet_texts = {cell.value for _, rows in sheets for row in rows for cell in row
                   if cell.kind == "s"}
    for raw in names:
        text = decode(raw)
        if raw not in report_cells:
            raise Failure("the report has no cell %r" % raw)
        if text not in page_texts:
            raise Failure("the page has no text %r" % text)
        if text not in sheet_texts:
            near = sorted(t for t in sheet_texts if t[:3] == text[:3])[:3]
            raise Failure("the workbook has no text %r (near: %r)" % (text, near))


# ---------------------------------------------------------------------- runs

def make_corpus(args, how, folder):
    if how[0] == "inputs":
        out = subprocess.run([args.inputs, how[1], folder], check=True,
                             stdout=subprocess.PIPE).stdout.decode()
        return [bytes.fromhex(line) for line in out.split()]
    subprocess.run([args.wustool] + how + [folder], check=True, stdout=subprocess.DEVNULL)
    return []


def check_corpus(args, name, how, expect_transposed, work):
    folder = os.path.join(work, "in")
    os.makedirs(folder)
    names = make_corpus(args, how, folder)
    inputs = sorted(os.path.join(folder, f) for f in os.listdir(folder))
    report_path = os.path.join(work, "report.txt")
    command = [args.wusreport, "-q", "--xlsx", "-o", report_path] + inputs
    if names:
        command.insert(1, "--html")
    subprocess.run(command, check=True)
    xlsx = os.path.join(work, "report.xlsx")
    with open(report_path, "rb") as f:
        report = f.read()
    if args.reader == "openpyxl":
        sheets = read_openpyxl(xlsx)
        note = ""
    else:
        global LEAVES_OUT_CONTROLS
        LEAVES_OUT_CONTROLS = True
        fods, seconds = convert_with_libreoffice(args.soffice, xlsx, work,
                                                 os.path.join(work, "profile"))
        sheets = read_fods(fods)
        note = ", opened in %.1f s" % seconds
    sections = report_sections(report)
    if len(sections) != SECTIONS or len(sheets) != SECTIONS:
        raise Failure("%d sections in the report, %d sheets" % (len(sections), len(sheets)))
    transposed = []
    for index, ((title, lines), (sheet_name, rows)) in enumerate(zip(sections, sheets)):
        compare_section(index, title, lines, sheet_name, rows, transposed)
    if len(transposed) != expect_transposed:
        raise Failure("%d sheets with players as rows (%s), expected %d"
                      % (len(transposed), transposed, expect_transposed))
    check_layout(xlsx, sheets)
    if names and args.reader == "openpyxl":
        hostile_names_everywhere(names, report, os.path.join(work, "report.html"), sheets)
    cells = sum(len(row) for _, rows in sheets for row in rows)
    print("%s: %d sheets, %d cells as in the report, %d with players as rows%s"
          % (name, len(sheets), cells, len(transposed), note))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--wusreport", required=True)
    parser.add_argument("--wustool", required=True)
    parser.add_argument("--inputs", required=True, help="wus_workbook_inputs")
    parser.add_argument("--reader", choices=("openpyxl", "libreoffice"), default="openpyxl")
    parser.add_argument("--soffice", default="soffice")
    parser.add_argument("--only", help="check this corpus only")
    parser.add_argument("--keep", help="keep the files of each corpus in this folder")
    args = parser.parse_args()
    failed = 0
    for name, how, expect_transposed in CORPORA:
        if args.only and name != args.only:
            continue
        work = tempfile.mkdtemp(prefix="wus-workbook-")
        try:
            check_corpus(args, name, how, expect_transposed, work)
        except (Failure, subprocess.CalledProcessError) as error:
            print("FAILED %s: %s" % (name, error))
            failed += 1
        finally:
            if args.keep:
                target = os.path.join(args.keep, name.replace(" ", "-"))
                shutil.rmtree(target, ignore_errors=True)
                shutil.copytree(work, target)
            shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (sum(1 for c in CORPORA if not args.only or c[0] == args.only)
                                    - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

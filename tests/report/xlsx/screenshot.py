#!/usr/bin/env python3
"""Renders one sheet of a workbook, as LibreOffice Calc shows it, as a PNG
for the documentation.

Opens the workbook with headless LibreOffice in a Russian locale (decimal
commas, as its readers see it) and saves it as flat ODF, keeps the one
sheet asked for, sets its page up the way the sheet looks on screen (grid,
row and column headings, landscape, charts), prints it to PDF and turns the
first page into a PNG with pdftoppm (Debian package poppler-utils).

    wusreport --xlsx -o out/report.txt FILES...
    screenshot.py --soffice soffice --sheet 3 out/report.xlsx docs/images/workbook-in-calc.png
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

PAGE_LAYOUT = ('<style:page-layout-properties fo:page-width="29.7cm" fo:page-height="21cm" '
               'style:print-orientation="landscape" fo:margin-top="1cm" fo:margin-bottom="1cm" '
               'fo:margin-left="1cm" fo:margin-right="1cm" '
               'style:print="headers grid charts drawings objects zero-values" '
               'style:scale-to="{scale}%" style:writing-mode="lr-tb"/>')


def soffice_run(soffice, work, args):
    env = dict(os.environ, HOME=os.path.join(work, "home"), LANG="ru_RU.UTF-8",
               LC_ALL="ru_RU.UTF-8")
    os.makedirs(env["HOME"], exist_ok=True)
    subprocess.run([soffice, "-env:UserInstallation=file://" + work + "/profile", "--headless",
                    "--norestore"] + args, check=True, env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL)


def keep_one_sheet(fods, number):
    """Returns `fods` with only its `number`-th sheet (from 1), page set up."""
    start = fods.index("<office:spreadsheet>") + len("<office:spreadsheet>")
    end = fods.index("</office:spreadsheet>")
    body = fods[start:end]
    sheets, depth, begin = [], 0, None
    for match in re.finditer(r"<table:table (?:[^>]*)>|</table:table>", body):
        if match.group(0).startswith("</"):
            depth -= 1
            if depth == 0:
                sheets.append((begin, match.end()))
        else:
            if depth == 0:
                begin = match.start()
            depth += 1
    first, last = sheets[number - 1]
    kept = body[:sheets[0][0]] + body[first:last] + body[sheets[-1][1]:]
    return fods[:start] + kept + fods[end:]


def set_up_page(fods, scale):
    fods, count = re.subn(r"<style:page-layout-properties[^>]*/>", PAGE_LAYOUT.format(scale=scale),
                          fods, count=1)
    if count != 1:
        raise RuntimeError("the sheet has no page layout to set up")
    return re.sub(r"<style:(header|footer)>.*?</style:\1>", r'<style:\1 style:display="false"/>',
                  fods, flags=re.S)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--soffice", default="soffice")
    parser.add_argument("--sheet", type=int, default=3, help="the sheet's number, from 1")
    parser.add_argument("--scale", type=int, default=70, help="the page's scale in percent")
    parser.add_argument("--dpi", type=int, default=90)
    parser.add_argument("workbook")
    parser.add_argument("png")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="wus-screenshot-") as work:
        shutil.copyfile(args.workbook, os.path.join(work, "book.xlsx"))
        soffice_run(args.soffice, work, ["--convert-to", "fods", "--outdir", work,
                                         os.path.join(work, "book.xlsx")])
        with open(os.path.join(work, "book.fods"), encoding="utf-8") as f:
            fods = set_up_page(keep_one_sheet(f.read(), args.sheet), args.scale)
        sheet = os.path.join(work, "sheet.fods")
        with open(sheet, "w", encoding="utf-8") as f:
            f.write(fods)
        soffice_run(args.soffice, work, ["--convert-to", "pdf", "--outdir", work, sheet])
        subprocess.run(["pdftoppm", "-png", "-r", str(args.dpi), "-f", "1", "-l", "1",
                        "-singlefile", os.path.join(work, "sheet.pdf"),
                        os.path.join(work, "page")], check=True)
        shutil.copyfile(os.path.join(work, "page.png"), args.png)
    print("wrote %s (%d bytes)" % (args.png, os.path.getsize(args.png)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

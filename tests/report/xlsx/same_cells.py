#!/usr/bin/env python3
"""Compares two workbooks cell for cell: the same sheets in the same order,
and in each the same cells with the same values, types and number formats.
Used to check that the Windows build's workbook equals the Linux build's
(.ci/windows.sh). Needs openpyxl (Debian's python3-openpyxl).

    same_cells.py A.xlsx B.xlsx

Exit status 0 iff they are the same; otherwise the first difference is
printed.
"""

import sys

import openpyxl


def cells(path):
    book = openpyxl.load_workbook(path, read_only=True)
    for sheet in book.worksheets:
        yield ("sheet", sheet.title)
        for r, row in enumerate(sheet.iter_rows(), start=1):
            for c, cell in enumerate(row, start=1):
                value = getattr(cell, "value", None)
                if value is not None:
                    yield ((sheet.title, r, c), (type(value).__name__, value, cell.number_format))
    book.close()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    count = 0
    left, right = cells(sys.argv[1]), cells(sys.argv[2])
    while True:
        a, b = next(left, None), next(right, None)
        if a != b:
            print("workbooks differ: %r against %r" % (a, b))
            return 1
        if a is None:
            break
        count += 1
    print("same %d cells and sheets" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())

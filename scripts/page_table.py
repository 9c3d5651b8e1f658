"""Reads the tab-separated page tables of the help generators: one row a line,
'#' lines and empty lines passed over, every row with the same number of fields."""
import sys


def read_rows(path, fields):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != fields:
                sys.exit("%s line %d: expected %d tab-separated fields" % (path, number, fields))
            rows.append(parts)
    return rows

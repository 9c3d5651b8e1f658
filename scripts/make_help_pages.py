#!/usr/bin/env python3
"""Writes the help pane pages data/help/GER/*.rtf and data/help/ENG/*.rtf from
data/help/pages.tsv (file name, German text, English text; lines starting with
'#' are comments). Each page is plain RTF 1 in code page 1252: a bold title (the
text up to the first colon) and the explanation. Run from anywhere; rewrites all
pages."""
import os

from page_table import read_rows

HERE = os.path.dirname(os.path.abspath(__file__))
HELP = os.path.join(HERE, os.pardir, "data", "help")


def rtf_escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            byte = ch.encode("cp1252")[0]  # fails loudly on a character cp1252 lacks
            out.append("\\'%02x" % byte)
    return "".join(out)


def page(text):
    title, sep, body = text.partition(":")
    if not sep:
        title, body = "", text
    lines = [
        r"{\rtf1\ansi\ansicpg1252\deff0",
        r"{\fonttbl{\f0\fswiss Arial;}}",
        r"\viewkind4\uc1\pard\f0\fs20",
    ]
    body = body.strip()
    if title:
        lines.append(r"{\b\fs24 " + rtf_escape(title.strip()) + r"}\par\par")
        # The body stands as a sentence of its own below the title.
        body = body[:1].upper() + body[1:]
    lines.append(rtf_escape(body) + r"\par")
    lines.append("}")
    return "\r\n".join(lines) + "\r\n"


def main():
    rows = read_rows(os.path.join(HELP, "pages.tsv"), 3)
    for lang, column in (("GER", 1), ("ENG", 2)):
        folder = os.path.join(HELP, lang)
        os.makedirs(folder, exist_ok=True)
        for row in rows:
            with open(os.path.join(folder, row[0]), "w", encoding="ascii", newline="") as f:
                f.write(page(row[column]))
    print("%d pages per language" % len(rows))


if __name__ == "__main__":
    main()

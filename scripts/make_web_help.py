#!/usr/bin/env python3
"""Writes the web help pages data/webhelp/*.html (UTF-8, German with an English
part) and their index.html from data/webhelp/pages.tsv (file, German title,
German text, English title, English text; '#' lines are comments)."""
import html
import os

from page_table import read_rows

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, os.pardir, "data", "webhelp")

HEAD = """<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body {{ font-family: Arial, sans-serif; max-width: 50em; margin: 2em auto; line-height: 1.4; }}
h1 {{ font-size: 1.4em; }} h2 {{ font-size: 1.1em; color: #555; }}
.en {{ border-top: 1px solid #ccc; margin-top: 2em; padding-top: 1em; }}
</style>
</head>
<body>
"""
TAIL = "</body>\n</html>\n"


def esc(text):
    return html.escape(text, quote=True)


def main():
    rows = read_rows(os.path.join(WEB, "pages.tsv"), 5)
    for name, de_title, de_text, en_title, en_text in rows:
        with open(os.path.join(WEB, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(HEAD.format(title=esc(de_title + " / " + en_title)))
            f.write("<p><a href=\"index.html\">Übersicht</a></p>\n")
            f.write("<h1>%s</h1>\n<p>%s</p>\n" % (esc(de_title), esc(de_text)))
            f.write("<div class=\"en\" lang=\"en\">\n<h2>English</h2>\n<h1>%s</h1>\n<p>%s</p>\n"
                    "<p><a href=\"index.html\">Contents</a></p>\n</div>\n" % (esc(en_title), esc(en_text)))
            f.write(TAIL)
    with open(os.path.join(WEB, "index.html"), "w", encoding="utf-8", newline="\n") as f:
        f.write(HEAD.format(title="VARENO ZUNTAR-FT Config: Hilfe / Help"))
        f.write("<h1>VARENO ZUNTAR-FT Config: Hilfe</h1>\n<p>Die Konfiguration legt die Vorgaben, "
                "Stammdaten und Texte fest, mit denen das Kalkulationsprogramm arbeitet.</p>\n<ul>\n")
        for name, de_title, _, _, _ in rows:
            f.write("<li><a href=\"%s\">%s</a></li>\n" % (esc(name), esc(de_title)))
        f.write("</ul>\n<div class=\"en\" lang=\"en\">\n<h2>English</h2>\n<p>The configuration sets the "
                "defaults, master data and texts the calculation program works with.</p>\n<ul>\n")
        for name, _, _, en_title, _ in rows:
            f.write("<li><a href=\"%s\">%s</a></li>\n" % (esc(name), esc(en_title)))
        f.write("</ul>\n</div>\n")
        f.write(TAIL)
    print("%d pages and index.html" % len(rows))


if __name__ == "__main__":
    main()

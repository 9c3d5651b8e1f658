#!/usr/bin/python3
"""Writes the .xlsx article lists of the tests with openpyxl, a writer of its
own: artlist.xlsx and artlist_long.xlsx hold the values of artlist.xls and
artlist_long.xls (and a second sheet that is not read); artlist_values.xlsx
holds the harder values (umlauts, the euro sign, built-in and custom date
formats, a time, a long text, booleans, formulas with their cached results,
empty rows). Run it from anywhere; it writes beside itself.

openpyxl writes formulas without a cached result, as a program that never
calculated: the results a calculating writer would keep are put into the
sheet afterwards, as <v> beside each <f>.
"""
import datetime
import os
import re
import zipfile

import openpyxl
from openpyxl.styles import Font

HERE = os.path.dirname(os.path.abspath(__file__))


def second_sheet(book):
    other = book.create_sheet("Zweites Blatt")
    other.append(["X1", "nicht lesen", 1])


def short_list():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "artlist.csv"
    rows = [
        ["K100", "Polyamid 6", datetime.date(2024, 3, 1), "Lieferant A", 25, 3.45, 1000, 3.2,
         5000, 2.95],
        ["F200", "Masterbatch rot", None, "Lieferant B", None, 12.5],
        ["V300", "Karton 40x30", datetime.date(2024, 1, 15), "-", 50, 1.2],
        [None, "ohne Schlüssel"],
        ["K999", "nach der Lücke"],
    ]
    for row in rows:
        sheet.append(row)
    for cell in (sheet["C1"], sheet["C3"]):
        cell.number_format = "DD.MM.YYYY"
    second_sheet(book)
    book.save(os.path.join(HERE, "artlist.xlsx"))


LONG_HEADER = ["Artikel", "Bezeichnung", "Datum", "Lieferant", "Menge1", "Preis1", "Menge2",
               "Preis2", "Menge3", "Preis3", "Typ", "Fuellstoff", "Dichte", "Schuettfaktor",
               "Lieferform", "Hersteller", "Anteil/Laenge", "Breite", "Hoehe",
               "Faktor_Schuettgut", "AussenLaenge", "AussenHoehe", "AussenBreite",
               "Gewicht/Max_Gewicht", "Ausschuss", "GK", "Bemerkung"]


def long_list():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "artlist_long.csv"
    sheet.append(LONG_HEADER)
    n = None
    sheet.append(["K200", "Polyamid 6 GF30", datetime.date(2024, 2, 1), "Lieferant A", 25, 4.1,
                  1000, 3.9, n, n, "PA6", "GF30", 1.14, 0.6, "Granulat"] + [n] * 11 + ["Ende"])
    sheet.append(["F210", "Masterbatch blau", n, "Lieferant B", n, 15.75] + [n] * 9 +
                 ["Farbwerk", 2.5])
    sheet.append(["V310", "Karton groß", n, n, n, 0.85] + [n] * 10 +
                 [400, 300, 200, 0.8, 410, 210, 310, 25])
    sheet.append(["Z410", "Einlegeteil M6", n, "Teilehandel", 100, 0.12] + [n] * 17 +
                 [0.004, 2, 12])
    sheet.append([n] * 26 + ["leer"])
    sheet.append(["K999", "nach der Lücke"])
    sheet["C2"].number_format = "DD.MM.YYYY"
    for cell in sheet[1]:
        cell.font = Font(bold=True)
    second_sheet(book)
    book.save(os.path.join(HERE, "artlist_long.xlsx"))


LONG_TEXT = "Länge " + "äöüß€ 0123456789 " * 300  # 5,106 characters


def values_list():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Preise €"
    sheet.append(["K1", "Größe Ä Ö Ü ß", datetime.date(2024, 12, 31), "Preis 12 €", 7, 1.5])
    sheet.append(["K2", LONG_TEXT, datetime.datetime(2023, 6, 5, 14, 30, 0), True, False, -0.25])
    sheet.append(["K3", "Formeln", None, "=A3&\"-x\"", "=E1*3", "=F1/3"])
    sheet.append(["K4", "Zeit", datetime.time(8, 15, 30), 1e20, 123456789012, 0.1])
    # Rows 5 and 6 are left out: the file has no record of them.
    sheet.cell(row=7, column=1, value="K7")
    sheet.cell(row=7, column=2, value="nach zwei leeren Zeilen")
    sheet.cell(row=7, column=3, value=datetime.date(1900, 3, 1))
    sheet["C1"].number_format = "mm-dd-yy"                # built-in format 14
    sheet["C2"].number_format = "yyyy\\-mm\\-dd hh:mm:ss"  # custom date and time
    sheet["C4"].number_format = "h:mm:ss"                  # built-in time 21
    sheet["C7"].number_format = "[$-407]d. mmmm yyyy"      # custom, with a locale
    sheet["F1"].number_format = '0.00 "mm"'               # a number, not a date
    sheet["F4"].number_format = "0.000E+00"               # custom scientific: no date
    second_sheet(book)
    path = os.path.join(HERE, "artlist_values.xlsx")
    book.save(path)
    cache_formula_results(path, {"D3": ("str", "K3-x"), "E3": ("n", "21"),
                                 "F3": ("n", "0.5")})


def cache_formula_results(path, results):
    with zipfile.ZipFile(path) as source:
        parts = {name: source.read(name) for name in source.namelist()}
    sheet = parts["xl/worksheets/sheet1.xml"].decode("utf-8")
    for ref, (kind, value) in results.items():
        pattern = re.compile(r'<c r="%s"([^>]*)><f>(.*?)</f><v\s*/?>(</v>)?</c>' % ref)
        kind_attr = ' t="str"' if kind == "str" else ""
        sheet, count = pattern.subn(
            lambda m: '<c r="%s"%s%s><f>%s</f><v>%s</v></c>' % (ref, m.group(1), kind_attr,
                                                               m.group(2), value), sheet)
        assert count == 1, ref
    parts["xl/worksheets/sheet1.xml"] = sheet.encode("utf-8")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for name, data in parts.items():
            target.writestr(name, data)


# What openpyxl does not write: shared strings with rich text runs and a
# phonetic run, the 1904 date system, a custom date format, cells and rows
# without their references, a boolean, an error and a cached formula text.
SHARED_PARTS = {
    "[Content_Types].xml":
        '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/'
        'package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/>'
        '</Types>',
    "_rels/.rels":
        '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlforma'
        'ts.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxml'
        'formats.org/officeDocument/2006/relationships/officeDocument" Target="book/main.xml"/>'
        '</Relationships>',
    "book/main.xml":
        '<?xml version="1.0" encoding="UTF-8"?><x:workbook xmlns:x="http://schemas.openxmlformats'
        '.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/'
        '2006/relationships"><x:workbookPr date1904="1"/><x:sheets><x:sheet name="Liste" '
        'sheetId="2" r:id="rId7"/><x:sheet name="Rest" sheetId="1" r:id="rId8"/></x:sheets>'
        '</x:workbook>',
    "book/_rels/main.xml.rels":
        '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlforma'
        'ts.org/package/2006/relationships">'
        '<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/rel'
        'ationships/worksheet" Target="sheets/rest.xml"/>'
        '<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/rel'
        'ationships/worksheet" Target="/book/sheets/../sheets/liste.xml"/>'
        '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/rel'
        'ationships/sharedStrings" Target="strings.xml"/>'
        '<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/rel'
        'ationships/styles" Target="styles.xml"/></Relationships>',
    "book/strings.xml":
        '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spre'
        'adsheetml/2006/main" count="3" uniqueCount="3"><si><t>S1</t></si><si><r><rPr><b/></rPr>'
        '<t xml:space="preserve">Fett </t></r><r><t>und €</t></r><rPh sb="0" eb="1"><t>ふり'
        '</t></rPh></si><si><t>Zeile_x000D_Ende</t></si></sst>',
    "book/styles.xml":
        '<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.'
        'org/spreadsheetml/2006/main"><numFmts count="2"><numFmt numFmtId="164" formatCode="'
        'dd/mm/yyyy;@"/><numFmt numFmtId="165" formatCode="#,##0.00 &quot;d&quot;"/></numFmts>'
        '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/>'
        '</cellXfs></styleSheet>',
    "book/sheets/liste.xml":
        '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.or'
        'g/spreadsheetml/2006/main"><sheetData>'
        '<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c s="1"><v>0</v></c><c t="b"><v>1</v>'
        '</c><c s="2"><v>2.5</v></c></row>'
        '<row r="3"><c r="A3" t="s"><v>2</v></c><c r="C3" t="e"><v>#DIV/0!</v></c>'
        '<c r="D3" t="str"><f>A3</f><v>Zeile</v></c><c r="E3"/></row>'
        '</sheetData></worksheet>',
    "book/sheets/rest.xml":
        '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.or'
        'g/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>9</v></c></row>'
        '</sheetData></worksheet>',
}


def shared_list():
    with zipfile.ZipFile(os.path.join(HERE, "artlist_shared.xlsx"), "w",
                         zipfile.ZIP_DEFLATED) as target:
        for name, text in SHARED_PARTS.items():
            target.writestr(name, text.encode("utf-8"))


def broken_lists():
    """Files the reader refuses: a zip without a workbook part, a sheet whose
    XML breaks off, a zip bomb whose sheet says it unpacks to 3 GiB (the
    sizes in its headers are set so; the reader refuses it before it
    unpacks anything) and one whose cells repeat a large shared text."""
    with zipfile.ZipFile(os.path.join(HERE, "artlist_nobook.xlsx"), "w") as target:
        target.writestr("liesmich.txt", "kein Arbeitsblatt")
    parts = dict(SHARED_PARTS)
    sheet = parts["book/sheets/liste.xml"]
    parts["book/sheets/liste.xml"] = sheet[:sheet.index('<c s="1">')]
    with zipfile.ZipFile(os.path.join(HERE, "artlist_badxml.xlsx"), "w",
                         zipfile.ZIP_DEFLATED) as target:
        for name, text in parts.items():
            target.writestr(name, text.encode("utf-8"))
    path = os.path.join(HERE, "artlist_bomb.xlsx")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for name, text in SHARED_PARTS.items():
            target.writestr(name, text.encode("utf-8"))
    data = bytearray(open(path, "rb").read())
    name = b"book/sheets/liste.xml"
    declared = (3 << 30).to_bytes(4, "little")
    at = 0
    while True:
        at = data.find(b"PK\x03\x04", at)
        if at < 0:
            break
        if data[at + 30:at + 30 + len(name)] == name:
            data[at + 22:at + 26] = declared
        at += 4
    at = 0
    while True:
        at = data.find(b"PK\x01\x02", at)
        if at < 0:
            break
        if data[at + 46:at + 46 + len(name)] == name:
            data[at + 24:at + 28] = declared
        at += 4
    open(path, "wb").write(bytes(data))

    # Small parts that make a large output: one shared text of 1 MB in the
    # first cell of 300 rows is 300 MB of cells, beyond what the reader writes.
    parts = dict(SHARED_PARTS)
    parts["book/strings.xml"] = (
        '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spre'
        'adsheetml/2006/main"><si><t>' + "K" * (1 << 20) + '</t></si></sst>')
    parts["book/sheets/liste.xml"] = (
        '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.or'
        'g/spreadsheetml/2006/main"><sheetData>' +
        '<row><c t="s"><v>0</v></c></row>' * 300 + '</sheetData></worksheet>')
    with zipfile.ZipFile(os.path.join(HERE, "artlist_amplified.xlsx"), "w",
                         zipfile.ZIP_DEFLATED) as target:
        for name, text in parts.items():
            target.writestr(name, text.encode("utf-8"))


if __name__ == "__main__":
    broken_lists()
    short_list()
    long_list()
    values_list()
    shared_list()

#!/usr/bin/python3
"""An independent reader and writer of .xlsx workbooks for the tests (openpyxl).

  openpyxl_probe.py dump FILE       print the first sheet as JSON: values and their
                                    types, formats, merges, columns, rows, outline
  openpyxl_probe.py make FILE       write a workbook with openpyxl
  openpyxl_probe.py handmade FILE   write a workbook part by part, with the forms other
                                    programs use: inline strings, rich text, formulas'
                                    cached values, error codes, cells without references
  openpyxl_probe.py shared FILE     a workbook part by part with shared formulas, no shared
                                    string table, a calculation chain, prefixed elements
  openpyxl_probe.py invoice FILE    an invoice blank made by openpyxl: merges and formulas
                                    under its line row 27
  openpyxl_probe.py parts FILE      the package's part names and, per drawing, its anchors'
                                    rows, and the workbook's calculation settings
"""
import datetime
import json
import re
import sys
import zipfile

import openpyxl
from openpyxl.utils import get_column_letter


def value_of(v):
    if v is None:
        return None, None
    if isinstance(v, bool):
        return "b", v
    if isinstance(v, (int, float)):
        return "n", v
    if isinstance(v, datetime.datetime):
        return "d", v.isoformat()
    if isinstance(v, datetime.time):
        return "t", v.isoformat()
    return "s", str(v)


def rgb(color):
    # Theme and indexed colours have no plain value; the tests only set plain ones.
    return color.rgb if color is not None and isinstance(color.rgb, str) else None


def side(s):
    return s.style if s is not None and s.style else None


def dump(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            kind, value = value_of(c.value)
            fill = rgb(c.fill.fgColor) if c.fill is not None and c.fill.fill_type == "solid" else None
            cells[c.coordinate] = {
                "type": kind,
                "value": value,
                "format": c.number_format,
                "bold": bool(c.font.b),
                "size": c.font.sz,
                "color": rgb(c.font.color),
                "fill": fill,
                "halign": c.alignment.horizontal,
                "valign": c.alignment.vertical,
                "wrap": bool(c.alignment.wrap_text),
                "border": [side(c.border.top), side(c.border.bottom), side(c.border.left), side(c.border.right)],
            }
    columns = {}
    for key, dim in ws.column_dimensions.items():
        if dim.width is not None and dim.customWidth:
            for i in range(dim.min or 0, (dim.max or 0) + 1):
                columns[get_column_letter(i)] = dim.width
    rows = {}
    for key, dim in ws.row_dimensions.items():
        if dim.outline_level or dim.hidden or dim.collapsed:
            rows[str(key)] = {"level": dim.outline_level, "hidden": bool(dim.hidden), "collapsed": bool(dim.collapsed)}
    outline = ws.sheet_properties.outlinePr
    others = {}
    for other in wb.worksheets[1:]:
        others[other.title] = {c.coordinate: c.value for row in other.iter_rows() for c in row if c.value is not None}
    print(json.dumps({
        "sheet": ws.title,
        "cells": cells,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "columns": columns,
        "rows": rows,
        "summaryBelow": None if outline is None else outline.summaryBelow,
        "summaryRight": None if outline is None else outline.summaryRight,
        "applyStyles": None if outline is None else outline.applyStyles,
        "autofilter": ws.auto_filter.ref,
        "heights": {str(k): d.height for k, d in ws.row_dimensions.items() if d.height},
        "names": {n.name: n.attr_text for n in wb.defined_names.definedName},
        "printArea": ",".join(ws.print_area) if isinstance(ws.print_area, list) else ws.print_area,
        "printTitleRows": ws.print_title_rows,
        "conditional": sorted([str(cf.sqref), [f for r in cf.rules for f in r.formula]] for cf in ws.conditional_formatting),
        "validations": sorted([str(v.sqref), v.formula1] for v in ws.data_validations.dataValidation),
        "links": sorted(c.coordinate for row in ws.iter_rows() for c in row if c.hyperlink),
        "rowBreaks": [b.id for b in ws.row_breaks.brk],
        "others": others,
    }, ensure_ascii=False))


def make(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Курсы"
    ws["A1"] = "Валюта"
    ws["B1"] = "Курс"
    ws["C1"] = "Дата"
    ws["A2"] = "USD"
    ws["B2"] = 92.5
    ws["C2"] = datetime.datetime(2024, 3, 7)
    ws["A3"] = "Евро"
    ws["B3"] = 100
    ws["C3"] = datetime.datetime(2031, 12, 31, 14, 30, 0)
    ws["D3"] = True
    ws["A5"] = "007"
    ws["B5"] = -0.25
    ws["A137"] = "строка 137"
    ws["A138"] = "строка 138"
    wb.save(path)


HANDMADE = {
    "[Content_Types].xml": """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>""",
    "_rels/.rels": """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/book/main.xml"/>
</Relationships>""",
    "book/main.xml": """<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:sheets><x:sheet name="Импорт" sheetId="7" rel:id="rIdS"/><x:sheet name="Второй" sheetId="8" rel:id="rIdT"/></x:sheets>
</x:workbook>""",
    "book/_rels/main.xml.rels": """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdT" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sheets/other.xml"/>
<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sheets/../sheets/first.xml"/>
<Relationship Id="rIdX" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
<Relationship Id="rIdY" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>""",
    "book/strings.xml": """<?xml version="1.0" encoding="UTF-8"?>
<x:sst xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:si><x:t>простой</x:t></x:si>
<x:si><x:r><x:rPr><x:b/></x:rPr><x:t>жирный </x:t></x:r><x:r><x:t xml:space="preserve">и нет</x:t></x:r><x:rPh sb="0" eb="1"><x:t>ふり</x:t></x:rPh></x:si>
<x:si><x:t>строка_x000D_вторая</x:t></x:si>
</x:sst>""",
    "book/styles.xml": """<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="[$-419]d\\ mmmm\\ yyyy"/><numFmt numFmtId="165" formatCode="&quot;дней: &quot;0"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs>
</styleSheet>""",
    "book/sheets/first.xml": """<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:sheetData>
<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c><x:c r="C1" t="s"><x:v>2</x:v></x:c></x:row>
<x:row r="2"><x:c r="A2" t="inlineStr"><x:is><x:t>встроенный</x:t></x:is></x:c><x:c r="B2" t="str"><x:f>A2&amp;"!"</x:f><x:v>встроенный!</x:v></x:c><x:c r="C2" t="e"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c><x:c r="D2"><x:f>1+1</x:f></x:c></x:row>
<x:row><x:c><x:v>1.5</x:v></x:c><x:c t="b"><x:v>0</x:v></x:c><x:c s="3"><x:v>12</x:v></x:c></x:row>
<x:row r="10"><x:c r="A10" s="1"><x:v>45358</x:v></x:c><x:c r="B10" s="2"><x:v>47848.5</x:v></x:c><x:c r="C10" t="d"><x:v>2030-01-02T03:04:05</x:v></x:c><x:c r="D10" t="s"><x:v>99</x:v></x:c></x:row>
</x:sheetData>
</x:worksheet>""",
    "book/sheets/other.xml": """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>2</v></c></row></sheetData></worksheet>""",
}


SHARED = {
    "[Content_Types].xml": """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/>
</Types>""",
    "_rels/.rels": """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>""",
    "xl/workbook.xml": """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:sheets><x:sheet name="Строки" sheetId="1" r:id="rId1"/></x:sheets>
</x:workbook>""",
    "xl/_rels/workbook.xml.rels": """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>
</Relationships>""",
    "xl/calcChain.xml": """<?xml version="1.0" encoding="UTF-8"?>
<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="C1" i="1"/><c r="C2"/><c r="C3"/></calcChain>""",
    "xl/worksheets/sheet1.xml": """<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:sheetData>
<x:row><x:c t="inlineStr"><x:is><x:t>строка</x:t></x:is></x:c><x:c><x:v>2</x:v></x:c><x:c r="C1"><x:f t="shared" ref="C1:D3" si="0">B1*$B$1+A$5</x:f><x:v>4</x:v></x:c><x:c><x:f t="shared" si="0"/><x:v>8</x:v></x:c></x:row>
<x:row><x:c r="B2"><x:v>3</x:v></x:c><x:c r="C2"><x:f t="shared" si="0"/><x:v>6</x:v></x:c><x:c r="D2"><x:f t="shared" si="0"/><x:v>18</x:v></x:c></x:row>
<x:row r="3"><x:c r="B3"><x:v>4</x:v></x:c><x:c r="C3"><x:f t="shared" si="0"/><x:v>8</x:v></x:c><x:c r="D3"><x:f t="shared" si="0"/><x:v>32</x:v></x:c></x:row>
<x:row r="5"><x:c r="A5" t="str"><x:f>SUM(C1:C3)</x:f><x:v>18</x:v></x:c></x:row>
</x:sheetData>
</x:worksheet>""",
}


def shared(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in SHARED.items():
            z.writestr(name, text)


def invoice(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Счёт"
    ws["B26"] = "№"
    ws.merge_cells("C26:J26")
    ws["C26"] = "Наименование"
    ws.merge_cells("C27:J27")
    ws["L27"].number_format = "0.000"
    ws.merge_cells("K28:M28")
    ws["K28"] = "Итого:"
    ws["P28"] = "=SUM(L27:L27)"
    ws["P30"] = "=N30-N29"
    ws.merge_cells("B31:N31")
    ws["B31"] = '="Позиций: "&COUNTA(C27:C27)'
    ws.merge_cells("B32:N32")
    ws.print_area = "A1:P40"
    wb.save(path)


def parts(path):
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        drawings = {}
        for name in names:
            if name.startswith("xl/drawings/") and name.endswith(".xml"):
                drawings[name] = [int(r) for r in re.findall(r"<xdr:row>(\d+)</xdr:row>", z.read(name).decode())]
        book = z.read("xl/workbook.xml").decode()
        calc = re.search(r"<(?:\w+:)?calcPr[^>]*>", book)
        types = z.read("[Content_Types].xml").decode()
        rels = z.read("xl/_rels/workbook.xml.rels").decode()
    print(json.dumps({"names": names, "drawings": drawings, "calcPr": calc.group(0) if calc else None,
                      "calcChainTyped": "calcChain" in types, "calcChainRelated": "calcChain" in rels},
                     ensure_ascii=False))


def handmade(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in HANDMADE.items():
            z.writestr(name, text)


if __name__ == "__main__":
    {"dump": dump, "make": make, "handmade": handmade, "shared": shared, "invoice": invoice,
     "parts": parts}[sys.argv[1]](sys.argv[2])

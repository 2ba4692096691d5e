#!/usr/bin/python3
"""Reads a saved .xlsx/.xltx (openpyxl) or .docx (python-docx) and prints what
the tests compare, one fact a line, fields separated by TABs:

  xlsx:  kind <workbook|template>          (content type of the workbook part)
         sheet <name>
         cell <A1> <s|n> <shown text>      (numbers shown through their format)
         font <A1> <name> <size> <bold 0|1> <theme scheme|->
         align <A1> <horizontal> <vertical> <wrap 0|1> <shrink 0|1>
         border <A1> <left> <right> <top> <bottom>   ("-" for none)
         merge <A1:B2>
         height <row> <points>
         width <column> <width> <hidden 0|1>
         header <odd|foot>.<L|C|R> <text>
         titles <rows>
         page <paper> <orientation> <scale>
         fit <fitToPage 0|1> <fitToWidth> <fitToHeight>
         breaks <row,row,...>
  docx:  page <width> <height> <top> <bottom> <left> <right>   (twips)
         eastasia <font>
         p <index> <left|center|-> <text>
         table <index> <style> <rows> <columns>
         tcell <table> <row> <column> <text>
         calign <table> <row> <column> <left|center|->   (with --cell-alignment:
                                           the alignment of each cell's paragraphs)
         fonts <ascii> <hAnsi> <eastAsia>  (with --layout: the document defaults'
         lines <twips> <rule>                fonts and line spacing, and each
         widths <table> <w,w,...>            table's column widths in twips)
Line feeds in texts are written as \\n, tabs as \\t.
"""
import re
import sys
import zipfile
from xml.etree import ElementTree


def esc(text):
    return str(text).replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def shown(value, fmt):
    """The text a plain decimal format (0, 0.00, #.00, 000, 0.) shows."""
    m = re.fullmatch(r"(#|0+)(\.(0*))?", fmt or "")
    if not m:
        if isinstance(value, float) and value.is_integer():
            return str(int(value))
        return str(value)
    decimals = len(m.group(3) or "")
    text = "%.*f" % (decimals, abs(value))
    whole, _, frac = text.partition(".")
    if m.group(1) == "#":
        whole = "" if whole == "0" else whole
    else:
        whole = whole.rjust(len(m.group(1)), "0")
    out = whole + ("." + frac if m.group(2) else "")
    return ("-" if value < 0 else "") + out


def sheet_part(z):
    """The part of the first worksheet, through the workbook's relationships."""
    rel_ns = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
    main = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    workbook = ElementTree.fromstring(z.read("xl/workbook.xml"))
    first = workbook.find(main + "sheets").find(main + "sheet").get(rel_ns + "id")
    rels = ElementTree.fromstring(z.read("xl/_rels/workbook.xml.rels"))
    for rel in rels:
        if rel.get("Id") == first:
            target = rel.get("Target")
            return target.lstrip("/") if target.startswith("/") else "xl/" + target
    raise SystemExit("no first worksheet")


def dump_xlsx(path):
    import openpyxl
    with zipfile.ZipFile(path) as z:
        types = z.read("[Content_Types].xml").decode("utf-8")
    print("kind\t" + ("template" if "template.main+xml" in types else "workbook"))
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    for name in wb.sheetnames:
        print("sheet\t" + name)
    for row in ws.iter_rows():
        for c in row:
            coord = c.coordinate
            if c.value is not None:
                if isinstance(c.value, (int, float)):
                    print("cell\t%s\tn\t%s" % (coord, esc(shown(c.value, c.number_format))))
                else:
                    print("cell\t%s\ts\t%s" % (coord, esc(c.value)))
    # Formats as the file gives them for each cell: openpyxl redraws the
    # cells of merged ranges from their first cell, so the cells' own format
    # numbers are taken from the sheet part and looked up in openpyxl's
    # tables of the styles part.
    with zipfile.ZipFile(path) as z:
        sheet_xml = z.read(sheet_part(z)).decode("utf-8")
    ns = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    for c in ElementTree.fromstring(sheet_xml).iter(ns + "c"):
        coord = c.get("r")
        style = wb._cell_styles[int(c.get("s", "0"))]
        f = wb._fonts[style.fontId]
        print("font\t%s\t%s\t%g\t%d\t%s" % (coord, f.name, f.sz or 0, 1 if f.b else 0,
                                          f.scheme or "-"))
        a = wb._alignments[style.alignmentId]
        print("align\t%s\t%s\t%s\t%d\t%d" % (coord, a.horizontal or "-", a.vertical or "-",
                                            1 if a.wrap_text else 0, 1 if a.shrink_to_fit else 0))
        b = wb._borders[style.borderId]
        sides = [e.style if e is not None and e.style else "-"
                 for e in (b.left, b.right, b.top, b.bottom)]
        if any(e != "-" for e in sides):
            print("border\t%s\t%s" % (coord, "\t".join(sides)))
    for r in sorted(ws.merged_cells.ranges, key=lambda r: (r.min_row, r.min_col)):
        print("merge\t" + r.coord)
    for idx, dim in sorted(ws.row_dimensions.items()):
        if dim.height is not None:
            print("height\t%d\t%g" % (idx, dim.height))
    for letter, dim in sorted(ws.column_dimensions.items()):
        print("width\t%s\t%g\t%d" % (letter, dim.width or 0, 1 if dim.hidden else 0))
    for tag, hf in (("odd", ws.oddHeader), ("foot", ws.oddFooter)):
        for code, part in (("L", hf.left), ("C", hf.center), ("R", hf.right)):
            if part.text is not None:
                print("header\t%s.%s\t%s" % (tag, code, esc(part.text)))
    if ws.print_title_rows:
        print("titles\t" + ws.print_title_rows)
    ps = ws.page_setup
    print("page\t%s\t%s\t%s" % (ps.paperSize, ps.orientation, ps.scale))
    fit = ws.sheet_properties.pageSetUpPr
    print("fit\t%d\t%s\t%s" % (1 if fit is not None and fit.fitToPage else 0, ps.fitToWidth, ps.fitToHeight))
    print("breaks\t" + ",".join(str(b.id) for b in ws.row_breaks.brk))


def dump_layout(d, qn):
    """The fonts and the line spacing of the document defaults, and each
    table's column widths."""
    defaults = d.styles.element.find(qn("w:docDefaults"))
    fonts = defaults.find(qn("w:rPrDefault")).find(qn("w:rPr")).find(qn("w:rFonts"))
    print("fonts\t%s\t%s\t%s" % tuple(fonts.get(qn("w:" + k)) for k in ("ascii", "hAnsi", "eastAsia")))
    spacing = defaults.find(qn("w:pPrDefault")).find(qn("w:pPr")).find(qn("w:spacing"))
    print("lines\t%s\t%s" % (spacing.get(qn("w:line")), spacing.get(qn("w:lineRule"))))
    for t_index, t in enumerate(d.tables, 1):
        grid = t._tbl.tblGrid
        print("widths\t%d\t%s" % (t_index, ",".join(str(c.w.twips) for c in grid.gridCol_lst)))


def dump_docx(path, cell_alignment=False, layout=False):
    import docx
    from docx.oxml.ns import qn
    d = docx.Document(path)
    s = d.sections[0]
    print("page\t%d\t%d\t%d\t%d\t%d\t%d" % (s.page_width.twips, s.page_height.twips,
                                             s.top_margin.twips, s.bottom_margin.twips,
                                             s.left_margin.twips, s.right_margin.twips))
    fonts = d.styles.element.find(qn("w:docDefaults")).find(qn("w:rPrDefault")) \
        .find(qn("w:rPr")).find(qn("w:rFonts"))
    print("eastasia\t" + fonts.get(qn("w:eastAsia")))
    names = {0: "left", 1: "center"}
    p_index = t_index = 0
    paragraphs = iter(d.paragraphs)
    tables = iter(d.tables)
    for child in d.element.body.iterchildren():
        if child.tag == qn("w:p"):
            p = next(paragraphs)
            p_index += 1
            align = "-" if p.alignment is None else names.get(int(p.alignment), str(p.alignment))
            print("p\t%d\t%s\t%s" % (p_index, align, esc(p.text)))
        elif child.tag == qn("w:tbl"):
            t = next(tables)
            t_index += 1
            style = t.style.name if t.style is not None else "-"
            print("table\t%d\t%s\t%d\t%d" % (t_index, style, len(t.rows), len(t.columns)))
            for r, row in enumerate(t.rows, 1):
                for c, cell in enumerate(row.cells, 1):
                    print("tcell\t%d\t%d\t%d\t%s" % (t_index, r, c, esc(cell.text)))
                    if cell_alignment:
                        aligns = {"-" if p.alignment is None else names.get(int(p.alignment), str(p.alignment))
                                  for p in cell.paragraphs}
                        print("calign\t%d\t%d\t%d\t%s" % (t_index, r, c, ",".join(sorted(aligns))))
    if layout:
        dump_layout(d, qn)


if __name__ == "__main__":
    target = sys.argv[1]
    if target.lower().endswith(".docx"):
        dump_docx(target, "--cell-alignment" in sys.argv[2:], "--layout" in sys.argv[2:])
    else:
        dump_xlsx(target)

#!/usr/bin/python3
"""Writes a spreadsheet template with openpyxl, a producer other than the
office layer, holding what a user's edited template may hold: shared
strings, a theme font, number formats, merges, a hidden column, a column
format, row heights, print titles, a print area, page setup, a header
section, a second worksheet.

usage: make_foreign_template.py OUT.xltx
"""
import sys

import openpyxl
from openpyxl.styles import Alignment, Border, Font, Side
from openpyxl.worksheet.header_footer import HeaderFooter

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "报表"
ws["A1"] = "标题"
ws["A1"].font = Font(name="Calibri", size=14, scheme="minor")
ws.merge_cells("A1:D1")
ws["B2"] = 3.14159
ws["B2"].number_format = "0.000"
ws["C3"] = "主题字体"
ws["A4"] = "左对齐"
ws["A4"].alignment = Alignment(horizontal="left", vertical="top")
ws["A4"].border = Border(left=Side(style="double"))
ws["A10"] = "高行"
ws.row_dimensions[10].height = 30
ws.column_dimensions["B"].width = 20
ws.column_dimensions["C"].hidden = True
ws.column_dimensions["D"].font = Font(name="宋体", size=12, bold=True)
ws.print_title_rows = "1:2"
ws.print_area = "A1:D20"
ws.page_setup.orientation = "landscape"
ws.page_setup.paperSize = 8
ws.page_setup.scale = 90
ws.page_margins.left = 1.1
ws.oddHeader.left.text = "机密"
ws.oddFooter.right.text = "第 &P 页，共 &N 页"
other = wb.create_sheet("说明")
other["A1"] = "保留"
wb.template = True
wb.save(sys.argv[1])

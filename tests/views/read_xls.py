# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads an .xls workbook with xlrd and prints what a test needs as JSON:
# every sheet's name and, per cell, its text, its cell type and the number
# format of its XF.
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheets = []
for sheet in book.sheets():
    cells, types, formats = [], [], []
    for r in range(sheet.nrows):
        row_cells, row_types, row_formats = [], [], []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            row_cells.append(cell.value if isinstance(cell.value, str) else repr(cell.value))
            row_types.append(cell.ctype)
            xf = book.xf_list[cell.xf_index]
            row_formats.append(book.format_map[xf.format_key].format_str)
        cells.append(row_cells)
        types.append(row_types)
        formats.append(row_formats)
    sheets.append({"name": sheet.name, "cells": cells, "types": types, "formats": formats})
json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=True)

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/SpreadsheetExport.h"

#include <algorithm>

WorkbookBlocks cutIntoBlocks(int rowCount, int colCount, int maxRows, int maxColumns)
{
    WorkbookBlocks b;
    b.workbooks = rowCount / maxRows + (rowCount % maxRows != 0 ? 1 : 0);
    b.sheetsPerWorkbook = colCount / maxColumns + (colCount % maxColumns != 0 ? 1 : 0);
    b.sheetWidth = std::min(colCount, maxColumns);
    b.sheetHeight = std::min(rowCount, maxRows);
    return b;
}

QString cellReference(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

QString workbookFileName(const QString& fileName, int n)
{
    if (n <= 1)
        return fileName;
    const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot that starts the name (".xls") marks a hidden file, not an extension.
    const qsizetype at = dot > nameStart ? dot : fileName.size();
    return fileName.left(at) + u'_' + QString::number(n) + fileName.mid(at);
}

QStringList workbookFileNames(const QString& fileName, int count)
{
    QStringList files;
    for (int n = 1; n <= count; ++n)
        files << workbookFileName(fileName, n);
    return files;
}

QStringList saveGridAsWorkbook(const StringGrid& grid, const QString& sheetName, const QString& fileName,
                               const WorkbookWriter& writer)
{
    const int rows = grid.rowCount();
    const int cols = grid.colCount();
    const int maxRows = writer.maxRows();
    const int maxCols = writer.maxColumns();
    const WorkbookBlocks blocks = cutIntoBlocks(rows, cols, maxRows, maxCols);

    QStringList written;
    // The first workbook takes maxRows rows, each further one the header
    // row and maxRows - 1 more.
    int firstRow = 0;
    for (int m = 1; firstRow < rows; ++m) {
        const bool header = m > 1;
        const int dataRows = std::min(maxRows - (header ? 1 : 0), rows - firstRow);
        std::vector<WorkbookSheet> sheets;
        for (int n = 1; n <= blocks.sheetsPerWorkbook; ++n) {
            WorkbookSheet s;
            s.name = sheetName + QString::number(n);
            s.grid = &grid;
            s.firstRow = firstRow;
            s.headerFirst = header;
            s.rowCount = dataRows + (header ? 1 : 0);
            s.firstCol = (n - 1) * maxCols;
            s.colCount = std::min(maxCols, cols - s.firstCol);
            sheets.push_back(std::move(s));
        }
        const QString file = workbookFileName(fileName, m);
        writer.write(file, sheets);
        written << file;
        firstRow += dataRows;
    }
    return written;
}

QStringList saveGridAsWorkbook(const StringGrid& grid, const QString& sheetName, const QString& fileName)
{
    return saveGridAsWorkbook(grid, sheetName, fileName, XlsWorkbookWriter());
}

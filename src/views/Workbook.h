// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/StringGrid.h"

#include <QString>
#include <memory>
#include <vector>

// One worksheet of a workbook file: a rectangle of the grid's cells, placed
// with its first cell at A1. The grid is read, never copied.
struct WorkbookSheet {
    QString name;
    const StringGrid* grid = nullptr;
    int firstRow = 0;
    int rowCount = 0;
    int firstCol = 0;
    int colCount = 0;
    // A further workbook of a long list starts with the grid's header row
    // (row 0), then rowCount - 1 rows from firstRow.
    bool headerFirst = false;

    // Where it lies in the grid.
    StringGrid::View cell(int row, int col) const
    {
        if (headerFirst)
            return grid->view(firstCol + col, row == 0 ? 0 : firstRow + row - 1);
        return grid->view(firstCol + col, firstRow + row);
    }
};

// Writes workbook files in one spreadsheet format. Every cell is written as
// text and carries the text number format "@", so entry numbers, sizes and
// dates are never turned into values by the reading program.
class WorkbookWriter {
public:
    virtual ~WorkbookWriter() = default;

    // The most rows and columns one sheet of the format holds.
    virtual int maxRows() const = 0;
    virtual int maxColumns() const = 0;
    // The file name extension of the format, without the dot.
    virtual QString suffix() const = 0;

    // Replaces the file atomically: a failed write leaves no new file behind
    // and the old one, if any, as it was. Throws FileError naming the file and
    // the reason.
    virtual void write(const QString& fileName, const std::vector<WorkbookSheet>& sheets) const = 0;

    // A workbook of one sheet made as its rows come, to the bytes write gives
    // for the same rows: rows are added in their order, the grids they lie in
    // kept until finish, which writes the file as write does.
    class RowsInTurn {
    public:
        virtual ~RowsInTurn() = default;
        virtual void addRows(const StringGrid& grid, int firstRow, int count) = 0;
        virtual void finish(const QString& fileName) = 0;
    };
    // By default the rows are gathered and written whole at the end. cols:
    // at most maxColumns().
    virtual std::unique_ptr<RowsInTurn> beginRowsInTurn(const QString& sheetName, int cols) const;
};

// Excel 97-2003 workbooks (.xls): BIFF8 records in an OLE2 compound file.
// Sheets of at most 65,536 rows and 256 columns; sheet names of at most 31
// characters; a cell holds at most 32,767 characters (more are cut off, as
// the format cannot hold them).
class XlsWorkbookWriter final : public WorkbookWriter {
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxCellLength = 32767;
    static constexpr int kMaxSheetNameLength = 31;

    XlsWorkbookWriter();
    ~XlsWorkbookWriter() override;

    int maxRows() const override { return kMaxRows; }
    int maxColumns() const override { return kMaxColumns; }
    QString suffix() const override { return QStringLiteral("xls"); }
    void write(const QString& fileName, const std::vector<WorkbookSheet>& sheets) const override;
    // The cells are put into the sheet as they come; one workbook at a time.
    std::unique_ptr<RowsInTurn> beginRowsInTurn(const QString& sheetName, int cols) const override;

private:
    class SheetInTurn;
    void writeFile(const QString& fileName) const;

    // Working memory kept from one workbook to the next, so that the
    // workbooks of a long list do not each start on fresh memory.
    struct Memory;
    std::unique_ptr<Memory> memory_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/StringGrid.h"
#include "views/ListViews.h"
#include "views/Workbook.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// How a grid is cut into workbooks and sheets: blocks of at most maxRows rows
// each go to a workbook of their own, and within a workbook blocks of at most
// maxColumns columns each go to a sheet of their own.
struct WorkbookBlocks {
    int workbooks = 0;         // rows / maxRows, plus 1 for a rest
    int sheetsPerWorkbook = 0; // columns / maxColumns, plus 1 for a rest
    int sheetWidth = 0;        // the columns, but at most maxColumns
    int sheetHeight = 0;       // the rows, but at most maxRows
};
WorkbookBlocks cutIntoBlocks(int rowCount, int colCount, int maxRows, int maxColumns);

// A cell in the spreadsheet's "A1" notation: column letters, then the row
// number. row from 1; column from 1 (A) to 702 (ZZ).
QString cellReference(int row, int column);

// The file of workbook number n (from 1) of one export: the first keeps the
// chosen name; the next ones get _2, _3 ... before the extension, so no
// workbook replaces the one before.
QString workbookFileName(const QString& fileName, int n);
// The files of workbooks 1 to count of one export.
QStringList workbookFileNames(const QString& fileName, int count);

// Writes the grid's cells as text into workbooks of the writer's format: row
// 0 of the grid is the first row of the first workbook, column 0 its column A.
// Each further workbook starts with row 0 again, the header row, followed
// by the rows that did not fit before.
// The sheets are called sheetName followed by their number from 1
// ("Stringgrid Print1"). Returns the files written, in order. Throws
// FileError naming the file that could not be written and the reason; the
// workbooks written before it stay.
QStringList saveGridAsWorkbook(const StringGrid& grid, const QString& sheetName, const QString& fileName,
                               const WorkbookWriter& writer);
// The same as an Excel 97-2003 workbook (.xls).
QStringList saveGridAsWorkbook(const StringGrid& grid, const QString& sheetName, const QString& fileName);

// The workbooks of a list written while the list is made, to the same files
// and bytes as saveGridAsWorkbook of the whole grid: the rows go to a thread
// of the stream a few thousand at a time, which puts them into the workbook
// (WorkbookWriter::beginRowsInTurn) while the next rows are made, and writes
// each workbook once its last row is in. A failure is kept, and the
// workbooks after it are not written; finish throws it. For a grid of no
// more columns than a sheet of the writer holds.
class WorkbookStream final : public GridRowSink {
public:
    // header: the grid's row 0, its cells for the grid's columns.
    WorkbookStream(const QString& fileName, const QString& sheetName, std::vector<QString> header,
                   std::unique_ptr<WorkbookWriter> writer);
    ~WorkbookStream() override;
    WorkbookStream(const WorkbookStream&) = delete;
    WorkbookStream& operator=(const WorkbookStream&) = delete;

    void put(const Entry& entry, const GridRowTexts& row) override;
    // The last workbook, then the files written, in order. Throws the first
    // failure (FileError).
    QStringList finish();

private:
    // Rows that follow each other in one workbook.
    struct Rows {
        int workbook = 1;
        StringGrid grid;
        bool last = false; // the workbook's last rows
    };
    void addRow(const QString* cells, int count);
    void handOver(bool last);
    void writeInTurn();
    void take(Rows&& rows);
    bool failed();
    void fail(std::exception_ptr failure);

    const QString fileName_;
    const QString sheetName_;
    const std::vector<QString> header_;
    const std::unique_ptr<WorkbookWriter> writer_;
    Rows filling_;
    int rowsInWorkbook_ = 0; // of the workbook being filled, its header row included

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Rows> handed_; // for the thread, in order
    bool closing_ = false;
    std::exception_ptr failure_;
    std::atomic<bool> failed_ = false; // failure_ is set: asked a row, without the lock
    std::thread thread_;

    // The thread's: the workbook being made and the rows it refers to.
    std::unique_ptr<WorkbookWriter::RowsInTurn> book_;
    std::vector<StringGrid> bookRows_;
    QStringList written_;
};

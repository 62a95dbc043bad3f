// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/SpreadsheetExport.h"

#include "views/Renderings.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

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

namespace {

// The sheets of one workbook: dataRows rows of the grid from firstRow, after
// the header row (row 0) in a further workbook; a sheet for each block of
// the writer's columns.
std::vector<WorkbookSheet> workbookSheets(const StringGrid& grid, const QString& sheetName, int firstRow, int dataRows,
                                          bool header, const WorkbookWriter& writer)
{
    const int cols = grid.colCount();
    const int maxCols = writer.maxColumns();
    const WorkbookBlocks blocks = cutIntoBlocks(grid.rowCount(), cols, writer.maxRows(), maxCols);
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
    return sheets;
}

} // namespace

QStringList saveGridAsWorkbook(const StringGrid& grid, const QString& sheetName, const QString& fileName,
                               const WorkbookWriter& writer)
{
    const int rows = grid.rowCount();
    const int maxRows = writer.maxRows();

    QStringList written;
    // The first workbook takes maxRows rows, each further one the header
    // row and maxRows - 1 more.
    int firstRow = 0;
    for (int m = 1; firstRow < rows; ++m) {
        const bool header = m > 1;
        const int dataRows = std::min(maxRows - (header ? 1 : 0), rows - firstRow);
        const QString file = workbookFileName(fileName, m);
        writer.write(file, workbookSheets(grid, sheetName, firstRow, dataRows, header, writer));
        written << file;
        firstRow += dataRows;
    }
    return written;
}

QStringList saveGridAsWorkbook(const StringGrid& grid, const QString& sheetName, const QString& fileName)
{
    return saveGridAsWorkbook(grid, sheetName, fileName, XlsWorkbookWriter());
}

WorkbookStream::WorkbookStream(const QString& fileName, const QString& sheetName, std::vector<QString> header,
                               std::unique_ptr<WorkbookWriter> writer)
    : fileName_(fileName), sheetName_(sheetName), header_(std::move(header)), writer_(std::move(writer))
{
    startWorkbook(1);
}

WorkbookStream::~WorkbookStream()
{
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

// A workbook's rows in a grid of their own: the first workbook begins with
// the header row as its first row, a further one holds it in row 0 before
// its rows, as saveGridAsWorkbook takes them from the whole grid.
void WorkbookStream::startWorkbook(int number)
{
    filling_.number = number;
    filling_.grid = StringGrid(std::max(int(header_.size()), 1), 1);
    for (size_t c = 0; c < header_.size(); ++c)
        filling_.grid.setCell(int(c), 0, header_[c]);
}

void WorkbookStream::put(const Entry&, const GridRowTexts& row)
{
    if (failed())
        return;
    try {
        StringGrid& grid = filling_.grid;
        grid.appendRow();
        const int at = grid.rowCount() - 1;
        const int cols = std::min(row.count, grid.colCount());
        for (int c = 0; c < cols; ++c)
            grid.setCell(c, at, row.cells[c]);
        if (grid.rowCount() == writer_->maxRows()) {
            handOver();
            startWorkbook(filling_.number + 1);
        }
    } catch (...) {
        fail(std::current_exception());
    }
}

bool WorkbookStream::failed()
{
    std::lock_guard lock(mutex_);
    return bool(failure_);
}

void WorkbookStream::fail(std::exception_ptr failure)
{
    std::lock_guard lock(mutex_);
    if (!failure_)
        failure_ = std::move(failure);
}

void WorkbookStream::handOver()
{
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { writeInTurn(); });
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }
    if (!thread_.joinable()) { // no thread to spare: written here
        write(filling_);
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !handed_; });
    handed_ = std::move(filling_);
    lock.unlock();
    changed_.notify_all();
}

void WorkbookStream::writeInTurn()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || handed_; });
        if (!handed_)
            return;
        const Workbook book = std::move(*handed_);
        lock.unlock();
        write(book);
        lock.lock();
        handed_.reset();
        changed_.notify_all();
    }
}

void WorkbookStream::write(const Workbook& book)
{
    if (failed())
        return; // the workbooks after a failure are not written
    try {
        const bool header = book.number > 1;
        const QString file = workbookFileName(fileName_, book.number);
        writer_->write(file, workbookSheets(book.grid, sheetName_, header ? 1 : 0,
                                            book.grid.rowCount() - (header ? 1 : 0), header, *writer_));
        std::lock_guard lock(mutex_);
        written_ << file;
    } catch (...) {
        fail(std::current_exception());
    }
}

QStringList WorkbookStream::finish()
{
    // The first workbook is written also with the header row alone, a
    // further one only with rows of its own.
    if (!failed() && (filling_.number == 1 || filling_.grid.rowCount() > 1))
        handOver();
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (failure_)
        std::rethrow_exception(failure_);
    return written_;
}

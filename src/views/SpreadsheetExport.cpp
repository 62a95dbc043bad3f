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

namespace {

// Rows of one workbook gathered and written whole at the end.
class GatheredRows final : public WorkbookWriter::RowsInTurn {
public:
    GatheredRows(const WorkbookWriter& writer, const QString& sheetName, int cols)
        : writer_(writer), sheetName_(sheetName), grid_(std::max(cols, 1), 0), cols_(cols)
    {
    }
    void addRows(const StringGrid& grid, int firstRow, int count) override
    {
        for (int r = firstRow; r < firstRow + count; ++r) {
            grid_.appendRow();
            for (int c = 0; c < cols_; ++c)
                grid_.setCell(c, grid_.rowCount() - 1, grid.view(c, r));
        }
    }
    void finish(const QString& fileName) override
    {
        WorkbookSheet sheet;
        sheet.name = sheetName_;
        sheet.grid = &grid_;
        sheet.rowCount = grid_.rowCount();
        sheet.colCount = cols_;
        writer_.write(fileName, {sheet});
    }

private:
    const WorkbookWriter& writer_;
    const QString sheetName_;
    StringGrid grid_;
    const int cols_;
};

// Rows handed to the thread at a time.
constexpr int kRowsHanded = 4096;
// Hand-overs waiting for the thread at most, before the rows wait.
constexpr size_t kHandedAtMost = 16;

} // namespace

std::unique_ptr<WorkbookWriter::RowsInTurn> WorkbookWriter::beginRowsInTurn(const QString& sheetName, int cols) const
{
    return std::make_unique<GatheredRows>(*this, sheetName, cols);
}

WorkbookStream::WorkbookStream(const QString& fileName, const QString& sheetName, std::vector<QString> header,
                               std::unique_ptr<WorkbookWriter> writer)
    : fileName_(fileName), sheetName_(sheetName), header_(std::move(header)), writer_(std::move(writer))
{
    filling_.grid = StringGrid(std::max(int(header_.size()), 1), 0);
    // The first workbook begins with the header row as a row of its own.
    addRow(header_.data(), int(header_.size()));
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

void WorkbookStream::put(const Entry&, const GridRowTexts& row)
{
    if (failed())
        return;
    try {
        addRow(row.cells, row.count);
        if (rowsInWorkbook_ == writer_->maxRows()) {
            handOver(true);
            // A further workbook starts with the header row again.
            ++filling_.workbook;
            rowsInWorkbook_ = 0;
            addRow(header_.data(), int(header_.size()));
        } else if (filling_.grid.rowCount() == kRowsHanded) {
            handOver(false);
        }
    } catch (...) {
        fail(std::current_exception());
    }
}

void WorkbookStream::addRow(const QString* cells, int count)
{
    filling_.grid.appendRow(cells, count);
    ++rowsInWorkbook_;
}

bool WorkbookStream::failed()
{
    return failed_.load(std::memory_order_acquire);
}

void WorkbookStream::fail(std::exception_ptr failure)
{
    std::lock_guard lock(mutex_);
    if (!failure_)
        failure_ = std::move(failure);
    failed_.store(true, std::memory_order_release);
}

void WorkbookStream::handOver(bool last)
{
    Rows rows{filling_.workbook, std::move(filling_.grid), last};
    filling_.grid = StringGrid(rows.grid.colCount(), 0);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { writeInTurn(); });
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }
    if (!thread_.joinable()) { // no thread to spare: written here
        take(std::move(rows));
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return handed_.size() < kHandedAtMost; });
    handed_.push_back(std::move(rows));
    lock.unlock();
    changed_.notify_all();
}

void WorkbookStream::writeInTurn()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !handed_.empty(); });
        if (handed_.empty())
            return;
        Rows rows = std::move(handed_.front());
        handed_.pop_front();
        lock.unlock();
        changed_.notify_all();
        take(std::move(rows));
        lock.lock();
    }
}

// In the thread, or in the caller's where no thread could be started.
void WorkbookStream::take(Rows&& rows)
{
    if (failed())
        return; // the workbooks after a failure are not written
    try {
        if (!book_)
            book_ = writer_->beginRowsInTurn(sheetName_ + u'1', rows.grid.colCount());
        bookRows_.push_back(std::move(rows.grid));
        const StringGrid& grid = bookRows_.back();
        book_->addRows(grid, 0, grid.rowCount());
        if (rows.last) {
            const QString file = workbookFileName(fileName_, rows.workbook);
            std::unique_ptr<WorkbookWriter::RowsInTurn> book = std::move(book_);
            book->finish(file);
            bookRows_.clear();
            written_ << file;
        }
    } catch (...) {
        book_.reset();
        bookRows_.clear();
        fail(std::current_exception());
    }
}

QStringList WorkbookStream::finish()
{
    // The first workbook is written also with the header row alone, a
    // further one only with rows of its own.
    if (!failed() && (filling_.workbook == 1 || rowsInWorkbook_ > 1))
        handOver(true);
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

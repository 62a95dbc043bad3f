// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/XlsxWorkbook.h"

#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/KeptAttributes.h"
#include "common/ReplacingFile.h"
#include "views/Renderings.h"
#include "views/SpreadsheetExport.h"

#include <QAtomicInt>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include <clocale>
#include <fcntl.h>
#include <locale.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace {

constexpr int kMaxCellLength = 32767;
constexpr int kMaxColumns = 16384;

QAtomicInt temporaryCounter;

// The library writes its numbers (margins, column widths, date serials) with
// the C library's printf, which follows the locale: under a decimal comma
// the workbook's XML would say "0,7". Its calls run under the C locale, for
// the calling thread alone, so other threads keep theirs.
class CNumbersInThisThread {
public:
    CNumbersInThisThread() : previous_(uselocale(cLocale())) {}
    ~CNumbersInThisThread() { uselocale(previous_); }
    CNumbersInThisThread(const CNumbersInThisThread&) = delete;
    CNumbersInThisThread& operator=(const CNumbersInThisThread&) = delete;

private:
    static locale_t cLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t previous_;
};

// Text as the format takes it: UTF-8, at most 32,767 characters; a lone
// surrogate becomes '?', as QString::toStdString() makes it, and so do
// U+FFFE and U+FFFF, which no XML document may hold (listed names show them
// as '?' already; a document of an earlier version may not). Into a buffer
// kept from cell to cell.
const char* cellText(const QString& text, std::string& out)
{
    const QStringView v = QStringView(text).left(kMaxCellLength);
    out.clear();
    const qsizetype n = v.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = v[i].unicode();
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && v[i + 1].isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(char16_t(c), v[++i].unicode());
            out += char(0xF0 | (u >> 18));
            out += char(0x80 | ((u >> 12) & 0x3F));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            out += '?';
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out.c_str();
}

std::string cellText(const QString& text)
{
    std::string out;
    cellText(text, out);
    return out;
}

// A file time as a date cell, where a workbook can hold it: its dates run
// from 1900 to 9999, and readers take others for another day or none.
std::optional<lxw_datetime> localDateTime(qint64 seconds)
{
    const LocalTime t = localTime(seconds);
    if (t.year < 1900 || t.year > 9999)
        return std::nullopt;
    return lxw_datetime{t.year, t.month, t.day, t.hour, t.minute, double(t.second)};
}

class XlsxFile {
public:
    XlsxFile(const QString& fileName) : fileName_(fileName), kept_(fileName), target_(replacedFile(fileName))
    {
        // Written beside the target under a name of its own, then renamed
        // over it, so a failed write leaves the old file as it was.
        temporary_ = temporaryNameFor(target_);
        // Those of writers killed before they could remove their own go now.
        removeStaleTemporaries(target_);
        // The library tells why it cannot write only on its own error output,
        // naming the temporary file, and only once the workbook is done: a
        // file that cannot be made is found out here, with the reason.
        const int fd = ::open(temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            throw FileError(fileName, writeFailureReason(QString(), errno));
        ::close(fd);
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE; // each row goes out as it is written
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(temporary_.constData(), &options);
        if (!book_) {
            ::unlink(temporary_.constData());
            throw FileError(fileName, QStringLiteral("cannot create the workbook"));
        }
    }
    ~XlsxFile()
    {
        if (book_) {
            workbook_close(book_);
            ::unlink(temporary_.constData());
        }
    }
    lxw_workbook* book() { return book_; }

    void commit()
    {
        errno = 0;
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR) {
            const int savedErrno = errno;
            ::unlink(temporary_.constData());
            throw FileError(fileName_, error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE
                                           ? writeFailureReason(QString(), savedErrno)
                                           : QString::fromUtf8(lxw_strerror(error)));
        }
        if (::rename(temporary_.constData(), target_.constData()) != 0) {
            const int savedErrno = errno;
            ::unlink(temporary_.constData());
            throw FileError(fileName_, systemReason(savedErrno));
        }
        kept_.giveTo(fileName_);
    }

private:
    QString fileName_;
    KeptAttributes kept_;
    QByteArray target_;
    QByteArray temporary_;
    lxw_workbook* book_ = nullptr;
};

// The entry number of a row's first cell: "12. " in a fresh listing, "12"
// in an opened document.
std::optional<int> entryNumberOf(const QString& text)
{
    QStringView number = QStringView(text).trimmed();
    if (number.endsWith(u'.'))
        number.chop(1);
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// One workbook with its one sheet, filled row by row.
class XlsxWriter::Book {
public:
    Book(const QString& fileName, const QString& sheetName, const std::vector<QString>& header, int rowsPerSheet)
        : file_(fileName), fileName_(fileName), cols_(int(std::min<size_t>(header.size(), kMaxColumns))),
          rowsPerSheet_(std::clamp(rowsPerSheet, 2, kXlsxMaxRows))
    {
        lxw_workbook* book = file_.book();
        const std::string name = cellText(sheetName + u'1').substr(0, 31);
        sheet_ = workbook_add_worksheet(book, name.c_str());
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        date_ = workbook_add_format(book);
        format_set_num_format(date_, "yyyy-mm-dd hh:mm:ss");
        bytes_ = workbook_add_format(book);
        format_set_num_format(bytes_, "#,##0");
        if (cols_ >= 5) {
            sizeColumn_ = 2;
            dateColumn_ = 4;
        }
        for (int c = 0; c < cols_; ++c)
            check(worksheet_write_string(sheet_, 0, lxw_col_t(c), cellText(header[size_t(c)]).c_str(), bold));
    }

    bool full() const { return rows_ >= rowsPerSheet_ - 1; }

    void addRow(std::optional<int> number, const QString* texts, int count, const FileFacts* facts)
    {
        const lxw_row_t row = lxw_row_t(++rows_);
        const int cols = std::min(cols_, count);
        for (int c = 0; c < cols; ++c) {
            const QString& text = texts[c];
            lxw_error e;
            if (c == 0 && number) {
                e = worksheet_write_number(sheet_, row, 0, *number, nullptr);
            } else if (facts && c == sizeColumn_) {
                e = worksheet_write_number(sheet_, row, lxw_col_t(c), double(facts->size), bytes_);
            } else if (facts && c == dateColumn_) {
                // Outside a workbook's dates, the time as the CSV gives it.
                if (std::optional<lxw_datetime> when = localDateTime(facts->mtime))
                    e = worksheet_write_datetime(sheet_, row, lxw_col_t(c), &*when, date_);
                else
                    e = worksheet_write_string(sheet_, row, lxw_col_t(c), isoLocalTime(facts->mtime).constData(),
                                               nullptr);
            } else if (text.isEmpty()) {
                continue;
            } else {
                e = worksheet_write_string(sheet_, row, lxw_col_t(c), cellText(text, utf8_), nullptr);
            }
            check(e);
        }
    }

    void commit()
    {
        worksheet_freeze_panes(sheet_, 1, 0);
        check(worksheet_autofilter(sheet_, 0, 0, lxw_row_t(rows_), lxw_col_t(std::max(cols_ - 1, 0))));
        worksheet_set_column(sheet_, 1, 1, 40, nullptr);
        if (dateColumn_ >= 0)
            worksheet_set_column(sheet_, lxw_col_t(dateColumn_), lxw_col_t(dateColumn_), 20, nullptr);
        file_.commit();
    }

private:
    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw FileError(fileName_, QString::fromUtf8(lxw_strerror(error)));
    }

    XlsxFile file_;
    QString fileName_;
    int cols_;
    int rowsPerSheet_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* bytes_ = nullptr;
    int sizeColumn_ = -1, dateColumn_ = -1;
    int rows_ = 0; // data rows written
    std::string utf8_;
};

XlsxWriter::XlsxWriter(const QString& fileName, const QString& sheetName, std::vector<QString> header, int rowsPerSheet)
    : fileName_(fileName), sheetName_(sheetName), header_(std::move(header)), rowsPerSheet_(rowsPerSheet)
{
    startBook();
}

XlsxWriter::~XlsxWriter()
{
    const CNumbersInThisThread cNumbers;
    book_.reset();
}

void XlsxWriter::startBook()
{
    const CNumbersInThisThread cNumbers;
    book_ = std::make_unique<Book>(workbookFileName(fileName_, ++books_), sheetName_, header_, rowsPerSheet_);
}

void XlsxWriter::commitBook()
{
    const CNumbersInThisThread cNumbers;
    // Gone before it commits: a failed workbook is not committed twice.
    const std::unique_ptr<Book> done = std::move(book_);
    done->commit();
    written_ << workbookFileName(fileName_, books_);
}

void XlsxWriter::addRow(std::optional<int> number, const QString* texts, int count, const FileFacts* facts)
{
    if (!book_)
        throw FileError(fileName_, QStringLiteral("the workbook is closed"));
    if (book_->full()) {
        commitBook();
        startBook();
    }
    const CNumbersInThisThread cNumbers;
    book_->addRow(number, texts, count, facts);
}

QStringList XlsxWriter::finish()
{
    if (book_)
        commitBook();
    return written_;
}

QStringList saveGridAsXlsx(const StringGrid& grid, const QString& sheetName, const QString& fileName,
                           const FileRecords& records)
{
    // The records come in the order of their numbers, as the entries were
    // made; a row's record is the next one as a rule, found by halving else.
    size_t next = 0;
    auto factsOf = [&records, &next](int number) -> std::optional<FileFacts> {
        if (next >= records.size() || records[next].number != number) {
            const auto at = std::lower_bound(records.begin(), records.end(), number,
                                             [](const FileRecord& r, int n) { return r.number < n; });
            next = size_t(at - records.begin());
        }
        if (next >= records.size() || records[next].number != number)
            return std::nullopt;
        const FileRecord& r = records[next++];
        return r.facts;
    };
    const int cols = grid.colCount();
    std::vector<QString> row(size_t(std::max(cols, 0)));
    for (int c = 0; c < cols; ++c)
        row[size_t(c)] = grid.cell(c, 0);
    XlsxWriter writer(fileName, sheetName, row);
    for (int r = 1; r < grid.rowCount(); ++r) {
        for (int c = 0; c < cols; ++c)
            row[size_t(c)] = grid.cell(c, r);
        const std::optional<int> number = row.empty() ? std::nullopt : entryNumberOf(row.front());
        const std::optional<FileFacts> facts = number ? factsOf(*number) : std::nullopt;
        writer.addRow(number, row.data(), int(row.size()), facts ? &*facts : nullptr);
    }
    return writer.finish();
}

XlsxStream::XlsxStream(const QString& fileName, const QString& sheetName, std::vector<QString> header)
{
    try {
        writer_.emplace(fileName, sheetName, std::move(header));
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void XlsxStream::put(const Entry& entry, const GridRowTexts& row)
{
    if (failure_)
        return;
    try {
        writer_->addRow(entry.number, row.cells, row.count, entry.facts ? &*entry.facts : nullptr);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

QStringList XlsxStream::finish()
{
    if (failure_)
        std::rethrow_exception(failure_);
    return writer_->finish();
}

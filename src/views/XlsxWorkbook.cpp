#include "views/XlsxWorkbook.h"

#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/KeptAttributes.h"
#include "views/SpreadsheetExport.h"

#include <QAtomicInt>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <unordered_map>

#include <unistd.h>
#include <xlsxwriter.h>

namespace {

constexpr int kMaxCellLength = 32767;
constexpr int kMaxColumns = 16384;

QAtomicInt temporaryCounter;

// Text as the format takes it: UTF-8, at most 32,767 characters.
std::string cellText(const QString& text)
{
    return (text.size() > kMaxCellLength ? text.left(kMaxCellLength) : text).toStdString();
}

lxw_datetime localDateTime(qint64 seconds)
{
    const LocalTime t = localTime(seconds);
    return lxw_datetime{t.year, t.month, t.day, t.hour, t.minute, double(t.second)};
}

// The grid's columns of one listing with details: name, size, type, date.
struct DetailColumns {
    int size = -1, date = -1;
};

class XlsxFile {
public:
    XlsxFile(const QString& fileName) : fileName_(fileName), kept_(fileName)
    {
        // Written beside the target under a name of its own, then renamed
        // over it, so a failed write leaves the old file as it was.
        const qsizetype slash = fileName.lastIndexOf(u'/');
        temporary_ = encodeFileName(fileName.left(slash + 1))
            + QStringLiteral(".%1.%2-%3.part").arg(fileName.mid(slash + 1)).arg(::getpid()).arg(temporaryCounter.fetchAndAddRelaxed(1)).toUtf8();
        if (fileName.mid(slash + 1).size() > 200)
            temporary_ = encodeFileName(fileName.left(slash + 1))
                + QStringLiteral(".quarnel-%1-%2.part").arg(::getpid()).arg(temporaryCounter.fetchAndAddRelaxed(1)).toUtf8();
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE; // each row goes out as it is written
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(temporary_.constData(), &options);
        if (!book_)
            throw FileError(fileName, QStringLiteral("cannot create the workbook"));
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
        if (::rename(temporary_.constData(), encodeFileName(fileName_).constData()) != 0) {
            const int savedErrno = errno;
            ::unlink(temporary_.constData());
            throw FileError(fileName_, systemReason(savedErrno));
        }
        kept_.giveTo(fileName_);
    }

private:
    QString fileName_;
    KeptAttributes kept_;
    QByteArray temporary_;
    lxw_workbook* book_ = nullptr;
};

void check(lxw_error error, const QString& fileName)
{
    if (error != LXW_NO_ERROR)
        throw FileError(fileName, QString::fromUtf8(lxw_strerror(error)));
}

} // namespace

QStringList saveGridAsXlsx(const StringGrid& grid, const QString& sheetName, const QString& fileName,
                           const FileRecords& records)
{
    const int rows = grid.rowCount();
    const int cols = std::min(grid.colCount(), kMaxColumns);
    std::unordered_map<int, const FileRecord*> byNumber;
    byNumber.reserve(records.size());
    for (const FileRecord& r : records)
        if (r.found)
            byNumber[r.number] = &r;
    DetailColumns details;
    if (cols >= 5) {
        details.size = 2;
        details.date = 4;
    }

    QStringList written;
    int firstRow = 1; // the next grid row after the header
    for (int m = 1; m == 1 || firstRow < rows; ++m) {
        const QString file = workbookFileName(fileName, m);
        XlsxFile out(file);
        lxw_workbook* book = out.book();
        const std::string name = cellText(sheetName + u'1').substr(0, 31);
        lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
        lxw_format* header = workbook_add_format(book);
        format_set_bold(header);
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "yyyy-mm-dd hh:mm:ss");
        lxw_format* bytes = workbook_add_format(book);
        format_set_num_format(bytes, "#,##0");

        for (int c = 0; c < cols; ++c)
            check(worksheet_write_string(sheet, 0, lxw_col_t(c), cellText(grid.cell(c, 0)).c_str(), header), file);
        const int dataRows = std::min(kXlsxMaxRows - 1, std::max(0, rows - firstRow));
        for (int k = 0; k < dataRows; ++k) {
            const int r = firstRow + k;
            const lxw_row_t row = lxw_row_t(k + 1);
            // The number cell reads "12. " in a fresh listing, "12" in an opened document.
            QString numberText = grid.cell(0, r).trimmed();
            if (numberText.endsWith(u'.'))
                numberText.chop(1);
            bool ok = false;
            const int number = numberText.toInt(&ok);
            const auto found = ok ? byNumber.find(number) : byNumber.end();
            const FileRecord* record = found != byNumber.end() ? found->second : nullptr;
            for (int c = 0; c < cols; ++c) {
                const QString& text = grid.cell(c, r);
                lxw_error e;
                if (c == 0 && ok) {
                    e = worksheet_write_number(sheet, row, 0, number, nullptr);
                } else if (record && c == details.size) {
                    e = worksheet_write_number(sheet, row, lxw_col_t(c), double(record->size), bytes);
                } else if (record && c == details.date) {
                    lxw_datetime when = localDateTime(record->mtime);
                    e = worksheet_write_datetime(sheet, row, lxw_col_t(c), &when, date);
                } else if (text.isEmpty()) {
                    continue;
                } else {
                    e = worksheet_write_string(sheet, row, lxw_col_t(c), cellText(text).c_str(), nullptr);
                }
                check(e, file);
            }
        }
        worksheet_freeze_panes(sheet, 1, 0);
        check(worksheet_autofilter(sheet, 0, 0, lxw_row_t(dataRows), lxw_col_t(std::max(cols - 1, 0))), file);
        worksheet_set_column(sheet, 1, 1, 40, nullptr);
        if (details.date >= 0)
            worksheet_set_column(sheet, lxw_col_t(details.date), lxw_col_t(details.date), 20, nullptr);
        out.commit();
        written << file;
        firstRow += dataRows;
        if (dataRows == 0)
            break;
    }
    return written;
}

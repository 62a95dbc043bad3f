// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FileError.h"
#include "common/TextFile.h"
#include "support/QtPrinters.h"
#include "support/TempTree.h"
#include "support/WorkbookReaders.h"
#include "views/Renderings.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"
#include "views/XlsxWorkbook.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

// The grid's rows firstRow.. and columns firstCol.. as a reader returns them.
std::vector<QStringList> block(const StringGrid& g, int firstRow, int rows, int firstCol, int cols)
{
    std::vector<QStringList> out;
    for (int r = firstRow; r < firstRow + rows; ++r) {
        QStringList row;
        for (int c = firstCol; c < firstCol + cols; ++c)
            row << g.cell(c, r);
        out.push_back(row);
    }
    return out;
}

std::vector<QStringList> all(const StringGrid& g)
{
    return block(g, 0, g.rowCount(), 0, g.colCount());
}

// A detailed list as the grid view holds it: texts that look like numbers,
// sizes and dates, German umlauts, and a name of 255 characters.
StringGrid detailedList()
{
    StringGrid g(5, 5);
    const QStringList rows[] = {
        {"Nr.", "Datei", "Größe", "Typ", "Geändert am"},
        {"1.", "Müßiggang – Übung.mp3", "3.456 KB", "MP3-Datei", "19.06.92 22:22"},
        {"2.", "0012", "1.234.567 KB", "   -", "01.02.03 04:05"},
        {"3.", QString(251, u'ä') + ".mp3", "0 KB", "1E5", "2024-03-01"},
        {"4.", "=1+1", "12,5", "", "31.12.99 23:59"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            g.setCell(c, r, rows[r][c]);
    return g;
}

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(CellReference, ColumnLettersThenRow)
{
    const struct {
        int row, col;
        const char* ref;
    } cases[] = {{1, 1, "A1"}, {1, 26, "Z1"}, {1, 27, "AA1"}, {4, 53, "BA4"}, {65536, 256, "IV65536"}, {3, 702, "ZZ3"}};
    for (const auto& c : cases)
        EXPECT_EQ(cellReference(c.row, c.col), c.ref) << c.row << "," << c.col;
}

TEST(SpreadsheetExport, BlocksOfRowsAndColumns)
{
    const struct {
        int rows, cols;
        WorkbookBlocks b;
    } cases[] = {
        {1, 2, {1, 1, 2, 1}},         {65536, 5, {1, 1, 5, 65536}},
        {65537, 5, {2, 1, 5, 65536}}, {131073, 256, {3, 1, 256, 65536}},
        {3, 257, {1, 2, 256, 3}},
    };
    for (const auto& c : cases) {
        const WorkbookBlocks b = cutIntoBlocks(c.rows, c.cols, 65536, 256);
        EXPECT_EQ(b.workbooks, c.b.workbooks) << c.rows << "x" << c.cols;
        EXPECT_EQ(b.sheetsPerWorkbook, c.b.sheetsPerWorkbook) << c.rows << "x" << c.cols;
        EXPECT_EQ(b.sheetWidth, c.b.sheetWidth) << c.rows << "x" << c.cols;
        EXPECT_EQ(b.sheetHeight, c.b.sheetHeight) << c.rows << "x" << c.cols;
    }
}

TEST(SpreadsheetExport, FurtherWorkbooksAndMissingExtensionsGetNamesOfTheirOwn)
{
    const struct {
        const char* name;
        int n;
        const char* file;
    } workbooks[] = {
        {"/m/liste.xls", 1, "/m/liste.xls"},         {"/m/liste.xls", 2, "/m/liste_2.xls"},
        {"/m/liste.xls", 3, "/m/liste_3.xls"},       {"/m/a.b/liste", 2, "/m/a.b/liste_2"},
        {"/m/liste.v1.xls", 2, "/m/liste.v1_2.xls"}, {"/m/.xls", 2, "/m/.xls_2"},
    };
    for (const auto& w : workbooks)
        EXPECT_EQ(workbookFileName(w.name, w.n), w.file) << w.name << " " << w.n;

    const struct {
        const char* typed;
        const char* file;
    } names[] = {
        {"/m/liste", "/m/liste.txt"},         {"/m/liste.txt", "/m/liste.txt"}, {"/m/liste.htm", "/m/liste.htm"},
        {"/m/a.b/liste", "/m/a.b/liste.txt"}, {"/m/liste.", "/m/liste.txt"},    {"/m/.liste", "/m/.liste.txt"},
    };
    for (const auto& n : names)
        EXPECT_EQ(withDefaultSuffix(n.typed, "txt"), n.file) << n.typed;
}

// Each reader sees the sheet name, every cell's text and every cell as text
// in the text format.
TEST(XlsWorkbook, RealReadersSeeNamesTextsAndTextFormat)
{
    TempTree t;
    const StringGrid g = detailedList();
    ASSERT_EQ(g.cell(1, 3).size(), 255);
    const QString file = t.path("liste.xls");
    EXPECT_EQ(saveGridAsWorkbook(g, kSavedSheetName, file), QStringList{file});

    {
        READ_WORKBOOK_OR_SKIP(book, withXlrd, file);
        EXPECT_EQ(book.sheetNames(), QStringList{"Stringgrid Print1"});
        EXPECT_EQ(book.sheets[0].texts(), all(g));
        EXPECT_EQ(book.sheets[0].cellsNotText(), QStringList());
    }
    {
        QString warnings;
        const ReadWorkbook book = WorkbookReaders::withSsconvert(file, &warnings);
        if (!book.available)
            GTEST_SKIP() << book.error.toStdString();
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        EXPECT_EQ(warnings, QString());
        EXPECT_EQ(book.sheetNames(), QStringList{"Stringgrid Print1"});
        EXPECT_EQ(book.sheets[0].texts(), all(g));
        EXPECT_EQ(book.sheets[0].cellsNotText(), QStringList());
    }
}

TEST(XlsWorkbook, EmptyListGivesOneHeaderRow)
{
    TempTree t;
    StringGrid g(2, 1);
    g.setCell(0, 0, "Nr.");
    g.setCell(1, 0, "Datei");
    const QString file = t.path("leer.xls");
    saveGridAsWorkbook(g, kSavedSheetName, file);
    EXPECT_EQ(filesIn(t.path()), QStringList{"leer.xls"});

    READ_WORKBOOK_OR_SKIP(book, withXlrd, file);
    ASSERT_EQ(book.sheetNames(), QStringList{"Stringgrid Print1"});
    EXPECT_EQ(book.sheets[0].texts(), (std::vector<QStringList>{{"Nr.", "Datei"}}));
    EXPECT_EQ(book.sheets[0].cellsNotText(), QStringList());
}

// Many distinct texts make a shared string table of many records: texts of
// one and two bytes a character, some far longer than a record, are cut at
// record ends and must come back whole.
TEST(XlsWorkbook, LongStringTableComesBackWhole)
{
    TempTree t;
    const int rows = 6000;
    StringGrid g(3, rows);
    for (int r = 0; r < rows; ++r) {
        g.setCell(0, r, QString::number(r) + u'.');
        g.setCell(1, r, QStringLiteral("Ordner %1/Lied Nr. %2 – ü€中.mp3").arg(r % 97).arg(r).repeated(1 + r % 7));
        g.setCell(2, r, r % 2 ? QStringLiteral("%1 KB").arg(r * 37) : QStringLiteral("Größe"));
    }
    g.setCell(1, 100, QString(20000, u'x') + QString(20000, u'€')); // beyond what a cell holds
    g.setCell(1, 101, QString(9000, u'y'));
    const QString file = t.path("gross.xls");
    saveGridAsWorkbook(g, kSavedSheetName, file);

    StringGrid expected = g;
    expected.setCell(1, 100, g.cell(1, 100).left(XlsWorkbookWriter::kMaxCellLength));
    {
        READ_WORKBOOK_OR_SKIP(book, withXlrd, file);
        ASSERT_EQ(book.sheets.size(), 1u);
        EXPECT_TRUE(book.sheets[0].texts() == all(expected));
        EXPECT_EQ(book.sheets[0].cellsNotText(), QStringList());
    }
    {
        READ_WORKBOOK_OR_SKIP(book, withSsconvert, file);
        ASSERT_EQ(book.sheets.size(), 1u);
        EXPECT_TRUE(book.sheets[0].texts() == all(expected));
    }
}

// Names with emoji: wherever the string table's records end, a character
// beyond the BMP is never cut between its two halves, which xlrd refuses and
// Gnumeric loses a cell over. A first cell of every length from 1 to 60
// moves the record ends across every place in the texts.
TEST(XlsWorkbook, CharactersBeyondTheBmpAreNeverSplitBetweenRecords)
{
    TempTree t;
    QStringList files;
    std::vector<StringGrid> grids;
    for (int first = 1; first <= 60; ++first) {
        StringGrid g(2, 400);
        g.setCell(0, 0, QString(first, u'a'));
        g.setCell(1, 0, QStringLiteral("Datei"));
        for (int r = 1; r < 400; ++r) {
            g.setCell(0, r, QString::number(r) + u'.');
            g.setCell(1, r, QStringLiteral("\U0001F3B5 Lied %1 \U0001F600\U0001F600.mp3").arg(r));
        }
        files << t.path(QStringLiteral("emoji-%1.xls").arg(first));
        saveGridAsWorkbook(g, kSavedSheetName, files.last());
        grids.push_back(g);
    }
    for (int i = 0; i < files.size(); ++i) {
        {
            READ_WORKBOOK_OR_SKIP(book, withXlrd, files[i]);
            ASSERT_EQ(book.sheets.size(), 1u) << files[i].toStdString();
            EXPECT_TRUE(book.sheets[0].texts() == all(grids[size_t(i)])) << files[i].toStdString();
        }
        {
            READ_WORKBOOK_OR_SKIP(book, withSsconvert, files[i]);
            ASSERT_EQ(book.sheets.size(), 1u) << files[i].toStdString();
            EXPECT_TRUE(book.sheets[0].texts() == all(grids[size_t(i)])) << files[i].toStdString();
        }
    }
}

namespace {

// Keeps what it is asked to write, sheet by sheet: the file, then the sheet
// name and its rows; a workbook of four rows, and one file it cannot write.
class RecordingWriter final : public WorkbookWriter {
public:
    explicit RecordingWriter(QString failing = {}) : failing_(std::move(failing)) {}
    int maxRows() const override { return 4; }
    int maxColumns() const override { return 256; }
    QString suffix() const override { return QStringLiteral("xls"); }
    void write(const QString& fileName, const std::vector<WorkbookSheet>& sheets) const override
    {
        if (fileName == failing_)
            throw FileError(fileName, QStringLiteral("disk full"));
        QStringList workbook{fileName};
        for (const WorkbookSheet& sheet : sheets) {
            workbook << sheet.name;
            for (int r = 0; r < sheet.rowCount; ++r) {
                QStringList row;
                for (int c = 0; c < sheet.colCount; ++c)
                    row << sheet.cell(r, c).toString();
                workbook << row.join(u'|');
            }
        }
        std::lock_guard lock(mutex_);
        written.push_back(workbook);
    }
    mutable std::vector<QStringList> written;

private:
    QString failing_;
    mutable std::mutex mutex_;
};

} // namespace

// A workbook written while the list is made, row by row, has the files and
// cells that the whole grid gives: at every count of rows around a
// workbook's end, also when the writer fails on a file.
TEST(WorkbookStream, RowsGivenOneByOneMakeTheWorkbooksOfTheWholeGrid)
{
    for (const QString& failing : {QString(), QStringLiteral("l_2.xls")}) {
        for (int entries : {0, 1, 3, 4, 6, 7, 8, 12}) {
            StringGrid grid(3, 1 + entries);
            const std::vector<QString> header = {"Nr.", "Datei", "Größe"};
            for (int c = 0; c < 3; ++c)
                grid.setCell(c, 0, header[size_t(c)]);
            auto stream = std::make_unique<RecordingWriter>(failing);
            const RecordingWriter& streamed = *stream;
            WorkbookStream workbooks(QStringLiteral("l.xls"), kSavedSheetName, header, std::move(stream));
            for (int n = 1; n <= entries; ++n) {
                GridRowTexts row;
                row.cells[0] = QString::number(n) + u'.';
                row.cells[1] = QStringLiteral("song %1.mp3").arg(n);
                row.cells[2] = n % 2 ? QStringLiteral("%1 KB").arg(n) : QString();
                row.count = 3;
                for (int c = 0; c < 3; ++c)
                    grid.setCell(c, n, row.cells[c]);
                workbooks.put(Entry{}, row);
            }
            const RecordingWriter whole(failing);
            QStringList wholeFiles, streamedFiles;
            QString wholeFailure, streamedFailure;
            try {
                wholeFiles = saveGridAsWorkbook(grid, kSavedSheetName, QStringLiteral("l.xls"), whole);
            } catch (const FileError& e) {
                wholeFailure = e.path();
            }
            try {
                streamedFiles = workbooks.finish();
            } catch (const FileError& e) {
                streamedFailure = e.path();
            }
            const std::string what = QStringLiteral("%1 entries, failing %2").arg(entries).arg(failing).toStdString();
            EXPECT_EQ(streamedFiles, wholeFiles) << what;
            EXPECT_EQ(streamedFailure, wholeFailure) << what;
            EXPECT_EQ(streamed.written, whole.written) << what;
        }
    }
}

// The .xls workbooks of a long list written while it is made, their cells
// put in a few thousand rows at a time, are the bytes of the whole grid's.
TEST(WorkbookStream, XlsWorkbooksMadeRowByRowAreTheWholeGridsBytes)
{
    TempTree t;
    const int entries = 2 * XlsWorkbookWriter::kMaxRows + 5000;
    StringGrid grid(5, 1 + entries);
    const std::vector<QString> header = {"Nr.", "Datei", "Größe", "Typ", "Geändert"};
    for (int c = 0; c < 5; ++c)
        grid.setCell(c, 0, header[size_t(c)]);
    WorkbookStream workbooks(t.path("s.xls"), kSavedSheetName, header, std::make_unique<XlsWorkbookWriter>());
    for (int n = 1; n <= entries; ++n) {
        GridRowTexts row;
        row.cells[0] = QString::number(n) + QStringLiteral(". ");
        row.cells[1] = QStringLiteral("Lied %1 \u00e4\u20ac.mp3").arg(n % 7000);
        row.cells[2] = QStringLiteral("%1 KB").arg(n % 300);
        row.cells[3] = n % 3 ? QStringLiteral("   -") : QString();
        row.cells[4] = QStringLiteral("0%1.01.99 10:00").arg(n % 9);
        row.count = 5;
        for (int c = 0; c < 5; ++c)
            grid.setCell(c, n, row.cells[c]);
        workbooks.put(Entry{}, row);
    }
    const QStringList streamed = workbooks.finish();
    const QStringList whole = saveGridAsWorkbook(grid, kSavedSheetName, t.path("w.xls"));
    ASSERT_EQ(streamed.size(), 3);
    ASSERT_EQ(whole.size(), 3);
    for (int k = 0; k < 3; ++k) {
        QFile a(streamed[k]), b(whole[k]);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << k;
        EXPECT_TRUE(a.readAll() == b.readAll()) << "workbook " << k + 1;
    }
}

TEST(XlsWorkbook, MoreThan65536RowsGiveFurtherWorkbooksOfTheirOwn)
{
    TempTree t;
    StringGrid g(2, 65537);
    for (int r = 0; r < g.rowCount(); ++r) {
        g.setCell(0, r, QString::number(r) + u'.');
        g.setCell(1, r, QStringLiteral("Datei %1.mp3").arg(r));
    }
    const QString file = t.path("liste.xls");
    EXPECT_EQ(saveGridAsWorkbook(g, kSavedSheetName, file), QStringList({file, t.path("liste_2.xls")}));
    EXPECT_EQ(filesIn(t.path()), QStringList({"liste.xls", "liste_2.xls"}));

    READ_WORKBOOK_OR_SKIP(first, withXlrd, file);
    ASSERT_EQ(first.sheetNames(), QStringList{"Stringgrid Print1"});
    EXPECT_TRUE(first.sheets[0].texts() == block(g, 0, 65536, 0, 2));
    EXPECT_EQ(first.sheets[0].cellsNotText(), QStringList());

    READ_WORKBOOK_OR_SKIP(second, withXlrd, t.path("liste_2.xls"));
    ASSERT_EQ(second.sheetNames(), QStringList{"Stringgrid Print1"});
    // A further workbook starts with the header row, as the first one does.
    EXPECT_EQ(second.sheets[0].texts(),
              (std::vector<QStringList>{{"0.", "Datei 0.mp3"}, {"65536.", "Datei 65536.mp3"}}));
}

// The same for .xlsx, with sheets made small: rows beyond a sheet go on in
// further workbooks, each starting with the header row; rows that fill
// their sheets exactly make no empty workbook after them, and no row at all
// makes one of the header row. A row with its file's facts has its size and
// date as numbers, one without keeps its texts.
TEST(XlsxWorkbook, RowsBeyondASheetGoOnInWorkbooksThatStartWithTheHeader)
{
    const std::vector<QString> header = {"Nr.", "Datei", "Größe", "Typ", "Geändert"};
    const struct {
        int rows;
        QStringList files;
    } cases[] = {
        {0, {"liste.xlsx"}},
        {6, {"liste.xlsx", "liste_2.xlsx"}},
        {7, {"liste.xlsx", "liste_2.xlsx", "liste_3.xlsx"}},
    };
    for (const auto& c : cases) {
        TempTree t;
        XlsxWriter writer(t.path("liste.xlsx"), kSavedSheetName, header, 4);
        for (int r = 1; r <= c.rows; ++r) {
            const QString row[] = {QString::number(r) + ". ", QStringLiteral("Datei %1.mp3").arg(r),
                                   QStringLiteral("%1 KB").arg(r), "   -", "01.02.2020  03:04:05"};
            const FileFacts facts{r * 1000, 1600000000 + r};
            writer.addRow(r, row, 5, r % 2 ? &facts : nullptr);
        }
        QStringList written;
        for (const QString& file : c.files)
            written << t.path(file);
        EXPECT_EQ(writer.finish(), written) << c.rows;
        EXPECT_EQ(filesIn(t.path()), c.files) << c.rows << " rows, and no file left half written";

        int next = 1;
        for (const QString& file : written) {
            READ_WORKBOOK_OR_SKIP(book, withSsconvert, file);
            ASSERT_EQ(book.sheets.size(), 1u);
            const ReadSheet& sheet = book.sheets[0];
            ASSERT_FALSE(sheet.rows.empty());
            EXPECT_EQ(sheet.texts()[0], QStringList(header.begin(), header.end())) << file.toStdString();
            EXPECT_LE(sheet.rows.size(), 4u);
            for (size_t i = 1; i < sheet.rows.size(); ++i, ++next) {
                const std::vector<ReadCell>& row = sheet.rows[i];
                ASSERT_EQ(row.size(), 5u);
                EXPECT_EQ(row[0].text, QString::number(next));
                EXPECT_FALSE(row[0].isText);
                EXPECT_EQ(row[1].text, QStringLiteral("Datei %1.mp3").arg(next));
                EXPECT_EQ(row[2].isText, next % 2 == 0) << "row " << next;
                EXPECT_EQ(row[4].isText, next % 2 == 0) << "row " << next;
                if (next % 2)
                    EXPECT_EQ(row[2].text, QString::number(next * 1000));
                else
                    EXPECT_EQ(row[2].text, QStringLiteral("%1 KB").arg(next));
            }
        }
        EXPECT_EQ(next, c.rows + 1);
    }
}

// A workbook's dates run from 1900 to 9999. A file time outside them is
// written as the CSV writes it, ISO 8601 text, so no reader takes it for
// another day (1601-01-01 had come back as 1600-12-31, the year 10000 as an
// error); times inside are date cells.
TEST(XlsxWorkbook, DatesBeyondTheWorkbooksRangeAreIsoText)
{
    auto at = [](int year, int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toSecsSinceEpoch();
    };
    const qint64 times[] = {
        at(1601, 1, 1, 0, 0, 0), // the epoch of Windows' file times
        at(1899, 12, 31, 23, 59, 59),
        at(1900, 1, 1, 0, 0, 0),
        at(1900, 3, 1, 12, 0, 0),
        at(2024, 5, 6, 7, 8, 9),
        at(9999, 12, 31, 23, 59, 59),
        at(10000, 1, 1, 0, 0, 0),
        -62167219200 - 86400, // the day before the year 0 began
        qint64(1) << 40,      // the year 36812
    };
    TempTree t;
    const QString file = t.path("dates.xlsx");
    {
        XlsxWriter writer(file, kSavedSheetName, {"Nr.", "Datei", "Größe", "Typ", "Geändert"});
        int number = 0;
        for (const qint64 time : times) {
            ++number;
            const QString row[] = {QString(), QStringLiteral("f%1").arg(number), "1 KB", "   -", "x"};
            const FileFacts facts{1, time};
            writer.addRow(number, row, 5, &facts);
        }
        writer.finish();
    }
    auto check = [&times](const ReadWorkbook& book, bool iso) {
        ASSERT_EQ(book.sheets.size(), 1u);
        const ReadSheet& sheet = book.sheets[0];
        ASSERT_EQ(sheet.rows.size(), std::size(times) + 1);
        for (size_t i = 0; i < std::size(times); ++i) {
            const ReadCell& cell = sheet.rows[i + 1][4];
            const LocalTime local = localTime(times[i]);
            const bool inRange = local.year >= 1900 && local.year <= 9999;
            EXPECT_EQ(cell.isText, !inRange) << isoLocalTime(times[i]).constData();
            if (!inRange) {
                EXPECT_EQ(cell.text, QString::fromLatin1(isoLocalTime(times[i]))) << "as in the CSV";
            } else if (iso) {
                EXPECT_EQ(cell.text, QString::fromLatin1(isoLocalTime(times[i]).left(19))) << "the same moment";
            } else {
                // Gnumeric gives a date cell's serial number: days since 1899-12-30,
                // one less before March 1900 (the 29 February 1900 that was none).
                const QDateTime wanted(QDate(local.year, local.month, local.day),
                                       QTime(local.hour, local.minute, local.second));
                double days = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).daysTo(wanted)
                            + QTime(0, 0).secsTo(wanted.time()) / 86400.0;
                if (wanted.date() < QDate(1900, 3, 1))
                    days -= 1;
                EXPECT_NEAR(cell.text.toDouble(), days, 1e-5) << isoLocalTime(times[i]).constData();
            }
        }
    };
    {
        READ_WORKBOOK_OR_SKIP(book, withOpenpyxl, file);
        check(book, true);
    }
    READ_WORKBOOK_OR_SKIP(book, withSsconvert, file);
    check(book, false);
}

// Rows that were not listed now (those of an opened document) may hold
// U+FFFE or U+FFFF, which no XML document may: they become '?', and every
// row after them is still read.
TEST(XlsxWorkbook, CharactersNoXmlMayHoldBecomeQuestionMarks)
{
    TempTree t;
    StringGrid grid(2, 4);
    const QString names[] = {"Datei", QStringLiteral("a\uFFFE.mp3"), QStringLiteral("b\uFFFF.mp3"), "z.mp3"};
    for (int r = 0; r < 4; ++r) {
        grid.setCell(0, r, r ? QString::number(r) : QStringLiteral("Nr."));
        grid.setCell(1, r, names[r]);
    }
    saveGridAsXlsx(grid, kSavedSheetName, t.path("doc.xlsx"), {});
    for (const auto& read :
         {WorkbookReaders::withOpenpyxl(t.path("doc.xlsx")), WorkbookReaders::withSsconvert(t.path("doc.xlsx"))}) {
        if (!read.available)
            GTEST_SKIP() << read.error.toStdString();
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        ASSERT_EQ(read.sheets.size(), 1u);
        ASSERT_EQ(read.sheets[0].rows.size(), 4u);
        EXPECT_EQ(read.sheets[0].texts()[1][1], "a?.mp3");
        EXPECT_EQ(read.sheets[0].texts()[2][1], "b?.mp3");
        EXPECT_EQ(read.sheets[0].texts()[3][1], "z.mp3");
    }
}

TEST(XlsWorkbook, MoreThan256ColumnsGiveFurtherSheets)
{
    TempTree t;
    StringGrid g(257, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 257; ++c)
            g.setCell(c, r, cellReference(r + 1, c + 1));
    const QString file = t.path("breit.xls");
    saveGridAsWorkbook(g, kSavedSheetName, file);

    READ_WORKBOOK_OR_SKIP(book, withXlrd, file);
    ASSERT_EQ(book.sheetNames(), QStringList({"Stringgrid Print1", "Stringgrid Print2"}));
    EXPECT_EQ(book.sheets[0].texts(), block(g, 0, 3, 0, 256));
    EXPECT_EQ(book.sheets[1].texts(), block(g, 0, 3, 256, 1));
    EXPECT_EQ(book.sheets[1].texts()[2][0], "IW3");
    EXPECT_EQ(book.sheets[0].cellsNotText(), QStringList());
    EXPECT_EQ(book.sheets[1].cellsNotText(), QStringList());
}

TEST(XlsWorkbook, SavingTwiceGivesIdenticalFiles)
{
    TempTree t;
    const StringGrid g = detailedList();
    saveGridAsWorkbook(g, kSavedSheetName, t.path("a.xls"));
    saveGridAsWorkbook(g, kSavedSheetName, t.path("b.xls"));
    EXPECT_FALSE(t.read("a.xls").isEmpty());
    EXPECT_EQ(t.read("a.xls"), t.read("b.xls"));
}

TEST(XlsWorkbook, UnwritableTargetNamesFileAndReasonAndLeavesNothingBehind)
{
    TempTree t;
    const StringGrid g = detailedList();
    t.file("ein-file", "x");
    t.file("alt.xls", "old content");
    t.mkdir("ordner.xls");
    const QString targets[] = {t.path("fehlt/liste.xls"), t.path("ein-file/liste.xls"), t.path("ordner.xls")};
    for (const QString& target : targets) {
        try {
            saveGridAsWorkbook(g, kSavedSheetName, target);
            ADD_FAILURE() << "no error for " << target.toStdString();
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), target);
            EXPECT_FALSE(e.reason().isEmpty());
        }
    }
    EXPECT_EQ(filesIn(t.path()), QStringList({"alt.xls", "ein-file"}));
    EXPECT_TRUE(filesIn(t.path("ordner.xls")).isEmpty());
    EXPECT_EQ(t.read("alt.xls"), "old content");

    // An existing workbook is replaced without a question.
    saveGridAsWorkbook(g, kSavedSheetName, t.path("alt.xls"));
    EXPECT_TRUE(t.read("alt.xls").startsWith("\xD0\xCF\x11\xE0")); // a compound file
}

TEST(XlsWorkbook, ReadOnlyFolderIsReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempTree t;
    t.mkdir("fest");
    QFile::setPermissions(t.path("fest"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    try {
        saveGridAsWorkbook(detailedList(), kSavedSheetName, t.path("fest/liste.xls"));
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), t.path("fest/liste.xls"));
        EXPECT_FALSE(e.reason().isEmpty());
    }
    EXPECT_TRUE(filesIn(t.path("fest")).isEmpty());
    QFile::setPermissions(t.path("fest"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A file the program replaces keeps its permissions and, for root, its owner
// and group; an output that is a symbolic link is written through to its
// target, and stays a link.
TEST(ReplacedFiles, KeepTheirPermissionsOwnerAndLinks)
{
    TempTree t;
    StringGrid grid(2, 2);
    grid.setCell(1, 0, "Datei");
    grid.setCell(1, 1, "a.mp3");
    struct Writer {
        const char* what;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"text file",
         [](const QString& path) {
             TextFile::writeLines(path, {"Nr.", "1. a.mp3"});
         }},
        {"workbook", [&grid](const QString& path) { saveGridAsWorkbook(grid, kSavedSheetName, path); }},
        {"xlsx workbook", [&grid](const QString& path) { saveGridAsXlsx(grid, kSavedSheetName, path, {}); }},
    };
    const bool root = ::geteuid() == 0;
    for (const Writer& w : writers) {
        for (mode_t mode : {mode_t(0444), mode_t(0600), mode_t(0640), mode_t(0664)}) {
            const QString path = t.path(QStringLiteral("out-%1-%2.xls").arg(w.what).arg(mode, 0, 8));
            t.file(path.mid(t.path().size() + 1), "old");
            const QByteArray bytes = QFile::encodeName(path);
            ASSERT_EQ(::chmod(bytes.constData(), mode), 0);
            if (root)
                ASSERT_EQ(::chown(bytes.constData(), 65534, 65534), 0);
            w.write(path);
            struct stat st;
            ASSERT_EQ(::stat(bytes.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode) << w.what;
            if (root) {
                EXPECT_EQ(st.st_uid, 65534u) << w.what;
                EXPECT_EQ(st.st_gid, 65534u) << w.what;
            }
            EXPECT_NE(t.read(path.mid(t.path().size() + 1)), QByteArray("old")) << w.what;
        }
        // A link is written through to its target and stays a link: a link
        // to a file, a relative one into another folder through a second
        // link, one to a file not there yet. The temporary file goes beside
        // the target and is gone afterwards.
        const QString what = QString::fromLatin1(w.what);
        t.file("targets " + what + "/old.xls", "old");
        const struct {
            QString link, linkTo, target;
        } links[] = {
            {"link-" + what + ".xls", t.path("targets " + what + "/old.xls"), "targets " + what + "/old.xls"},
            {"chain-" + what + ".xls", "link-" + what + ".xls", "targets " + what + "/old.xls"},
            {"relative-" + what + ".xls", "targets " + what + "/../targets " + what + "/old.xls",
             "targets " + what + "/old.xls"},
            {"dangling-" + what + ".xls", "targets " + what + "/new.xls", "targets " + what + "/new.xls"},
        };
        for (const auto& l : links) {
            t.file("targets " + what + "/old.xls", "old");
            ASSERT_EQ(::symlink(QFile::encodeName(l.linkTo).constData(), QFile::encodeName(t.path(l.link)).constData()),
                      0)
                << l.link.toStdString();
            w.write(t.path(l.link));
            EXPECT_TRUE(QFileInfo(t.path(l.link)).isSymLink()) << l.link.toStdString();
            EXPECT_NE(t.read(l.target), QByteArray("old")) << l.link.toStdString() << ": written through";
            EXPECT_GT(t.read(l.target).size(), 3) << l.link.toStdString();
            EXPECT_EQ(filesIn(t.path("targets " + what)).filter(".part").size()
                          + filesIn(t.path("targets " + what)).filter(QRegularExpression("^\\.")).size(),
                      0)
                << l.link.toStdString() << ": " << filesIn(t.path("targets " + what)).join(' ').toStdString();
        }
    }
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads workbook files back with the programs people use: xlrd (Python) and
// Gnumeric's ssconvert. A file that only our own code can read is no
// workbook.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <vector>

// Each reader runs an outside program on a workbook and turns its JSON or XML output into a
// ReadWorkbook of sheets, rows and cells. Before a sheet is handed over, trim() cuts it to the
// area that holds text, so results of different readers can be compared by position. A reader
// reports trouble through the available and error fields and does not fail the test itself.
// READ_WORKBOOK_OR_SKIP at the end turns those fields into a skip or a failure, and tests should
// look at the sheets only after that check.
struct ReadCell {
    QString text;
    bool isText = false; // a text cell (an empty cell counts as text)
    QString format;      // its number format, "@" for text
};

struct ReadSheet {
    QString name;
    std::vector<std::vector<ReadCell>> rows; // dense, trailing empty rows and columns left out

    // Drops types and formats, so a number 5 and a text "5" look the same here; cellsNotText()
    // tells them apart.
    std::vector<QStringList> texts() const
    {
        std::vector<QStringList> out;
        for (const auto& row : rows) {
            QStringList l;
            for (const ReadCell& c : row)
                l << c.text;
            out.push_back(l);
        }
        return out;
    }
    // Cells that are not text or lack the text format, as "B3: ..." lines.
    QStringList cellsNotText() const
    {
        QStringList bad;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const ReadCell& cell = rows[r][c];
                // Both conditions must hold for a cell to pass. Rows and columns count from zero
                // in the message, so spreadsheet cell B3 appears as "row 2 col 1".
                if (!cell.isText || cell.format != QLatin1String("@"))
                    bad << QStringLiteral("row %1 col %2: text %3, format %4")
                               .arg(r)
                               .arg(c)
                               .arg(cell.isText)
                               .arg(cell.format);
            }
        return bad;
    }
};

// The two fields tell three outcomes apart. Not installed: available is false and error names the
// package. Failed: available is true and error is set. Read: available is true and error is empty.
struct ReadWorkbook {
    bool available = false; // the reading program is installed
    QString error;          // set when the program failed to read the file
    std::vector<ReadSheet> sheets;

    QStringList sheetNames() const
    {
        QStringList names;
        for (const ReadSheet& s : sheets)
            names << s.name;
        return names;
    }
};

namespace WorkbookReaders {

// Only text counts, so a trailing cell that has nothing but a format is cut too. Rows {a, "", ""},
// {"", b, ""}, {"", "", ""} become two rows of two cells: the last row goes, and b in column 1
// gives width 2. Empty rows between filled ones stay, which keeps row numbers right.
inline void trim(ReadSheet& sheet)
{
    auto emptyCell = [](const ReadCell& c) { return c.text.isEmpty(); };
    // A row with no cells at all counts as empty as well, because all_of is true for an empty
    // range.
    while (!sheet.rows.empty() && std::all_of(sheet.rows.back().begin(), sheet.rows.back().end(), emptyCell))
        sheet.rows.pop_back();
    size_t width = 0;
    for (const auto& row : sheet.rows)
        for (size_t c = 0; c < row.size(); ++c)
            if (!row[c].text.isEmpty())
                width = std::max(width, c + 1);
    // This cuts long rows and also fills short ones with default cells, so each row ends up with
    // the same width.
    for (auto& row : sheet.rows)
        row.resize(width);
}

// A Python with the module: Debian's first, then whichever is on the path.
inline QString pythonWith(const QString& module)
{
    // Importing the module is the test itself: a Python that is missing, lacks the module or takes
    // over 30 seconds is passed over for the next one.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import ") + module});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    // Callers take the empty string to mean that no candidate worked.
    return QString();
}

inline QString pythonWithXlrd()
{
    // The search starts processes, so it runs once per test program; a failed search is remembered
    // too.
    static const QString found = pythonWith(QStringLiteral("xlrd"));
    return found;
}

inline ReadWorkbook withXlrd(const QString& path)
{
    ReadWorkbook book;
    const QString python = pythonWithXlrd();
    if (python.isEmpty()) {
        book.error = QStringLiteral("xlrd is not installed (Debian package python3-xlrd)");
        return book;
    }
    // Set before the run, so that a failure from here on fails the test instead of skipping it.
    book.available = true;
    QProcess p;
    p.start(python, {QStringLiteral(QUARNEL_SOURCE_DIR "/tests/views/read_xls.py"), path});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        book.error = QStringLiteral("xlrd failed: ") + QString::fromUtf8(p.readAllStandardError());
        return book;
    }
    // The script prints an object whose "sheets" each hold a name and three tables: cells, types
    // and formats.
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue& s : root.value(QLatin1String("sheets")).toArray()) {
        const QJsonObject o = s.toObject();
        ReadSheet sheet;
        sheet.name = o.value(QLatin1String("name")).toString();
        const QJsonArray cells = o.value(QLatin1String("cells")).toArray();
        const QJsonArray types = o.value(QLatin1String("types")).toArray();
        const QJsonArray formats = o.value(QLatin1String("formats")).toArray();
        // The three tables run in parallel: [r][c] in each describes the same cell, and the size
        // of cells sets the bounds for all three.
        for (qsizetype r = 0; r < cells.size(); ++r) {
            std::vector<ReadCell> row;
            const QJsonArray rc = cells[r].toArray(), rt = types[r].toArray(), rf = formats[r].toArray();
            for (qsizetype c = 0; c < rc.size(); ++c) {
                const int type = rt[c].toInt();
                // 1 text, 0 empty, 6 blank (an empty cell with a format)
                row.push_back({rc[c].toString(), type == 1 || type == 0 || type == 6, rf[c].toString()});
            }
            sheet.rows.push_back(std::move(row));
        }
        trim(sheet);
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

// openpyxl reads an .xlsx as Python programs do: a text cell is text, a
// date cell a date (given here in ISO 8601, to the second), a number a number.
inline ReadWorkbook withOpenpyxl(const QString& path)
{
    ReadWorkbook book;
    static const QString python = pythonWith(QStringLiteral("openpyxl"));
    if (python.isEmpty()) {
        book.error = QStringLiteral("openpyxl is not installed (Debian package python3-openpyxl)");
        return book;
    }
    book.available = true;
    // Each cell is printed as a pair of its text and whether it is text; an empty cell gives an
    // empty text and true. A whole float loses its fraction, so 3.0 is shown as "3", just like the
    // integer 3.
    static const char* const kScript = R"(
import datetime, json, sys, openpyxl
def shown(c):
    if c is None:
        return ['', True]
    if isinstance(c, datetime.datetime):
        return [c.isoformat(), False]
    if isinstance(c, float) and c.is_integer():
        return [str(int(c)), False]
    return [str(c), isinstance(c, str)]
book = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([{'name': ws.title, 'rows': [[shown(c) for c in r] for r in ws.iter_rows(values_only=True)]}
                  for ws in book.worksheets]))
)";
    QProcess p;
    // With -c, the path after the script arrives as sys.argv[1].
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        book.error = QStringLiteral("openpyxl failed: ") + QString::fromUtf8(p.readAllStandardError());
        return book;
    }
    for (const QJsonValue& s : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        ReadSheet sheet;
        sheet.name = s[QLatin1String("name")].toString();
        for (const QJsonValue& r : s[QLatin1String("rows")].toArray()) {
            std::vector<ReadCell> row;
            // The script asks for values only, so the format stays empty and cellsNotText() would
            // list every cell read this way.
            for (const QJsonValue& c : r.toArray())
                row.push_back({c[0].toString(), c[1].toBool(), QString()});
            sheet.rows.push_back(std::move(row));
        }
        trim(sheet);
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

// ssconvert turns the workbook into Gnumeric's own XML, which names each
// sheet, each cell's value type and the formats of the styled regions.
inline ReadWorkbook withSsconvert(const QString& path, QString* warnings = nullptr)
{
    ReadWorkbook book;
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty()) {
        book.error = QStringLiteral("ssconvert is not installed (Debian package gnumeric)");
        return book;
    }
    book.available = true;
    // Declared before the file and the XML reader, so it is destroyed after them and the output is
    // closed before its folder is removed.
    QTemporaryDir dir;
    const QString xml = dir.path() + QStringLiteral("/out.xml");
    QProcess p;
    p.start(ssconvert, {QStringLiteral("-T"), QStringLiteral("Gnumeric_XmlIO:sax:0"), path, xml});
    // The result is kept rather than tested at once, so that the caller gets the warnings whether
    // the run succeeded or not.
    const bool finished = p.waitForFinished(300000);
    if (warnings)
        *warnings = QString::fromUtf8(p.readAllStandardError());
    QFile f(xml);
    // The file is opened last, once the program has ended well; a run that reports success but
    // leaves no file is an error too.
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !f.open(QIODevice::ReadOnly)) {
        book.error = QStringLiteral("ssconvert failed: ") + QString::fromUtf8(p.readAllStandardError());
        return book;
    }

    // All four bounds are inclusive.
    struct Region {
        int col0, row0, col1, row1;
        QString format;
    };
    QXmlStreamReader x(&f);
    // Points into book.sheets, which may move its elements when it grows. It is therefore taken
    // anew after each emplace_back() and is null between sheets.
    ReadSheet* sheet = nullptr;
    std::vector<Region> regions;
    std::map<std::pair<int, int>, std::pair<QString, int>> cells; // (row, col) -> text, value type
    // Builds the dense grid only at the end of a sheet, when its cells and style regions have all
    // been collected.
    auto finishSheet = [&] {
        if (!sheet)
            return;
        // The furthest cell sets the size: a lone cell at row 2, column 1 gives three rows of two
        // cells.
        int rows = 0, cols = 0;
        for (const auto& [at, v] : cells) {
            rows = std::max(rows, at.first + 1);
            cols = std::max(cols, at.second + 1);
        }
        sheet->rows.assign(size_t(rows), std::vector<ReadCell>(size_t(cols)));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                ReadCell& cell = sheet->rows[size_t(r)][size_t(c)];
                const auto found = cells.find({r, c});
                if (found != cells.end()) {
                    cell.text = found->second.first;
                    cell.isText = found->second.second == 60; // string
                } else {
                    // A position the XML has no cell for is empty and counts as text.
                    cell.isText = true;
                }
                // The loop does not stop at a match, so where regions overlap the last one read
                // wins.
                for (const Region& g : regions)
                    if (c >= g.col0 && c <= g.col1 && r >= g.row0 && r <= g.row1)
                        cell.format = g.format;
            }
        trim(*sheet);
        // Without this reset, the next sheet would inherit these cells and formats.
        sheet = nullptr;
        regions.clear();
        cells.clear();
    };
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.name() == QLatin1String("Sheet"))
            finishSheet();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("Sheet")) {
            book.sheets.emplace_back();
            sheet = &book.sheets.back();
        } else if (sheet && x.name() == QLatin1String("Name") && sheet->name.isEmpty()) {
            // Only the first non-empty Name inside a sheet is taken; later ones do not overwrite
            // it.
            sheet->name = x.readElementText();
        } else if (sheet && x.name() == QLatin1String("StyleRegion")) {
            regions.push_back({a.value(QLatin1String("startCol")).toInt(),
                               a.value(QLatin1String("startRow")).toInt(),
                               a.value(QLatin1String("endCol")).toInt(),
                               a.value(QLatin1String("endRow")).toInt(),
                               {}});
        } else if (sheet && x.name() == QLatin1String("Style") && !regions.empty()) {
            // A Style belongs to the region opened most recently; one that comes before any region
            // is ignored.
            regions.back().format = a.value(QLatin1String("Format")).toString();
        } else if (sheet && x.name() == QLatin1String("Cell")) {
            const int row = a.value(QLatin1String("Row")).toInt();
            const int col = a.value(QLatin1String("Col")).toInt();
            // A missing ValueType reads as 0, so such a cell does not count as text.
            const int type = a.value(QLatin1String("ValueType")).toInt();
            cells[{row, col}] = {x.readElementText(), type};
        }
    }
    // Sheets completed before the error stay in the book, and one broken off midway has no rows,
    // so error must be checked first.
    if (x.hasError())
        book.error = QStringLiteral("unreadable ssconvert output: ") + x.errorString();
    return book;
}

} // namespace WorkbookReaders

// Reads the file with one reader; skips the test when the reader is not
// installed and fails it when the reader cannot read the file.
#define READ_WORKBOOK_OR_SKIP(book, reader, path)            \
    const ReadWorkbook book = WorkbookReaders::reader(path); \
    if (!book.available)                                     \
        GTEST_SKIP() << book.error.toStdString();            \
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString()

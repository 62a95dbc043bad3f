// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times saving a long detailed list in the three formats of "Als *.txt, *.xls
// oder *.htm speichern", and compares the workbook with writing the same grid
// as CSV in a plain loop.
//
//   save_bench [ENTRIES] [REPEATS] [DIR]
//       Builds a detailed list of ENTRIES entries (default 200000) in memory,
//       as a listing renders it, then writes it REPEATS rounds (default 5; the
//       best round of each format counts) into DIR (default: a temporary folder, removed
//       afterwards): the text view as .txt, the HTML view with its closing
//       lines as .htm, the grid as .xls workbooks and the grid as CSV.
//       Prints "key value" lines, then a summary with the ratio
//       workbook/CSV against its target (at most 3).

#include "common/TextFile.h"
#include "views/ListViews.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

constexpr double kTargetRatio = 3.0;

// A detailed list as a listing of a music collection leaves it.
void buildList(ListViews& views, int entries)
{
    addPageHead(views.html);
    applyHeaders(views, {.language = Language::German, .details = true});
    views.text.reserve(entries + 1);
    views.html.reserve(qsizetype(entries) * 12 + 32);
    static const char* const artists[] = {"Müller", "Öztürk", "Bach", "Grönemeyer", "Die Ärzte", "Sänger & Söhne"};
    for (int n = 1; n <= entries; ++n) {
        Entry e;
        e.number = n;
        e.name = QStringLiteral("%1 - Titel %2 (Live %3).mp3")
                     .arg(QString::fromUtf8(artists[n % 6]))
                     .arg(n)
                     .arg(1970 + n % 50);
        e.details = true;
        e.size = QLocale().toString(qlonglong(1 + (n * 7919LL) % 20000)) + QStringLiteral(" KB");
        e.type = QStringLiteral("MP3-Datei");
        e.date = QStringLiteral("%1.%2.%3 %4:%5")
                     .arg(1 + n % 28, 2, 10, QChar(u'0'))
                     .arg(1 + n % 12, 2, 10, QChar(u'0'))
                     .arg(n % 100, 2, 10, QChar(u'0'))
                     .arg(n % 24, 2, 10, QChar(u'0'))
                     .arg(n % 60, 2, 10, QChar(u'0'));
        renderEntry(views, e, false);
    }
}

// The grid as CSV, the plain way: every cell quoted, UTF-8, one write.
void writeCsv(const StringGrid& grid, const QString& file)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(grid.rowCount()) * grid.colCount() * 24);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            if (c)
                bytes += ',';
            bytes += '"';
            const QString cell = grid.cell(c, r);
            if (cell.contains(u'"'))
                bytes += QString(cell).replace(u'"', QLatin1String("\"\"")).toUtf8();
            else
                bytes += cell.toUtf8();
            bytes += '"';
        }
        bytes += "\r\n";
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "save_bench: cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
}

double seconds(const std::function<void()>& run)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

qint64 sizeOf(const QStringList& files)
{
    qint64 total = 0;
    for (const QString& f : files)
        total += QFileInfo(f).size();
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const int entries = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    if (entries < 0 || repeats < 1) {
        std::fprintf(stderr, "usage: save_bench [ENTRIES] [REPEATS] [DIR]\n");
        return 2;
    }
    QTemporaryDir temp;
    const QString dir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : temp.path();
    QDir().mkpath(dir);

    ListViews views;
    buildList(views, entries);

    LineList page; // the scratch copy the page is written from
    QStringList workbooks;
    try {
        // The formats take turns in every round, so that a busy machine
        // slows them alike; the best round of each counts.
        double text = std::numeric_limits<double>::max(), html = text, xls = text, csv = text;
        for (int i = 0; i < repeats; ++i) {
            text = std::min(text, seconds([&] { TextFile::writeLines(dir + "/liste.txt", views.text.toStringList()); }));
            html = std::min(html, seconds([&] {
                                page.clear();
                                page.assign(views.html);
                                for (const QString& line : pageClosingLines())
                                    page.append(line);
                                TextFile::writeLines(dir + "/liste.htm", page.toStringList());
                            }));
            xls = std::min(xls, seconds([&] {
                               workbooks = saveGridAsWorkbook(views.grid, kSavedSheetName, dir + "/liste.xls");
                           }));
            csv = std::min(csv, seconds([&] { writeCsv(views.grid, dir + "/liste.csv"); }));
        }
        const double ratio = csv > 0 ? xls / csv : 0;

        std::printf("entries %d\n", entries);
        std::printf("repeats %d\n", repeats);
        std::printf("seconds_txt %.6f\n", text);
        std::printf("seconds_htm %.6f\n", html);
        std::printf("seconds_xls %.6f\n", xls);
        std::printf("seconds_csv %.6f\n", csv);
        std::printf("workbooks %lld\n", (long long)workbooks.size());
        std::printf("bytes_txt %lld\n", (long long)QFileInfo(dir + "/liste.txt").size());
        std::printf("bytes_htm %lld\n", (long long)QFileInfo(dir + "/liste.htm").size());
        std::printf("bytes_xls %lld\n", (long long)sizeOf(workbooks));
        std::printf("bytes_csv %lld\n", (long long)QFileInfo(dir + "/liste.csv").size());
        std::printf("ratio_xls_csv %.2f\n", ratio);
        std::printf("saving %d entries (best of %d): .txt %.3f s, .htm %.3f s, .xls %.3f s in %lld workbooks, "
                    "CSV %.3f s; workbook/CSV %.2f (target <= %.0f: %s)\n",
                    entries, repeats, text, html, xls, (long long)workbooks.size(), csv, ratio, kTargetRatio,
                    ratio <= kTargetRatio ? "met" : "NOT met");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}

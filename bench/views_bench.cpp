// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The views' tools at a million entries, in the real main window:
//
//   views_bench SETTINGS_DIR [ENTRIES]
//       SETTINGS_DIR holds endungen.ini and optionen.ini. ENTRIES (1,000,000
//       by default) entries with details are rendered into the views as a
//       listing does, in folders of 10 files. Prints "key value" lines:
//         paths_bytes_per_entry   the room the entries' files take (the store's
//                                 own count, and the resident growth)
//         find_count_ms           from typing a text in the find bar until its
//                                 places are counted
//         find_longest_gap_ms     the longest gap between two ticks of a 10 ms
//                                 timer meanwhile (how long the window stopped)
//         find_next_ms            the longest F3 (next place) of 20
//         find_rare_ms            typing a text found once, near the end: the
//                                 time until it is shown, and the longest gap
//         find_far_next_ms        F3 from one of two places to the other, half a
//                                 list away, and the longest gap meanwhile
//         copy_all_ms             Ctrl+A and Ctrl+C in the text view
//         peak_mb                 peak resident memory
// Runs under QT_QPA_PLATFORM (offscreen unless set).

#include "SilentDialogs.h"
#include "app/ui/MainWindow.h"
#include "common/ui/TabbedNotebook.h"
#include "views/Renderings.h"
#include "views/ui/FindBar.h"
#include "views/ui/ViewPages.h"
#include "views/ui/ViewWidgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

double statusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0;
}

// Runs the events until done() holds, noting the longest gap between ticks.
qint64 runUntil(const std::function<bool()>& done, qint64* longestGap)
{
    QElapsedTimer clock, sinceTick;
    clock.start();
    sinceTick.start();
    qint64 gap = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 g = sinceTick.restart();
        if (qEnvironmentVariableIsSet("VIEWS_BENCH_GAPS") && g > 50)
            std::fprintf(stderr, "gap %lld at %lld\n", g, clock.elapsed());
        gap = std::max(gap, g);
    });
    tick.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    gap = std::max(gap, sinceTick.elapsed());
    *longestGap = gap;
    return clock.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: views_bench SETTINGS_DIR [ENTRIES]\n");
        return 2;
    }
    const int entries = argc > 2 ? std::atoi(argv[2]) : 1000000;
    SilentDialogs dialogs;
    MainWindow window(QString::fromLocal8Bit(argv[1]), dialogs);
    window.show();
    window.enableNotebooksAndEndStartUp();
    ListViews& views = window.list().views();

    // The views as a detail listing leaves them, files not kept.
    views.filesKept = false;
    Entry e;
    e.details = true;
    e.size = QStringLiteral("4.211 KB");
    e.type = QStringLiteral("MP3-Audio");
    e.date = QStringLiteral("19.06.1992 22:22");
    auto pathOf = [](int i) {
        return QStringLiteral("/home/someone/Musik/Artist %1/Album %2/").arg(i / 1000).arg(i / 10 % 100)
             + QStringLiteral("%1 Track title number %2.mp3").arg(i % 10, 2, 10, QLatin1Char('0')).arg(i);
    };
    views.grid.setRowCount(entries + 1);
    addDetailColumns(views.grid);
    views.text.append(QStringLiteral("Nr. Datei"));
    for (int i = 1; i <= entries; ++i) {
        e.number = i;
        e.linkTarget = pathOf(i);
        e.name = e.linkTarget.mid(e.linkTarget.lastIndexOf(u'/') + 1);
        renderEntry(views, e, true, i);
    }
    window.list().setLastEntry(entries);
    const double before = statusMegabytes("VmRSS:");
    for (int i = 1; i <= entries; ++i)
        views.files.add(i, pathOf(i));
    const double after = statusMegabytes("VmRSS:");
    std::printf("paths_bytes_per_entry %.1f (resident growth %.1f)\n", double(views.files.memoryUsed()) / entries,
                (after - before) * 1048576.0 / entries);
    views.text.setLine(10, views.text.line(10) + QStringLiteral(" needle"));
    views.text.setLine(entries - 10, views.text.line(entries - 10) + QStringLiteral(" needle"));
    window.list().viewsChanged();

    ViewPages& pages = window.viewPages();
    FindBar& bar = *pages.findBar;
    window.findChild<TabbedNotebook*>("viewNotebook")->setCurrentIndex(0);
    pages.findAction->trigger();
    qint64 gap = 0;
    // The window shown and settled first, as a user finds it.
    QElapsedTimer settle;
    settle.start();
    runUntil([&] { return settle.elapsed() > 1500; }, &gap);
    bar.findEdit->setText(QStringLiteral("TITLE"));
    qint64 ms = runUntil([&] { return !bar.isCounting(); }, &gap);
    std::printf("find_count_ms %lld\nfind_longest_gap_ms %lld (slice %lld)\n", ms, gap, bar.longestSliceMs());
    std::printf("find_label %s\n", qPrintable(bar.countLabel->text()));
    qint64 longestNext = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer next;
        next.start();
        bar.findNext();
        longestNext = std::max(longestNext, next.elapsed());
    }
    std::printf("find_next_ms %lld\n", longestNext);
    const QString rare = QStringLiteral("number %1.mp3").arg(entries - 3);
    QElapsedTimer shown;
    shown.start();
    bar.findEdit->setText(rare);
    ms = runUntil([&] { return !bar.isCounting() && bar.currentMatch(); }, &gap);
    std::printf("find_rare_ms %lld\nfind_rare_longest_gap_ms %lld (%s)\n", ms, gap, qPrintable(bar.countLabel->text()));
    // A text found twice, far apart: F3 goes from one to the other.
    bar.findEdit->setText(QStringLiteral("needle"));
    runUntil([&] { return !bar.isCounting(); }, &gap);
    QElapsedTimer step;
    step.start();
    const auto wasAt = bar.currentMatch();
    bar.findNext();
    ms = runUntil([&] { return !bar.isCounting(); }, &gap);
    std::printf("find_far_next_ms %lld\nfind_far_next_longest_gap_ms %lld (%s, moved %d)\n", step.elapsed(), gap,
                qPrintable(bar.countLabel->text()), int(wasAt != bar.currentMatch()));

    LineListView& text = *pages.textView;
    QElapsedTimer copy;
    copy.start();
    text.selectAll();
    text.copy();
    std::printf("copy_all_ms %lld (%lld characters)\n", copy.elapsed(),
                qint64(QGuiApplication::clipboard()->text().size()));
    std::printf("peak_mb %.0f\n", statusMegabytes("VmHWM:"));
    return 0;
}

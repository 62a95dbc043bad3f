// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times a listing in the real main window, as a user runs it: the folder
// chosen in the tree, subfolders and details on, "Eintragen" clicked, until
// the three views show the list.
//
//   window_bench SETTINGS_DIR TREE [--names] [SAVING]
//   window_bench SETTINGS_DIR --open DOCUMENT.mpl [SAVING]
//       SAVING: --save-page FILE, --save-workbook FILE.xls, --save-document BASE
//       SETTINGS_DIR holds endungen.ini and optionen.ini (they are read and
//       written as the program does); TREE is listed with all its files.
//       --names lists names only instead of details. Prints "key value" lines:
//         seconds      from the click until the views show the list
//         entries      entries listed
//         longest_gap_ms  the longest gap between two ticks of a 20 ms timer
//                      while the listing ran (how long the window stopped
//                      answering)
//         scroll_ms_text, scroll_ms_grid, scroll_ms_html
//                      the median time one scroll step of each view takes
//                      to repaint, at the middle of the list
//         peak_mb      peak resident memory of the process
//         rss_mb       resident memory once the list is shown
//         views_mb     the room of the text view, the grid, the page and the
//                      entries' files, each by its own count
//       --save-page then saves the page as "Speichern" does, and adds:
//         save_seconds the saving
//         save_added_mb  the peak while saving less the memory before it
//       --open opens the list document as "Öffnen" does instead of listing:
//         start_mb     resident memory of the window before the opening
//         open_seconds from the opening until the views show the list
//         entries, peak_mb as above
//       --find TEXT counts TEXT's places in the grid as the find bar does:
//         grid_find_ms the counting, grid_found the places
//       --save-workbook saves the grid as "Speichern" does, after the page
//       (workbook_seconds);
//       --save-document then writes the list as a list document (BASE.mpl,
//       .mpl2, .mpl3).
// Runs under QT_QPA_PLATFORM (offscreen unless set).

#include "SilentDialogs.h"
#include "app/ui/MainWindow.h"
#include "common/FileError.h"
#include "common/Heap.h"
#include "common/ProgramState.h"
#include "common/ui/TabbedNotebook.h"
#include "documents/ListDocument.h"
#include "documents/ui/DocumentCommands.h"
#include "listing/ui/ListingCommands.h"
#include "options/ui/OptionsPanel.h"
#include "outputs/ui/ViewSaving.h"
#include "views/TextSearch.h"
#include "views/ui/ViewPages.h"
#include "views/ui/ViewWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A line of /proc/self/status in megabytes: VmHWM (the peak) or VmRSS.
double statusMegabytes(const char* line)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == line) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

double peakMegabytes()
{
    return statusMegabytes("VmHWM:");
}

double residentMegabytes()
{
    return statusMegabytes("VmRSS:");
}

// From now on the peak counts anew (Linux: 5 to clear_refs resets VmHWM).
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double secondsSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

// Saves what the options ask for; false when a save failed.
bool saveAsAsked(MainWindow& window, SilentDialogs& dialogs, const QString& page, const QString& workbook,
                 const QString& document)
{
    if (!page.isEmpty()) {
        dialogs.saveName = page;
        const double before = residentMegabytes();
        resetPeak();
        QElapsedTimer saving;
        saving.start();
        const bool saved = window.viewSaving().saveChosenViews(false, false, true);
        std::printf("save_seconds %.3f\n", secondsSince(saving));
        std::printf("save_added_mb %.0f\n", peakMegabytes() - before);
        if (!saved)
            return false;
    }
    if (!workbook.isEmpty()) {
        dialogs.saveName = workbook;
        QElapsedTimer saving;
        saving.start();
        const bool saved = window.viewSaving().saveChosenViews(false, true, false);
        std::printf("workbook_seconds %.3f\n", secondsSince(saving));
        if (!saved)
            return false;
    }
    if (!document.isEmpty()) {
        try {
            ListDocument::writeListDocument(document, window.list().views());
        } catch (const FileError& e) {
            std::fprintf(stderr, "window_bench: %s\n", qPrintable(e.path() + QStringLiteral(": ") + e.reason()));
            return false;
        }
    }
    return true;
}

// Counts a text's places in the grid's rows, as the find bar does.
void countInGrid(MainWindow& window, const QString& text)
{
    if (text.isEmpty())
        return;
    QElapsedTimer clock;
    clock.start();
    TextSearch search(window.list().views().grid, 1);
    search.setText(text);
    while (!search.countSome(20000)) {
    }
    std::printf("grid_find_ms %.1f\n", double(clock.nsecsElapsed()) / 1e6);
    std::printf("grid_found %lld\n", static_cast<long long>(search.count()));
}

// The median time of a scroll step's repaint, a step down and a step back
// up, around the middle of the view.
double scrollStepMs(QAbstractScrollArea* view)
{
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    view->viewport()->repaint();
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + (i % 2 ? -bar->singleStep() : bar->singleStep()));
        view->viewport()->repaint();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + 10, times.end());
    return times[10];
}

} // namespace

int main(int argc, char* argv[])
{
    prepareHeapForLargeLists(0); // as the program does when it opens the window
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: window_bench SETTINGS_DIR TREE [--names] [--save-page FILE]\n"
                             "       window_bench SETTINGS_DIR --open DOCUMENT.mpl\n");
        return 2;
    }
    const bool details = !args.contains(QStringLiteral("--names"));
    const auto valueOf = [&args](const char* option) {
        const qsizetype at = args.indexOf(QLatin1String(option));
        return at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };

    SilentDialogs dialogs;
    MainWindow window(args[1] + u'/', dialogs);
    window.show();
    QApplication::processEvents();

    if (const QString document = valueOf("--open"); !document.isEmpty()) {
        window.enableNotebooksAndEndStartUp();
        std::printf("start_mb %.0f\n", residentMegabytes());
        QElapsedTimer clock;
        clock.start();
        const bool opened = window.documents().openDocumentFile(document);
        QApplication::processEvents(); // the views are painted with the list
        std::printf("open_seconds %.3f\n", secondsSince(clock));
        std::printf("entries %d\n", window.list().lastEntry());
        std::printf("peak_mb %.0f\n", peakMegabytes());
        countInGrid(window, valueOf("--find"));
        const bool saved = opened
                        && saveAsAsked(window, dialogs, valueOf("--save-page"), valueOf("--save-workbook"),
                                       valueOf("--save-document"));
        std::fflush(stdout);
        window.list().setModified(false);
        return saved ? 0 : 1;
    }
    window.state().searchAllFiles = true;
    window.listing().includeSubfoldersBox->setChecked(true);
    window.optionsPanel().showDetailsBox->setChecked(details);
    window.optionsPanel().infoCountAndTimeBox->setChecked(false);
    window.optionsPanel().infoWhenNoneFoundBox->setChecked(false);
    window.layOutHeaderRows();
    window.listing().selectFolder(args[2]);
    QApplication::processEvents();

    // The event loop's answer: a 20 ms timer whose ticks should never be far apart.
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    QObject::connect(&window.listing(), &ListingCommands::listShown, &app, [&] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, [&] {
        sinceTick.start();
        ticker.start();
        clock.start();
        window.listing().listFolderButton->click();
    });
    app.exec();
    // The views are painted with the list.
    QApplication::processEvents();
    const double seconds = secondsSince(clock);
    longestGap = std::max(longestGap, sinceTick.elapsed());
    ticker.stop();

    std::printf("seconds %.3f\n", seconds);
    std::printf("entries %d\n", window.list().lastEntry());
    std::printf("longest_gap_ms %lld\n", static_cast<long long>(longestGap));
    window.enableNotebooksAndEndStartUp();
    window.findChild<TabbedNotebook*>("viewNotebook")->setCurrentIndex(0);
    std::printf("scroll_ms_text %.2f\n", scrollStepMs(window.viewPages().textView));
    window.findChild<TabbedNotebook*>("viewNotebook")->setCurrentIndex(1);
    std::printf("scroll_ms_grid %.2f\n", scrollStepMs(window.viewPages().gridView));
    window.findChild<TabbedNotebook*>("viewNotebook")->setCurrentIndex(2);
    std::printf("scroll_ms_html %.2f\n", scrollStepMs(window.viewPages().htmlView));
    std::printf("peak_mb %.0f\n", peakMegabytes());
    std::printf("rss_mb %.0f\n", residentMegabytes());
    const ListViews& views = window.list().views();
    std::printf("views_mb text %.1f grid %.1f html %.1f files %.1f\n", double(views.text.memoryUsed()) / 1048576,
                double(views.grid.memoryUsed()) / 1048576, double(views.html.memoryUsed()) / 1048576,
                double(views.files.memoryUsed()) / 1048576);
    countInGrid(window, valueOf("--find"));
    const bool saved =
        saveAsAsked(window, dialogs, valueOf("--save-page"), valueOf("--save-workbook"), valueOf("--save-document"));
    std::fflush(stdout);
    window.list().setModified(false);
    return saved ? 0 : 1;
}

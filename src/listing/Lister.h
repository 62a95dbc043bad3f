// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"
#include "common/ProgramState.h"
#include "listing/FolderContent.h"
#include "listing/FolderScanner.h"
#include "views/EntryTexts.h"
#include "views/FileRecords.h"
#include "views/ListViews.h"
#include "views/Renderings.h"
#include "views/RunningList.h"

#include <QString>
#include <atomic>
#include <functional>
#include <span>
#include <vector>

struct LanguageSlots;

// What a listing shows of its progress; the window steps its progress bar,
// a batch run shows nothing.
class ListingProgress {
public:
    virtual ~ListingProgress() = default;
    virtual void setPosition(int position) { (void)position; }
    // One step of a scan: +10, starting again from 0 past 100.
    virtual void step() {}
};

// What a scan of a folder tree found: the holders a tree's rendering takes
// its entries from, and the run's counts. A window scans into one in a
// thread of its own and hands it to the lister once complete, so a scan it
// gave up on writes nothing the lister holds.
struct TreeScan {
    ScannedFiles files;
    RunValues run;
};

// How a lister's scans look at files: what they leave out, where they report
// unreadable folders.
struct TreeScanSetup {
    const ScanFilter* filter = nullptr;
    FolderScanner::UnreadableFn unreadable;
};

// What a run lists, and how.
struct ListingRun {
    enum class Kind {
        FolderTree,    // the folder, and the folders below it when the options say so
        FolderItems,   // the items of a folder's content list, in its order
        SelectedFiles, // the selected ones among them, in the content list's order
    };
    Kind kind = Kind::FolderTree;
    QString folder{};                    // of a folder tree
    std::span<const FolderItem> items{}; // of the other two kinds
    ListingOptions options{};
};

// What a command line adds to a lister's runs: names left out, where folders
// that could not be read are reported, and where each listed file is
// recorded with its number.
struct ListerSetup {
    const ScanFilter* filter = nullptr;
    FolderScanner::UnreadableFn unreadable{};
    FileRecords* records = nullptr;
};

// Appends files to the running list: a folder tree through the scanner, the
// items of a folder's content list, or the selected ones among them. Each
// file taken becomes the next numbered entry of all three views.
class Lister {
public:
    Lister(ProgramState& state, RunningList& list, ListerSetup setup = {})
        : setup_(std::move(setup)), state_(state), list_(list), views_(list.views())
    {
    }

    // Lists a run whole: scans or takes its files, then renders them.
    // progress shows the steps of a scan and the rendering's positions; a
    // run of selected files shows none. Returns whether any file was taken.
    bool list(const ListingRun& run, ListingProgress& progress);

    // The same in its halves, for a window that scans in another thread and
    // renders in pieces between its events:
    // 1. begin() resets the run's counts and takes the items of a content
    //    list or a selection (returns whether any was taken). A folder tree
    //    is scanned into a TreeScan from newTreeScan() by the static
    //    scanFolderTree(), in any thread, and handed over by takeTreeScan().
    bool begin(const ListingRun& run, ListingProgress* progress);
    TreeScan newTreeScan() const;
    //    The scan refers to no lister: a scan that does not return (a folder
    //    that never answers) can be left to itself. Returns false when stop
    //    was set; step is called in the scanning thread.
    static bool scanFolderTree(TreeScan& into, const QString& folder, const QString& pattern,
                               const ListingOptions& options, const TreeScanSetup& setup,
                               const std::function<void()>& step, const std::atomic<bool>* stop);
    TreeScanSetup treeScanSetup() const { return {setup_.filter, setup_.unreadable}; }
    void takeTreeScan(TreeScan&& scan);
    // 2. beginRender(), renderNext() until it says all are rendered, then endRender().
    void beginRender();
    // Renders up to count more entries of the run begun; true once all are.
    bool renderNext(int count);
    // Ends the rendering: the grid loses a surplus row, the holders their room.
    void endRender();
    // Entries the run begun renders in all.
    int renderTotal() const { return render_.total; }

    // What a run scans for: "*" for all files, "*" + the chosen extension.
    QString scanPattern() const;
    // The counts of the last run.
    const RunValues& counts() const { return run_; }

    // What a run may change of the list and the program state, taken before
    // it, so that a run stopped halfway leaves everything as it was.
    struct Mark {
        qsizetype textLines = 0, htmlLines = 0;
        int gridRows = 0, gridCols = 0;
        std::vector<int> widths;
        std::vector<QString> lastRow;
        int entryCount = 0;
        bool modified = false, detailsInList = false;
        QString selectedExtension;
    };
    Mark mark() const;
    void rollBack(const Mark& mark);

    // The message for a run that took nothing.
    QString nothingFoundMessage(const LanguageSlots& slots, bool selectedFiles) const;
    // Minutes (whole hours counted in) and seconds, and the number of files found.
    static QString elapsedMessage(const LanguageSlots& slots, qint64 elapsedMs, int foundCount);

    // From the last dot after the last '/', dot included; empty without one.
    static QString extensionOfPath(const QString& path);

private:
    void resetRun();
    bool takes(const QString& extension) const;
    // The filter's rules for a file of a folder's own or a selected one.
    bool filterTakes(const FolderItem& item) const;
    // Takes the items of the chosen type that the filter lets through.
    bool collectItems(std::span<const FolderItem> items, ListingProgress* progress);
    void renderTreeEntry(int k);
    void renderCollectedEntry(qsizetype i);
    void releaseHolders();
    // Whether entries carry their sizes and times: the data outputs and a
    // workbook written while the list is made take them.
    bool factsWanted() const { return setup_.records || (views_.gridSink && views_.gridSink->wantsFacts()); }

    ListerSetup setup_;

    // Holders of a run.
    ScannedFiles scannedFiles_;            // the files of a scan; each goes as it is rendered
    std::vector<FolderItem> contentItems_; // the content list's items taken, as it read them
    RunValues run_;

    // The run being rendered.
    struct RenderRun {
        ListingRun::Kind kind = ListingRun::Kind::FolderTree;
        bool begun = false;
        ListingOptions options;
        ListingProgress* progress = nullptr;
        int next = 0, total = 0;
        int rowsBefore = 0;
        bool hasHeader = false;
        int position = 0;
        bool large = false;
        Entry entry;
        DetailTextCache detailTexts;
    } render_;

    ProgramState& state_;
    RunningList& list_;
    ListViews& views_;
};

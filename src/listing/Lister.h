// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"
#include "common/ProgramState.h"
#include "listing/FolderContent.h"
#include "listing/FolderScanner.h"
#include "views/FileRecords.h"
#include "views/ListViews.h"
#include "views/Renderings.h"

#include <QString>
#include <atomic>
#include <deque>
#include <functional>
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
    StringGrid entryTable{EntryColumn::Count, 1};
    std::deque<FileFacts> entryFacts;
    NamePathList namePaths;
    RunValues run;
};

// How a lister's scans look at files: what they leave out, where they report
// unreadable folders, whether they keep each file's size and time.
struct TreeScanSetup {
    const ScanFilter* filter = nullptr;
    FolderScanner::UnreadableFn unreadable;
    bool facts = false;
};

// Appends files to the running list: a folder tree through the scanner, the
// items of a folder's content list, or the selected ones among them. Each
// file taken becomes the next numbered entry of all three views.
class Lister {
public:
    Lister(ProgramState& state, ListViews& views) : state_(state), views_(views) {}

    // Holders of a run.
    StringGrid entryTable{EntryColumn::Count, 1};      // entry table of a detail scan
    std::deque<FileFacts> entryFacts;                  // its files' sizes and times, by row, when wanted;
                                                       // each goes as its row is rendered
    NamePathList namePaths;                            // names with their paths, of a name scan
    LineList contentTexts;                             // listed texts of the content list
    LineList contentPaths;                             // their full paths
    LineList contentSizes, contentTypes, contentDates; // their size, type and date texts
    std::vector<FileFacts> contentFacts;               // their sizes and times, when wanted
    RunValues run;

    // For the command line: names left out, folders that could not be read,
    // and where each listed file is recorded with its number.
    const ScanFilter* filter = nullptr;
    FolderScanner::UnreadableFn unreadable;
    FileRecords* records = nullptr;

    // Resets what every folder listing starts from.
    void beginFolderRun();
    // The folder and all folders below it, sorted by path; "*" + extension or all files.
    void listFolderTree(const QString& folder, const ListingOptions& options, ListingProgress& progress);

    // The same listing in its two halves, for a window that scans in another
    // thread and renders in pieces between its events:
    // 1. Scans the tree for the pattern and sorts what it found. Touches
    //    neither the views nor the program state, so it may run in another
    //    thread; step is called there. Returns false when stop was set.
    bool scanFolderTree(const QString& folder, const QString& pattern, const ListingOptions& options,
                        const std::function<void()>& step, const std::atomic<bool>* stop = nullptr);
    //    The same into a scan of its own, which refers to no lister: a scan
    //    that does not return (a folder that never answers) can be left to
    //    itself. takeTreeScan() then hands a complete one to the lister.
    static bool scanFolderTree(TreeScan& into, const QString& folder, const QString& pattern,
                               const ListingOptions& options, const TreeScanSetup& setup,
                               const std::function<void()>& step, const std::atomic<bool>* stop);
    TreeScanSetup treeScanSetup() const { return {filter, unreadable, factsWanted()}; }
    // A scan that starts from this lister's counts.
    TreeScan newTreeScan() const;
    void takeTreeScan(TreeScan&& scan);
    // 2. Renders what was found: begin, renderNext() until it says all are
    //    rendered, then endRender().
    void beginTreeRender(const ListingOptions& options, ListingProgress& progress);
    // What a run scans for: "*" for all files, "*" + the chosen extension.
    QString scanPattern() const;
    // The content list's items in its order, those of the chosen type.
    // Returns whether any item was taken.
    bool listFolderItems(const std::vector<FolderItem>& items, const ListingOptions& options,
                         ListingProgress& progress);
    // Its halves: the items taken (returns whether any was), then rendered
    // with beginCollectedRender(), renderNext() and endRender().
    bool collectFolderItems(const std::vector<FolderItem>& items, const ListingOptions& options,
                            ListingProgress& progress);
    bool collectSelectedItems(const std::vector<FolderItem>& selected, const ListingOptions& options);
    void beginCollectedRender(const ListingOptions& options, ListingProgress* progress, bool selectedFiles);

    // Renders up to count more entries of the run begun; true once all are.
    bool renderNext(int count);
    // Ends the rendering: the grid loses a surplus row, the holders their room.
    void endRender();
    // Entries the run begun renders in all.
    int renderTotal() const { return render_.total; }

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
    // The selected items in the content list's order. Returns whether any was taken.
    bool listSelectedItems(const std::vector<FolderItem>& selected, const ListingOptions& options);

    // The message for a run that took nothing.
    QString nothingFoundMessage(const LanguageSlots& slots, bool selectedFiles) const;
    // Minutes (whole hours counted in) and seconds, and the number of files found.
    static QString elapsedMessage(const LanguageSlots& slots, qint64 elapsedMs, int foundCount);

    // From the last dot after the last '/', dot included; empty without one.
    static QString extensionOfPath(const QString& path);

private:
    bool takes(const QString& extension) const;
    // The filter's rules for a file of a folder's own or a selected one.
    bool filterTakes(const FolderItem& item) const;
    void collectItem(const FolderItem& item, const ListingOptions& options);
    void renderTreeEntry(int k);
    void renderCollectedEntry(qsizetype i);
    // Whether entries carry their sizes and times: the data outputs and a
    // workbook written while the list is made take them.
    bool factsWanted() const { return records || views_.gridSink; }

    // The run being rendered.
    struct RenderRun {
        enum class Kind { None, Tree, Collected } kind = Kind::None;
        ListingOptions options;
        ListingProgress* progress = nullptr;
        bool selectedFiles = false;
        int next = 0, total = 0;
        int rowsBefore = 0;
        bool hasHeader = false;
        int position = 0;
        bool large = false;
        Entry entry;
    } render_;

    ProgramState& state_;
    ListViews& views_;
};

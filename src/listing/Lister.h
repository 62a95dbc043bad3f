#pragma once

#include "common/ProgramState.h"
#include "common/LineList.h"
#include "listing/FolderContent.h"
#include "listing/FolderScanner.h"
#include "views/ListViews.h"

#include <QString>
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

// Appends files to the running list: a folder tree through the scanner, the
// items of a folder's content list, or the selected ones among them. Each
// file taken becomes the next numbered entry of all three views.
class Lister {
public:
    Lister(ProgramState& state, ListViews& views) : state_(state), views_(views) {}

    // Holders of a run.
    StringGrid entryTable{EntryColumn::Count, 1}; // entry table of a detail scan
    NamePathList namePaths;                         // names with their paths, of a name scan
    LineList contentTexts;                                // listed texts of the content list
    LineList contentPaths;                               // their full paths
    LineList contentSizes, contentTypes, contentDates;               // their size, type and date texts
    RunValues run;

    // Resets what every folder listing starts from.
    void beginFolderRun();
    // The folder and all folders below it, sorted by path; "*" + extension or all files.
    void listFolderTree(const QString& folder, const ListingOptions& options, ListingProgress& progress);
    // The content list's items in its order, those of the chosen type.
    // Returns whether any item was taken.
    bool listFolderItems(const std::vector<FolderItem>& items, const ListingOptions& options,
                         ListingProgress& progress);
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
    void collectItem(const FolderItem& item, const ListingOptions& options);
    void renderCollected(const ListingOptions& options, ListingProgress* progress, bool selectedFiles);

    ProgramState& state_;
    ListViews& views_;
};

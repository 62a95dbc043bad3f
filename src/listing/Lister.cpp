// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lister.h"

#include "common/FileNames.h"
#include "common/Heap.h"
#include "lang/LanguageSlots.h"
#include "listing/GridSort.h"
#include "views/Renderings.h"

#include <QStringBuilder>

namespace {

// Runs its action when the scope ends, also when an exception leaves it.
template <class F>
struct Finally {
    F f;
    ~Finally() { f(); }
};
template <class F>
Finally(F) -> Finally<F>;

// The record of an entry: with the size and time the listing read, where
// it read them; otherwise they are looked up later.
FileRecord recordOf(const Entry& e, QString folder, QString name)
{
    FileRecord r{e.number, std::move(folder), std::move(name)};
    if (e.facts) {
        r.size = e.facts->size;
        r.mtime = e.facts->mtime;
        r.found = true;
    }
    return r;
}

// Puts each item where the order says, order[k] being the item that goes
// to k, following each cycle of the order: no second copy of a million items.
template <class Items>
void permuteInPlace(Items& items, const std::vector<int>& order)
{
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        placed[start] = true;
        auto aside = std::move(items[start]);
        size_t k = start;
        for (size_t from = size_t(order[k]); from != start; from = size_t(order[k])) {
            items[k] = std::move(items[from]);
            placed[from] = true;
            k = from;
        }
        items[k] = std::move(aside);
    }
}

} // namespace

QString Lister::extensionOfPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash ? path.mid(dot) : QString();
}

bool Lister::takes(const QString& extension) const
{
    // Letter case is ignored, as the folder tree scan ignores it: SONG.MP3 is an .mp3 file.
    return state_.searchAllFiles || extension.compare(state_.selectedExtension, Qt::CaseInsensitive) == 0;
}

void Lister::beginFolderRun()
{
    entryTable.resetToOneEmptyRow();
    entryFacts.clear();
    run.stepCounter = 0;
    run.foundCount = 0;
    contentPaths.clear();
    contentFacts.clear();
    namePaths.clear();
}

QString Lister::scanPattern() const
{
    return state_.searchAllFiles ? QStringLiteral("*") : u'*' + state_.selectedExtension;
}

void Lister::listFolderTree(const QString& folder, const ListingOptions& options, ListingProgress& progress)
{
    state_.modified = true;
    scanFolderTree(folder, scanPattern(), options, [&progress] { progress.step(); });
    beginTreeRender(options, progress);
    // The grid loses its surplus row however the rendering ends.
    Finally end{[this] { endRender(); }};
    renderNext(render_.total);
}

bool Lister::scanFolderTree(const QString& folder, const QString& pattern, const ListingOptions& options,
                            const std::function<void()>& step, const std::atomic<bool>* stop)
{
    TreeScan scan = newTreeScan();
    const bool complete = scanFolderTree(scan, folder, pattern, options, treeScanSetup(), step, stop);
    if (!complete) {
        run.foundAny = false;
        entryTable.resetToOneEmptyRow();
        entryFacts.clear();
        NamePathList().swap(namePaths);
        return false;
    }
    takeTreeScan(std::move(scan));
    return true;
}

TreeScan Lister::newTreeScan() const
{
    TreeScan scan;
    scan.run = run;
    scan.run.foundAny = false;
    return scan;
}

bool Lister::scanFolderTree(TreeScan& into, const QString& folder, const QString& pattern,
                            const ListingOptions& options, const TreeScanSetup& setup,
                            const std::function<void()>& step, const std::atomic<bool>* stop)
{
    FolderScanner scanner(options, into.run, step);
    scanner.setStopFlag(stop);
    scanner.setFilter(setup.filter);
    scanner.setUnreadableHandler(setup.unreadable);
    try {
        if (options.showDetails) {
            scanner.scanFolderDetails(folder, pattern, true, into.entryTable, setup.facts ? &into.entryFacts : nullptr);
            const std::vector<int> order = options.showFullPath ? gridSort(into.entryTable, EntryColumn::Name, true)
                                                                : gridSortJoined(into.entryTable, EntryColumn::Folder,
                                                                                 EntryColumn::FoundName, true);
            if (into.entryFacts.size() == order.size())
                permuteInPlace(into.entryFacts, order);
        } else {
            scanner.scanFolderNames(folder, pattern, into.namePaths, true);
            sortNamePaths(into.namePaths);
        }
    } catch (const FolderScanner::Stopped&) {
        return false;
    }
    return true;
}

void Lister::takeTreeScan(TreeScan&& scan)
{
    entryTable = std::move(scan.entryTable);
    entryFacts = std::move(scan.entryFacts);
    namePaths = std::move(scan.namePaths);
    run = scan.run;
}

void Lister::beginTreeRender(const ListingOptions& options, ListingProgress& progress)
{
    state_.modified = true;
    StringGrid& grid = views_.grid;
    RenderRun& r = render_;
    r = RenderRun{};
    r.kind = RenderRun::Kind::Tree;
    r.options = options;
    r.progress = &progress;
    r.total = run.foundCount;
    r.rowsBefore = grid.rowCount();
    // One empty row ready per file taken.
    if (views_.gridKept)
        grid.setRowCount(grid.rowCount() + run.foundCount);
    if (views_.textKept)
        views_.text.reserve(views_.text.size() + run.foundCount);
    if (views_.htmlKept)
        views_.html.reserve(views_.html.size() + qsizetype(run.foundCount) * (options.showDetails ? 12 : 6));
    if (records)
        records->reserve(records->size() + size_t(run.foundCount));

    run.progressDivisor = progressDivisorFor(run.foundCount);
    progress.setPosition(0);
    r.hasHeader = !grid.cell(0, 0).isEmpty();
    r.entry.details = options.showDetails;
    r.entry.link = options.linkInEffect();
    // The holders shrink while the views grow; a large list gives their
    // room back on the way, so the two are never held at once.
    r.large = run.foundCount >= kLargeList;
}

void Lister::renderTreeEntry(int k)
{
    RenderRun& r = render_;
    Entry& e = r.entry;
    const int u = r.hasHeader ? r.rowsBefore - 1 + k : k;
    ++state_.entryCount;
    if (u % run.progressDivisor == 0)
        r.progress->setPosition(++r.position);
    e.number = state_.entryCount;
    // A row is taken out of its holder as it is rendered, so the holder
    // and the views never hold a large list twice.
    if (r.options.showDetails) {
        e.name = entryTable.takeCell(EntryColumn::Name, k);
        e.size = entryTable.takeCell(EntryColumn::Size, k);
        e.type = entryTable.takeCell(EntryColumn::Type, k);
        e.date = entryTable.takeCell(EntryColumn::Date, k);
        // The link goes to the file itself, also when its listed name
        // lost its extension.
        QString folder = entryTable.takeCell(EntryColumn::Folder, k);
        QString found = entryTable.takeCell(EntryColumn::FoundName, k);
        e.linkTarget = folder % found;
        // Rows are rendered in their order, so the first facts left are this
        // row's; taking them gives their room back.
        e.facts.reset();
        if (!entryFacts.empty()) {
            e.facts = entryFacts.front();
            entryFacts.pop_front();
        }
        if (records)
            records->push_back(recordOf(e, std::move(folder), std::move(found)));
        if ((k + 1) % 1024 == 0)
            entryTable.releaseRowsBefore(k + 1);
    } else {
        e.name = std::move(namePaths[size_t(k)].name);
        e.linkTarget = std::move(namePaths[size_t(k)].path);
        e.facts.reset();
        if (records)
            records->push_back({e.number, QString(), e.linkTarget});
    }
    renderEntry(views_, e, true, r.hasHeader ? u + 1 : u);
    if (r.large && (k + 1) % 131072 == 0)
        returnFreedMemory();
}

bool Lister::renderNext(int count)
{
    RenderRun& r = render_;
    const int end = int(std::min<qint64>(qint64(r.next) + std::max(count, 0), r.total));
    for (; r.next < end; ++r.next) {
        if (r.kind == RenderRun::Kind::Tree)
            renderTreeEntry(r.next);
        else
            renderCollectedEntry(r.next);
    }
    return r.next >= r.total;
}

void Lister::endRender()
{
    if (render_.kind == RenderRun::Kind::Tree) {
        StringGrid& grid = views_.grid;
        if (grid.rowCount() > 1 && grid.cell(0, grid.rowCount() - 1).isEmpty())
            grid.removeLastRow();
        entryTable.resetToOneEmptyRow();
        entryFacts.clear();
        NamePathList().swap(namePaths);
    }
    render_ = RenderRun{};
}

Lister::Mark Lister::mark() const
{
    Mark m;
    m.textLines = views_.text.size();
    m.htmlLines = views_.html.size();
    const StringGrid& grid = views_.grid;
    m.gridRows = grid.rowCount();
    m.gridCols = grid.colCount();
    for (int c = 0; c < grid.colCount(); ++c) {
        m.widths.push_back(grid.colWidth(c));
        m.lastRow.push_back(grid.cell(c, grid.rowCount() - 1));
    }
    m.entryCount = state_.entryCount;
    m.modified = state_.modified;
    m.detailsInList = state_.detailsInList;
    m.selectedExtension = state_.selectedExtension;
    return m;
}

void Lister::rollBack(const Mark& m)
{
    views_.text.truncate(m.textLines);
    views_.html.truncate(m.htmlLines);
    StringGrid& grid = views_.grid;
    grid.setRowCount(m.gridRows);
    grid.setColCount(m.gridCols);
    for (int c = 0; c < m.gridCols; ++c) {
        grid.setColWidth(c, m.widths[size_t(c)]);
        grid.setCell(c, m.gridRows - 1, m.lastRow[size_t(c)]);
    }
    views_.files.truncate(m.entryCount);
    state_.entryCount = m.entryCount;
    state_.modified = m.modified;
    state_.detailsInList = m.detailsInList;
    state_.selectedExtension = m.selectedExtension;
    render_ = RenderRun{};
    // What the run held goes too: a run that ran out of memory gives it back.
    entryTable.resetToOneEmptyRow();
    entryFacts.clear();
    NamePathList().swap(namePaths);
    for (LineList* holder : {&contentTexts, &contentPaths, &contentSizes, &contentTypes, &contentDates})
        holder->clear();
    std::vector<FileFacts>().swap(contentFacts);
}

bool Lister::filterTakes(const FolderItem& item) const
{
    if (!filter || filter->isEmpty())
        return true;
    const QByteArray name = encodeFileName(item.path.mid(item.path.lastIndexOf(u'/') + 1));
    return filter->takesAtDepth(1) && filter->takesFile(name.constData(), size_t(name.size()))
        && filter->takesFacts(quint64(std::max<qint64>(item.facts.size, 0)), item.facts.mtime);
}

void Lister::collectItem(const FolderItem& item, const ListingOptions& options)
{
    contentTexts.append(options.showFullPath ? item.path : item.name);
    contentPaths.append(item.path);
    if (options.showDetails) {
        contentSizes.append(item.sizeText);
        contentTypes.append(item.typeText);
        contentDates.append(item.dateText);
    }
    if (factsWanted())
        contentFacts.push_back(item.facts);
}

bool Lister::listFolderItems(const std::vector<FolderItem>& items, const ListingOptions& options,
                             ListingProgress& progress)
{
    const bool found = collectFolderItems(items, options, progress);
    beginCollectedRender(options, &progress, false);
    renderNext(render_.total);
    endRender();
    return found;
}

bool Lister::collectFolderItems(const std::vector<FolderItem>& items, const ListingOptions& options,
                                ListingProgress& progress)
{
    contentTexts.clear();
    contentSizes.clear();
    contentTypes.clear();
    contentDates.clear();
    contentFacts.clear();
    bool found = false;
    run.stepCounter = 0;
    for (const FolderItem& item : items) {
        if (++run.stepCounter == 10) {
            progress.step();
            run.stepCounter = 0;
        }
        if (!takes(extensionOfPath(item.path)))
            continue;
        if (!filterTakes(item))
            continue;
        ++run.foundCount;
        found = true;
        run.foundAny = true;
        collectItem(item, options);
    }
    return found;
}

bool Lister::listSelectedItems(const std::vector<FolderItem>& selected, const ListingOptions& options)
{
    const bool found = collectSelectedItems(selected, options);
    beginCollectedRender(options, nullptr, true);
    renderNext(render_.total);
    endRender();
    return found;
}

bool Lister::collectSelectedItems(const std::vector<FolderItem>& selected, const ListingOptions& options)
{
    contentTexts.clear();
    contentPaths.clear();
    contentSizes.clear();
    contentTypes.clear();
    contentDates.clear();
    contentFacts.clear();
    run.foundCount = 0;
    bool found = false;
    for (const FolderItem& item : selected) {
        if (!takes(extensionOfPath(item.path)) || !filterTakes(item))
            continue;
        ++run.foundCount;
        found = true;
        collectItem(item, options);
    }
    return found;
}

void Lister::beginCollectedRender(const ListingOptions& options, ListingProgress* progress, bool selectedFiles)
{
    state_.modified = true;
    RenderRun& r = render_;
    r = RenderRun{};
    r.kind = RenderRun::Kind::Collected;
    r.options = options;
    r.progress = progress;
    r.selectedFiles = selectedFiles;
    r.total = int(contentTexts.size());
    if (progress) {
        run.progressDivisor = progressDivisorFor(run.foundCount);
        progress->setPosition(0);
    }
    r.entry.details = options.showDetails;
    r.entry.link = options.linkInEffect();
    if (views_.htmlKept)
        views_.html.reserve(views_.html.size() + contentTexts.size() * (options.showDetails ? 12 : 6));
}

void Lister::renderCollectedEntry(qsizetype i)
{
    RenderRun& r = render_;
    Entry& e = r.entry;
    if (r.progress && i % run.progressDivisor == 0)
        r.progress->setPosition(++r.position);
    const QString& line = contentTexts.line(i);
    QString extension;
    if (r.selectedFiles) {
        // Selected files hide the chosen extension; with all files that is
        // each file's own.
        if (state_.searchAllFiles)
            state_.selectedExtension = extensionOfPath(line);
        extension = state_.selectedExtension;
    } else {
        extension = extensionOfPath(line);
    }
    e.name = line;
    // The extension leaves the file's name only, never a folder of its path.
    if (r.options.hideExtension && !extension.isEmpty()) {
        const qsizetype nameStart = e.name.lastIndexOf(u'/') + 1;
        e.name = e.name.left(nameStart) + e.name.mid(nameStart).remove(extension, Qt::CaseInsensitive);
    }
    e.number = ++state_.entryCount;
    if (r.options.showDetails) {
        e.size = contentSizes.lineOrEmpty(i);
        e.type = contentTypes.lineOrEmpty(i);
        e.date = contentDates.lineOrEmpty(i);
    }
    e.linkTarget = contentPaths.lineOrEmpty(i);
    e.facts = size_t(i) < contentFacts.size() ? std::optional(contentFacts[size_t(i)]) : std::nullopt;
    if (records)
        records->push_back(recordOf(e, QString(), e.linkTarget));
    renderEntry(views_, e, false);
}

QString Lister::nothingFoundMessage(const LanguageSlots& slots, bool selectedFiles) const
{
    if (state_.searchAllFiles)
        return selectedFiles ? slots.noFilesSelected : slots.noFilesInFolder;
    return (selectedFiles ? slots.noSelectedFilesOfType : slots.noFilesOfType).arg(state_.selectedExtension);
}

QString Lister::elapsedMessage(const LanguageSlots& slots, qint64 elapsedMs, int foundCount)
{
    const qint64 seconds = elapsedMs / 1000;
    const QString minutes =
        QString::number(seconds / 60) + u'.' + QString::number(seconds % 60).rightJustified(2, u'0');
    return slots.timeUsedAndFilesFound.arg(minutes, QString::number(foundCount));
}

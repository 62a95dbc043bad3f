// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lister.h"

#include "common/FileNames.h"
#include "common/Heap.h"
#include "lang/LanguageSlots.h"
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
    return {e.number, std::move(folder), std::move(name), e.facts};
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

void Lister::resetRun()
{
    releaseHolders();
    run_.stepCounter = 0;
    run_.foundCount = 0;
    run_.foundAny = false;
}

void Lister::releaseHolders()
{
    scannedFiles_.clear();
    std::vector<FolderItem>().swap(contentItems_);
}

QString Lister::scanPattern() const
{
    return state_.searchAllFiles ? QStringLiteral("*") : u'*' + state_.selectedExtension;
}

bool Lister::list(const ListingRun& run, ListingProgress& progress)
{
    ListingProgress* shown = run.kind == ListingRun::Kind::SelectedFiles ? nullptr : &progress;
    bool found = begin(run, shown);
    if (run.kind == ListingRun::Kind::FolderTree) {
        list_.setModified(true);
        TreeScan scan = newTreeScan();
        scanFolderTree(
            scan, run.folder, scanPattern(), run.options, treeScanSetup(), [&progress] { progress.step(); }, nullptr);
        takeTreeScan(std::move(scan));
        found = run_.foundAny;
    }
    beginRender();
    // The grid loses its surplus row however the rendering ends.
    Finally end{[this] { endRender(); }};
    renderNext(render_.total);
    return found;
}

bool Lister::begin(const ListingRun& run, ListingProgress* progress)
{
    resetRun();
    render_ = RenderRun{};
    render_.kind = run.kind;
    render_.options = run.options;
    render_.progress = progress;
    if (run.kind == ListingRun::Kind::FolderTree)
        return false;
    return collectItems(run.items, progress);
}

TreeScan Lister::newTreeScan() const
{
    TreeScan scan;
    scan.run = run_;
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
            // Listed names that are the files' paths come in their order
            // from the scan; only full paths without extensions are sorted.
            const bool byListedName = options.showFullPath && options.hideExtension;
            scanner.scanFolderDetails(folder, pattern, true, into.files, !byListedName);
            if (byListedName)
                sortByListedPath(into.files, options);
        } else {
            scanner.scanFolderNames(folder, pattern, into.files, true);
            sortByListedName(into.files, options);
        }
    } catch (const FolderScanner::Stopped&) {
        return false;
    }
    return true;
}

void Lister::takeTreeScan(TreeScan&& scan)
{
    scannedFiles_ = std::move(scan.files);
    run_ = scan.run;
}

void Lister::beginRender()
{
    list_.setModified(true);
    RenderRun& r = render_;
    r.begun = true;
    r.next = 0;
    r.position = 0;
    r.entry = Entry{};
    r.entry.details = r.options.showDetails;
    r.entry.link = r.options.linkInEffect();
    const int entryLines = r.options.showDetails ? 12 : 6;
    if (r.kind != ListingRun::Kind::FolderTree) {
        r.total = int(contentItems_.size());
        if (r.progress) {
            run_.progressDivisor = progressDivisorFor(run_.foundCount);
            r.progress->setPosition(0);
        }
        if (views_.htmlKept)
            views_.html.reserve(views_.html.size() + qsizetype(contentItems_.size()) * entryLines);
        return;
    }
    StringGrid& grid = views_.grid;
    r.total = run_.foundCount;
    r.rowsBefore = grid.rowCount();
    // One empty row ready per file taken.
    if (views_.gridKept)
        grid.setRowCount(grid.rowCount() + run_.foundCount);
    if (views_.textKept)
        views_.text.reserve(views_.text.size() + run_.foundCount);
    if (views_.htmlKept)
        views_.html.reserve(views_.html.size() + qsizetype(run_.foundCount) * entryLines);
    if (setup_.records)
        setup_.records->reserve(setup_.records->size() + size_t(run_.foundCount));

    run_.progressDivisor = progressDivisorFor(run_.foundCount);
    r.progress->setPosition(0);
    r.hasHeader = !grid.cell(0, 0).isEmpty();
    // The holders shrink while the views grow; a large list gives their
    // room back on the way, so the two are never held at once.
    r.large = run_.foundCount >= kLargeList;
}

void Lister::renderTreeEntry(int k)
{
    RenderRun& r = render_;
    Entry& e = r.entry;
    const int u = r.hasHeader ? r.rowsBefore - 1 + k : k;
    e.number = list_.takeNextNumber();
    if (u % run_.progressDivisor == 0)
        r.progress->setPosition(++r.position);
    // A file is taken out of the scan as it is rendered, so the scan and
    // the views never hold a large list twice.
    ScannedFile& file = scannedFiles_[size_t(k)];
    QString foundName = file.foundName().toString();
    // A command that writes only records (CSV, JSON) shows the entry in no
    // view: its shown texts are not made.
    const bool shown = views_.showsEntries();
    if (shown) {
        e.name = listedName(file, foundName, r.options);
        if (r.options.showDetails) {
            e.size = r.detailTexts.size(quint64(file.facts.size));
            e.type = kUnknownTypeText;
            e.date = r.detailTexts.date(file.facts.mtime);
        }
        // The link goes to the file itself, also when its listed name lost
        // its extension.
        e.linkTarget = linkTargetRead(views_, e) ? file.path() : QString();
    }
    // A scan of names only read no sizes and times: they are looked up later.
    e.facts = r.options.showDetails && factsWanted() ? std::optional(file.facts) : std::nullopt;
    if (setup_.records)
        setup_.records->push_back(recordOf(e, file.folderPath(), std::move(foundName)));
    if ((k + 1) % 1024 == 0)
        scannedFiles_.releaseBefore(size_t(k) + 1);
    if (shown)
        renderEntry(views_, e, true, r.hasHeader ? u + 1 : u);
    if (r.large && (k + 1) % 131072 == 0)
        returnFreedMemory();
}

bool Lister::renderNext(int count)
{
    RenderRun& r = render_;
    const int end = int(std::min<qint64>(qint64(r.next) + std::max(count, 0), r.total));
    for (; r.next < end; ++r.next) {
        if (r.kind == ListingRun::Kind::FolderTree)
            renderTreeEntry(r.next);
        else
            renderCollectedEntry(r.next);
    }
    return r.next >= r.total;
}

void Lister::endRender()
{
    if (render_.begun && render_.kind == ListingRun::Kind::FolderTree) {
        StringGrid& grid = views_.grid;
        if (grid.rowCount() > 1 && grid.cell(0, grid.rowCount() - 1).isEmpty())
            grid.removeLastRow();
        scannedFiles_.clear();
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
    m.entryCount = list_.lastEntry();
    m.modified = list_.isModified();
    m.detailsInList = list_.hasDetailEntries();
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
    list_.setLastEntry(m.entryCount);
    list_.setModified(m.modified);
    list_.setHasDetailEntries(m.detailsInList);
    state_.selectedExtension = m.selectedExtension;
    render_ = RenderRun{};
    // What the run held goes too: a run that ran out of memory gives it back.
    releaseHolders();
}

bool Lister::filterTakes(const FolderItem& item) const
{
    const ScanFilter* filter = setup_.filter;
    if (!filter || filter->isEmpty())
        return true;
    const QByteArray name = encodeFileName(item.path.mid(item.path.lastIndexOf(u'/') + 1));
    return filter->takesAtDepth(1) && filter->takesFile(name.constData(), size_t(name.size()))
        && filter->takesFacts(quint64(std::max<qint64>(item.facts.size, 0)), item.facts.mtime);
}

bool Lister::collectItems(std::span<const FolderItem> items, ListingProgress* progress)
{
    bool found = false;
    for (const FolderItem& item : items) {
        // A folder's content steps the progress every ten items; a selection shows none.
        if (progress && ++run_.stepCounter == 10) {
            progress->step();
            run_.stepCounter = 0;
        }
        if (!takes(extensionOfPath(item.path)) || !filterTakes(item))
            continue;
        ++run_.foundCount;
        found = true;
        run_.foundAny = true;
        contentItems_.push_back(item);
    }
    return found;
}

void Lister::renderCollectedEntry(qsizetype i)
{
    RenderRun& r = render_;
    Entry& e = r.entry;
    if (r.progress && i % run_.progressDivisor == 0)
        r.progress->setPosition(++r.position);
    const FolderItem& item = contentItems_[size_t(i)];
    const QString& line = r.options.showFullPath ? item.path : item.name;
    QString extension;
    if (r.kind == ListingRun::Kind::SelectedFiles) {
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
    e.number = list_.takeNextNumber();
    if (r.options.showDetails) {
        e.size = item.sizeText;
        e.type = item.typeText;
        e.date = item.dateText;
    }
    e.linkTarget = item.path;
    e.facts = factsWanted() ? std::optional(item.facts) : std::nullopt;
    if (setup_.records)
        setup_.records->push_back(recordOf(e, QString(), e.linkTarget));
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

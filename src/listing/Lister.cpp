#include "Lister.h"

#include "common/Heap.h"
#include "lang/LanguageSlots.h"
#include "listing/GridSort.h"
#include "views/Renderings.h"

namespace {

// Runs its action when the scope ends, also when an exception leaves it.
template <class F>
struct Finally {
    F f;
    ~Finally() { f(); }
};
template <class F>
Finally(F) -> Finally<F>;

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
    run.stepCounter = 0;
    run.foundCount = 0;
    contentPaths.clear();
    namePaths.clear();
}

void Lister::listFolderTree(const QString& folder, const ListingOptions& options, ListingProgress& progress)
{
    run.foundAny = false;
    state_.modified = true;
    StringGrid& grid = views_.grid;
    const int rowsBefore = grid.rowCount();
    namePaths.clear();
    const QString pattern = state_.searchAllFiles ? QStringLiteral("*") : u'*' + state_.selectedExtension;

    // The grid loses its surplus row however the run ends.
    Finally tidy{[&grid] {
        if (grid.rowCount() > 1 && grid.cell(0, grid.rowCount() - 1).isEmpty())
            grid.removeLastRow();
    }};

    FolderScanner scanner(options, run, [&progress] { progress.step(); });
    if (options.showDetails) {
        scanner.scanFolderDetails(folder, pattern, true, entryTable);
        gridSort(entryTable, options.showFullPath ? EntryColumn::Name : EntryColumn::FoundPath, true);
    } else {
        scanner.scanFolderNames(folder, pattern, namePaths, true);
        sortNamePaths(namePaths);
    }
    // One empty row ready per file taken.
    grid.setRowCount(grid.rowCount() + run.foundCount);
    views_.text.reserve(views_.text.size() + run.foundCount);
    views_.html.reserve(views_.html.size() + qsizetype(run.foundCount) * (options.showDetails ? 12 : 6));

    run.progressDivisor = progressDivisorFor(run.foundCount);
    progress.setPosition(0);
    int position = 0;
    const bool hasHeader = !grid.cell(0, 0).isEmpty();
    const bool link = options.linkInEffect();
    Entry e;
    e.details = options.showDetails;
    e.link = link;
    // The holders shrink while the views grow; a large list gives their
    // room back on the way, so the two are never held at once.
    const bool large = run.foundCount >= kLargeList;
    for (int k = 0; k < run.foundCount; ++k) {
        const int u = hasHeader ? rowsBefore - 1 + k : k;
        ++state_.entryCount;
        if (u % run.progressDivisor == 0)
            progress.setPosition(++position);
        e.number = state_.entryCount;
        // A row is taken out of its holder as it is rendered, so the holder
        // and the views never hold a large list twice.
        if (options.showDetails) {
            e.name = entryTable.takeCell(EntryColumn::Name, k);
            e.size = entryTable.takeCell(EntryColumn::Size, k);
            e.type = entryTable.takeCell(EntryColumn::Type, k);
            e.date = entryTable.takeCell(EntryColumn::Date, k);
            entryTable.takeCell(EntryColumn::FoundPath, k);
            // The link goes to the file itself, also when its listed name
            // lost its extension.
            e.linkTarget = entryTable.takeCell(EntryColumn::Link, k);
            if ((k + 1) % 1024 == 0)
                entryTable.releaseRowsBefore(k + 1);
        } else {
            e.name = std::move(namePaths[size_t(k)].name);
            e.linkTarget = std::move(namePaths[size_t(k)].path);
        }
        renderEntry(views_, e, true, hasHeader ? u + 1 : u);
        if (large && (k + 1) % 131072 == 0)
            returnFreedMemory();
    }
    entryTable.resetToOneEmptyRow();
    NamePathList().swap(namePaths);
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
}

bool Lister::listFolderItems(const std::vector<FolderItem>& items, const ListingOptions& options,
                             ListingProgress& progress)
{
    state_.modified = true;
    contentTexts.clear();
    contentSizes.clear();
    contentTypes.clear();
    contentDates.clear();
    bool found = false;
    run.stepCounter = 0;
    for (const FolderItem& item : items) {
        if (++run.stepCounter == 10) {
            progress.step();
            run.stepCounter = 0;
        }
        if (!takes(extensionOfPath(item.path)))
            continue;
        ++run.foundCount;
        found = true;
        run.foundAny = true;
        collectItem(item, options);
    }
    renderCollected(options, &progress, false);
    return found;
}

bool Lister::listSelectedItems(const std::vector<FolderItem>& selected, const ListingOptions& options)
{
    contentTexts.clear();
    contentPaths.clear();
    contentSizes.clear();
    contentTypes.clear();
    contentDates.clear();
    run.foundCount = 0;
    bool found = false;
    state_.modified = true;
    for (const FolderItem& item : selected) {
        if (!takes(extensionOfPath(item.path)))
            continue;
        ++run.foundCount;
        found = true;
        collectItem(item, options);
    }
    renderCollected(options, nullptr, true);
    return found;
}

void Lister::renderCollected(const ListingOptions& options, ListingProgress* progress, bool selectedFiles)
{
    if (progress) {
        run.progressDivisor = progressDivisorFor(run.foundCount);
        progress->setPosition(0);
    }
    int position = 0;
    Entry e;
    e.details = options.showDetails;
    e.link = options.linkInEffect();
    views_.html.reserve(views_.html.size() + contentTexts.size() * (options.showDetails ? 12 : 6));
    for (qsizetype i = 0; i < contentTexts.size(); ++i) {
        if (progress && i % run.progressDivisor == 0)
            progress->setPosition(++position);
        const QString& line = contentTexts.line(i);
        QString extension;
        if (selectedFiles) {
            // Selected files hide the chosen extension; with all files that is
            // each file's own.
            if (state_.searchAllFiles)
                state_.selectedExtension = extensionOfPath(line);
            extension = state_.selectedExtension;
        } else {
            extension = extensionOfPath(line);
        }
        e.name = line;
        if (options.hideExtension && !extension.isEmpty())
            e.name.remove(extension, Qt::CaseInsensitive);
        e.number = ++state_.entryCount;
        if (options.showDetails) {
            e.size = contentSizes.lineOrEmpty(i);
            e.type = contentTypes.lineOrEmpty(i);
            e.date = contentDates.lineOrEmpty(i);
        }
        e.linkTarget = contentPaths.lineOrEmpty(i);
        renderEntry(views_, e, false);
    }
}

QString Lister::nothingFoundMessage(const LanguageSlots& slots, bool selectedFiles) const
{
    if (state_.searchAllFiles)
        return selectedFiles ? slots.noFilesSelected : slots.noFilesInFolder;
    return selectedFiles
        ? slots.noSelectedFilesOfTypePrefix + state_.selectedExtension + slots.noSelectedFilesOfTypeSuffix
        : slots.noFilesOfTypePrefix + state_.selectedExtension + slots.noFilesOfTypeSuffix;
}

QString Lister::elapsedMessage(const LanguageSlots& slots, qint64 elapsedMs, int foundCount)
{
    const qint64 seconds = elapsedMs / 1000;
    return slots.timeUsedPrefix + QString::number(seconds / 60) + u'.'
        + QString::number(seconds % 60).rightJustified(2, u'0') + slots.minutesSuffix + u'\n'
        + slots.filesFoundPrefix + QString::number(foundCount);
}

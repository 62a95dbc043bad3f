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

QString Lister::ExtensionOfPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash ? path.mid(dot) : QString();
}

bool Lister::takes(const QString& extension) const
{
    // Letter case is ignored, as the folder tree scan ignores it: SONG.MP3 is an .mp3 file.
    return state_.SearchAllFiles || extension.compare(state_.SelectedExtension, Qt::CaseInsensitive) == 0;
}

void Lister::BeginFolderRun()
{
    StringGrid2.resetToOneEmptyRow();
    run.StepCounter = 0;
    run.FoundCount = 0;
    Memo11.clear();
    ListBox1.clear();
}

void Lister::ListFolderTree(const QString& folder, const ListingOptions& options, ListingProgress& progress)
{
    run.FoundAny = false;
    state_.Modified = true;
    StringGrid& grid = views_.grid;
    const int rowsBefore = grid.rowCount();
    ListBox1.clear();
    const QString pattern = state_.SearchAllFiles ? QStringLiteral("*") : u'*' + state_.SelectedExtension;

    // The grid loses its surplus row however the run ends.
    Finally tidy{[&grid] {
        if (grid.rowCount() > 1 && grid.cell(0, grid.rowCount() - 1).isEmpty())
            grid.removeLastRow();
    }};

    FolderScanner scanner(options, run, [&progress] { progress.step(); });
    if (options.ShowDetails) {
        scanner.ScanFolderDetails(folder, pattern, true, StringGrid2);
        GridSort(StringGrid2, options.ShowFullPath ? EntryColumn::Name : EntryColumn::FoundPath, true);
    } else {
        scanner.ScanFolderNames(folder, pattern, ListBox1, true);
        SortNamePaths(ListBox1);
    }
    // One empty row ready per file taken.
    grid.setRowCount(grid.rowCount() + run.FoundCount);
    views_.text.reserve(views_.text.size() + run.FoundCount);
    views_.html.reserve(views_.html.size() + qsizetype(run.FoundCount) * (options.ShowDetails ? 12 : 6));

    run.ProgressDivisor = ProgressDivisorFor(run.FoundCount);
    progress.setPosition(0);
    int position = 0;
    const bool hasHeader = !grid.cell(0, 0).isEmpty();
    const bool link = options.linkInEffect();
    Entry e;
    e.details = options.ShowDetails;
    e.link = link;
    // The holders shrink while the views grow; a large list gives their
    // room back on the way, so the two are never held at once.
    const bool large = run.FoundCount >= kLargeList;
    for (int k = 0; k < run.FoundCount; ++k) {
        const int u = hasHeader ? rowsBefore - 1 + k : k;
        ++state_.EntryCount;
        if (u % run.ProgressDivisor == 0)
            progress.setPosition(++position);
        e.number = state_.EntryCount;
        // A row is taken out of its holder as it is rendered, so the holder
        // and the views never hold a large list twice.
        if (options.ShowDetails) {
            e.name = StringGrid2.takeCell(EntryColumn::Name, k);
            e.size = StringGrid2.takeCell(EntryColumn::Size, k);
            e.type = StringGrid2.takeCell(EntryColumn::Type, k);
            e.date = StringGrid2.takeCell(EntryColumn::Date, k);
            StringGrid2.takeCell(EntryColumn::FoundPath, k);
            // The link goes to the file itself, also when its listed name
            // lost its extension.
            e.linkTarget = StringGrid2.takeCell(EntryColumn::Link, k);
            if ((k + 1) % 1024 == 0)
                StringGrid2.releaseRowsBefore(k + 1);
        } else {
            e.name = std::move(ListBox1[size_t(k)].name);
            e.linkTarget = std::move(ListBox1[size_t(k)].path);
        }
        RenderEntry(views_, e, true, hasHeader ? u + 1 : u);
        if (large && (k + 1) % 131072 == 0)
            ReturnFreedMemory();
    }
    StringGrid2.resetToOneEmptyRow();
    NamePathList().swap(ListBox1);
}

void Lister::collectItem(const FolderItem& item, const ListingOptions& options)
{
    Memo4.append(options.ShowFullPath ? item.path : item.name);
    Memo11.append(item.path);
    if (options.ShowDetails) {
        Memo14.append(item.sizeText);
        Memo15.append(item.typeText);
        Memo16.append(item.dateText);
    }
}

bool Lister::ListFolderItems(const std::vector<FolderItem>& items, const ListingOptions& options,
                             ListingProgress& progress)
{
    state_.Modified = true;
    Memo4.clear();
    Memo14.clear();
    Memo15.clear();
    Memo16.clear();
    bool found = false;
    run.StepCounter = 0;
    for (const FolderItem& item : items) {
        if (++run.StepCounter == 10) {
            progress.step();
            run.StepCounter = 0;
        }
        if (!takes(ExtensionOfPath(item.path)))
            continue;
        ++run.FoundCount;
        found = true;
        run.FoundAny = true;
        collectItem(item, options);
    }
    renderCollected(options, &progress, false);
    return found;
}

bool Lister::ListSelectedItems(const std::vector<FolderItem>& selected, const ListingOptions& options)
{
    Memo4.clear();
    Memo11.clear();
    Memo14.clear();
    Memo15.clear();
    Memo16.clear();
    run.FoundCount = 0;
    bool found = false;
    state_.Modified = true;
    for (const FolderItem& item : selected) {
        if (!takes(ExtensionOfPath(item.path)))
            continue;
        ++run.FoundCount;
        found = true;
        collectItem(item, options);
    }
    renderCollected(options, nullptr, true);
    return found;
}

void Lister::renderCollected(const ListingOptions& options, ListingProgress* progress, bool selectedFiles)
{
    if (progress) {
        run.ProgressDivisor = ProgressDivisorFor(run.FoundCount);
        progress->setPosition(0);
    }
    int position = 0;
    Entry e;
    e.details = options.ShowDetails;
    e.link = options.linkInEffect();
    views_.html.reserve(views_.html.size() + Memo4.size() * (options.ShowDetails ? 12 : 6));
    for (qsizetype i = 0; i < Memo4.size(); ++i) {
        if (progress && i % run.ProgressDivisor == 0)
            progress->setPosition(++position);
        const QString& line = Memo4.line(i);
        QString extension;
        if (selectedFiles) {
            // Selected files hide the chosen extension; with all files that is
            // each file's own.
            if (state_.SearchAllFiles)
                state_.SelectedExtension = ExtensionOfPath(line);
            extension = state_.SelectedExtension;
        } else {
            extension = ExtensionOfPath(line);
        }
        e.name = line;
        if (options.HideExtension && !extension.isEmpty())
            e.name.remove(extension, Qt::CaseInsensitive);
        e.number = ++state_.EntryCount;
        if (options.ShowDetails) {
            e.size = Memo14.lineOrEmpty(i);
            e.type = Memo15.lineOrEmpty(i);
            e.date = Memo16.lineOrEmpty(i);
        }
        e.linkTarget = Memo11.lineOrEmpty(i);
        RenderEntry(views_, e, false);
    }
}

QString Lister::NothingFoundMessage(const LanguageSlots& slots, bool selectedFiles) const
{
    if (state_.SearchAllFiles)
        return selectedFiles ? slots.NoFilesSelected : slots.NoFilesInFolder;
    return selectedFiles
        ? slots.NoSelectedFilesOfTypePrefix + state_.SelectedExtension + slots.NoSelectedFilesOfTypeSuffix
        : slots.NoFilesOfTypePrefix + state_.SelectedExtension + slots.NoFilesOfTypeSuffix;
}

QString Lister::ElapsedMessage(const LanguageSlots& slots, qint64 elapsedMs, int foundCount)
{
    const qint64 seconds = elapsedMs / 1000;
    return slots.TimeUsedPrefix + QString::number(seconds / 60) + u'.'
        + QString::number(seconds % 60).rightJustified(2, u'0') + slots.MinutesSuffix + u'\n'
        + slots.FilesFoundPrefix + QString::number(foundCount);
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lang/LanguageSlots.h"
#include "listing/Lister.h"
#include "support/QtPrinters.h"
#include "support/TempTree.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/RunningList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A running list as the window has it after start-up: page head and header rows.
struct Listing {
    // Members are initialized in the order of declaration, not of the constructor's list. records
    // has to stay above lister, which copies the pointer in its initializer, and running above
    // views and lister.
    ProgramState state;
    RunningList running;
    ListViews& views = running.views();
    FileRecords* records;
    Lister lister{state, running, {.records = records}};
    ListingProgress progress;
    ListingOptions options;

    // Without records the lister is given a null pointer, which is how most tests here run.
    explicit Listing(bool details = false, FileRecords* records = nullptr) : records(records)
    {
        addPageHead(views.html);
        options.showDetails = details;
        // The header is built once from this flag. A test that needs the detail columns passes it
        // here, so that header and options agree.
        applyHeaders(views, {.language = Language::German, .details = details});
        state.searchAllFiles = true;
    }
    void chooseType(const QString& extension)
    {
        // Both fields are set together: in all-files mode the extension does not filter and is
        // overwritten by a run.
        state.searchAllFiles = false;
        state.selectedExtension = extension;
    }
    void listTree(const QString& folder)
    {
        // Here the lister walks the folder and its subfolders itself; the two functions below hand
        // it items that were read beforehand.
        lister.list({.kind = ListingRun::Kind::FolderTree, .folder = folder, .options = options}, progress);
    }
    bool listItems(const QString& folder)
    {
        return lister.list({.kind = ListingRun::Kind::FolderItems,
                            .items = readFolderFiles(folder),
                            .options = options},
                           progress);
    }
    bool listSelected(const std::vector<FolderItem>& selected)
    {
        return lister.list({.kind = ListingRun::Kind::SelectedFiles, .items = selected, .options = options}, progress);
    }
    // The listed names in the order of the text view.
    QStringList textNames() const
    {
        QStringList names;
        // Starts at 1 to skip the header line. "        5. 5.mp3" loses its number at the first ".
        // ", and any details are cut at the first "  -  ", so a name used with this helper must
        // not contain that separator.
        for (qsizetype i = 1; i < views.text.size(); ++i)
            names << views.text.line(i).section(". ", 1).section("  -  ", 0, 0);
        return names;
    }
};

std::vector<FolderItem> items_of_all(const QString& folder)
{
    return readFolderFiles(folder);
}

std::vector<FolderItem> items(const QString& folder, const QStringList& names)
{
    std::vector<FolderItem> out;
    // The result has the order of the folder's list, not that of names, and a name that is not
    // found is left out silently.
    for (const FolderItem& item : readFolderFiles(folder))
        if (names.contains(item.name))
            out.push_back(item);
    return out;
}

} // namespace

TEST(Lister, NumbersOnAcrossRunsAndBothPathsInAllThreeViews)
{
    TempTree t;
    // The files are named after the entry number they should get. The tree run sorts by name
    // across folders, so 3 and 4 from the subfolder fall between 2 and 5.
    for (const char* n :
         {"a/1.mp3", "a/2.mp3", "a/sub/3.mp3", "a/sub/4.mp3", "a/5.mp3", "b/6.mp3", "b/7.mp3", "c/8.mp3"})
        t.file(n);
    Listing list;
    list.listTree(t.path("a"));
    EXPECT_EQ(list.running.lastEntry(), 5);
    // The later runs add to the same list: b continues at 6 and c at 8.
    list.listItems(t.path("b"));
    list.listSelected(items(t.path("c"), {"8.mp3"}));
    EXPECT_EQ(list.running.lastEntry(), 8);

    // Text view: line n holds entry n.
    ASSERT_EQ(list.views.text.size(), 9);
    EXPECT_EQ(list.views.text.line(5), "        5. 5.mp3");
    EXPECT_EQ(list.views.text.line(6), "        6. 6.mp3");
    EXPECT_EQ(list.views.text.line(8), "        8. 8.mp3");
    // Grid: row n holds entry n; the tree listing writes "n. ", the others "n.".
    ASSERT_EQ(list.views.grid.rowCount(), 9);
    EXPECT_EQ(list.views.grid.cell(0, 5), "5. ");
    EXPECT_EQ(list.views.grid.cell(1, 5), "5.mp3");
    EXPECT_EQ(list.views.grid.cell(0, 6), "6.");
    EXPECT_EQ(list.views.grid.cell(1, 7), "7.mp3");
    EXPECT_EQ(list.views.grid.cell(0, 8), "8.");
    // HTML: head, header row, then six lines an entry.
    ASSERT_EQ(list.views.html.size(), 22 + 8 * 6);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(list.views.html.line(22 + (n - 1) * 6 + 1), QString::number(n) + ".");
        EXPECT_EQ(list.views.html.line(22 + (n - 1) * 6 + 3), QString::number(n) + ".mp3");
    }
    EXPECT_TRUE(list.running.isModified());
}

TEST(Lister, TreeOrderByFullPathWithDetailsAndByNameWithout)
{
    TempTree t;
    // Chosen so that the two orders differ: by path the names come as B, z, a, by name as a, B, z.
    t.file("b/a.mp3");
    t.file("a/z.mp3");
    t.file("a/B.mp3");
    Listing details(true);
    details.listTree(t.path());
    // Ordinal by full path: a/B, a/z, b/a.
    EXPECT_EQ(details.textNames(), QStringList({"B.mp3", "z.mp3", "a.mp3"}));
    EXPECT_EQ(details.views.grid.cell(2, 1), "0 KB");
    EXPECT_EQ(details.views.grid.cell(3, 1), "   -");

    Listing names;
    // With full paths and links on, the order is by path even though details are off.
    names.options.showFullPath = true;
    names.options.linkToFiles = true;
    names.listTree(t.path());
    const QString root = t.path() + "/";
    EXPECT_EQ(names.textNames(), QStringList({root + "a/B.mp3", root + "a/z.mp3", root + "b/a.mp3"}));

    Listing byName;
    byName.listTree(t.path());
    // Letter case ignored, folders mixed.
    EXPECT_EQ(byName.textNames(), QStringList({"a.mp3", "B.mp3", "z.mp3"}));
}

TEST(Lister, EveryEntryLinksToItsOwnFile)
{
    TempTree t;
    // By path Zed comes first, by name alpha does. If names and links were sorted differently, an
    // entry would point at the other's file.
    t.file("x/Zed.mp3");
    t.file("y/alpha.MP3");
    for (bool details : {false, true}) {
        Listing list(details);
        list.options.showFullPath = true;
        list.options.linkToFiles = true;
        list.options.hideExtension = true;
        list.chooseType(".mp3");
        list.listTree(t.path());
        // Twelve HTML lines an entry with details, six without; the link and name offsets are the
        // same in both.
        const int per = details ? 12 : 6;
        ASSERT_EQ(list.views.html.size(), 22 + 2 * per);
        for (int k = 0; k < 2; ++k) {
            const QString name = list.views.html.line(22 + k * per + 3);
            const QString anchor = list.views.html.line(22 + k * per + 2);
            const QString target = anchor.section('"', 1, 1);
            EXPECT_TRUE(QFile::exists(target)) << target.toStdString();
            // The shown path lacks its extension, so it must be the beginning of the target:
            // ".../x/Zed" for ".../x/Zed.mp3".
            EXPECT_TRUE(target.startsWith(name)) << name.toStdString() << " links to " << target.toStdString();
        }
    }
}

TEST(Lister, ExtensionTestIgnoresLetterCaseInEveryListing)
{
    TempTree t;
    // Filter and hiding are both tested: "SONG.MP3" must match ".mp3" and also lose its upper-case
    // extension, while other.txt must not appear.
    t.file("SONG.MP3");
    t.file("Song2.mp3");
    t.file("other.txt");
    Listing tree;
    tree.chooseType(".mp3");
    tree.options.hideExtension = true;
    tree.listTree(t.path());
    EXPECT_EQ(tree.textNames(), QStringList({"SONG", "Song2"}));

    // The same expectations hold for a folder's items and for selected files, because each kind of
    // run has to apply the filter itself or share it.
    Listing items;
    items.chooseType(".mp3");
    items.options.hideExtension = true;
    items.listItems(t.path());
    EXPECT_EQ(items.textNames(), QStringList({"SONG", "Song2"}));

    Listing selected;
    selected.chooseType(".mp3");
    selected.options.hideExtension = true;
    EXPECT_TRUE(selected.listSelected(items_of_all(t.path())));
    EXPECT_EQ(selected.textNames(), QStringList({"SONG", "Song2"}));
}

// A hidden extension leaves the file's name only, never a folder of its
// path; within the name every occurrence goes, as always.
TEST(Lister, AHiddenExtensionLeavesOnlyTheFilesOwnName)
{
    TempTree t;
    // The folder's own name contains ".txt", and the second file has it twice: "a.txt b.txt"
    // becomes "a b".
    t.file("x.txt.d/notes.TXT");
    t.file("x.txt.d/a.txt b.txt");
    const QString folder = t.path("x.txt.d");
    for (bool fullPath : {false, true}) {
        // The expected prefix keeps "x.txt.d" whole, so an extension removed from the entire path
        // would fail here.
        const QString prefix = fullPath ? folder + u'/' : QString();
        Listing items;
        items.chooseType(".txt");
        items.options.hideExtension = true;
        items.options.showFullPath = fullPath;
        items.listItems(folder);
        EXPECT_EQ(items.textNames(), QStringList({prefix + "a b", prefix + "notes"})) << fullPath;

        Listing tree;
        tree.chooseType(".txt");
        tree.options.hideExtension = true;
        tree.options.showFullPath = fullPath;
        tree.listTree(folder);
        EXPECT_EQ(tree.textNames(), QStringList({prefix + "a b", prefix + "notes"})) << fullPath;
    }
}

TEST(Lister, ItemsAndSelectedFilesKeepTheListsOrder)
{
    TempTree t;
    // Created out of order, with one capital: an ordinal sort would put C.mp3 first, the list's
    // own order puts it between b and d.
    for (const char* n : {"e.mp3", "a.mp3", "C.mp3", "b.txt", "d.mp3"})
        t.file(n);
    Listing list;
    list.listItems(t.path());
    EXPECT_EQ(list.textNames(), QStringList({"a.mp3", "b.txt", "C.mp3", "d.mp3", "e.mp3"}));

    // Three of five selected: those three, in the list's order.
    Listing sel;
    // The names are given in another order than the list's, to show that the order of selection
    // does not count.
    sel.listSelected(items(t.path(), {"e.mp3", "a.mp3", "d.mp3"}));
    EXPECT_EQ(sel.textNames(), QStringList({"a.mp3", "d.mp3", "e.mp3"}));
    // In all-files mode the chosen extension ends as the last file's own.
    EXPECT_EQ(sel.state.selectedExtension, ".mp3");
    // A run changes the chosen extension but must leave the all-files mode on.
    EXPECT_TRUE(sel.state.searchAllFiles);
}

TEST(Lister, DetailTextsOfEachRunAreItsOwn)
{
    TempTree t;
    // 3000 bytes are about 2.9 KB and 5000 about 4.9 KB, shown as 3 and 5. The sizes differ so
    // that a text taken from the wrong run is noticed.
    t.file("one/a.mp3", QByteArray(3000, 'x'));
    t.file("one/b.mp3");
    t.file("one/c.mp3");
    t.file("two/d.mp3", QByteArray(5000, 'x'));
    t.file("two/e.mp3");
    Listing list(true);
    list.listSelected(readFolderFiles(t.path("one")));
    list.listSelected(readFolderFiles(t.path("two")));
    // Read after the second run, so it also shows that the first run's row was not overwritten.
    EXPECT_EQ(list.views.grid.cell(2, 1), "3 KB");
    // The first run fills rows 1 to 3 below the header, so the second starts at row 4.
    EXPECT_EQ(list.views.grid.cell(1, 4), "d.mp3");
    EXPECT_EQ(list.views.grid.cell(2, 4), "5 KB");
    EXPECT_EQ(list.views.grid.cell(2, 5), "0 KB");
    EXPECT_EQ(list.views.html.line(22 + 3 * 12 + 5), "5 KB");
}

TEST(Lister, MessagesForNothingFoundAndTheElapsedTime)
{
    TempTree t;
    t.file("a.txt");
    Listing list;
    list.chooseType(".mp3");
    list.listTree(t.path());
    EXPECT_FALSE(list.lister.counts().foundAny);
    // A run that finds nothing still marks the list as modified.
    EXPECT_TRUE(list.running.isModified());
    // Only the header row is left; no empty row stays behind.
    EXPECT_EQ(list.views.grid.rowCount(), 1);
    // The second argument chooses between the wording for a folder (false) and for selected files
    // (true). The extension comes from the state.
    EXPECT_EQ(list.lister.nothingFoundMessage(LanguageSlots::german(), false),
              "Es wurden keine *.mp3-Dateien in diesem Ordner gefunden");
    EXPECT_EQ(list.lister.nothingFoundMessage(LanguageSlots::german(), true),
              "Unter den gewählten Dateien befinden sich keine *.mp3-Dateien");
    EXPECT_EQ(list.lister.nothingFoundMessage(LanguageSlots::english(), false),
              "There are no *.mp3-files in this folder");
    // No new run is needed: the message follows the state at the time of the call.
    list.state.searchAllFiles = true;
    EXPECT_EQ(list.lister.nothingFoundMessage(LanguageSlots::german(), false),
              "Es wurden keine Dateien in diesem Ordner gefunden");
    EXPECT_EQ(list.lister.nothingFoundMessage(LanguageSlots::german(), true),
              "Es wurden keine Dateien in diesem Ordner ausgewählt");

    // The digits after the point are seconds, not a fraction of a minute: 7400 ms are 7 whole
    // seconds, written "0.07".
    EXPECT_EQ(Lister::elapsedMessage(LanguageSlots::german(), 7400, 12),
              "Benötigte Zeit : 0.07 Minuten\nGefundene Dateien : 12");
    // Whole hours count into the minutes.
    EXPECT_EQ(Lister::elapsedMessage(LanguageSlots::english(), (3600 + 125) * 1000, 3),
              "Used time : 62.05 minutes\nFound files : 3");
}

TEST(Lister, GridWithoutHeaderLosesItsSurplusRow)
{
    TempTree t;
    t.file("a.mp3");
    t.file("b.mp3");
    // Built by hand instead of with Listing, whose constructor would add the header rows.
    ProgramState state;
    state.searchAllFiles = true;
    RunningList running;
    ListViews& views = running.views();
    Lister lister(state, running);
    ListingProgress progress;
    lister.list({.kind = ListingRun::Kind::FolderTree, .folder = t.path()}, progress);
    // The grid has exactly the two entries, starting at row 0.
    ASSERT_EQ(views.grid.rowCount(), 2);
    EXPECT_EQ(views.grid.cell(0, 0), "1. ");
    EXPECT_EQ(views.grid.cell(0, 1), "2. ");
}

TEST(Lister, ProgressPositionsWhileRendering)
{
    TempTree t;
    for (int i = 0; i < 250; ++i)
        t.file(QString("f%1.mp3").arg(i));
    // Keeps each reported position in order, so that the first and last can be checked.
    struct Recorder : ListingProgress {
        QList<int> positions;
        void setPosition(int p) override { positions << p; }
    } rec;
    Listing list;
    // Calls the lister directly because listTree would pass the fixture's own progress object.
    list.lister.list({.kind = ListingRun::Kind::FolderTree, .folder = t.path(), .options = list.options}, rec);
    EXPECT_EQ(list.lister.counts().progressDivisor, 2); // 250 / 100 rounds half to even
    EXPECT_EQ(rec.positions.first(), 0);
    // The last position is the number of entries over the divisor: 250 / 2 = 125.
    EXPECT_EQ(rec.positions.last(), 125);
}

// The data outputs and a workbook written while listing take each file's
// size and time from the listing itself. Files made in an order other than
// the list's, each with a size and time of its own, keep theirs through the
// sort, in every kind of listing and past the rows a run gives back while
// it renders.
TEST(Lister, EachEntryCarriesItsOwnFilesSizeAndTime)
{
    TempTree t(TempTree::InMemory{});
    const int files = 2600; // past two blocks of 1024 rendered rows
    for (int i = 0; i < files; ++i) {
        // 7919 shares no factor with 2600, so each k occurs exactly once. For i = 1, k is 119: the
        // file is d2/f0119.mp3 with 22 bytes and a time of 1600000000 + 7259.
        const int k = (i * 7919) % files; // scrambled against the sorted order
        const QString name = QStringLiteral("d%1/f%2.mp3").arg(k % 13).arg(k, 4, 10, QChar(u'0'));
        t.file(name, QByteArray(k % 97, 'x'));
        // The first entry is the access time, left as it is; the second is the modification time.
        // The times are 61 seconds apart, so they stay distinct when compared in whole seconds,
        // while the sizes repeat after 97 files.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {1600000000 + k * 61, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(t.path(name)).constData(), times, 0), 0);
    }
    const struct {
        const char* what;
        bool details, fullPath, folderOnly;
    } cases[] = {
        {"details by path", true, false, false},
        {"details with full paths", true, true, false},
        {"names only", false, false, false},
        {"one folder's content", true, false, true},
    };
    for (const auto& c : cases) {
        // Declared before the list, so that the records outlive the lister that holds a pointer to
        // them. Each case starts with an empty set.
        FileRecords records;
        Listing list(c.details, &records);
        list.options.showFullPath = c.fullPath;
        if (c.folderOnly)
            list.listItems(t.path("d5"));
        else
            list.listTree(t.path());
        // The folder d5 holds the files with k % 13 == 5, which is 2600 / 13 = 200.
        ASSERT_EQ(records.size(), c.folderOnly ? 200u : size_t(files)) << c.what;
        const auto carried =
            std::count_if(records.begin(), records.end(), [](const FileRecord& r) { return r.facts.has_value(); });
        // The condition is the whole "or": facts are expected on all records of a run with details
        // or of one folder's content, and on none in the run of names only. It has to be checked
        // before the lookup below fills them in.
        EXPECT_EQ(carried, c.details || c.folderOnly ? qsizetype(records.size()) : 0) << c.what;
        lookUpFiles(records); // a list of names only read none
        int wrong = 0;
        // Compares against a fresh stat of the record's own path, so facts that the sort had
        // attached to another file would show up. Mismatches are counted to give one failure per
        // case instead of thousands.
        for (const FileRecord& r : records) {
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(r.path()).constData(), &st), 0) << c.what;
            if (!r.facts || r.facts->size != st.st_size || r.facts->mtime != st.st_mtim.tv_sec)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.what;
        // The numbers start at 1 and end at the number of records, so the records follow the order
        // of the list.
        EXPECT_EQ(records.front().number, 1) << c.what;
        EXPECT_EQ(records.back().number, int(records.size())) << c.what;
    }
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FileError.h"
#include "common/TextFile.h"
#include "documents/ListDocument.h"
#include "support/BadDocuments.h"
#include "support/FailingDisk.h"
#include "support/QtPrinters.h"
#include "support/TempTree.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ListDocument;

TEST(ListDocument, BasePathDropsOnlyTheDocumentExtensions)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/l/cd", "/l/cd"},
        {"/l/cd.mpl", "/l/cd"},
        {"/l/cd.mpl2", "/l/cd"},
        {"/l/cd.mpl3", "/l/cd"},
        {"/l/cd.MPL", "/l/cd.MPL"},
        {"/l/cd.mpl4", "/l/cd.mpl4"},
        {"/l/x.mpl/cd.mpl", "/l/x.mpl/cd"},
        {"/l/x.mpl/cd", "/l/x.mpl/cd"},
        {"/l/.mpl", "/l/"},
    };
    for (auto [chosen, base] : cases)
        EXPECT_EQ(basePathOf(chosen), base) << chosen;
}

namespace {
ListViews detailedList(const QStringList& names)
{
    ListViews v;
    addPageHead(v.html);
    applyHeaders(v, {.language = Language::German, .details = true, .listHasDetails = true});
    int n = 0;
    for (const QString& name : names) {
        ++n;
        Entry e{n,          name,        true, QString("%1 KB").arg(n), "   -", QString("0%1.01.99 10:00").arg(n % 10),
                n % 2 == 0, "/m/" + name};
        renderEntry(v, e, false);
    }
    return v;
}
} // namespace

TEST(ListDocument, DetailCellsComeBackFromTheHtmlRowsEscapedNamesIncluded)
{
    TempTree t;
    const ListViews saved = detailedList({"a.mp3", "<b>x&y<b>.mp3", "say \"hi\".mp3", "Datei"});
    writeListDocument(t.path("doc"), saved);
    EXPECT_EQ(t.read("doc.mpl"), QByteArray("Datei\r\na.mp3\r\n<b>x&y<b>.mp3\r\nsay \"hi\".mp3\r\nDatei\r\n"));

    ListViews opened;
    opened.grid.setColCount(2); // a list without details
    apply(opened, readListDocument(t.path("doc.mpl3").chopped(5)), false);
    ASSERT_EQ(opened.grid.colCount(), 5);
    ASSERT_EQ(opened.grid.rowCount(), 5);
    EXPECT_EQ(opened.grid.cell(0, 1), "1");
    EXPECT_EQ(opened.grid.cell(2, 0), "Size"); // the active language names the added columns
    EXPECT_EQ(opened.grid.cell(1, 2), "<b>x&y<b>.mp3");
    EXPECT_EQ(opened.grid.cell(2, 2), "2 KB");
    EXPECT_EQ(opened.grid.cell(4, 3), "03.01.99 10:00");
    EXPECT_EQ(opened.grid.cell(3, 3), "   -");
    // A file named like the header gets no detail cells.
    EXPECT_EQ(opened.grid.cell(2, 4), "");
    EXPECT_EQ(opened.text, saved.text);
    EXPECT_EQ(opened.html, saved.html);
}

// Documents written before names were escaped hold "e&f.txt" in the page as
// it stands; its row keeps its details all the same.
TEST(ListDocument, NamesWrittenUnescapedByEarlierVersionsFindTheirRow)
{
    TempTree t;
    const QStringList names = {"a.mp3", "e&f.txt", "<i>.mp3", "z.mp3"};
    ListViews saved = detailedList(names);
    QStringList page = saved.html.toStringList();
    for (QString& line : page)
        for (const QString& name : names)
            if (line == htmlEscape(name))
                line = name;
    saved.html.assign(page);
    writeListDocument(t.path("old"), saved);

    ListViews opened;
    opened.grid.setColCount(2);
    apply(opened, readListDocument(t.path("old")), true);
    ASSERT_EQ(opened.grid.rowCount(), 5);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(opened.grid.cell(1, r), names[r - 1]);
        EXPECT_EQ(opened.grid.cell(2, r), QString("%1 KB").arg(r)) << names[r - 1].toStdString();
        EXPECT_EQ(opened.grid.cell(4, r), QString("0%1.01.99 10:00").arg(r)) << names[r - 1].toStdString();
    }
}

TEST(ListDocument, RowWhoseNameIsMissingGetsNoDetailsAndTheSearchGoesOn)
{
    ListViews v = detailedList({"one.mp3", "two.mp3"});
    const QStringList names = {"Datei", "gone.mp3", "one.mp3", "two.mp3"};
    StringGrid grid(2, 1);
    rebuildGrid(grid, LineList(names), v.html, true);
    EXPECT_EQ(grid.cell(2, 1), "");
    EXPECT_EQ(grid.cell(2, 2), "1 KB");
    EXPECT_EQ(grid.cell(2, 3), "2 KB");
    EXPECT_EQ(grid.cell(2, 0), "Größe");
}

// Found by fuzz/ListDocumentFuzz.cpp: a name that reads like another line of
// the HTML view (a line of the page head, an entry's number, the entry
// before's date) was taken for that line, and its row got no details or
// wrong ones.
TEST(ListDocument, NamesThatReadLikeOtherRowLinesStillFindTheirOwnRow)
{
    const QStringList names = {"  td", "2.", "02.01.99 10:00", "4 KB", "x.mp3"};
    for (bool details : {true, false}) {
        ListViews saved;
        addPageHead(saved.html);
        applyHeaders(saved, {.language = Language::German, .details = details, .listHasDetails = details});
        for (int n = 1; n <= names.size(); ++n) {
            const Entry e{n,          names[n - 1],
                          details,    QString("%1 KB").arg(n),
                          "   -",     QString("0%1.01.99 10:00").arg(n),
                          n % 2 == 1, "/m/" + names[n - 1]};
            renderEntry(saved, e, false);
        }
        QStringList column;
        for (int r = 0; r < saved.grid.rowCount(); ++r)
            column << saved.grid.cell(1, r);

        ListViews opened;
        apply(opened, Content{LineList(column), saved.text, saved.html}, true);
        for (int r = 1; r <= names.size(); ++r) {
            EXPECT_EQ(opened.grid.cell(1, r), names[r - 1]);
            EXPECT_EQ(opened.grid.cell(2, r), details ? QString("%1 KB").arg(r) : QString())
                << names[r - 1].toStdString();
            EXPECT_EQ(opened.grid.cell(3, r), details ? QString("   -") : QString()) << names[r - 1].toStdString();
            EXPECT_EQ(opened.grid.cell(4, r), details ? QString("0%1.01.99 10:00").arg(r) : QString())
                << names[r - 1].toStdString();
        }
    }
}

namespace {

// The three files of a small list as the program writes them.
struct DocumentFiles {
    QByteArray names, text, html;
};

DocumentFiles savedFiles(const QStringList& names)
{
    TempTree t;
    writeListDocument(t.path("d"), detailedList(names));
    return {t.read("d.mpl"), t.read("d.mpl2"), t.read("d.mpl3")};
}

} // namespace

// Documents that are not three files of one list are refused before anything
// is taken from them, naming the file and what is wrong with it.
TEST(ListDocument, FilesThatDoNotBelongTogetherAreRefusedNamingTheFile)
{
    const DocumentFiles good = savedFiles({"a.mp3", "b.mp3"});
    const QByteArray head = good.html.left(good.html.indexOf("<tr><td align=\"right\">Nr."));
    struct Case {
        const char* what;
        DocumentFiles files;
        const char* badFile;
        const char* reason;
    };
    const Case cases[] = {
        {"three empty files", {"", "", ""}, "d.mpl", "leer"},
        {"random bytes",
         {randomBytes(100000, 1), randomBytes(100000, 2), randomBytes(100000, 3)},
         "d.mpl",
         "keine Textdatei"},
        {"a NUL byte in the text view",
         {good.names, QByteArray("Nr.\r\n  1. a") + '\0' + "\r\n  2. b\r\n", good.html},
         "d.mpl2",
         "Zeile 2 enthält ein NUL-Byte"},
        {"a NUL byte in the page", {good.names, good.text, good.html + QByteArray(1, '\0')}, "d.mpl3", "NUL-Byte"},
        {"a control character", {"Datei\r\na\x1b[2J\r\nb\r\n", good.text, good.html}, "d.mpl", "0x1b"},
        {"UTF-8 that is none",
         {"\xEF\xBB\xBF"
          "Datei\r\n\xC3(\r\nb\r\n",
          good.text, good.html},
         "d.mpl",
         "UTF-8"},
        {"a text view shorter than the names", {good.names, "Nr.\r\n  1. a\r\n", good.html}, "d.mpl2", "2 Zeilen"},
        {"a text view longer than the names", {good.names, good.text + "  3. c\r\n", good.html}, "d.mpl2", "4 Zeilen"},
        {"a page without its entries", {good.names, good.text, head}, "d.mpl3", "2 Einträge"},
        {"an empty page", {good.names, good.text, ""}, "d.mpl3", "mindestens"},
        {"an empty name column", {"", good.text, good.html}, "d.mpl", "leer"},
    };
    for (const Case& c : cases) {
        TempTree t;
        t.file("d.mpl", c.files.names);
        t.file("d.mpl2", c.files.text);
        t.file("d.mpl3", c.files.html);
        try {
            readListDocument(t.path("d"));
            ADD_FAILURE() << c.what << ": opened";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), t.path(c.badFile)) << c.what;
            EXPECT_TRUE(e.reason().contains(QString::fromUtf8(c.reason))) << c.what << ": " << e.reason().toStdString();
        }
    }
    TempTree t;
    t.file("d.mpl", good.names);
    t.file("d.mpl3", good.html);
    try {
        readListDocument(t.path("d"));
        ADD_FAILURE() << "a missing file must not open";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), t.path("d.mpl2"));
    }
}

namespace {
// Lines of filler that end exactly where the next byte is the at-th of the
// file, then the tail.
QByteArray filledUpTo(qsizetype at, const QByteArray& tail)
{
    QByteArray bytes;
    while (bytes.size() + 102 < at)
        bytes += QByteArray(98, 'x') + "\r\n";
    bytes += QByteArray(at - bytes.size() - 2, 'y') + "\r\n";
    return bytes + tail;
}

QByteArray linesOf(qsizetype count, const char* line)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < count; ++i)
        bytes += line;
    return bytes;
}
} // namespace

// A file is read a piece at a time: a line end, a character or a line that
// a piece's end cuts reads as it does in the whole file, and a control
// character in a later piece is told on its own line.
TEST(ListDocument, WhatThePiecesOfTheReadingCutReadsAsInTheWholeFile)
{
    const qsizetype cut = TextFile::kPieceSize;
    const QByteArray mark = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        QByteArray names;
    } cases[] = {
        {"CR LF cut between CR and LF", filledUpTo(cut - 1, "\r\nnext\r\n")},
        {"a CR alone at a piece's end", filledUpTo(cut - 1, "\rnext\r\n")},
        {"a line end at a piece's end", filledUpTo(cut, "next\r\nlast")},
        {"LF ends alone", filledUpTo(cut - 3, "ab\ncd\n\nef")},
        {"UTF-8 cut inside a character", mark + filledUpTo(cut - 4, "\xC3\xA4\xE2\x82\xAC ok\r\n")},
        {"Windows-1252 beyond ASCII", filledUpTo(cut - 2, "\xE4\x80\x9F\r\n")},
        {"a line longer than two pieces", "Datei\r\n" + QByteArray(2 * cut + 7, 'L') + "\r\nend"},
        {"a final line without its end", filledUpTo(cut + 5, "last")},
    };
    for (const auto& c : cases) {
        const QStringList expected = TextFile::splitLines(TextFile::decode(c.names));
        TempTree t;
        t.file("d.mpl", c.names);
        t.file("d.mpl2", linesOf(expected.size(), "t\r\n"));
        t.file("d.mpl3", linesOf(ListViews::kHtmlHeaderLine + 6 * expected.size(), "h\r\n"));
        try {
            const Content read = readListDocument(t.path("d"));
            ASSERT_EQ(read.names.size(), expected.size()) << c.what;
            EXPECT_EQ(read.names.toStringList(), expected) << c.what;
        } catch (const FileError& e) {
            ADD_FAILURE() << c.what << ": " << e.reason().toStdString();
        }
    }

    TempTree t;
    const QByteArray names = filledUpTo(cut + 10, "bad\x07line\r\n");
    t.file("d.mpl", names);
    t.file("d.mpl2", "t\r\n");
    t.file("d.mpl3", "h\r\n");
    try {
        readListDocument(t.path("d"));
        ADD_FAILURE() << "a control character in the second piece must be refused";
    } catch (const FileError& e) {
        const qsizetype line = names.left(names.indexOf('\x07')).count('\n') + 1;
        EXPECT_TRUE(e.reason().contains(QString("Zeile %1 ").arg(line))) << e.reason().toStdString();
    }
}

// What the program itself writes always opens: a list of entries, a new list
// saved at once, and one whose text view was left empty by "Neu" while the
// header rows kept their detail form; the last numbers its next entry 1.
TEST(ListDocument, DocumentsTheProgramWritesOpenAsTheyAre)
{
    ListViews noEntries;
    addPageHead(noEntries.html);
    applyHeaders(noEntries, {.language = Language::German});
    ListViews emptyText;
    addPageHead(emptyText.html);
    applyHeaders(emptyText, {.language = Language::German, .listHasDetails = true}); // the header rows are left out
    ASSERT_EQ(emptyText.text.size(), 0);
    const std::pair<ListViews, int> cases[] = {
        {detailedList({"a.mp3", "b\tc.mp3", "ä€.mp3", "Ωmega.mp3"}), 4}, {noEntries, 0}, {emptyText, 0}};
    for (const auto& [views, lastEntry] : cases) {
        TempTree t;
        writeListDocument(t.path("d"), views);
        ListViews opened;
        EXPECT_EQ(apply(opened, readListDocument(t.path("d")), true), lastEntry);
        EXPECT_EQ(opened.text, views.text);
        EXPECT_EQ(opened.html, views.html);
    }
}

TEST(ListDocument, ArbitraryLinesNeverCrashTheRebuild)
{
    std::mt19937 random(7);
    const QStringList pieces = {"</td><td>", "</a></td><td>", "a.mp3", "Datei", "", "<tr>", "&amp;", "x"};
    for (int round = 0; round < 200; ++round) {
        QStringList names, html;
        for (int i = 0; i < int(random() % 12); ++i)
            names << pieces[random() % pieces.size()];
        for (int i = 0; i < int(random() % 40); ++i)
            html << pieces[random() % pieces.size()];
        StringGrid grid(int(random() % 6) + 1, 1);
        rebuildGrid(grid, LineList(names), LineList(html), round % 2 == 0);
        EXPECT_EQ(grid.rowCount(), std::max<int>(int(names.size()), 1));
    }
}

namespace {

// The files of a folder, temporary ones included.
QStringList filesIn(const TempTree& t)
{
    return QDir(t.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList manyNames(int n, const QString& prefix)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString("%1 song %2.mp3").arg(prefix).arg(i);
    return names;
}

} // namespace

// A write that fails on the last of the three files replaces none of them.
TEST(ListDocument, AWriteFailingOnTheThirdFileKeepsAllThreeOldFiles)
{
    TempTree t;
    t.file("d.mpl", "Datei\r\nold\r\n");
    t.file("d.mpl2", "Nr.        Datei\r\n        1. old\r\n");
    t.file("d.mpl3", "old page\r\n");
    const ListViews list = detailedList(manyNames(40, "new"));
    const DocumentFiles fresh = savedFiles(manyNames(40, "new"));
    ASSERT_LT(std::max(fresh.names.size(), fresh.text.size()), fresh.html.size());
    try {
        FileSizeLimit limit(rlim_t(std::max(fresh.names.size(), fresh.text.size()) + 1));
        writeListDocument(t.path("d"), list);
        FAIL() << "the page cannot be written";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), t.path("d.mpl3"));
        EXPECT_EQ(e.reason(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    }
    EXPECT_EQ(t.read("d.mpl"), QByteArray("Datei\r\nold\r\n"));
    EXPECT_EQ(t.read("d.mpl2"), QByteArray("Nr.        Datei\r\n        1. old\r\n"));
    EXPECT_EQ(t.read("d.mpl3"), QByteArray("old page\r\n"));
    EXPECT_EQ(filesIn(t), QStringList({"d.mpl", "d.mpl2", "d.mpl3"})) << "no temporary file is left";
}

TEST(ListDocument, AFullDiskReplacesNoneOfTheThreeFiles)
{
    TempTree t;
    t.mkdir("disk");
    SmallTmpfs disk(t.path("disk"), "64k");
    if (!disk.ok())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root or CAP_SYS_ADMIN)";
    const QString base = t.path("disk/d");
    writeListDocument(base, detailedList({"old.mp3"}));
    const QByteArray old[] = {t.read("disk/d.mpl"), t.read("disk/d.mpl2"), t.read("disk/d.mpl3")};
    // A list whose page alone is larger than the disk.
    try {
        writeListDocument(base, detailedList(manyNames(600, "new")));
        FAIL() << "the list does not fit";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.path().startsWith(base + ".mpl")) << e.path().toStdString();
        EXPECT_EQ(e.reason(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
    EXPECT_EQ(t.read("disk/d.mpl"), old[0]);
    EXPECT_EQ(t.read("disk/d.mpl2"), old[1]);
    EXPECT_EQ(t.read("disk/d.mpl3"), old[2]);
    EXPECT_EQ(QDir(t.path("disk")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"d.mpl", "d.mpl2", "d.mpl3"}))
        << "no temporary file is left";
}

// A replaced file keeps its permissions; a new one gets the usual ones, not
// those of a private temporary file.
TEST(ListDocument, ReplacedFilesKeepTheirPermissions)
{
    TempTree t;
    const ListViews list = detailedList({"a.mp3"});
    writeListDocument(t.path("new"), list);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    for (const char* file : {"new.mpl", "new.mpl2", "new.mpl3"})
        EXPECT_EQ(QFileInfo(t.path(file)).permissions(), QFileInfo(t.file("plain")).permissions()) << file;
    writeListDocument(t.path("kept"), list);
    ::chmod(QFile::encodeName(t.path("kept.mpl2")).constData(), 0444);
    ::chmod(QFile::encodeName(t.path("kept.mpl3")).constData(), 0640);
    writeListDocument(t.path("kept"), detailedList({"a.mp3", "b.mp3"}));
    struct stat st;
    ::stat(QFile::encodeName(t.path("kept.mpl2")).constData(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    ::stat(QFile::encodeName(t.path("kept.mpl3")).constData(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(t.read("kept.mpl").contains("b.mp3"));
}

// Two writers saving the same document at once wait for each other, and a
// reader never meets the files of two saves: whatever is read, and what stays
// at the end, is one save's three files.
TEST(ListDocument, ConcurrentSavesNeverMixTheirFiles)
{
    TempTree t;
    const QString base = t.path("d");
    const ListViews lists[] = {detailedList(manyNames(30, "first")), detailedList(manyNames(50, "second"))};
    const DocumentFiles files[] = {savedFiles(manyNames(30, "first")), savedFiles(manyNames(50, "second"))};
    auto belongs = [&](const QByteArray& names, const QByteArray& text, const QByteArray& html) {
        for (const DocumentFiles& f : files)
            if (names == f.names && text == f.text && html == f.html)
                return true;
        return false;
    };
    writeListDocument(base, lists[0]);
    std::atomic<int> writing{2};
    std::atomic<int> mixed{0}, reads{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < 40; ++i)
                writeListDocument(base, lists[w]);
            --writing;
        });
    threads.emplace_back([&] {
        while (writing > 0) {
            Content c;
            try {
                c = readListDocument(base);
            } catch (const FileError&) {
                ++mixed; // refused as torn
                continue;
            }
            if (!belongs(TextFile::encode(TextFile::joinLines(c.names.toStringList())),
                         TextFile::encode(TextFile::joinLines(c.text.toStringList())),
                         TextFile::encode(TextFile::joinLines(c.html.toStringList()))))
                ++mixed;
            ++reads;
        }
    });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_TRUE(belongs(t.read("d.mpl"), t.read("d.mpl2"), t.read("d.mpl3")));
    EXPECT_EQ(filesIn(t), QStringList({"d.mpl", "d.mpl2", "d.mpl3"})) << "neither temporary files nor the lock stay";
}

namespace {

// Rows matched to their HTML lines by searching on from each row's start,
// line by line, as the list's rows were always matched.
StringGrid rebuiltLineByLine(const QStringList& names, const QStringList& html)
{
    StringGrid grid(2, 1);
    grid.setRowCount(std::max<int>(int(names.size()), 1));
    if (names.isEmpty() || names[0].isEmpty())
        return grid;
    auto nameLine = [&](int i) {
        return i >= 3 && html[i - 3] == "<tr><td align=\"right\">"
            && (html[i - 1] == "</td><td>" || html[i - 1].startsWith("</td><td><a href=\""));
    };
    const int last = int(html.size()) - 1;
    int k = 0;
    for (int r = 1; r < names.size(); ++r) {
        grid.setCell(0, r, QString::number(r));
        grid.setCell(1, r, names[r]);
        const bool header = names[r] == "Datei";
        int at = k;
        if (!header) {
            const QString escaped = htmlEscape(names[r]);
            while (at <= last && ((html[at] != escaped && html[at] != names[r]) || !nameLine(at)))
                ++at;
            if (at > last)
                continue;
        }
        const QString next = at + 1 <= last ? html[at + 1] : QString();
        if (!header && (next == "</a></td><td>" || next == "</td><td>")) {
            addDetailColumns(grid);
            for (int c = 2; c < 5; ++c)
                grid.setCell(c, r, at + 2 * (c - 1) <= last ? htmlUnescape(html[at + 2 * (c - 1)]) : QString());
            at += 5;
        }
        k = at + 1;
    }
    return grid;
}

} // namespace

// Rows whose names the page lacks (a page of another list) are looked up in
// an index, not searched for line by line to the end each time; every row
// still finds the line the search line by line finds.
TEST(ListDocument, RowsFindTheSameLinesWhenNamesAreMissing)
{
    std::mt19937 random(11);
    const QStringList pool = {"a.mp3", "b.mp3", "c&d.mp3", "c&amp;d.mp3", "Datei", "x", "2."};
    for (int round = 0; round < 300; ++round) {
        QStringList shown;
        for (int i = 0; i < int(random() % 30); ++i)
            shown << pool[random() % pool.size()];
        ListViews page;
        addPageHead(page.html);
        applyHeaders(page, {.language = Language::German, .details = true, .listHasDetails = true});
        for (int i = 0; i < shown.size(); ++i)
            renderEntry(page,
                        Entry{i + 1, shown[i], random() % 2 == 0, "1 KB", "   -", "01.01.99 10:00", random() % 3 == 0,
                              "/m/x"},
                        false);
        QStringList html = page.html.toStringList();
        if (round % 3 == 0 && !html.isEmpty())
            html.removeAt(int(random() % html.size())); // torn rows too
        QStringList names = {"Datei"};
        for (int i = 0; i < int(random() % 30); ++i)
            names << (random() % 4 == 0 ? QString("missing %1").arg(i) : pool[random() % pool.size()]);
        StringGrid grid(2, 1);
        rebuildGrid(grid, LineList(names), LineList(html), true);
        const StringGrid expected = rebuiltLineByLine(names, html);
        ASSERT_EQ(grid.rowCount(), expected.rowCount());
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int c = 0; c < 5; ++c)
                ASSERT_EQ(c < grid.colCount() ? grid.cell(c, r) : QString(),
                          c < expected.colCount() ? expected.cell(c, r) : QString())
                    << "round " << round << " row " << r << " column " << c;
    }
}

// A writer killed after replacing the first of the three files leaves a
// note beside the document; whoever takes the document next finishes the
// replacement, so it opens whole, as the killed writer meant it.
TEST(ListDocument, AWriterKilledWhileReplacingIsFinishedByTheNextReader)
{
    TempTree t;
    const QString base = t.path("d");
    writeListDocument(base, detailedList({"old.mp3"}));
    const QStringList fresh = manyNames(20, "new");
    const DocumentFiles expected = savedFiles(fresh);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const ListViews list = detailedList(fresh);
        LineList names;
        for (int r = 0; r < list.grid.rowCount(); ++r)
            names.append(list.grid.cell(1, r));
        Lock lock(base, Lock::Kind::Exclusive);
        TextFile::writeTogether({{base + ".mpl", &names}, {base + ".mpl2", &list.text}, {base + ".mpl3", &list.html}},
                                [&](const std::vector<TextFile::Replacement>& r) {
                                    lock.noteReplacements(r);
                                    ::rename(r[0].temporary.constData(), r[0].target.constData());
                                    ::kill(::getpid(), SIGKILL);
                                });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(t.read("d.mpl"), expected.names);
    ASSERT_NE(t.read("d.mpl2"), expected.text) << "killed half-way";

    const Content opened = readListDocument(base);
    EXPECT_EQ(opened.names.size(), fresh.size() + 1);
    EXPECT_EQ(t.read("d.mpl"), expected.names);
    EXPECT_EQ(t.read("d.mpl2"), expected.text);
    EXPECT_EQ(t.read("d.mpl3"), expected.html);
    EXPECT_EQ(filesIn(t), QStringList({"d.mpl", "d.mpl2", "d.mpl3"}));
}

namespace {

constexpr uid_t kNobody = 65534;

QByteArray systemName(const QString& path)
{
    return QFile::encodeName(path);
}

// The files of a document as they stand.
DocumentFiles filesOfDocument(const TempTree& t, const QString& name)
{
    return {t.read(name + ".mpl"), t.read(name + ".mpl2"), t.read(name + ".mpl3")};
}

bool operator==(const DocumentFiles& a, const DocumentFiles& b)
{
    return a.names == b.names && a.text == b.text && a.html == b.html;
}

// A process id no process has: a child's that has ended.
pid_t goneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// A lock file that is not the user's own regular file of one name is never
// written, truncated, removed or followed: saving, --append's hold and Open
// refuse the document, naming its lock file, and change nothing.
TEST(ListDocument, ALockFileThatIsNotTheUsersOwnFileIsRefusedAndLeftAsItIs)
{
    struct Case {
        const char* name;
        std::function<void(const TempTree&, const QByteArray& lock)> plant;
        const char* why;
        bool needsRoot = false;
    };
    const Case cases[] = {
        {"a symbolic link to a file",
         [](const TempTree& t, const QByteArray& lock) { ::symlink(systemName(t.path("victim")), lock); },
         "is a symbolic link"},
        {"a dangling symbolic link",
         [](const TempTree& t, const QByteArray& lock) { ::symlink(systemName(t.path("nologin")), lock); },
         "is a symbolic link"},
        {"a hard link", [](const TempTree& t, const QByteArray& lock) { ::link(systemName(t.path("victim")), lock); },
         "has further names (hard links)"},
        {"a FIFO", [](const TempTree&, const QByteArray& lock) { ::mkfifo(lock, 0600); }, "is not a regular file"},
        {"a folder", [](const TempTree&, const QByteArray& lock) { ::mkdir(lock, 0700); }, "is not a regular file"},
        {"another user's file",
         [](const TempTree& t, const QByteArray& lock) {
             t.file("d.mpl.lock", QByteArray("their note\0", 11));
             ::chown(lock, kNobody, kNobody);
         },
         "belongs to another user", true},
    };
    QStringList notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            notRun << c.name;
            continue;
        }
        TempTree t;
        const QString base = t.path("d");
        writeListDocument(base, detailedList({"old.mp3"}));
        const DocumentFiles before = filesOfDocument(t, "d");
        t.file("victim", "precious");
        const QString lock = QFileInfo(t.path()).canonicalFilePath() + "/d.mpl.lock";
        c.plant(t, systemName(lock));
        struct stat planted;
        ASSERT_EQ(::lstat(systemName(lock), &planted), 0);

        const std::pair<const char*, std::function<void()>> attempts[] = {
            {"save", [&] { writeListDocument(base, detailedList({"new.mp3"})); }},
            {"open", [&] { readListDocument(base); }},
            {"hold to append", [&] { Lock held(base, Lock::Kind::Exclusive); }},
            {"try without waiting", [&] { Lock held(base, Lock::Kind::Exclusive, Lock::Wait::No); }},
        };
        for (const auto& [what, attempt] : attempts) {
            try {
                attempt();
                ADD_FAILURE() << what << " took the lock file";
            } catch (const FileError& e) {
                EXPECT_EQ(e.path(), base + ".mpl") << what;
                EXPECT_EQ(e.reason(), QString("its lock file %1 %2; it is left as it is").arg(lock, c.why)) << what;
            }
        }
        struct stat after;
        ASSERT_EQ(::lstat(systemName(lock), &after), 0) << "the lock file is still there";
        EXPECT_EQ(after.st_ino, planted.st_ino);
        EXPECT_EQ(after.st_mode, planted.st_mode);
        EXPECT_EQ(after.st_size, planted.st_size);
        EXPECT_EQ(t.read("victim"), QByteArray("precious"));
        EXPECT_FALSE(QFileInfo::exists(t.path("nologin"))) << "nothing is made where a link points";
        EXPECT_TRUE(filesOfDocument(t, "d") == before) << "the document is unchanged";
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << "not run without root, which alone can make another user's file: "
                     << notRun.join(", ").toStdString();
}

// A note in the lock file only ever finishes a killed writer's own work: the
// document's temporary files, beside its files under the names its writer
// gives them, put in the place of those files. A note naming anything else,
// too long to be a note, or malformed is dropped, and nothing is renamed.
TEST(ListDocument, ANoteThatIsNoWritersOwnRenamesNothing)
{
    const QByteArray dead = QByteArray::number(goneProcess());
    struct Case {
        const char* name;
        // Plants what the note names, in the folder given by its whole path,
        // and returns the note.
        std::function<QByteArray(const TempTree&, const QByteArray& folder)> plant;
        bool needsRoot = false;
    };
    // A temporary file of d.mpl2 as its killed writer would have left it.
    auto ownPair = [&](const TempTree& t, const QByteArray& folder) {
        t.file(".d.mpl2." + dead + "-0.part", "forged\r\n");
        return folder + "/.d.mpl2." + dead + "-0.part" + '\0' + folder + "/d.mpl2" + '\0';
    };
    const Case cases[] = {
        {"a private file moved into the open",
         [](const TempTree&, const QByteArray& folder) {
             return folder + "/private/secret" + '\0' + folder + "/public" + '\0';
         }},
        {"names relative to wherever the reader runs",
         [](const TempTree&, const QByteArray&) { return QByteArray("private/secret\0public\0", 22); }},
        {"a temporary file's name for a file that is not the document's",
         [&](const TempTree& t, const QByteArray& folder) {
             t.file(".public." + dead + "-0.part", "forged");
             return folder + "/.public." + dead + "-0.part" + '\0' + folder + "/public" + '\0';
         }},
        {"a temporary file of the document's name in another folder",
         [&](const TempTree& t, const QByteArray& folder) {
             t.file("private/.d.mpl2." + dead + "-0.part", "forged");
             return folder + "/private/.d.mpl2." + dead + "-0.part" + '\0' + folder + "/d.mpl2" + '\0';
         }},
        {"a link named as a temporary file",
         [&](const TempTree& t, const QByteArray& folder) {
             ::symlink(systemName(t.path("private/secret")), systemName(t.path(".d.mpl2." + dead + "-0.part")));
             return folder + "/.d.mpl2." + dead + "-0.part" + '\0' + folder + "/d.mpl2" + '\0';
         }},
        {"the document's own pair beside a stranger",
         [&](const TempTree& t, const QByteArray& folder) {
             return ownPair(t, folder) + folder + "/private/secret" + '\0' + folder + "/public" + '\0';
         }},
        {"one file named twice",
         [&](const TempTree& t, const QByteArray& folder) { return ownPair(t, folder) + ownPair(t, folder); }},
        {"the document's own pair in a note too long to be one",
         [&](const TempTree& t, const QByteArray& folder) { return ownPair(t, folder) + QByteArray(64 * 1024, '\0'); }},
        {"a pair without its end",
         [&](const TempTree& t, const QByteArray& folder) { return ownPair(t, folder).chopped(1); }},
        {"another user's temporary file",
         [&](const TempTree& t, const QByteArray& folder) {
             const QByteArray note = ownPair(t, folder);
             ::chown(systemName(t.path(".d.mpl2." + dead + "-0.part")), kNobody, kNobody);
             return note;
         },
         true},
    };
    QStringList notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            notRun << c.name;
            continue;
        }
        TempTree t;
        const QString base = t.path("d");
        writeListDocument(base, detailedList({"old.mp3"}));
        const DocumentFiles before = filesOfDocument(t, "d");
        t.file("private/secret", "secret");
        ::chmod(systemName(t.path("private")), 0700);
        const QByteArray folder = systemName(QFileInfo(t.path()).canonicalFilePath());
        t.file("d.mpl.lock", c.plant(t, folder));
        const QStringList planted = filesIn(t);

        EXPECT_EQ(readListDocument(base).names.size(), 2);
        EXPECT_TRUE(filesOfDocument(t, "d") == before);
        EXPECT_EQ(t.read("private/secret"), QByteArray("secret"));
        EXPECT_FALSE(QFileInfo::exists(t.path("public")));
        QStringList left = planted;
        left.removeOne("d.mpl.lock");
        EXPECT_EQ(filesIn(t), left) << "the note is dropped with its lock file, all else stays";
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << "not run without root, which alone can make another user's file: "
                     << notRun.join(", ").toStdString();
}

// A lock file of gigabytes (a sparse one costs nothing to make) is no note
// and is never read.
TEST(ListDocument, AHugeLockFileIsDroppedUnread)
{
    TempTree t;
    const QString base = t.path("d");
    writeListDocument(base, detailedList({"old.mp3"}));
    const DocumentFiles before = filesOfDocument(t, "d");
    const int fd = ::open(systemName(t.path("d.mpl.lock")), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(4) << 30), 0);
    ::close(fd);
    EXPECT_EQ(readListDocument(base).names.size(), 2);
    EXPECT_TRUE(filesOfDocument(t, "d") == before);
    EXPECT_EQ(filesIn(t), QStringList({"d.mpl", "d.mpl2", "d.mpl3"}));
}

// The lock file is made with the document's permissions, so one who may not
// read the document cannot hold it against its writers either.
TEST(ListDocument, TheLockFileHasTheDocumentsPermissions)
{
    TempTree t;
    const QString base = t.path("d");
    writeListDocument(base, detailedList({"old.mp3"}));
    const mode_t mask = ::umask(022);
    for (const mode_t mode : {0600, 0640, 0644, 0444}) {
        ::chmod(systemName(t.path("d.mpl")), mode);
        Lock lock(base, Lock::Kind::Shared);
        ASSERT_TRUE(lock.held());
        struct stat st;
        ASSERT_EQ(::stat(systemName(t.path("d.mpl.lock")), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, (mode | 0600) & 0644) << std::oct << mode;
    }
    ::umask(mask);
}

// A lock not waited for tells that another holds the document, and is taken
// once the other lets go.
TEST(ListDocument, ALockNotWaitedForTellsThatAnotherHoldsTheDocument)
{
    TempTree t;
    const QString base = t.path("d");
    writeListDocument(base, detailedList({"old.mp3"}));
    auto other = std::make_unique<Lock>(base, Lock::Kind::Shared);
    auto reader = std::make_unique<Lock>(base, Lock::Kind::Shared, Lock::Wait::No);
    EXPECT_TRUE(reader->held()) << "readers share it";
    EXPECT_FALSE(reader->busy());
    Lock writer(base, Lock::Kind::Exclusive, Lock::Wait::No);
    EXPECT_TRUE(writer.busy());
    EXPECT_FALSE(writer.held());
    EXPECT_FALSE(writer.tryAgain());
    other.reset();
    EXPECT_FALSE(writer.tryAgain()) << "the other reader still holds it";
    reader.reset();
    EXPECT_TRUE(writer.tryAgain());
    EXPECT_TRUE(writer.held());
}

// A writer killed before its replacement leaves temporary files as large as
// the document; the next save removes them. Files of other names stay.
TEST(ListDocument, TemporaryFilesOfAKilledWriterGoWithTheNextSave)
{
    TempTree t;
    const QString base = t.path("d");
    writeListDocument(base, detailedList({"old.mp3"}));
    t.file(".d.mpl.notes.part", "not a temporary file");
    t.file(".d.mpl.12ab-0.part", "not one either");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const ListViews list = detailedList(manyNames(20, "new"));
        LineList names;
        for (int r = 0; r < list.grid.rowCount(); ++r)
            names.append(list.grid.cell(1, r));
        TextFile::writeTogether({{base + ".mpl", &names}, {base + ".mpl2", &list.text}, {base + ".mpl3", &list.html}},
                                [](const std::vector<TextFile::Replacement>&) { ::kill(::getpid(), SIGKILL); });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(filesIn(t).size(), 8) << filesIn(t).join(' ').toStdString();

    writeListDocument(base, detailedList({"new.mp3"}));
    EXPECT_EQ(filesIn(t), QStringList({".d.mpl.12ab-0.part", ".d.mpl.notes.part", "d.mpl", "d.mpl2", "d.mpl3"}));
}

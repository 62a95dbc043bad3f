#include "common/FileError.h"
#include "documents/ListDocument.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "support/QtPrinters.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <random>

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
    applyHeaders(v, Language::German, true, true);
    int n = 0;
    for (const QString& name : names) {
        ++n;
        Entry e{n, name, true, QString("%1 KB").arg(n), "   -", QString("0%1.01.99 10:00").arg(n % 10), n % 2 == 0,
                "/m/" + name};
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
    QStringList page = saved.html.lines();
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
    rebuildGrid(grid, names, v.html.lines(), true);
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
        applyHeaders(saved, Language::German, details, details);
        for (int n = 1; n <= names.size(); ++n) {
            const Entry e{n, names[n - 1], details, QString("%1 KB").arg(n), "   -", QString("0%1.01.99 10:00").arg(n),
                          n % 2 == 1, "/m/" + names[n - 1]};
            renderEntry(saved, e, false);
        }
        QStringList column;
        for (int r = 0; r < saved.grid.rowCount(); ++r)
            column << saved.grid.cell(1, r);

        ListViews opened;
        apply(opened, Content{column, saved.text.lines(), saved.html.lines()}, true);
        for (int r = 1; r <= names.size(); ++r) {
            EXPECT_EQ(opened.grid.cell(1, r), names[r - 1]);
            EXPECT_EQ(opened.grid.cell(2, r), details ? QString("%1 KB").arg(r) : QString()) << names[r - 1].toStdString();
            EXPECT_EQ(opened.grid.cell(3, r), details ? QString("   -") : QString()) << names[r - 1].toStdString();
            EXPECT_EQ(opened.grid.cell(4, r), details ? QString("0%1.01.99 10:00").arg(r) : QString())
                << names[r - 1].toStdString();
        }
    }
}

TEST(ListDocument, MissingOrMismatchedFilesAreNamed)
{
    TempTree t;
    t.file("doc.mpl", "Datei\r\na\r\nb\r\n");
    t.file("doc.mpl3", "x\r\n");
    try {
        readListDocument(t.path("doc"));
        FAIL() << "a missing file must not open";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), t.path("doc.mpl2"));
    }
    t.file("doc.mpl2", "Nr.\r\n");
    try {
        readListDocument(t.path("doc"));
        FAIL() << "a text view shorter than the name column must not open";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), t.path("doc.mpl2"));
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
        rebuildGrid(grid, names, html, round % 2 == 0);
        EXPECT_EQ(grid.rowCount(), std::max<int>(int(names.size()), 1));
    }
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/LineList.h"
#include "common/StringGrid.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(LineList, WriteReplacesAppendsAtSizeAndIgnoresBeyond)
{
    LineList l;
    l.setLine(0, "a");    // appends at size 0
    l.setLine(1, "b");    // appends at size 1
    l.setLine(0, "A");    // replaces
    l.setLine(5, "far");  // beyond: nothing
    l.setLine(-1, "neg"); // before the start: nothing
    EXPECT_EQ(l.toStringList(), QStringList({"A", "b"}));
}

TEST(LineList, AssignCopiesEveryLineIncludingEmptyOnes)
{
    LineList a(QStringList{"x", "", ""});
    LineList b(QStringList{"old"});
    b.assign(a);
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.size(), 3);
}

namespace {

// Texts of every kind the list keeps apart: Latin-1 bytes, or UTF-16 where a
// character lies beyond Latin-1.
QStringList textsOfEveryKind()
{
    return {
        "",
        "plain ASCII",
        QString::fromUtf8("Größe ÿ à"),                // Latin-1 beyond ASCII
        QString(QChar(0x81)) + "c1" + QChar(0x9F),     // C1 controls: still Latin-1
        QString::fromUtf8("€ and Œ"),                  // Windows-1252, but beyond Latin-1
        QString::fromUtf8("日本語"),                   // no byte of it is Latin-1
        QString::fromUtf8("emoji \xF0\x9F\x8E\xB5 x"), // a surrogate pair
        QString(QChar(0)) + "nul",
        "tab\there",
        QString(300000, QChar('w')),    // longer than a block
        QString(200000, QChar(0x263A)), // long and wide
        QString::fromUtf8("ä"),         // short lines that recur
        QString::fromUtf8("ä"),
        "</td><td>",
    };
}

} // namespace

TEST(LineList, KeepsEveryKindOfTextAsGivenAcrossManyBlocks)
{
    const QStringList kinds = textsOfEveryKind();
    QStringList expected;
    LineList l;
    // Enough lines of varying length to fill many blocks, the kinds among
    // them; from line 40,000 on lines of up to 1,300 bytes, too long for a
    // short record and soon too far from their chunk's start for one.
    for (int i = 0; i < 60000; ++i) {
        const int kind = i < 30000 ? i : i - 30000;
        const QString line = kind < kinds.size() ? kinds[kind]
                           : i >= 40000          ? QString("%1 long ").arg(i) + QString(200 + i % 1100, 'y')
                           : i % 3 == 0          ? QString("%1. name %2").arg(i).arg(QString(i % 97, 'x'))
                           : i % 3 == 1          ? QStringLiteral("<tr><td align=\"right\">")
                                                 : QString::number(i % 50);
        expected << line;
        l.append(line);
    }
    ASSERT_EQ(l.size(), expected.size());
    qsizetype longest = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(l.line(i), expected[i]) << "line " << i;
        EXPECT_EQ(l.lineLength(i), expected[i].size()) << "line " << i;
        EXPECT_EQ(l.view(i).isLatin1(), QtPrivate::isLatin1(QStringView(expected[i]))) << "line " << i;
        EXPECT_TRUE(l.view(i) == QStringView(expected[i])) << "line " << i;
        longest = std::max(longest, expected[i].size());
    }
    EXPECT_EQ(l.longestLine(), longest);
    EXPECT_EQ(l.toStringList(), expected);
    EXPECT_EQ(LineList(expected), l);
}

TEST(LineList, ReplacedAndInsertedLinesReadBackAndTheOthersStay)
{
    const QStringList kinds = textsOfEveryKind();
    QStringList model;
    LineList l;
    // Records in several chunks; recurring lines share their bytes.
    for (int i = 0; i < 40000; ++i) {
        model << (i % 100 == 0 ? kinds[i / 100 % kinds.size()] : QString::number(i % 7) + QStringLiteral("</td><td>"));
        l.append(model.last());
    }
    struct Change {
        const char* what;
        bool insert;
        qsizetype at;
        QString text;
    } changes[] = {
        {"replace by wide", false, 21, QString::fromUtf8("<tr><td>Nr. 日本</td>")},
        {"insert before", true, 21, "<tr><td align=\"right\">Nr.</td>"},
        {"replace by empty", false, 0, ""},
        {"replace by a recurring line", false, 5, model[12]},
        {"insert at the start", true, 0, "first"},
        {"insert at the end appends", true, 40003, "last"},
        {"write at the end appends", false, 40004, QString(100000, 'L')},
        {"replace the last", false, 40004, "short again"},
        {"insert before a chunk's first line", true, 16384, QString(400, 'z')},
        {"insert beyond: nothing", true, 99999, "never"},
        {"write beyond: nothing", false, 99999, "never"},
    };
    for (const Change& c : changes) {
        if (c.insert) {
            l.insert(c.at, c.text);
            if (c.at <= model.size())
                model.insert(c.at, c.text);
        } else {
            l.setLine(c.at, c.text);
            if (c.at < model.size())
                model[c.at] = c.text;
            else if (c.at == model.size())
                model << c.text;
        }
        ASSERT_EQ(l.toStringList(), model) << c.what;
    }
}

TEST(LineList, TakenBackLinesGiveBackTheirRoomAndTheListGoesOn)
{
    LineList l;
    for (int i = 0; i < 1000; ++i)
        l.append(QString("head %1 Größe").arg(i));
    const QStringList head = l.toStringList();
    const size_t before = l.memoryUsed();
    // A run that is stopped: many lines, some recurring ones among them.
    for (int i = 0; i < 200000; ++i)
        l.append(i % 2 ? QString("run %1 %2").arg(i).arg(QString(60, 'r')) : QStringLiteral("</td><td>"));
    EXPECT_GT(l.memoryUsed(), before + (size_t(4) << 20));
    l.truncate(1000);
    EXPECT_EQ(l.toStringList(), head);
    EXPECT_LT(l.memoryUsed(), before + (size_t(2) << 20));
    // The next lines take the room given back, the kept ones stay as they were.
    QStringList more;
    for (int i = 0; i < 5000; ++i) {
        more << (i % 2 ? QString::fromUtf8("next %1 日本").arg(i) : QStringLiteral("</td><td>"));
        l.append(more.last());
    }
    EXPECT_EQ(l.toStringList(), head + more);
    l.removeLast();
    EXPECT_EQ(l.size(), 1000 + 4999);

    // Cleared, the list starts anew.
    l.clear();
    EXPECT_EQ(l.size(), 0);
    EXPECT_EQ(l.longestLine(), 0);
    EXPECT_EQ(l.memoryUsed(), size_t(0));
    l.append("again");
    EXPECT_EQ(l.toStringList(), QStringList({"again"}));
}

TEST(LineList, ACopySharesTheLinesUntilEitherChanges)
{
    LineList page;
    for (int i = 0; i < 5000; ++i)
        page.append(QString("line %1").arg(i));
    LineList copy(page);
    copy.setLine(3, QString::fromUtf8("stil 日本"));
    EXPECT_EQ(page.line(3), "line 3");
    EXPECT_EQ(copy.line(3), QString::fromUtf8("stil 日本"));
    EXPECT_EQ(copy.line(4999), "line 4999");

    LineList second;
    second.assign(page);
    page.append("more");
    page.truncate(10);
    EXPECT_EQ(second.size(), 5000);
    EXPECT_EQ(second.line(4999), "line 4999");
    EXPECT_EQ(page.size(), 10);
    second = std::move(copy);
    EXPECT_EQ(second.line(3), QString::fromUtf8("stil 日本"));
    EXPECT_EQ(copy.size(), 0); // NOLINT(bugprone-use-after-move): a moved list is empty
}

TEST(LineList, AStreamedListPassesItsLinesOnAsTheyWere)
{
    struct Collect : LineSink {
        QStringList lines;
        int blocks = 0;
        void put(QStringView line) override { lines << line.toString(); }
        void put(std::span<const QStringView> block) override
        {
            ++blocks;
            for (QStringView line : block)
                put(line);
        }
    } sink;
    const QStringList kinds = textsOfEveryKind();
    ASSERT_GE(kinds.size(), 12);
    // Lines appended one by one and as blocks, kept and then streamed.
    auto appendBlock = [](LineList& l, const QStringList& lines) {
        std::vector<QStringView> views(lines.begin(), lines.end());
        l.append(std::span<const QStringView>(views));
    };
    LineList l;
    for (const QString& k : kinds.mid(0, 4))
        l.append(k);
    appendBlock(l, kinds.mid(4, 3));
    EXPECT_EQ(l.toStringList(), kinds.mid(0, 7));
    l.streamTo(&sink);
    for (const QString& k : kinds.mid(7, 2))
        l.append(k);
    appendBlock(l, kinds.mid(9));
    EXPECT_EQ(sink.lines, kinds);
    EXPECT_EQ(sink.blocks, 1);
    EXPECT_EQ(l.size(), kinds.size());
    EXPECT_TRUE(l.isStreamed());
}

TEST(StringGrid, ColumnCountChangeKeepsCellsAndResetLeavesOneEmptyRow)
{
    StringGrid g(2, 3);
    for (int r = 0; r < 3; ++r) {
        g.setCell(0, r, QString::number(r));
        g.setCell(1, r, QString("n%1").arg(r));
    }
    g.setColWidth(1, 99);
    g.setColCount(5);
    EXPECT_EQ(g.cell(1, 2), "n2");
    EXPECT_EQ(g.cell(0, 1), "1");
    EXPECT_TRUE(g.cell(4, 2).isEmpty());
    EXPECT_EQ(g.colWidth(1), 99);
    EXPECT_EQ(g.colWidth(4), StringGrid::kDefaultColWidth);
    g.setCell(4, 2, "d");
    g.setColCount(2);
    EXPECT_EQ(g.cell(1, 2), "n2");
    EXPECT_TRUE(g.cell(4, 2).isEmpty()) << "outside the table";
    g.setColCount(3);
    EXPECT_TRUE(g.cell(2, 2).isEmpty()) << "a column given up comes back empty";
    g.resetToOneEmptyRow();
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.colCount(), 3);
    EXPECT_TRUE(g.cell(0, 0).isEmpty());
}

TEST(StringGrid, CellsOfEveryKindReadBackAcrossChunksAndAfterOverwriting)
{
    // Rows made empty first and filled later, as a listing does; 3 columns
    // of 7,000 rows cross the borders of the cells' record chunks.
    QStringList kinds = textsOfEveryKind();
    kinds.removeIf([](const QString& text) { return text.size() > 1000; }); // one below
    const int rows = 7000;
    StringGrid g(3, 1);
    g.setRowCount(rows);
    auto expected = [&kinds](int col, int row) {
        return col == 0 ? QString::number(row) + u'.' : kinds[(row * 3 + col) % kinds.size()];
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            g.setCell(c, r, expected(c, r));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(g.cell(c, r), expected(c, r)) << c << "," << r;
            ASSERT_TRUE(g.view(c, r) == QStringView(expected(c, r))) << c << "," << r;
        }
    }
    // Overwritten with a longer, a shorter, a wide and an empty text.
    const std::pair<int, QString> changes[] = {
        {100, QString(500, QChar('L'))},
        {101, QString(300000, QChar(0x263A))},
        {5461, "s"},
        {5462, QString::fromUtf8("\xF0\x9F\x98\x80")},
        {6999, ""},
    };
    for (const auto& [row, text] : changes)
        g.setCell(1, row, text);
    for (const auto& [row, text] : changes) {
        EXPECT_EQ(g.cell(1, row), text);
        EXPECT_EQ(g.cell(0, row), expected(0, row)) << "its neighbours stay";
        EXPECT_EQ(g.cell(2, row), expected(2, row));
    }
    // A cell copied from another grid keeps its characters, Latin-1 or not.
    StringGrid other(1, 2);
    other.setCell(0, 0, g.view(1, 5462));
    other.setCell(0, 1, g.view(2, 2));
    EXPECT_EQ(other.cell(0, 0), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(other.cell(0, 1), expected(2, 2));
    EXPECT_TRUE(g.cell(-1, 0).isEmpty() && g.cell(3, 0).isEmpty() && g.cell(0, rows).isEmpty());
}

TEST(StringGrid, RowsGrowShrinkAndCopiesShareUntilOneChanges)
{
    StringGrid g(3, 1);
    const int rows = 20000;
    g.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        g.setCell(1, r, QString::number(r));
    g.setColCount(4);
    for (const int r : {0, 5461, 5462, 16383, 16384, 19999})
        EXPECT_EQ(g.cell(1, r), QString::number(r));

    // Rows given up and taken again come back empty, also inside a chunk.
    g.setRowCount(1500);
    g.setRowCount(3000);
    EXPECT_EQ(g.cell(1, 1499), "1499");
    EXPECT_TRUE(g.cell(1, 1500).isEmpty());
    EXPECT_TRUE(g.cell(1, 2999).isEmpty());
    g.appendRow();
    g.setCell(3, 3000, "last");
    EXPECT_EQ(g.rowCount(), 3001);
    g.removeLastRow();
    g.appendRow();
    EXPECT_TRUE(g.cell(3, 3000).isEmpty());

    // A copy reads as the original until either changes, and then each
    // keeps its own cells.
    StringGrid copy = g;
    g.setCell(1, 10, "changed");
    EXPECT_EQ(copy.cell(1, 10), "10");
    copy.setCell(1, 11, QString::fromUtf8("日本"));
    EXPECT_EQ(g.cell(1, 11), "11");
    EXPECT_EQ(copy.cell(1, 11), QString::fromUtf8("日本"));
    EXPECT_EQ(g.cell(1, 10), "changed");
    copy.setRowCount(1);
    EXPECT_EQ(g.rowCount(), 3001);
    StringGrid moved = std::move(copy);
    EXPECT_EQ(moved.cell(1, 0), "0");
    EXPECT_EQ(copy.rowCount(), 0); // NOLINT(bugprone-use-after-move): left empty
    EXPECT_TRUE(copy.cell(1, 0).isEmpty());
    EXPECT_EQ(g.cell(1, 2000), "");
    EXPECT_EQ(g.cell(1, 1000), "1000");

    g.resetToOneEmptyRow();
    g.setRowCount(3);
    g.setCell(2, 2, "fresh");
    EXPECT_EQ(g.cell(2, 2), "fresh");
    EXPECT_TRUE(g.cell(1, 1).isEmpty());
}

TEST(StringGrid, AListingsCellsTakeAFewBytesEachAndShareRecurringTexts)
{
    // Rows made empty first, then filled one by one: each cell keeps a short
    // record near its bytes, and sizes and types that recur share theirs.
    const int rows = 200000; // more bytes than one record reaches from its chunk's first
    StringGrid g(4, 1);
    g.setRowCount(rows);
    size_t bytes = 0;
    for (int r = 0; r < rows; ++r) {
        const QString number = QString::number(r) + QLatin1String(". ");
        const QString name = QString("a-folder/a-file-with-a-longer-name-%1.txt").arg(r);
        bytes += size_t(number.size() + name.size());
        g.setCell(0, r, number);
        g.setCell(1, r, name);
        g.setCell(2, r, QString("%1 KB").arg(r % 7));
        g.setCell(3, r, "Textdokument");
    }
    // A block of bytes not yet filled, the table of recurring texts.
    const size_t slack = (size_t(1) << 20) + (size_t(64) << 10);
    EXPECT_LT(g.memoryUsed(), bytes + size_t(rows) * 4 * sizeof(uint32_t) + slack) << "4 bytes a record";
    EXPECT_EQ(g.cell(1, rows - 1), QString("a-folder/a-file-with-a-longer-name-%1.txt").arg(rows - 1));
    EXPECT_EQ(g.cell(2, rows - 1), QString("%1 KB").arg((rows - 1) % 7));
}

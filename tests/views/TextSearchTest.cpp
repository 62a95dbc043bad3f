// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/TextSearch.h"

#include <gtest/gtest.h>

namespace {
using Match = TextSearch::Match;

// The count is taken in steps of two until countSome reports that it is done, so these tests also
// cover a count that stops and resumes between calls.
qsizetype countAll(TextSearch& s)
{
    while (!s.countSome(2))
        ;
    return s.count();
}
} // namespace

TEST(TextSearch, CountsAndFindsLetterCaseIgnoredRoundTheEnds)
{
    const LineList lines(QStringList{"Nr. Datei", "   1. Song.mp3", "   2. song - SONG.mp3", "   3. other.jpg",
                                     "   4. aaa"});
    TextSearch s(lines);
    s.setText(QStringLiteral("song"));
    // The hits are at offset 6 in row 1 and at 6 and 13 in row 2. Match holds row, column and
    // offset, and plain lines use column 0.
    EXPECT_EQ(countAll(s), 3);
    EXPECT_EQ(s.find({0, 0, 0}, true), (Match{1, 0, 6}));
    // A forward search accepts a hit that starts exactly at the given place, so going on from the
    // hit at 6 means asking from 7.
    EXPECT_EQ(s.find({1, 0, 7}, true), (Match{2, 0, 6}));
    EXPECT_EQ(s.find({2, 0, 7}, true), (Match{2, 0, 13}));
    EXPECT_EQ(s.find({2, 0, 14}, true), (Match{1, 0, 6})) << "on from the start";
    // A backward search leaves out the given place itself. Nothing precedes the first hit, so the
    // search wraps to the last one.
    EXPECT_EQ(s.find({1, 0, 6}, false), (Match{2, 0, 13})) << "back from the end";
    EXPECT_EQ(s.find({2, 0, 13}, false), (Match{2, 0, 6}));
    // Ordinals count from 0, so the last of three places is 2.
    EXPECT_EQ(s.ordinalOf({2, 0, 13}), 2);
    EXPECT_EQ(s.ordinalOf({1, 0, 6}), 0);

    // Places may overlap, and are counted as they are found.
    s.setText(QStringLiteral("AA"));
    // In "aaa" the pair matches at offsets 6 and 7.
    EXPECT_EQ(countAll(s), 2);
    EXPECT_EQ(s.find({4, 0, 7}, true), (Match{4, 0, 7}));

    s.setText(QStringLiteral("nowhere"));
    EXPECT_EQ(countAll(s), 0);
    EXPECT_FALSE(s.find({2, 0, 0}, true));
    EXPECT_FALSE(s.find({2, 0, 0}, false));
}

TEST(TextSearch, GridRowsFromTheFirstOnCellByCell)
{
    StringGrid grid(3, 4);
    // setCell takes the column first and then the row, the reverse of the order in Match.
    grid.setCell(1, 0, QStringLiteral("Datei")); // the header is not searched
    grid.setCell(1, 1, QStringLiteral("a.txt"));
    grid.setCell(2, 1, QStringLiteral("Text"));
    grid.setCell(1, 3, QStringLiteral("b.TXT"));
    TextSearch s(grid, 1);
    s.setText(QStringLiteral("te"));
    EXPECT_EQ(countAll(s), 1);
    s.setText(QStringLiteral("t"));
    // Each of the three cells below the header holds two, counting both cases. The t in "Datei"
    // would make a seventh.
    EXPECT_EQ(countAll(s), 6);
    s.setText(QStringLiteral("datei"));
    EXPECT_EQ(countAll(s), 0);
    s.setText(QStringLiteral("txt"));
    // Offset 3 is already past the start of "txt" in row 1, and "Text" does not contain it, so row
    // 3 is next. No count has run for this text: find works without one.
    EXPECT_EQ(s.find({1, 1, 3}, true), (Match{3, 1, 2}));
    EXPECT_EQ(s.find({3, 1, 2}, false), (Match{1, 1, 2}));
}

TEST(TextSearch, NotesWherePlacesStandWhileCounting)
{
    QStringList text;
    for (int i = 0; i < 1000; ++i)
        text << (i % 10 == 0 ? QStringLiteral("hit %1").arg(i) : QStringLiteral("line %1").arg(i));
    const LineList lines(text);
    TextSearch s(lines);
    s.setText(QStringLiteral("HIT"));
    s.watch({500, 0, 0});
    s.lookFrom({995, 0, 0});
    s.countSome(300);
    EXPECT_FALSE(s.watchedOrdinal()) << "not counted that far yet";
    EXPECT_FALSE(s.firstFrom());
    s.countSome(300);
    // Every tenth row is a hit, so rows 0 to 490 hold 50 of them and the one in row 500 has
    // ordinal 50.
    EXPECT_EQ(s.watchedOrdinal(), 50);
    // The last hit is in row 990, before the place asked for. The fallback to the first hit can
    // only be given once all rows are counted.
    EXPECT_FALSE(s.firstFrom());
    countAll(s);
    EXPECT_EQ(s.count(), 100);
    EXPECT_EQ(s.firstFrom(), (Match{0, 0, 0})) << "nothing after the place: the first of all";
    // Unlike lookFrom, a place watched after the count has finished still gets its ordinal.
    s.watch({990, 0, 0});
    EXPECT_EQ(s.watchedOrdinal(), 99);
    s.lookFrom({15, 0, 0});
    EXPECT_FALSE(s.firstFrom() && s.firstFrom()->row == 20) << "counting has passed it; only a new count finds it";
    s.setText(QStringLiteral("hit"));
    s.lookFrom({15, 0, 0});
    countAll(s);
    EXPECT_EQ(s.firstFrom(), (Match{20, 0, 0}));
}

// Lines kept as Latin-1 are searched where they lie: every place a text's
// search finds in them is the place QString finds, letter case ignored.
TEST(TextSearch, LinesKeptAsLatin1FindWhatTheirTextsFind)
{
    const QStringList lines = {
        QString::fromUtf8("Größe GRÖSSE größe"),
        QString::fromUtf8("ÄÖÜ äöü àÀ ÿ"),
        QString::fromUtf8("µ micro, μ mu, Μ MU"),
        QString::fromUtf8("日本 and ascii"),
        QString::fromUtf8("emoji \xF0\x9F\x8E\xB5 x"),
        "aaaa overlapping aaa",
        "",
        QString::fromUtf8("K kelvin \u212A k"),
    };
    // Some of these lie outside Latin-1 yet match a Latin-1 character when case is ignored: "Ÿ"
    // must find the "ÿ" that ends the second line.
    const QStringList texts = {
        "a",
        "aa",
        QString::fromUtf8("größe"),
        QString::fromUtf8("äÖü"),
        QString::fromUtf8("μ"),
        QString::fromUtf8("Μ"),
        QString::fromUtf8("日本"),
        QString::fromUtf8("\xF0\x9F\x8E\xB5"),
        "K",
        QString::fromUtf8("\u212A"),
        "micro, ",
        QString::fromUtf8("ÿ"),
        QString::fromUtf8("Ÿ"),
    };
    const LineList list(lines);
    for (const QString& text : texts) {
        qsizetype expected = 0;
        std::optional<TextSearch::Match> first;
        // QString gives the expected result. Going on from at + 1 keeps overlapping hits, so "aa"
        // counts three times in "aaaa" and twice in "aaa".
        for (qsizetype row = 0; row < lines.size(); ++row)
            for (qsizetype at = lines[row].indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
                 at = lines[row].indexOf(text, at + 1, Qt::CaseInsensitive)) {
                ++expected;
                if (!first)
                    first = TextSearch::Match{row, 0, at};
            }
        TextSearch search(list);
        search.setText(text);
        while (!search.countSome(3)) {
        }
        EXPECT_EQ(search.count(), expected) << text.toStdString();
        EXPECT_EQ(search.find({0, 0, 0}, true), first) << text.toStdString();
    }
}

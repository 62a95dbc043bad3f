// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/GridSort.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>
#include <pthread.h>

namespace {
StringGrid gridOf(const QStringList& keys)
{
    StringGrid g(2, int(keys.size()));
    for (int r = 0; r < keys.size(); ++r) {
        g.setCell(0, r, QString::number(r));
        g.setCell(1, r, keys[r]);
    }
    return g;
}
QStringList column(const StringGrid& g, int c, int from = 0)
{
    QStringList out;
    for (int r = from; r < g.rowCount(); ++r)
        out << g.cell(c, r);
    return out;
}
} // namespace

TEST(GridSort, OrdinalAscendingAndDescendingMovingWholeRows)
{
    const QStringList keys = {"b", "B", "a/z", "a.mp3", "", "Zeta", "b", "ä"};
    StringGrid g = gridOf(keys);
    gridSort(g, 1, true);
    // Ordinal, letter case first: '' < 'B' < 'Zeta' < 'a.mp3' < 'a/z' < 'b' < 'ä'
    EXPECT_EQ(column(g, 1), QStringList({"", "B", "Zeta", "a.mp3", "a/z", "b", "b", "ä"}));
    for (int r = 0; r < g.rowCount(); ++r)
        EXPECT_EQ(keys[g.cell(0, r).toInt()], g.cell(1, r)) << "row " << r << " lost its other cells";

    gridSort(g, 1, false);
    EXPECT_EQ(column(g, 1), QStringList({"ä", "b", "b", "a/z", "a.mp3", "Zeta", "B", ""}));
}

TEST(GridSort, LeavesFixedRowsAndSortsLargeTables)
{
    StringGrid g = gridOf({"header", "c", "a", "b"});
    gridSort(g, 1, true, 1);
    EXPECT_EQ(column(g, 1), QStringList({"header", "a", "b", "c"}));

    // Large enough that the two halves of the first split sort side by side;
    // with keys that repeat.
    QStringList many;
    for (int i = 0; i < 40000; ++i)
        many << QString::number((i * 7919) % 25000).rightJustified(5, u'0');
    StringGrid big = gridOf(many);
    gridSort(big, 1, true);
    QStringList sorted = many;
    sorted.sort();
    EXPECT_EQ(column(big, 1), sorted);
    for (int r = 0; r < big.rowCount(); ++r) // rows move whole, however long their cycles
        ASSERT_EQ(many[big.cell(0, r).toInt()], big.cell(1, r)) << "row " << r;
}

namespace {

// Keys in the order that makes every middle row the largest of its part, as
// a folder's entries can come (a file system that returns them newest first).
// Each place is given its value as the quicksort would meet it.
QStringList middlePivotKiller(int n)
{
    std::vector<int> at(static_cast<size_t>(n));
    std::iota(at.begin(), at.end(), 0);
    std::vector<int> value(static_cast<size_t>(n));
    int next = n - 1;
    for (int r = n - 1; r >= 0; --r) {
        const int mid = r / 2;
        value[size_t(at[size_t(mid)])] = next--;
        std::swap(at[size_t(mid)], at[size_t(r)]);
    }
    QStringList keys;
    for (int v : value)
        keys << QStringLiteral("/music/%1.mp3").arg(v, 6, 10, QLatin1Char('0'));
    return keys;
}

void* sortInThread(void* grid)
{
    gridSort(*static_cast<StringGrid*>(grid), 1, true);
    return nullptr;
}

} // namespace

// A crafted order made the quicksort take quadratic time and a stack frame
// per row; in a thread with a small stack it crashed. It now sorts in n log n
// with a shallow stack.
TEST(GridSort, ACraftedOrderNeedsNeitherQuadraticTimeNorADeepStack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int n = 15000; // below the size whose halves are sorted side by side
    const QStringList keys = middlePivotKiller(n);
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EXIT(
        {
            StringGrid g = gridOf(keys);
            pthread_attr_t attr;
            pthread_attr_init(&attr);
            pthread_attr_setstacksize(&attr, 256 * 1024);
            pthread_t thread;
            if (pthread_create(&thread, &attr, sortInThread, &g) != 0)
                std::_Exit(3);
            pthread_join(thread, nullptr);
            std::_Exit(column(g, 1) == sorted ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// Sorting by a folder column and a name column gives exactly the order of
// one column holding folder + name: where one folder's path is the start of
// another's, with empty parts, with rows that share their folder's text,
// with characters beyond the basic plane beside ones just below them, and
// large enough to sort side by side.
TEST(GridSort, TwoColumnsJoinedSortAsTheirJoinedText)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QStringList folders = {"",
                                 "/a/",
                                 "/a/b/",
                                 "/a/b c/",
                                 "/a/b/c/",
                                 "/a/bc/",
                                 "/a/b-/",
                                 "/" + emoji + "/",
                                 QString::fromUtf8("/\xEF\xBC\x81/"),
                                 "/A/"};
    const QStringList names = {"", "c", "c/x", "x", " x", "b", emoji, QString::fromUtf8("\xEF\xBC\x81"), "é", "C"};
    for (const int rows : {2, 57, 40000}) {
        StringGrid joined(2, rows);
        StringGrid split(3, rows);
        for (int r = 0; r < rows; ++r) {
            const QString& folder = folders[(r * 7 + r / 13) % folders.size()];
            const QString& name = names[(r * 3 + r / 5) % names.size()];
            joined.setCell(0, r, QString::number(r));
            joined.setCell(1, r, folder + name);
            split.setCell(0, r, QString::number(r));
            split.setCell(1, r, folder); // shared by its rows, as the scan keeps it
            split.setCell(2, r, name);
        }
        for (const bool ascending : {true, false}) {
            for (const int firstRow : {0, 1}) {
                StringGrid a = joined;
                StringGrid b = split;
                gridSort(a, 1, ascending, firstRow);
                gridSortJoined(b, 1, 2, ascending, firstRow);
                for (int r = 0; r < rows; ++r) {
                    ASSERT_EQ(a.cell(0, r), b.cell(0, r))
                        << rows << " rows, ascending " << ascending << ", from " << firstRow << ": row " << r;
                    ASSERT_EQ(b.cell(1, r) + b.cell(2, r), a.cell(1, r));
                }
            }
        }
    }
}

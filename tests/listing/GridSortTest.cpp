#include "listing/GridSort.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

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

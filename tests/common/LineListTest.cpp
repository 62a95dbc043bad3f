#include "common/LineList.h"
#include "common/StringGrid.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(LineList, WriteReplacesAppendsAtSizeAndIgnoresBeyond)
{
    LineList l;
    l.setLine(0, "a");      // appends at size 0
    l.setLine(1, "b");      // appends at size 1
    l.setLine(0, "A");      // replaces
    l.setLine(5, "far");    // beyond: nothing
    l.setLine(-1, "neg");   // before the start: nothing
    EXPECT_EQ(l.lines(), QStringList({"A", "b"}));
}

TEST(LineList, AssignCopiesEveryLineIncludingEmptyOnes)
{
    LineList a(QStringList{"x", "", ""});
    LineList b(QStringList{"old"});
    b.assign(a);
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.size(), 3);
}

TEST(StringGrid, ColumnCountChangeKeepsCellsAndRowPermutationMovesWholeRows)
{
    StringGrid g(2, 3);
    for (int r = 0; r < 3; ++r) {
        g.setCell(0, r, QString::number(r));
        g.setCell(1, r, QString("n%1").arg(r));
    }
    g.setColCount(5);
    EXPECT_EQ(g.cell(1, 2), "n2");
    EXPECT_TRUE(g.cell(4, 2).isEmpty());
    g.permuteRows({1, 0}, 1); // rows from 1 on: old row 2, then old row 1
    EXPECT_EQ(g.cell(0, 0), "0");
    EXPECT_EQ(g.cell(0, 1), "2");
    EXPECT_EQ(g.cell(1, 1), "n2");
    EXPECT_EQ(g.cell(0, 2), "1");
    EXPECT_EQ(g.cell(1, 2), "n1");
    g.resetToOneEmptyRow();
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_TRUE(g.cell(0, 0).isEmpty());
}

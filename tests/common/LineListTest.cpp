// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/LineList.h"
#include "common/StringGrid.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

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

TEST(StringGrid, RowsAcrossBlocksGrowShrinkAndGiveBackTheirRoom)
{
    StringGrid g(3, 1);
    const int rows = 5000; // several blocks of rows
    g.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        g.setCell(1, r, QString::number(r));
    g.setColCount(4);
    for (const int r : {0, 1023, 1024, 2047, 4999})
        EXPECT_EQ(g.cell(1, r), QString::number(r));

    // Rows given up and taken again come back empty, also inside a block.
    g.setRowCount(1500);
    g.setRowCount(3000);
    EXPECT_EQ(g.cell(1, 1499), "1499");
    EXPECT_TRUE(g.cell(1, 1500).isEmpty());
    EXPECT_TRUE(g.cell(1, 2999).isEmpty());

    // A copy is a copy of every cell.
    const StringGrid copy = g;
    g.setCell(1, 10, "changed");
    EXPECT_EQ(copy.cell(1, 10), "10");

    // Rows taken out and given back read as empty; the rest stay.
    for (int r = 0; r < 2100; ++r)
        g.takeCell(1, r);
    g.releaseRowsBefore(2100);
    EXPECT_TRUE(g.cell(1, 5).isEmpty());
    g.setCell(1, 5, "ignored");
    EXPECT_TRUE(g.cell(1, 5).isEmpty());
    EXPECT_EQ(g.rowCount(), 3000);
    g.resetToOneEmptyRow();
    g.setRowCount(3);
    g.setCell(2, 2, "fresh");
    EXPECT_EQ(g.cell(2, 2), "fresh");
}

#pragma once

#include "common/StringGrid.h"

// Sorts the rows from firstRow to the last by the text of one column, compared
// ordinally with letter case; equal keys may change their order. Descending
// reverses the ascending order.
void gridSort(StringGrid& grid, int column, bool ascending, int firstRow = 0);
// The same by the texts of two columns joined, head before tail, as if one
// column held head + tail.
void gridSortJoined(StringGrid& grid, int headColumn, int tailColumn, bool ascending, int firstRow = 0);

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/StringGrid.h"

#include <vector>

// Sorts the rows from firstRow to the last by the text of one column, compared
// ordinally with letter case; equal keys may change their order. Descending
// reverses the ascending order. Returns the order given to the rows: for each
// row from firstRow on, the one it was before (counted from firstRow); empty
// when there were fewer than two rows to sort.
std::vector<int> gridSort(StringGrid& grid, int column, bool ascending, int firstRow = 0);
// The same by the texts of two columns joined, head before tail, as if one
// column held head + tail.
std::vector<int> gridSortJoined(StringGrid& grid, int headColumn, int tailColumn, bool ascending, int firstRow = 0);

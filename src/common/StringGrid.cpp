// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StringGrid.h"

#include <algorithm>
#include <utility>

StringGrid::StringGrid(int colCount, int rowCount)
    : cols_(std::max(colCount, 1)), widths_(size_t(std::max(colCount, 1)), kDefaultColWidth)
{
    setRowCount(rowCount);
}

void StringGrid::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == rows_)
        return;
    // Rows given up and added again start empty.
    cells_.resize(qsizetype(rows) * cols_);
    rows_ = rows;
}

void StringGrid::appendRow(const QString* cells, int count)
{
    // The list holds exactly the grid's cells, so the row's go on its end.
    const int given = std::clamp(count, 0, cols_);
    for (int c = 0; c < given; ++c)
        cells_.append(cells[c]);
    for (int c = given; c < cols_; ++c)
        cells_.append(QString());
    ++rows_;
}

void StringGrid::setColCount(int cols)
{
    cols = std::max(cols, 1);
    if (cols == cols_)
        return;
    LineList wider;
    wider.reserve(qsizetype(rows_) * cols);
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < keep; ++c)
            wider.append(view(c, r));
        for (int c = keep; c < cols; ++c)
            wider.append(View());
    }
    cells_ = std::move(wider);
    cols_ = cols;
    widths_.resize(size_t(cols), kDefaultColWidth);
}

void StringGrid::resetToOneEmptyRow()
{
    cells_.clear();
    rows_ = 0;
    setRowCount(1);
}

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

StringGrid::StringGrid(const StringGrid& other) : cols_(other.cols_), widths_(other.widths_)
{
    setRowCount(other.rows_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            setCell(c, r, other.cell(c, r));
}

StringGrid& StringGrid::operator=(const StringGrid& other)
{
    if (this != &other) {
        StringGrid copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const QString& StringGrid::empty()
{
    static const QString none;
    return none;
}

void StringGrid::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    const size_t blocks = (size_t(rows) + kBlockRows - 1) / kBlockRows;
    // Rows given up inside the last kept block are emptied, so rows that come
    // back later start empty.
    for (int r = rows; r < rows_ && size_t(r) / kBlockRows < blocks; ++r)
        for (int c = 0; c < cols_; ++c)
            if (QString* cell = slot(c, r))
                *cell = QString();
    const size_t before = released_ ? 0 : blocks_.size();
    blocks_.resize(blocks);
    for (size_t b = std::min(before, blocks); b < blocks; ++b)
        if (!blocks_[b])
            blocks_[b] = newBlock();
    released_ = false;
    rows_ = rows;
}

void StringGrid::setColCount(int cols)
{
    cols = std::max(cols, 1);
    if (cols == cols_)
        return;
    StringGrid wider(cols, rows_);
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < keep; ++c)
            wider.setCell(c, r, takeCell(c, r));
    widths_.resize(size_t(cols), kDefaultColWidth);
    wider.widths_ = std::move(widths_);
    *this = std::move(wider);
}

void StringGrid::resetToOneEmptyRow()
{
    blocks_.clear();
    released_ = false;
    rows_ = 0;
    setRowCount(1);
}

void StringGrid::releaseRowsBefore(int row)
{
    const size_t whole = size_t(std::clamp(row, 0, rows_)) / kBlockRows;
    for (size_t b = 0; b < whole; ++b)
        blocks_[b].reset();
    released_ = released_ || whole > 0;
}

void StringGrid::permuteRows(const std::vector<int>& order, int firstRow)
{
    // Each cycle of the permutation is followed in place, so a large table
    // is never held twice; one row waits aside per cycle.
    const size_t n = order.size();
    std::vector<bool> placed(n, false);
    std::vector<QString> aside(static_cast<size_t>(cols_));
    auto at = [this, firstRow](int col, size_t row) -> QString& { return *slot(col, firstRow + int(row)); };
    for (size_t start = 0; start < n; ++start) {
        if (placed[start])
            continue;
        placed[start] = true;
        if (size_t(order[start]) == start)
            continue;
        for (int c = 0; c < cols_; ++c)
            aside[size_t(c)] = std::move(at(c, start));
        size_t k = start;
        for (size_t from = size_t(order[k]); from != start; from = size_t(order[k])) {
            for (int c = 0; c < cols_; ++c)
                at(c, k) = std::move(at(c, from));
            placed[from] = true;
            k = from;
        }
        for (int c = 0; c < cols_; ++c)
            at(c, k) = std::move(aside[size_t(c)]);
    }
}

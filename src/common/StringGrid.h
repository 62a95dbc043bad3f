// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"

#include <QString>
#include <utility>
#include <vector>

// A table of text cells addressed as (column, row), the way the grid view and
// the entry table are. The cells are the lines of one LineList, row by row:
// bytes in blocks that never move and a 4-byte record a cell, with no text
// object a cell. cell() makes a text, for the cells in sight; view() reads a
// cell where it lies. A copy shares the cells until either changes.
class StringGrid {
public:
    using View = LineList::View;

    StringGrid(int colCount = 1, int rowCount = 1);
    StringGrid(const StringGrid&) = default;
    StringGrid& operator=(const StringGrid&) = default;
    // The grid moved from keeps its columns and no rows.
    StringGrid(StringGrid&& other) noexcept
        : cols_(other.cols_), rows_(std::exchange(other.rows_, 0)), cells_(std::move(other.cells_)),
          widths_(std::move(other.widths_))
    {
    }
    StringGrid& operator=(StringGrid&& other) noexcept
    {
        if (this != &other) {
            cols_ = other.cols_;
            rows_ = std::exchange(other.rows_, 0);
            cells_ = std::move(other.cells_);
            widths_ = std::move(other.widths_);
        }
        return *this;
    }

    static constexpr int kDefaultColWidth = 40;

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }

    // Empty outside the table.
    QString cell(int col, int row) const { return view(col, row).toString(); }
    // Valid until the grid changes.
    View view(int col, int row) const { return inside(col, row) ? cells_.view(at(col, row)) : View(); }
    void setCell(int col, int row, const QString& text)
    {
        if (inside(col, row))
            cells_.setLine(at(col, row), text);
    }
    void setCell(int col, int row, View text)
    {
        if (inside(col, row))
            cells_.setLine(at(col, row), text);
    }

    void setRowCount(int rows);
    void setColCount(int cols);
    void appendRow() { setRowCount(rows_ + 1); }
    // A row of the first count cells given, the others empty.
    void appendRow(const QString* cells, int count);
    void removeLastRow()
    {
        if (rows_ > 1)
            setRowCount(rows_ - 1);
    }
    // One row of empty cells, as a fresh run starts with.
    void resetToOneEmptyRow();

    // Column widths in pixels; columns added later start at the default width.
    int colWidth(int col) const
    {
        return col >= 0 && size_t(col) < widths_.size() ? widths_[size_t(col)] : kDefaultColWidth;
    }
    void setColWidth(int col, int width)
    {
        if (col >= 0 && size_t(col) < widths_.size())
            widths_[size_t(col)] = width;
    }

    // The room the cells take, in bytes.
    size_t memoryUsed() const { return cells_.memoryUsed(); }

private:
    bool inside(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < rows_; }
    qsizetype at(int col, int row) const { return qsizetype(row) * cols_ + col; }

    int cols_;
    int rows_ = 0;
    LineList cells_;
    std::vector<int> widths_;
};

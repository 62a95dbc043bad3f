// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>
#include <vector>

// A table of text cells addressed as (column, row), the way the grid view and
// the entry table are. Cells live row by row in blocks of rows, so a table of
// a million rows grows without copying itself and is never held twice.
class StringGrid {
public:
    StringGrid(int colCount = 1, int rowCount = 1);
    StringGrid(const StringGrid& other);
    StringGrid& operator=(const StringGrid& other);
    StringGrid(StringGrid&&) noexcept = default;
    StringGrid& operator=(StringGrid&&) noexcept = default;

    static constexpr int kDefaultColWidth = 40;

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }

    const QString& cell(int col, int row) const
    {
        const QString* block = blocks_[size_t(row) / kBlockRows].get();
        return block ? block[offset(col, row)] : empty();
    }
    void setCell(int col, int row, const QString& text)
    {
        if (QString* c = slot(col, row))
            *c = text;
    }
    void setCell(int col, int row, QString&& text)
    {
        if (QString* c = slot(col, row))
            *c = std::move(text);
    }
    // Moves a cell's text out, leaving the cell empty.
    QString takeCell(int col, int row)
    {
        QString* c = slot(col, row);
        return c ? std::move(*c) : QString();
    }
    // Gives back the room of the rows before the given one, whole blocks at a
    // time, once they have been taken out; their cells read as empty after.
    void releaseRowsBefore(int row);

    void setRowCount(int rows);
    void setColCount(int cols);
    void appendRow() { setRowCount(rows_ + 1); }
    void removeLastRow()
    {
        if (rows_ > 1)
            setRowCount(rows_ - 1);
    }
    // One row of empty cells, as a fresh run starts with.
    void resetToOneEmptyRow();
    // Row firstRow + k becomes the former row firstRow + order[k].
    void permuteRows(const std::vector<int>& order, int firstRow);

    // Column widths in pixels; columns added later start at the default width.
    int colWidth(int col) const { return col >= 0 && col < cols_ ? widths_[size_t(col)] : kDefaultColWidth; }
    void setColWidth(int col, int width)
    {
        if (col >= 0 && col < cols_)
            widths_[size_t(col)] = width;
    }

private:
    static constexpr size_t kBlockRows = 1024;
    using Block = std::unique_ptr<QString[]>;

    static const QString& empty();
    size_t offset(int col, int row) const { return (size_t(row) % kBlockRows) * size_t(cols_) + size_t(col); }
    QString* slot(int col, int row)
    {
        if (col < 0 || col >= cols_ || row < 0 || row >= rows_)
            return nullptr;
        QString* block = blocks_[size_t(row) / kBlockRows].get();
        return block ? block + offset(col, row) : nullptr;
    }
    Block newBlock() const { return Block(new QString[kBlockRows * size_t(cols_)]); }

    int cols_;
    int rows_ = 0;
    std::vector<Block> blocks_;
    bool released_ = false; // some blocks were given back
    std::vector<int> widths_;
};

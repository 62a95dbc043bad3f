#pragma once

#include <QString>
#include <vector>

// A table of text cells addressed as (column, row), the way the grid view and
// the entry table are. Cells live row by row in one block so that exchanging
// two rows only swaps string handles.
class StringGrid {
public:
    StringGrid(int colCount = 1, int rowCount = 1)
        : cols_(colCount), rows_(rowCount), cells_(size_t(colCount) * rowCount), widths_(size_t(colCount), kDefaultColWidth) {}

    static constexpr int kDefaultColWidth = 40;

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }

    const QString& cell(int col, int row) const { return cells_[index(col, row)]; }
    void setCell(int col, int row, const QString& text)
    {
        if (col >= 0 && col < cols_ && row >= 0 && row < rows_)
            cells_[index(col, row)] = text;
    }
    void setCell(int col, int row, QString&& text)
    {
        if (col >= 0 && col < cols_ && row >= 0 && row < rows_)
            cells_[index(col, row)] = std::move(text);
    }

    // Moves a cell's text out, leaving the cell empty.
    QString takeCell(int col, int row) { return std::move(cells_[index(col, row)]); }

    void setRowCount(int rows);
    void setColCount(int cols);
    void appendRow() { setRowCount(rows_ + 1); }
    void removeLastRow() { if (rows_ > 1) setRowCount(rows_ - 1); }
    // One row of empty cells, as a fresh run starts with.
    void resetToOneEmptyRow();
    // Row firstRow + k becomes the former row firstRow + order[k].
    void permuteRows(const std::vector<int>& order, int firstRow);
    void reserveRows(int rows) { cells_.reserve(size_t(cols_) * rows); }

    // Column widths in pixels; columns added later start at the default width.
    int colWidth(int col) const { return col >= 0 && col < cols_ ? widths_[size_t(col)] : kDefaultColWidth; }
    void setColWidth(int col, int width)
    {
        if (col >= 0 && col < cols_)
            widths_[size_t(col)] = width;
    }

private:
    size_t index(int col, int row) const { return size_t(row) * cols_ + col; }

    int cols_;
    int rows_;
    std::vector<QString> cells_;
    std::vector<int> widths_;
};

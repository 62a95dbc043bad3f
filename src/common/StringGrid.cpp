#include "StringGrid.h"

#include <algorithm>
#include <utility>

void StringGrid::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    cells_.resize(size_t(cols_) * rows);
    rows_ = rows;
}

void StringGrid::setColCount(int cols)
{
    cols = std::max(cols, 1);
    if (cols == cols_)
        return;
    std::vector<QString> cells(size_t(cols) * rows_);
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < keep; ++c)
            cells[size_t(r) * cols + c] = std::move(cells_[index(c, r)]);
    cells_ = std::move(cells);
    widths_.resize(size_t(cols), kDefaultColWidth);
    cols_ = cols;
}

void StringGrid::resetToOneEmptyRow()
{
    cells_.assign(size_t(cols_), QString());
    rows_ = 1;
}

void StringGrid::permuteRows(const std::vector<int>& order, int firstRow)
{
    std::vector<QString> moved(order.size() * size_t(cols_));
    for (size_t k = 0; k < order.size(); ++k)
        for (int c = 0; c < cols_; ++c)
            moved[k * cols_ + c] = std::move(cells_[index(c, firstRow + order[k])]);
    std::move(moved.begin(), moved.end(), cells_.begin() + ptrdiff_t(index(0, firstRow)));
}

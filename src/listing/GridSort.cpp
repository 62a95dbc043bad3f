#include "GridSort.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Quicksort with the middle row as pivot, on row indices; the rows themselves
// move once at the end.
void quickSort(std::vector<int>& idx, const StringGrid& grid, int column, int firstRow, int l, int r)
{
    auto key = [&](int i) -> const QString& { return grid.cell(column, firstRow + idx[size_t(i)]); };
    int i;
    do {
        i = l;
        int j = r;
        const QString pivot = key((l + r) / 2);
        do {
            while (QString::compare(key(i), pivot, Qt::CaseSensitive) < 0)
                ++i;
            while (QString::compare(key(j), pivot, Qt::CaseSensitive) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    std::swap(idx[size_t(i)], idx[size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            quickSort(idx, grid, column, firstRow, l, j);
        l = i;
    } while (i < r);
}

} // namespace

void GridSort(StringGrid& grid, int column, bool ascending, int firstRow)
{
    const int n = grid.rowCount() - firstRow;
    if (n <= 1 || column < 0 || column >= grid.colCount())
        return;
    std::vector<int> idx(static_cast<size_t>(n));
    std::iota(idx.begin(), idx.end(), 0);
    quickSort(idx, grid, column, firstRow, 0, n - 1);
    if (!ascending)
        std::reverse(idx.begin(), idx.end());
    grid.permuteRows(idx, firstRow);
}

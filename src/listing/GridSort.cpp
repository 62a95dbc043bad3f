#include "GridSort.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct Sorting {
    std::vector<int>& idx;
    const StringGrid& grid;
    int column;
    int firstRow;

    const QString& key(int i) const { return grid.cell(column, firstRow + idx[size_t(i)]); }

    // Splits l..r around the text of its middle row; returns the two ends
    // (i, j) the quicksort goes on with: l..j and i..r.
    std::pair<int, int> partition(int l, int r) const
    {
        int i = l;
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
        return {i, j};
    }

    // Quicksort with the middle row as pivot, on row indices; the rows
    // themselves move once at the end. A crafted order of names makes every
    // middle row the largest of its part, which would take quadratic time and
    // a stack frame per row: past a depth no ordinary order reaches, the part
    // left is sorted by a method whose worst case is n log n.
    void sort(int l, int r, int depth) const
    {
        int i;
        do {
            if (depth-- == 0) {
                std::sort(idx.begin() + l, idx.begin() + r + 1, [this](int a, int b) {
                    return QString::compare(rowKey(a), rowKey(b), Qt::CaseSensitive) < 0;
                });
                return;
            }
            int j;
            std::tie(i, j) = partition(l, r);
            if (l < j)
                sort(l, j, depth);
            l = i;
        } while (i < r);
    }

    const QString& rowKey(int row) const { return grid.cell(column, firstRow + row); }
};

} // namespace

void gridSort(StringGrid& grid, int column, bool ascending, int firstRow)
{
    const int n = grid.rowCount() - firstRow;
    if (n <= 1 || column < 0 || column >= grid.colCount())
        return;
    std::vector<int> idx(static_cast<size_t>(n));
    std::iota(idx.begin(), idx.end(), 0);
    const Sorting sorting{idx, grid, column, firstRow};
    // Four times the depth of an even split; ordinary orders stay far below.
    const int depth = 4 * int(std::bit_width(unsigned(n))) + 8;
    // The two parts of the first split are sorted side by side. They share no
    // row, so the order is exactly the one a single quicksort gives, ties
    // included.
    constexpr int kSideBySideFrom = 1 << 14;
    const auto [i, j] = sorting.partition(0, n - 1);
    std::thread left;
    if (j > 0) {
        if (j + 1 >= kSideBySideFrom) {
            try {
                left = std::thread([&sorting, j = j, depth] { sorting.sort(0, j, depth); });
            } catch (const std::system_error&) {
                sorting.sort(0, j, depth);
            }
        } else {
            sorting.sort(0, j, depth);
        }
    }
    if (i < n - 1)
        sorting.sort(i, n - 1, depth);
    if (left.joinable())
        left.join();
    if (!ascending)
        std::reverse(idx.begin(), idx.end());
    grid.permuteRows(idx, firstRow);
}

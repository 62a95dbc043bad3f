// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GridSort.h"

#include <QStringView>

#include <algorithm>
#include <bit>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The key of a row: the text of one column.
struct ColumnKey {
    const StringGrid& grid;
    int column;
    int firstRow;

    const QString& at(int row) const { return grid.cell(column, firstRow + row); }
    static int compare(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); }
};

// The key of a row: the texts of two columns as one, a folder and a name,
// so a table need not hold the joined text of every row.
struct JoinedKey {
    struct Key {
        QStringView head;
        QStringView tail;
    };
    const StringGrid& grid;
    int headColumn;
    int tailColumn;
    int firstRow;

    Key at(int row) const { return {grid.cell(headColumn, firstRow + row), grid.cell(tailColumn, firstRow + row)}; }
    // As QString::compare of the joined texts: the first unequal character
    // decides, else the shorter text comes first.
    static int compare(const Key& a, const Key& b)
    {
        // Rows of one folder share its text.
        if (a.head.data() == b.head.data() && a.head.size() == b.head.size())
            return a.tail.compare(b.tail, Qt::CaseSensitive);
        QStringView x = a.head;
        QStringView y = b.head;
        bool xTail = false;
        bool yTail = false;
        for (;;) {
            if (x.isEmpty() && !xTail) {
                x = a.tail;
                xTail = true;
                continue;
            }
            if (y.isEmpty() && !yTail) {
                y = b.tail;
                yTail = true;
                continue;
            }
            if (x.isEmpty() || y.isEmpty())
                return x.isEmpty() ? (y.isEmpty() ? 0 : -1) : 1;
            const qsizetype n = std::min(x.size(), y.size());
            if (const int c = x.first(n).compare(y.first(n), Qt::CaseSensitive); c != 0)
                return c;
            x = x.sliced(n);
            y = y.sliced(n);
        }
    }
};

template <class Keys>
struct Sorting {
    std::vector<int>& idx;
    Keys keys;

    decltype(auto) key(int i) const { return keys.at(idx[size_t(i)]); }

    // Splits l..r around the text of its middle row; returns the two ends
    // (i, j) the quicksort goes on with: l..j and i..r.
    std::pair<int, int> partition(int l, int r) const
    {
        int i = l;
        int j = r;
        const auto pivot = key((l + r) / 2);
        do {
            while (Keys::compare(key(i), pivot) < 0)
                ++i;
            while (Keys::compare(key(j), pivot) > 0)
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
                std::sort(idx.begin() + l, idx.begin() + r + 1,
                          [this](int a, int b) { return Keys::compare(keys.at(a), keys.at(b)) < 0; });
                return;
            }
            int j;
            std::tie(i, j) = partition(l, r);
            if (l < j)
                sort(l, j, depth);
            l = i;
        } while (i < r);
    }
};

template <class Keys>
std::vector<int> sortRows(StringGrid& grid, Keys keys, bool ascending, int firstRow)
{
    const int n = grid.rowCount() - firstRow;
    std::vector<int> idx(static_cast<size_t>(n));
    std::iota(idx.begin(), idx.end(), 0);
    const Sorting<Keys> sorting{idx, keys};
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
    return idx;
}

} // namespace

std::vector<int> gridSort(StringGrid& grid, int column, bool ascending, int firstRow)
{
    if (grid.rowCount() - firstRow <= 1 || column < 0 || column >= grid.colCount())
        return {};
    return sortRows(grid, ColumnKey{grid, column, firstRow}, ascending, firstRow);
}

std::vector<int> gridSortJoined(StringGrid& grid, int headColumn, int tailColumn, bool ascending, int firstRow)
{
    const int cols = grid.colCount();
    if (grid.rowCount() - firstRow <= 1 || headColumn < 0 || headColumn >= cols || tailColumn < 0 || tailColumn >= cols)
        return {};
    return sortRows(grid, JoinedKey{grid, headColumn, tailColumn, firstRow}, ascending, firstRow);
}

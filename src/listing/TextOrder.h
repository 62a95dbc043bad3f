// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <numeric>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// The order that sorts n items by a text of each, compared ordinally with
// letter case; equal texts may change their order. For each place from 0,
// the item that goes there; empty when there are fewer than two items.
// Descending reverses the ascending order. textAt(i) gives item i's text.
template <class TextAt>
std::vector<int> textOrder(int n, TextAt textAt, bool ascending = true);
// The same by two texts of each item joined, head before tail, as if each
// item held head + tail: a folder and a name, without the joined path.
template <class HeadAt, class TailAt>
std::vector<int> joinedTextOrder(int n, HeadAt headAt, TailAt tailAt, bool ascending = true);

// Compares a head + a tail with b head + b tail as the joined texts compare,
// ordinally with letter case: the first unequal character decides, else the
// shorter text comes first.
inline int compareJoined(QStringView aHead, QStringView aTail, QStringView bHead, QStringView bTail)
{
    // Items of one folder share its text.
    if (aHead.data() == bHead.data() && aHead.size() == bHead.size())
        return aTail.compare(bTail, Qt::CaseSensitive);
    QStringView x = aHead;
    QStringView y = bHead;
    bool xTail = false;
    bool yTail = false;
    for (;;) {
        if (x.isEmpty() && !xTail) {
            x = aTail;
            xTail = true;
            continue;
        }
        if (y.isEmpty() && !yTail) {
            y = bTail;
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

namespace TextOrderDetail {

template <class TextAt>
struct SingleKeys {
    TextAt textAt;

    QStringView at(int i) const { return textAt(i); }
    static int compare(QStringView a, QStringView b) { return a.compare(b, Qt::CaseSensitive); }
};

template <class HeadAt, class TailAt>
struct JoinedKeys {
    struct Key {
        QStringView head;
        QStringView tail;
    };
    HeadAt headAt;
    TailAt tailAt;

    Key at(int i) const { return {headAt(i), tailAt(i)}; }
    static int compare(const Key& a, const Key& b) { return compareJoined(a.head, a.tail, b.head, b.tail); }
};

template <class Keys>
struct Sorting {
    std::vector<int>& idx;
    const Keys& keys;

    decltype(auto) key(int i) const { return keys.at(idx[size_t(i)]); }

    // Splits l..r around the text of its middle item; returns the two ends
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

    // Quicksort with the middle item as pivot, on indices. A crafted order
    // of names makes every middle item the largest of its part, which would
    // take quadratic time and a stack frame per item: past a depth no
    // ordinary order reaches, the part left is sorted by a method whose
    // worst case is n log n.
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
std::vector<int> order(int n, const Keys& keys, bool ascending)
{
    if (n <= 1)
        return {};
    std::vector<int> idx(static_cast<size_t>(n));
    std::iota(idx.begin(), idx.end(), 0);
    const Sorting<Keys> sorting{idx, keys};
    // Four times the depth of an even split; ordinary orders stay far below.
    const int depth = 4 * int(std::bit_width(unsigned(n))) + 8;
    // The two parts of the first split are sorted side by side. They share no
    // item, so the order is exactly the one a single quicksort gives, ties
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
    return idx;
}

} // namespace TextOrderDetail

template <class TextAt>
std::vector<int> textOrder(int n, TextAt textAt, bool ascending)
{
    return TextOrderDetail::order(n, TextOrderDetail::SingleKeys<TextAt>{std::move(textAt)}, ascending);
}

template <class HeadAt, class TailAt>
std::vector<int> joinedTextOrder(int n, HeadAt headAt, TailAt tailAt, bool ascending)
{
    return TextOrderDetail::order(n, TextOrderDetail::JoinedKeys<HeadAt, TailAt>{std::move(headAt), std::move(tailAt)},
                                  ascending);
}

// Puts each item where the order says, order[k] being the item that goes
// to k, following each cycle of the order: no second copy of a million items.
template <class Items>
void permuteInPlace(Items& items, const std::vector<int>& order)
{
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        placed[start] = true;
        auto aside = std::move(items[start]);
        size_t k = start;
        for (size_t from = size_t(order[k]); from != start; from = size_t(order[k])) {
            items[k] = std::move(items[from]);
            placed[from] = true;
            k = from;
        }
        items[k] = std::move(aside);
    }
}

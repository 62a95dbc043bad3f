// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/TextOrder.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>
#include <pthread.h>

namespace {
// An item with its place before the sort, so a test sees items move whole.
struct Item {
    int before = 0;
    QString key;
};
std::vector<Item> itemsOf(const QStringList& keys)
{
    std::vector<Item> items;
    for (int i = 0; i < keys.size(); ++i)
        items.push_back({i, keys[i]});
    return items;
}
void sortItems(std::vector<Item>& items, bool ascending)
{
    permuteInPlace(items,
                   textOrder(
                       int(items.size()), [&](int i) -> const QString& { return items[size_t(i)].key; }, ascending));
}
QStringList keysOf(const std::vector<Item>& items)
{
    QStringList out;
    for (const Item& item : items)
        out << item.key;
    return out;
}
} // namespace

TEST(TextOrder, OrdinalAscendingAndDescendingMovingWholeItems)
{
    const QStringList keys = {"b", "B", "a/z", "a.mp3", "", "Zeta", "b", "ä"};
    std::vector<Item> items = itemsOf(keys);
    sortItems(items, true);
    // Ordinal, letter case first: '' < 'B' < 'Zeta' < 'a.mp3' < 'a/z' < 'b' < 'ä'
    EXPECT_EQ(keysOf(items), QStringList({"", "B", "Zeta", "a.mp3", "a/z", "b", "b", "ä"}));
    for (const Item& item : items)
        EXPECT_EQ(keys[item.before], item.key) << "an item lost its other fields";

    sortItems(items, false);
    EXPECT_EQ(keysOf(items), QStringList({"ä", "b", "b", "a/z", "a.mp3", "Zeta", "B", ""}));
    EXPECT_TRUE(textOrder(1, [](int) { return QStringView(u"a"); }).empty());
}

TEST(TextOrder, SortsLargeLists)
{
    // Large enough that the two halves of the first split sort side by side;
    // with keys that repeat.
    QStringList many;
    for (int i = 0; i < 40000; ++i)
        many << QString::number((i * 7919) % 25000).rightJustified(5, u'0');
    std::vector<Item> big = itemsOf(many);
    sortItems(big, true);
    QStringList sorted = many;
    sorted.sort();
    EXPECT_EQ(keysOf(big), sorted);
    for (size_t r = 0; r < big.size(); ++r) // items move whole, however long their cycles
        ASSERT_EQ(many[big[r].before], big[r].key) << "item " << r;
}

namespace {

// Keys in the order that makes every middle row the largest of its part, as
// a folder's entries can come (a file system that returns them newest first).
// Each place is given its value as the quicksort would meet it.
QStringList middlePivotKiller(int n)
{
    std::vector<int> at(static_cast<size_t>(n));
    std::iota(at.begin(), at.end(), 0);
    std::vector<int> value(static_cast<size_t>(n));
    int next = n - 1;
    for (int r = n - 1; r >= 0; --r) {
        const int mid = r / 2;
        value[size_t(at[size_t(mid)])] = next--;
        std::swap(at[size_t(mid)], at[size_t(r)]);
    }
    QStringList keys;
    for (int v : value)
        keys << QStringLiteral("/music/%1.mp3").arg(v, 6, 10, QLatin1Char('0'));
    return keys;
}

void* sortInThread(void* items)
{
    sortItems(*static_cast<std::vector<Item>*>(items), true);
    return nullptr;
}

} // namespace

// A crafted order made the quicksort take quadratic time and a stack frame
// per row; in a thread with a small stack it crashed. It now sorts in n log n
// with a shallow stack.
TEST(TextOrder, ACraftedOrderNeedsNeitherQuadraticTimeNorADeepStack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int n = 15000; // below the size whose halves are sorted side by side
    const QStringList keys = middlePivotKiller(n);
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EXIT(
        {
            std::vector<Item> items = itemsOf(keys);
            pthread_attr_t attr;
            pthread_attr_init(&attr);
            pthread_attr_setstacksize(&attr, 256 * 1024);
            pthread_t thread;
            if (pthread_create(&thread, &attr, sortInThread, &items) != 0)
                std::_Exit(3);
            pthread_join(thread, nullptr);
            std::_Exit(keysOf(items) == sorted ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// Sorting by a folder and a name gives exactly the order of one text
// holding folder + name: where one folder's path is the start of another's,
// with empty parts, with items that share their folder's text, with
// characters beyond the basic plane beside ones just below them, and large
// enough to sort side by side.
TEST(TextOrder, TwoTextsJoinedSortAsTheirJoinedText)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QStringList folders = {"",
                                 "/a/",
                                 "/a/b/",
                                 "/a/b c/",
                                 "/a/b/c/",
                                 "/a/bc/",
                                 "/a/b-/",
                                 "/" + emoji + "/",
                                 QString::fromUtf8("/\xEF\xBC\x81/"),
                                 "/A/"};
    const QStringList names = {"", "c", "c/x", "x", " x", "b", emoji, QString::fromUtf8("\xEF\xBC\x81"), "é", "C"};
    for (const int count : {2, 57, 40000}) {
        QStringList joined;
        std::vector<const QString*> head; // shared by its items, as the scan keeps a folder
        std::vector<const QString*> tail;
        for (int r = 0; r < count; ++r) {
            head.push_back(&folders[(r * 7 + r / 13) % folders.size()]);
            tail.push_back(&names[(r * 3 + r / 5) % names.size()]);
            joined << *head.back() + *tail.back();
        }
        for (const bool ascending : {true, false}) {
            const std::vector<int> a = textOrder(
                count, [&](int i) -> const QString& { return joined[i]; }, ascending);
            const std::vector<int> b = joinedTextOrder(
                count, [&](int i) -> const QString& { return *head[size_t(i)]; },
                [&](int i) -> const QString& { return *tail[size_t(i)]; }, ascending);
            ASSERT_EQ(a, b) << count << " items, ascending " << ascending;
        }
    }
}

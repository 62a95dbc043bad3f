// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// An ordered list of values in blocks that never move, so a list of a
// million values grows without copying itself, and a list taken from the
// front gives its room back block by block.
template <class T, size_t BlockSize = 1024>
class BlockList {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](size_t i) { return blocks_[i / BlockSize][i % BlockSize]; }
    const T& operator[](size_t i) const { return blocks_[i / BlockSize][i % BlockSize]; }

    // Walks the values in order.
    template <class List, class Value>
    class Iterator {
    public:
        Iterator(List* list, size_t i) : list_(list), i_(i) {}
        Value& operator*() const { return (*list_)[i_]; }
        Iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

    private:
        List* list_;
        size_t i_;
    };
    Iterator<BlockList, T> begin() { return {this, 0}; }
    Iterator<BlockList, T> end() { return {this, size_}; }
    Iterator<const BlockList, const T> begin() const { return {this, 0}; }
    Iterator<const BlockList, const T> end() const { return {this, size_}; }

    void push_back(T value)
    {
        if (size_ % BlockSize == 0)
            blocks_.push_back(std::make_unique<T[]>(BlockSize));
        blocks_.back()[size_ % BlockSize] = std::move(value);
        ++size_;
    }

    // Its room too.
    void clear()
    {
        std::vector<std::unique_ptr<T[]>>().swap(blocks_);
        size_ = 0;
    }

    // Gives back the whole blocks before value i, once their values have
    // been taken out; those values must not be read after.
    void releaseBefore(size_t i)
    {
        for (size_t b = 0; b < i / BlockSize && b < blocks_.size(); ++b)
            blocks_[b].reset();
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

// Where the lines of a list that is not kept go, in order.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void put(const QString& line) = 0;
};

// An ordered list of text lines addressed by index from 0. Every view, holder
// and settings copy of the program is one. Writing line i replaces it; writing
// line i into a list of exactly i lines appends it; writing further beyond the
// end changes nothing.
//
// A list can pass its lines on instead of keeping them (streamTo): its lines
// so far and every line appended after go to a sink, and only their count is
// kept. Such a list takes appends only; its lines can no longer be read or
// changed.
class LineList {
public:
    LineList() = default;
    explicit LineList(QStringList lines) { assign(lines); }

    qsizetype size() const { return streamed_ + lines_.size(); }
    bool isEmpty() const { return size() == 0; }
    const QString& line(qsizetype i) const { return lines_.at(i); }
    const QString& operator[](qsizetype i) const { return lines_.at(i); }
    QString lineOrEmpty(qsizetype i) const { return i >= 0 && i < lines_.size() ? lines_.at(i) : QString(); }

    void setLine(qsizetype i, const QString& text)
    {
        if (sink_) {
            if (i == size())
                append(text);
            return;
        }
        if (i >= 0 && i < lines_.size())
            lines_[i] = text;
        else if (i == lines_.size())
            lines_.append(text);
        else
            return;
        longest_ = std::max(longest_, text.size());
    }

    void append(const QString& text)
    {
        if (sink_) {
            sink_->put(text);
            ++streamed_;
        } else {
            lines_.append(text);
        }
        longest_ = std::max(longest_, text.size());
    }
    // Inserts before line i; at i == size() it appends, beyond it changes nothing.
    void insert(qsizetype i, const QString& text)
    {
        if (sink_) {
            if (i == size())
                append(text);
            return;
        }
        if (i >= 0 && i <= lines_.size()) {
            lines_.insert(i, text);
            longest_ = std::max(longest_, text.size());
        }
    }
    void clear() // its room too: a list may have held millions
    {
        lines_ = QStringList();
        longest_ = 0;
        sink_ = nullptr;
        streamed_ = 0;
    }
    void removeLast()
    {
        if (!lines_.isEmpty())
            lines_.removeLast();
    }
    // Keeps the first n lines.
    void truncate(qsizetype n)
    {
        if (n >= 0 && n < lines_.size())
            lines_.resize(n);
    }
    void reserve(qsizetype n)
    {
        if (!sink_)
            lines_.reserve(n);
    }

    // The lines so far go to the sink, and so does every line appended
    // from now on.
    void streamTo(LineSink* sink)
    {
        sink_ = sink;
        for (const QString& line : std::as_const(lines_))
            sink_->put(line);
        streamed_ += lines_.size();
        lines_ = QStringList();
    }
    bool isStreamed() const { return sink_ != nullptr; }

    // Copying one list into another copies the whole text.
    void assign(const LineList& other)
    {
        lines_ = other.lines_;
        longest_ = other.longest_;
    }
    // The list shares the lines with the caller's until either changes.
    void assign(const QStringList& lines)
    {
        lines_ = lines;
        longest_ = 0;
        for (const QString& line : std::as_const(lines_)) // not detached: no copy of millions of lines
            longest_ = std::max(longest_, line.size());
    }

    const QStringList& lines() const { return lines_; }

    // At least the length of the longest line (lines taken away may have
    // been longer), without a look at every line: a view's scroll width.
    qsizetype longestLine() const { return longest_; }

    bool operator==(const LineList& other) const { return lines_ == other.lines_; }

private:
    QStringList lines_;
    qsizetype longest_ = 0;
    LineSink* sink_ = nullptr;
    qsizetype streamed_ = 0; // lines passed to the sink
};

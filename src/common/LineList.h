// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHashFunctions>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Where the lines of a list that is not kept go, in order.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void put(QStringView line) = 0;
    // Lines that follow each other, taken at once.
    virtual void put(std::span<const QStringView> lines) = 0;
};

// An ordered list of text lines addressed by index from 0. Every view, holder
// and settings copy of the program is one. Writing line i replaces it; writing
// line i into a list of exactly i lines appends it; writing further beyond the
// end changes nothing.
//
// Lines are kept as bytes in blocks that never move, one 8-byte record per
// line: Latin-1, one byte a character, or UTF-16 for a line with a character
// beyond it. Short lines that recur (the page's fixed lines, sizes, types,
// dates) share their bytes. So a million entries' text, page and their 13
// million lines need no text object per line; line(i) makes one, for the
// lines in sight, and view(i) reads a line where it lies.
//
// A list can pass its lines on instead of keeping them (streamTo): its lines
// so far and every line appended after go to a sink, and only their count is
// kept. Such a list takes appends only; its lines can no longer be read or
// changed.
class LineList {
public:
    // A line where it lies: valid until the list changes.
    class View {
    public:
        View() = default;
        bool isLatin1() const { return !wide_; }
        qsizetype size() const { return size_; } // characters
        bool isEmpty() const { return size_ == 0; }
        QLatin1StringView latin1() const { return QLatin1StringView(data_, wide_ ? 0 : size_); }
        QStringView utf16() const
        {
            return wide_ ? QStringView(reinterpret_cast<const char16_t*>(data_), size_) : QStringView();
        }
        // Calls f with the line's QLatin1StringView or QStringView.
        template <class F>
        decltype(auto) visit(F&& f) const
        {
            return wide_ ? f(utf16()) : f(latin1());
        }
        QString toString() const { return wide_ ? utf16().toString() : QString(latin1()); }
        // The same for equal lines: a line is Latin-1 whenever it can be.
        size_t hash(size_t seed = 0) const
        {
            return qHashBits(data_, size_t(size_) * (wide_ ? 2 : 1), seed ^ size_t(wide_));
        }
        bool operator==(QStringView text) const
        {
            return visit([text](auto line) { return line == text; });
        }
        bool operator==(QLatin1StringView text) const
        {
            return visit([text](auto line) { return line == text; });
        }
        bool operator==(const View& other) const
        {
            return other.visit([this](auto o) { return *this == o; });
        }
        bool startsWith(QLatin1StringView text) const
        {
            return visit([text](auto line) { return line.startsWith(text); });
        }
        // Ordered as QString orders: by UTF-16 code units.
        int compare(QStringView text) const
        {
            return visit([text](auto line) { return line.compare(text); });
        }
        int compare(const View& other) const
        {
            return visit([&other](auto mine) {
                return other.visit([mine](auto theirs) { return QtPrivate::compareStrings(mine, theirs); });
            });
        }

    private:
        friend class LineList;
        View(const char* data, qsizetype size, bool wide) : data_(data), size_(uint32_t(size)), wide_(wide) {}
        // 16 bytes, as a QStringView: a workbook keeps one for each text it shares.
        const char* data_ = nullptr;
        uint32_t size_ = 0;
        bool wide_ = false;
    };

    LineList() = default;
    explicit LineList(const QStringList& lines) { assign(lines); }
    LineList(const LineList& other) { assign(other); }
    LineList& operator=(const LineList& other)
    {
        if (this != &other)
            assign(other);
        return *this;
    }
    LineList(LineList&& other) noexcept;
    LineList& operator=(LineList&& other) noexcept;
    ~LineList();

    qsizetype size() const { return streamed_ + kept_; }
    bool isEmpty() const { return size() == 0; }
    View view(qsizetype i) const;
    QString line(qsizetype i) const { return view(i).toString(); }
    QString operator[](qsizetype i) const { return line(i); }
    QString lineOrEmpty(qsizetype i) const { return i >= 0 && i < kept_ ? line(i) : QString(); }
    // The line's length in characters, without making its text.
    qsizetype lineLength(qsizetype i) const { return view(i).size(); }

    void setLine(qsizetype i, const QString& text);
    void append(const QString& text);
    // A line of another list (or of this one), its bytes copied as they are.
    void append(View text);
    void setLine(qsizetype i, View text);
    // A line given as Latin-1 bytes, taken as they are.
    void appendLatin1(QLatin1StringView text);
    // Lines that follow each other: a streamed list passes them on at once.
    void append(std::span<const QStringView> lines);
    // Inserts before line i; at i == size() it appends, beyond it changes nothing.
    void insert(qsizetype i, const QString& text);
    void clear(); // its room too: a list may have held millions
    void removeLast()
    {
        if (kept_ > 0)
            truncate(kept_ - 1);
    }
    // Keeps the first n lines, and gives back the room of the lines after
    // them where no line kept shares it.
    void truncate(qsizetype n);
    // Keeps the first n lines, or adds empty lines up to n.
    void resize(qsizetype n);
    void reserve(qsizetype n);

    // The lines so far go to the sink, and so does every line appended
    // from now on.
    void streamTo(LineSink* sink);
    bool isStreamed() const { return sink_ != nullptr; }

    // The copy shares the other's lines until either changes.
    void assign(const LineList& other);
    void assign(const QStringList& lines);

    // Every line as a text of its own: for short lists (settings, catalogue,
    // page head) and tests.
    QStringList toStringList() const;

    // At least the length of the longest line (lines taken away may have
    // been longer), without a look at every line: a view's scroll width.
    qsizetype longestLine() const { return longest_; }

    // The room taken, in bytes.
    size_t memoryUsed() const;

    bool operator==(const LineList& other) const;

private:
    // Where a line lies: bit 63 set for UTF-16, bits 40..62 the length in
    // bytes (kLongLine: the whole of its own block), bits 0..39 the block
    // (from bit 20) and the offset in it.
    static constexpr int kOffsetBits = 20;
    static constexpr size_t kLargestBlock = size_t(1) << kOffsetBits;
    static constexpr size_t kFirstBlock = 4096;
    static constexpr uint64_t kLongLine = (uint64_t(1) << 23) - 1;
    static constexpr uint64_t kWide = uint64_t(1) << 63;
    static constexpr uint64_t kPositions = (uint64_t(1) << 40) - 1;
    // Lines longer than this get a block of their own, so a block's unused
    // end stays small.
    static constexpr size_t kOwnBlockFrom = kLargestBlock / 16;
    // Records come in chunks of kChunk lines, each 4 bytes: the length in
    // bytes (bits 0..7, 0 for an empty line), UTF-16 (bit 8) and the distance
    // of the bytes from the chunk's base (bits 9..30). A line these do not
    // hold (longer than 255 bytes, or too far from the base) sets bit 31 and
    // is the index of its whole place in a list beside. A chunk whose lines
    // are all empty so far has no base yet (kNoBase): the first bytes put
    // into it set it, so rows made empty first and filled later stay short.
    static constexpr int kChunkBits = 14;
    static constexpr qsizetype kChunk = qsizetype(1) << kChunkBits;
    static constexpr uint64_t kShortestRecord = 255;
    static constexpr uint64_t kNearest = uint64_t(1) << 22;
    static constexpr uint32_t kFar = uint32_t(1) << 31;
    // Recurring lines: the last line of each of kPlaces hashes of up to
    // kShortest bytes.
    static constexpr size_t kShortest = 40;
    static constexpr size_t kPlaces = 4096;
    static constexpr uint64_t kNoPlace = ~uint64_t(0);
    static constexpr uint64_t kNoBase = ~uint64_t(0);

    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t used = 0;
        bool own = false; // a long line's alone
    };
    // The records and bytes, shared by copies of the list until one of them
    // changes: a copy of a page of millions of lines costs nothing until then.
    struct Store {
        std::vector<std::unique_ptr<uint32_t[]>> chunks;
        std::vector<uint64_t> bases; // of each chunk
        std::vector<uint64_t> far;   // places of lines a record does not hold
        std::vector<Block> blocks;
        qsizetype tail = -1; // the block short lines go into
        std::unique_ptr<uint64_t[]> places;
    };

    // Line i's place.
    uint64_t placeOf(qsizetype i) const;
    // Line i is the line at the place.
    void setPlace(qsizetype i, uint64_t place);
    // The store, of this list alone, for a change.
    Store& own();
    void pushRecord(uint64_t r);
    // Whether line i can be written where it lies: a kept line, or the one
    // after them. A streamed list takes only appends.
    bool writesInPlace(qsizetype i) const;
    // The bytes stored at r become line i, one of those writesInPlace allows.
    void placeLine(qsizetype i, uint64_t r, qsizetype length);
    // Bytes for line i: the recurring bytes it may share are those near
    // its chunk's base.
    uint64_t store(QStringView text, qsizetype i);
    uint64_t storeBytes(const char* bytes, size_t size, bool wide, qsizetype i);
    char* room(size_t size, bool wide);
    uint64_t commit(size_t size, bool wide, qsizetype i);
    View viewOf(uint64_t r) const;
    void forget();

    std::shared_ptr<Store> s_;
    qsizetype kept_ = 0;
    qsizetype longest_ = 0;
    LineSink* sink_ = nullptr;
    qsizetype streamed_ = 0; // lines passed to the sink
};

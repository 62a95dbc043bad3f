// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Eight bytes at a time: a grid's short cells are hashed as they are
// stored, five a row.
uint64_t hashOf(const char* bytes, size_t size)
{
    // The size is part of the seed because the last word is padded with zeros: without it "a" and
    // "a" followed by a zero byte would hash alike.
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ size;
    auto mix = [&h](uint64_t word) {
        h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    };
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        mix(word);
    }
    if (i < size) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, size - i);
        mix(word);
    }
    // commit() uses only the low 12 bits as an index, so higher bits are folded down into them.
    return h ^ (h >> 29);
}

} // namespace

LineList::LineList(LineList&& other) noexcept
{
    *this = std::move(other);
}

// The other list is left empty and no longer streamed, ready for use; the sink and its count move
// along with the lines.
LineList& LineList::operator=(LineList&& other) noexcept
{
    if (this != &other) {
        s_ = std::move(other.s_);
        kept_ = std::exchange(other.kept_, 0);
        longest_ = std::exchange(other.longest_, 0);
        sink_ = std::exchange(other.sink_, nullptr);
        streamed_ = std::exchange(other.streamed_, 0);
    }
    return *this;
}

LineList::~LineList() = default;

// Position 0x300010 means block 3, offset 16. The length field counts bytes, so a UTF-16 line's is
// halved to give characters.
LineList::View LineList::viewOf(uint64_t r) const
{
    uint64_t length = (r >> 40) & kLongLine;
    if (length == 0)
        return View();
    const uint64_t position = r & ((uint64_t(1) << 40) - 1);
    const Block& block = s_->blocks[size_t(position >> kOffsetBits)];
    // The length field is full, so the true length is what the block holds; this works because
    // such a line is alone in its block.
    if (length == kLongLine)
        length = block.used;
    const bool wide = (r & kWide) != 0;
    return View(block.bytes.get() + (position & (kLargestBlock - 1)), qsizetype(wide ? length / 2 : length), wide);
}

LineList::View LineList::view(qsizetype i) const
{
    Q_ASSERT(i >= 0 && i < kept_);
    return viewOf(placeOf(i));
}

// Widens a 4-byte record to a full place. With the chunk's base at 0x300000, the record 2563 is (5
// << 9) | 3: three Latin-1 bytes at 0x300005.
uint64_t LineList::placeOf(qsizetype i) const
{
    const uint32_t r = s_->chunks[size_t(i >> kChunkBits)][size_t(i & (kChunk - 1))];
    if (r == 0)
        return 0;
    if (r & kFar)
        return s_->far[r & ~kFar];
    const uint64_t length = r & 0xFF;
    const uint64_t position = s_->bases[size_t(i >> kChunkBits)] + (r >> 9);
    return ((r & 0x100) ? kWide : 0) | (length << 40) | position;
}

// The reverse of placeOf(). A chunk's base, once set, is not moved by later lines, since the
// records already in the chunk count from it.
void LineList::setPlace(qsizetype i, uint64_t place)
{
    Store& s = *s_;
    uint32_t& r = s.chunks[size_t(i >> kChunkBits)][size_t(i & (kChunk - 1))];
    const uint64_t length = (place >> 40) & kLongLine;
    const uint64_t position = place & kPositions;
    uint64_t& base = s.bases[size_t(i >> kChunkBits)];
    if (base == kNoBase && length > 0 && length <= kShortestRecord)
        base = position;
    if (length == 0) {
        r = 0;
    } else if (length <= kShortestRecord && position >= base && position - base < kNearest) {
        // A distance below 2^22 shifted by 9 stays under bit 31, so a short record is never
        // mistaken for a far one; its length is at least 1, so it is not 0 either.
        r = uint32_t(((position - base) << 9) | ((place & kWide) ? 0x100 : 0) | length);
    } else {
        // Entries are only added to far, so the indexes in other records stay right; replacing a
        // far line leaves its old entry behind.
        r = kFar | uint32_t(s.far.size());
        s.far.push_back(place);
    }
}

// Call this before changing anything in the store. It makes the store on first use and separates
// it from other lists' copies, after which blocks may lie at new addresses.
LineList::Store& LineList::own()
{
    if (!s_) {
        s_ = std::make_shared<Store>();
    } else if (s_.use_count() > 1) {
        // Another list shares the store: this one takes a copy of the part it uses.
        const Store& from = *s_;
        auto copy = std::make_shared<Store>();
        for (qsizetype i = 0; i < kept_; i += kChunk) {
            copy->chunks.emplace_back(new uint32_t[size_t(kChunk)]);
            std::copy_n(from.chunks[size_t(i >> kChunkBits)].get(), std::min(kChunk, kept_ - i),
                        copy->chunks.back().get());
        }
        copy->bases.assign(from.bases.begin(), from.bases.begin() + qsizetype(copy->chunks.size()));
        copy->far = from.far;
        copy->blocks.reserve(from.blocks.size());
        // Blocks keep their order and offsets, so the copied records, bases and recurring places
        // need no change.
        for (const Block& b : from.blocks) {
            Block block;
            block.size = b.size;
            block.used = b.used;
            block.own = b.own;
            block.bytes.reset(new char[b.size]);
            std::memcpy(block.bytes.get(), b.bytes.get(), b.used);
            copy->blocks.push_back(std::move(block));
        }
        if (from.places) {
            copy->places.reset(new uint64_t[kPlaces]);
            std::copy_n(from.places.get(), kPlaces, copy->places.get());
        }
        copy->tail = from.tail;
        s_ = std::move(copy);
    }
    return *s_;
}

// Finds space for the bytes but does not take it: only commit(), called with the same size and
// width, moves the end of the block. Bytes written without a commit are overwritten by the next
// line.
char* LineList::room(size_t size, bool wide)
{
    Store& s = *s_;
    if (size >= kOwnBlockFrom) {
        Block own;
        own.bytes.reset(new char[size]);
        own.size = size;
        own.own = true;
        // The tail is left alone, so short lines go on filling the block they were in.
        s.blocks.push_back(std::move(own));
        return s.blocks.back().bytes.get();
    }
    if (s.tail >= 0) {
        Block& b = s.blocks[size_t(s.tail)];
        // UTF-16 must start at an even offset to be read as char16_t: with 5 bytes used it starts
        // at 6. commit() works out the same offset.
        const size_t at = wide ? (b.used + 1) & ~size_t(1) : b.used;
        if (at + size <= b.size)
            return b.bytes.get() + at;
    }
    // The next block is twice the size of the last, up to the largest.
    const size_t last = s.tail >= 0 ? s.blocks[size_t(s.tail)].size : kFirstBlock / 2;
    Block fresh;
    fresh.size = std::max(std::min(last * 2, kLargestBlock), size);
    fresh.bytes.reset(new char[fresh.size]);
    s.blocks.push_back(std::move(fresh));
    s.tail = qsizetype(s.blocks.size()) - 1;
    return s.blocks.back().bytes.get();
}

// Turns the bytes written at room() into a place. A short line that matches a remembered one gets
// that one's place instead, and its own bytes are not kept.
uint64_t LineList::commit(size_t size, bool wide, qsizetype i)
{
    Store& s = *s_;
    const uint64_t flags = wide ? kWide : 0;
    if (size >= kOwnBlockFrom) {
        Block& own = s.blocks.back();
        own.used = size;
        const uint64_t length = std::min<uint64_t>(size, kLongLine);
        return flags | (length << 40) | (uint64_t(s.blocks.size() - 1) << kOffsetBits);
    }
    Block& b = s.blocks[size_t(s.tail)];
    const size_t at = wide ? (b.used + 1) & ~size_t(1) : b.used;
    const uint64_t r = flags | (uint64_t(size) << 40) | (uint64_t(s.tail) << kOffsetBits) | at;
    if (s.places && size <= kShortest) {
        const char* bytes = b.bytes.get() + at;
        uint64_t& place = s.places[(hashOf(bytes, size) ^ flags) & (kPlaces - 1)];
        // Only bytes near the chunk's base are taken again, so the line's
        // record stays short; the first bytes of a chunk set the base.
        const size_t chunk = size_t(i >> kChunkBits);
        // The first line of a new chunk finds no base here, so it stores fresh bytes, and those
        // become the base.
        const uint64_t base = chunk < s.bases.size() ? s.bases[chunk] : kNoBase;
        const bool nearBase = base != kNoBase && (place & kPositions) >= base && (place & kPositions) - base < kNearest;
        if (place != kNoPlace && nearBase && (place & kWide) == flags && ((place >> 40) & kLongLine) == size) {
            // Equal hash, size and width do not prove equal text, so the bytes decide.
            const View known = viewOf(place);
            if (std::memcmp(known.data_, bytes, size) == 0)
                return place; // the bytes just written are left to the next line
        }
        // The newest line takes the slot, so later repeats find bytes near their own chunk's base.
        place = r;
    }
    b.used = at + size;
    return r;
}

uint64_t LineList::storeBytes(const char* bytes, size_t size, bool wide, qsizetype i)
{
    if (size == 0)
        return 0;
    own();
    // The source may be a line of this very list: adding a block moves only the Block entries, not
    // the bytes they own.
    std::memcpy(room(size, wide), bytes, size);
    return commit(size, wide, i);
}

uint64_t LineList::store(QStringView text, qsizetype i)
{
    const size_t n = size_t(text.size());
    if (n == 0)
        return 0;
    const char16_t* from = text.utf16();
    own();
    // Latin-1 where every character allows, checked as it is written.
    char* at = room(n, false);
    // All units are ORed together, so one test after the loop covers them: 0x61 | 0x20AC is
    // 0x20ED, not below 0x100, and the text is stored again as UTF-16.
    char16_t any = 0;
    for (size_t i = 0; i < n; ++i) {
        any |= from[i];
        at[i] = char(from[i]);
    }
    if (any < 0x100)
        return commit(n, false, i);
    if (n >= kOwnBlockFrom) // the Latin-1 attempt took a block of its own
        s_->blocks.pop_back();
    return storeBytes(reinterpret_cast<const char*>(from), n * 2, true, i);
}

// Appends a place made by store(), or 0 for an empty line. The chunk count must match kept_, which
// truncate() sees to, or the new line would miss its chunk.
void LineList::pushRecord(uint64_t r)
{
    Store& s = own();
    const size_t chunk = size_t(kept_ >> kChunkBits);
    if (chunk == s.chunks.size()) {
        s.chunks.emplace_back(new uint32_t[size_t(kChunk)]);
        // The base is set by the first short line's bytes (setPlace).
        s.bases.push_back(kNoBase);
    }
    if (!s.places && kept_ >= 1024) {
        // A list of this many lines shares the bytes of recurring ones.
        s.places.reset(new uint64_t[kPlaces]);
        // The fresh array holds arbitrary values, and 0 would not do as a mark for a free slot, so
        // each gets kNoPlace.
        std::fill_n(s.places.get(), kPlaces, kNoPlace);
    }
    setPlace(kept_++, r);
}

bool LineList::writesInPlace(qsizetype i) const
{
    return !sink_ && i >= 0 && i <= kept_;
}

void LineList::placeLine(qsizetype i, uint64_t r, qsizetype length)
{
    if (i == kept_) {
        pushRecord(r);
    } else {
        // store() returns early for an empty text without calling own(), so the store may still be
        // shared here.
        own();
        setPlace(i, r);
    }
    longest_ = std::max(longest_, length);
}

// On a streamed list the append is all that happens: writesInPlace() is false while there is a
// sink, so the line is not written twice.
void LineList::setLine(qsizetype i, const QString& text)
{
    if (sink_ && i == size())
        append(text);
    if (writesInPlace(i))
        placeLine(i, store(text, i), text.size());
}

void LineList::setLine(qsizetype i, View text)
{
    if (sink_ && i == size())
        append(text);
    if (writesInPlace(i))
        placeLine(i, storeBytes(text.data_, size_t(text.size_) * (text.wide_ ? 2 : 1), text.wide_, i), text.size());
}

void LineList::append(View text)
{
    if (sink_) {
        // The sink takes UTF-16 only, so a Latin-1 line is widened into a temporary text that
        // lives just for this call.
        sink_->put(text.toString());
        ++streamed_;
        longest_ = std::max(longest_, text.size());
        return;
    }
    setLine(kept_, text);
}

void LineList::append(const QString& text)
{
    if (sink_) {
        sink_->put(text);
        ++streamed_;
    } else {
        pushRecord(store(text, kept_));
    }
    longest_ = std::max(longest_, text.size());
}

void LineList::append(std::span<const QStringView> lines)
{
    if (sink_) {
        sink_->put(lines);
        streamed_ += qsizetype(lines.size());
    } else {
        for (QStringView line : lines)
            pushRecord(store(line, kept_));
    }
    for (QStringView line : lines)
        longest_ = std::max(longest_, line.size());
}

void LineList::appendLatin1(QLatin1StringView text)
{
    if (sink_) {
        sink_->put(QString(text));
        ++streamed_;
    } else {
        pushRecord(storeBytes(text.data(), size_t(text.size()), false, kept_));
    }
    longest_ = std::max(longest_, text.size());
}

// Costs a step for each line after i, so it does not suit filling a long list from the front.
void LineList::insert(qsizetype i, const QString& text)
{
    if (sink_ && i == size())
        append(text);
    if (!writesInPlace(i))
        return;
    const uint64_t r = store(text, i);
    // Adds a slot at the end, making a new chunk if needed; the loop then overwrites it unless i
    // was the end. It runs backwards so that each place is read before it is replaced.
    pushRecord(r);
    // Records move to other chunks: each is made again for its new one.
    for (qsizetype k = kept_ - 1; k > i; --k)
        setPlace(k, placeOf(k - 1));
    setPlace(i, r);
    longest_ = std::max(longest_, text.size());
}

// Drops only this list's hold on the store: copies that share it keep their lines. longest_ stays,
// as streamTo() still needs it.
void LineList::forget()
{
    s_.reset();
    kept_ = 0;
}

void LineList::clear()
{
    forget();
    longest_ = 0;
    sink_ = nullptr;
    streamed_ = 0;
}

void LineList::truncate(qsizetype n)
{
    if (n < 0 || n >= kept_)
        return;
    // Set before own(), so that a shared store is copied with only the chunks still needed.
    kept_ = n;
    Store& s = own();
    // The bytes after the last one a kept line uses are given back: a stopped
    // listing leaves the room it took.
    size_t lastBlock = 0;
    size_t lastEnd = 0; // past the last byte a kept line uses in lastBlock
    bool any = false;
    // Every kept line is looked at, since a rewritten or sharing line may have its bytes far from
    // those of its neighbours.
    for (qsizetype i = 0; i < kept_; ++i) {
        const uint64_t r = placeOf(i);
        const uint64_t length = (r >> 40) & kLongLine;
        if (length == 0)
            continue;
        const uint64_t position = r & ((uint64_t(1) << 40) - 1);
        const size_t b = size_t(position >> kOffsetBits);
        const size_t end = size_t(position & (kLargestBlock - 1)) + (length == kLongLine ? s.blocks[b].used : length);
        if (!any || b > lastBlock || (b == lastBlock && end > lastEnd)) {
            lastBlock = b;
            lastEnd = end;
            any = true;
        }
    }
    const size_t keepBlocks = any ? lastBlock + 1 : 0;
    s.blocks.resize(keepBlocks);
    s.chunks.resize(size_t((kept_ + kChunk - 1) >> kChunkBits));
    s.bases.resize(s.chunks.size());
    s.tail = -1;
    // After a long line's own block there is no tail, and the next short line starts a new block.
    // Otherwise the tail goes on from lastEnd.
    if (keepBlocks > 0 && !s.blocks.back().own) {
        s.blocks.back().used = lastEnd;
        s.tail = qsizetype(keepBlocks) - 1;
    }
    if (s.places) // a place may name bytes given back
        std::fill_n(s.places.get(), kPlaces, kNoPlace);
}

void LineList::resize(qsizetype n)
{
    if (n < kept_) {
        truncate(n);
        return;
    }
    if (sink_ || n == kept_)
        return;
    reserve(n);
    while (kept_ < n)
        pushRecord(0);
}

// Only the table of chunk pointers gets room; chunks and blocks are still made as lines come.
void LineList::reserve(qsizetype n)
{
    if (!sink_ && n > 0)
        own().chunks.reserve(size_t((n + kChunk - 1) >> kChunkBits));
}

// The sink is not owned and must outlive the appends. Each line is a temporary text here, so put()
// must be done with it on return.
void LineList::streamTo(LineSink* sink)
{
    sink_ = sink;
    for (qsizetype i = 0; i < kept_; ++i)
        sink_->put(line(i));
    streamed_ += kept_;
    forget();
}

// Takes a share of the store in constant time; the next change to either list goes through own(),
// which separates them.
void LineList::assign(const LineList& other)
{
    if (this == &other)
        return;
    s_ = other.s_;
    kept_ = other.kept_;
    longest_ = other.longest_;
}

void LineList::assign(const QStringList& lines)
{
    clear();
    reserve(lines.size());
    for (const QString& line : lines)
        append(line);
}

QStringList LineList::toStringList() const
{
    QStringList lines;
    lines.reserve(kept_);
    for (qsizetype i = 0; i < kept_; ++i)
        lines.append(line(i));
    return lines;
}

// Blocks count at their full size, not just the part used, and lists that share a store each
// report all of it.
size_t LineList::memoryUsed() const
{
    if (!s_)
        return 0;
    size_t bytes = s_->chunks.size() * size_t(kChunk) * sizeof(uint32_t)
                 + (s_->bases.size() + s_->far.size()) * sizeof(uint64_t)
                 + (s_->places ? kPlaces * sizeof(uint64_t) : 0);
    for (const Block& b : s_->blocks)
        bytes += b.size;
    return bytes;
}

// Compares texts, not records: equal lines may lie at different places in the two stores.
bool LineList::operator==(const LineList& other) const
{
    if (kept_ != other.kept_)
        return false;
    for (qsizetype i = 0; i < kept_; ++i)
        if (!(view(i) == other.view(i)))
            return false;
    return true;
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Excel 97-2003 workbooks: the BIFF8 "Workbook" stream is built here record by
// record; libgsf puts it into the OLE2 compound file around it.
#include "views/Workbook.h"

#include "common/FileError.h"
#include "common/ReplacingFile.h"

#include <QFile>
#include <QHashFunctions>
#include <QStringList>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-impl.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>

#include <sys/mman.h>

namespace {

// Record ids.
enum : std::uint16_t {
    kEof = 0x000A,
    kCodePage = 0x0042,
    kContinue = 0x003C,
    kWindow1 = 0x003D,
    kFont = 0x0031,
    kColInfo = 0x007D,
    kBoundSheet = 0x0085,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kWindow2 = 0x023E,
    kStyle = 0x0293,
    kBof = 0x0809,
};

// The most data bytes one BIFF8 record holds; longer data goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
// Cell format: the built-in number format 49 is "@", text.
constexpr int kTextFormat = 49;
// XF 0..14 are the style XFs and XF 15 the default cell XF every workbook
// needs; XF 16 is the one cell format used here.
constexpr int kTextCellXf = 16;
// A Workbook stream under 4096 bytes would go into the small-block part of
// the compound file, where Excel never keeps one; a shorter stream is padded
// after its last record.
constexpr size_t kMinStreamSize = 4096;

// Room for a workbook's large buffers (its sheets, the shared strings'
// table), in huge pages where the system gives them on request: the
// buffers take fresh memory once the views are held as bytes, and a page
// fault for every 4 KB of it cost a quarter of the saving.
constexpr size_t kHugePage = size_t(2) << 20;

void* allocateLarge(size_t& bytes)
{
    if (bytes < 2 * kHugePage)
        return std::malloc(bytes);
    bytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* p = std::aligned_alloc(kHugePage, bytes);
#if defined(MADV_HUGEPAGE)
    if (p)
        madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
}

template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&)
    {
    }
    T* allocate(size_t n)
    {
        size_t bytes = n * sizeof(T);
        if (void* p = allocateLarge(bytes))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) { std::free(p); }
    bool operator==(const LargeAllocator&) const { return true; }
};

// A growing byte buffer. Unlike a string it never fills new room with zeros
// before it is written, and it grows in place where the allocator can.
class Bytes {
public:
    Bytes() = default;
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;
    Bytes(Bytes&& other) noexcept { swap(other); }
    Bytes& operator=(Bytes&& other) noexcept
    {
        swap(other);
        return *this;
    }
    ~Bytes() { std::free(data_); }

    const char* data() const { return data_; }
    size_t size() const { return size_; }

    void reserve(size_t capacity)
    {
        if (capacity <= capacity_)
            return;
        char* p = nullptr;
        if (capacity < 2 * kHugePage) {
            p = static_cast<char*>(std::realloc(data_, capacity));
        } else {
            p = static_cast<char*>(allocateLarge(capacity));
            if (p && size_ > 0)
                std::memcpy(p, data_, size_);
            if (p)
                std::free(data_);
        }
        if (!p)
            throw std::bad_alloc();
        data_ = p;
        capacity_ = capacity;
    }
    // Room for n more bytes, to be written at once.
    char* extend(size_t n)
    {
        if (size_ + n > capacity_)
            reserve(std::max(size_ + n, 2 * capacity_ + 256));
        char* at = data_ + size_;
        size_ += n;
        return at;
    }
    void append(const char* bytes, size_t n) { std::memcpy(extend(n), bytes, n); }
    // Empty again; the memory stays for what is written next.
    void clear() { size_ = 0; }
    void zeros(size_t n) { std::memset(extend(n), 0, n); }

    void u8(unsigned v) { *extend(1) = char(v & 0xFF); }
    void u16(unsigned v)
    {
        char* p = extend(2);
        p[0] = char(v & 0xFF);
        p[1] = char((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v)
    {
        char* p = extend(4);
        for (int i = 0; i < 4; ++i)
            p[i] = char((v >> (8 * i)) & 0xFF);
    }
    void setU16(size_t at, unsigned v)
    {
        data_[at] = char(v & 0xFF);
        data_[at + 1] = char((v >> 8) & 0xFF);
    }
    void setU32(size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data_[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    }
    void record(unsigned id, unsigned length)
    {
        u16(id);
        u16(length);
    }
    // Characters 0..n of text: one byte each when all fit in one, else UTF-16LE.
    void chars(const QChar* text, qsizetype n, bool wide)
    {
        char* p = extend(size_t(n) * (wide ? 2 : 1));
        const char16_t* in = reinterpret_cast<const char16_t*>(text);
        if (wide) {
            for (qsizetype i = 0; i < n; ++i) {
                p[2 * i] = char(in[i] & 0xFF);
                p[2 * i + 1] = char(in[i] >> 8);
            }
        } else {
            for (qsizetype i = 0; i < n; ++i)
                p[i] = char(in[i]);
        }
    }

private:
    void swap(Bytes& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

bool needsWide(const QChar* text, qsizetype n)
{
    // No early exit: the loop stays simple enough to run on vectors.
    const char16_t* p = reinterpret_cast<const char16_t*>(text);
    char16_t high = 0;
    for (qsizetype i = 0; i < n; ++i)
        high |= p[i] & 0xFF00;
    return high != 0;
}

// The characters of a cell the format can hold; a surrogate pair is never cut in two.
qsizetype storableLength(QStringView text)
{
    qsizetype n = std::min<qsizetype>(text.size(), XlsWorkbookWriter::kMaxCellLength);
    if (n < text.size() && n > 0 && text[n - 1].isHighSurrogate())
        --n;
    return n;
}

// How many UTF-16 units the character at i takes: two for a surrogate pair.
qsizetype unitsOfCharacterAt(QStringView text, qsizetype i, qsizetype length)
{
    return i + 1 < length && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// The shared string table: every distinct cell text once, in the order first
// met; cells refer to it by index. A text is written into the SST records
// the moment it is first met, while it is still in the cache. The texts are
// views into the grid, which outlives the writing. Finding a text is the
// costly part of a long list, so the table is an open-addressing hash of
// (hash, index) pairs: one probe touches one slot, and a text is compared
// only when the hashes agree.
class SharedStrings {
public:
    // Empties the table for a workbook of this many cells, keeping the
    // memory of the one before. The hash table has room for every cell to
    // hold a text of its own, so for a list of a few columns it never grows
    // while the cells are written.
    void reset(size_t cells)
    {
        size_t capacity = 1024;
        while (capacity < 2 * std::min<size_t>(cells, size_t(1) << 22))
            capacity <<= 1;
        if (slots_.size() == capacity)
            std::fill(slots_.begin(), slots_.end(), 0);
        else
            slots_.assign(capacity, 0);
        strings_.clear();
        strings_.reserve(std::min<size_t>(cells, size_t(1) << 22)); // untouched room costs nothing
        marks_.clear();
        references_ = 0;
        sst_.clear();
        startRecord(kSst);
        sst_.u32(0); // references, filled in at the end
        sst_.u32(0); // distinct texts
    }

    static std::uint32_t hashOf(const StringGrid::View& text) { return std::uint32_t(text.hash()); }
    // Starts loading the slot a text of this hash is looked up in.
    void prefetch(std::uint32_t hash) const { __builtin_prefetch(slots_.data() + (hash & (slots_.size() - 1))); }

    std::uint32_t indexOf(const StringGrid::View& text, std::uint32_t hash)
    {
        ++references_;
        const size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) {
                const auto index = std::uint32_t(strings_.size());
                strings_.push_back(text);
                text.visit([this, index](auto t) { add(t, index); });
                slots_[at] = (std::uint64_t(hash) << 32) | (index + 1);
                if (2 * strings_.size() > slots_.size())
                    grow();
                return index;
            }
            if (std::uint32_t(slot >> 32) == hash) {
                const auto index = std::uint32_t(slot) - 1;
                if (strings_[index] == text)
                    return index;
            }
        }
    }

    // Ends the SST and CONTINUE records and adds EXTSST, for a table that
    // starts at streamPos in the Workbook stream.
    const Bytes& finish(size_t streamPos)
    {
        endRecord();
        const size_t n = strings_.size();
        sst_.setU32(4, std::uint32_t(references_));
        sst_.setU32(8, std::uint32_t(n));
        // EXTSST holds at most 128 buckets of at least 8 texts; a bucket
        // starts with a text whose place was marked.
        const size_t perBucket = (std::max<size_t>(8, n / 128 + 1) + kMarkEvery - 1) / kMarkEvery * kMarkEvery;
        const size_t buckets = (n + perBucket - 1) / perBucket;
        sst_.record(kExtSst, unsigned(2 + 8 * buckets));
        sst_.u16(unsigned(perBucket));
        for (size_t b = 0; b < buckets; ++b) {
            const auto [at, record] = marks_[b * perBucket / kMarkEvery];
            sst_.u32(std::uint32_t(streamPos + at));
            sst_.u16(unsigned(at - record));
            sst_.u16(0);
        }
        return sst_;
    }

private:
    static constexpr size_t kMarkEvery = 8;

    void startRecord(unsigned id)
    {
        recordStart_ = sst_.size();
        sst_.record(id, 0);
    }
    size_t recordLength() const { return sst_.size() - recordStart_ - 4; }
    void endRecord() { sst_.setU16(recordStart_ + 2, unsigned(recordLength())); }

    // Where the grid keeps a text as Latin-1 it is written from its bytes.
    static bool highSurrogateAt(QLatin1StringView, qsizetype) { return false; }
    static bool highSurrogateAt(QStringView text, qsizetype i) { return text[i].isHighSurrogate(); }
    static bool lowSurrogateAt(QLatin1StringView, qsizetype) { return false; }
    static bool lowSurrogateAt(QStringView text, qsizetype i) { return text[i].isLowSurrogate(); }

    template <class Text>
    void add(Text text, std::uint32_t index)
    {
        constexpr bool latin1 = std::is_same_v<Text, QLatin1StringView>;
        qsizetype length = std::min<qsizetype>(text.size(), XlsWorkbookWriter::kMaxCellLength);
        bool wide = false;
        qsizetype first = length == 0 ? 0 : 1;
        if constexpr (!latin1) {
            length = storableLength(text);
            wide = needsWide(text.data(), length);
            first = length == 0 ? 0 : unitsOfCharacterAt(text, 0, length);
        }
        const size_t charSize = wide ? 2 : 1;
        // A text's header and its first character never part, nor the two
        // halves of a character beyond the BMP (readers reject the split).
        if (recordLength() + 3 + size_t(first) * charSize > size_t(kMaxRecordData)) {
            endRecord();
            startRecord(kContinue);
        }
        if (index % kMarkEvery == 0)
            marks_.emplace_back(std::uint32_t(sst_.size()), std::uint32_t(recordStart_));
        sst_.u16(unsigned(length));
        sst_.u8(wide ? 1 : 0);
        qsizetype done = 0;
        while (done < length) {
            size_t room = (size_t(kMaxRecordData) - recordLength()) / charSize;
            if (room == 0) {
                // The characters go on in a CONTINUE record that starts with
                // their width again.
                endRecord();
                startRecord(kContinue);
                sst_.u8(wide ? 1 : 0);
                room = (size_t(kMaxRecordData) - recordLength()) / charSize;
            }
            qsizetype take = std::min<qsizetype>(qsizetype(room), length - done);
            if (done + take < length && highSurrogateAt(text, done + take - 1) && lowSurrogateAt(text, done + take))
                --take; // the pair goes on in the next record as a whole
            if (take == 0) {
                endRecord();
                startRecord(kContinue);
                sst_.u8(wide ? 1 : 0);
                continue;
            }
            if constexpr (latin1)
                sst_.append(text.data() + done, size_t(take));
            else
                sst_.chars(text.data() + done, take, wide);
            done += take;
        }
    }

    void grow()
    {
        Slots old(slots_.size() * 4, 0);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const std::uint64_t slot : old) {
            if (slot == 0)
                continue;
            size_t at = size_t(slot >> 32) & mask;
            while (slots_[at] != 0)
                at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    using Slots = std::vector<std::uint64_t, LargeAllocator<std::uint64_t>>;
    Slots slots_; // hash << 32 | index + 1; 0 is free
    std::vector<StringGrid::View, LargeAllocator<StringGrid::View>> strings_;
    size_t references_ = 0;
    Bytes sst_;
    size_t recordStart_ = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> marks_; // a text's place in sst_, its record's place
};

void writeBof(Bytes& out, unsigned type)
{
    out.record(kBof, 16);
    out.u16(0x0600); // BIFF8
    out.u16(type);   // 0x0005 workbook globals, 0x0010 worksheet
    out.u16(0x0DBB); // build
    out.u16(0x07CC); // year
    out.u32(0);      // file history
    out.u32(6);      // lowest BIFF version that can read the file
}

void writeFont(Bytes& out)
{
    static const char name[] = "Arial";
    const unsigned nameLength = sizeof name - 1;
    out.record(kFont, 16 + nameLength);
    out.u16(200);    // height: 10 points in twips
    out.u16(0);      // attributes
    out.u16(0x7FFF); // colour: automatic
    out.u16(400);    // weight: normal
    out.u16(0);      // escapement
    out.u8(0);       // underline
    out.u8(0);       // family
    out.u8(0);       // character set
    out.u8(0);
    out.u8(nameLength);
    out.u8(0); // one byte per character
    out.append(name, nameLength);
}

void writeXf(Bytes& out, unsigned font, unsigned format, bool style, unsigned usedAttributes)
{
    out.record(kXf, 20);
    out.u16(font);
    out.u16(format);
    // Locked; a style XF has no parent (0xFFF), a cell XF has the Normal style.
    out.u16(style ? 0xFFF5 : 0x0001);
    out.u8(0x20); // bottom aligned
    out.u8(0);    // rotation
    out.u8(0);    // indent, shrink, reading order
    out.u8(usedAttributes);
    out.u32(0); // borders
    out.u32(0);
    out.u16(0x20C0); // pattern colours: automatic
}

// An XLUnicodeString with a one-byte length, as sheet names are stored.
void writeShortString(Bytes& out, const QString& text)
{
    const bool wide = needsWide(text.constData(), text.size());
    out.u8(unsigned(text.size()));
    out.u8(wide ? 1 : 0);
    out.chars(text.constData(), text.size(), wide);
}

size_t shortStringSize(const QString& text)
{
    return 2 + size_t(text.size()) * (needsWide(text.constData(), text.size()) ? 2 : 1);
}

QString storableSheetName(const QString& name)
{
    QString n = name.left(XlsWorkbookWriter::kMaxSheetNameLength);
    if (n.size() < name.size() && !n.isEmpty() && n.back().isHighSurrogate())
        n.chop(1);
    return n;
}

// The rows and columns a sheet's dimensions record at gives.
void setDimensions(Bytes& out, size_t at, int rows, int cols)
{
    out.setU32(at + 4, std::uint32_t(cols > 0 ? rows : 0));
    out.setU16(at + 10, unsigned(rows > 0 ? cols : 0));
}

// The sheet's start: BOF, the columns' default format and the sheet's
// dimensions. Returns where the dimensions are, for setDimensions.
size_t writeSheetStart(Bytes& out, int rows, int cols)
{
    writeBof(out, 0x0010);
    if (cols > 0) {
        // The sheet's columns default to the text format as well, like the
        // cells written into them.
        out.record(kColInfo, 12);
        out.u16(0);
        out.u16(unsigned(cols - 1));
        out.u16(0x0924); // the standard width
        out.u16(kTextCellXf);
        out.u16(0);
        out.u16(0);
    }
    out.record(kDimensions, 14);
    const size_t at = out.size();
    out.u32(0);
    out.u32(0);
    out.u16(0);
    out.u16(0);
    out.u16(0);
    setDimensions(out, at, rows, cols);
    return at;
}

// The cells of the sheet's rows fromRow to toRow (not included).
void writeSheetCells(Bytes& out, const WorkbookSheet& sheet, int fromRow, int toRow, int cols, SharedStrings& strings)
{
    out.reserve(out.size() + size_t(std::max(toRow - fromRow, 0)) * size_t(cols) * 14 + 64);
    // Cells go in batches: the table slots of a whole batch are loaded at
    // once, rather than waiting for each in turn.
    constexpr int kBatch = 32;
    struct Pending {
        int row, col;
        StringGrid::View text;
        std::uint32_t hash;
    } batch[kBatch];
    int pending = 0;
    auto writeBatch = [&] {
        for (int i = 0; i < pending; ++i) {
            const Pending& p = batch[i];
            // An empty cell stays empty but keeps the text format.
            const bool blank = p.text.isEmpty();
            const std::uint32_t index = blank ? 0 : strings.indexOf(p.text, p.hash);
            const char record[14] = {
                char(blank ? kBlank & 0xFF : kLabelSst & 0xFF),
                char(blank ? kBlank >> 8 : kLabelSst >> 8),
                char(blank ? 6 : 10),
                0,
                char(p.row & 0xFF),
                char((p.row >> 8) & 0xFF),
                char(p.col & 0xFF),
                char((p.col >> 8) & 0xFF),
                char(kTextCellXf),
                0,
                char(index & 0xFF),
                char((index >> 8) & 0xFF),
                char((index >> 16) & 0xFF),
                char((index >> 24) & 0xFF),
            };
            out.append(record, blank ? 10 : 14);
        }
        pending = 0;
    };
    for (int r = fromRow; r < toRow; ++r) {
        for (int c = 0; c < cols; ++c) {
            const StringGrid::View text = sheet.cell(r, c);
            const std::uint32_t hash = text.isEmpty() ? 0 : SharedStrings::hashOf(text);
            strings.prefetch(hash);
            batch[pending++] = {r, c, text, hash};
            if (pending == kBatch)
                writeBatch();
        }
    }
    writeBatch();
}

void writeSheetEnd(Bytes& out, bool first)
{
    out.record(kWindow2, 18);
    // Grid lines, headers, zeros, outline symbols, default colours; the first
    // sheet is the selected and shown one.
    out.u16(first ? 0x06B6 : 0x00B6);
    out.u16(0);    // top row
    out.u16(0);    // left column
    out.u32(0x40); // header colour: automatic
    out.u16(0);    // zoom in page break preview
    out.u16(0);    // zoom in normal view
    out.u32(0);
    out.record(kEof, 0);
}

void writeSheet(Bytes& out, const WorkbookSheet& sheet, bool first, SharedStrings& strings)
{
    const int rows = std::clamp(sheet.rowCount, 0, XlsWorkbookWriter::kMaxRows);
    const int cols = std::clamp(sheet.colCount, 0, XlsWorkbookWriter::kMaxColumns);
    writeSheetStart(out, rows, cols);
    writeSheetCells(out, sheet, 0, rows, cols, strings);
    writeSheetEnd(out, first);
}

} // namespace

// The working memory of the writer, kept from one workbook to the next: a
// long list is written as several workbooks of the same size.
struct XlsWorkbookWriter::Memory {
    SharedStrings strings;
    Bytes globals;
    Bytes end;
    std::vector<Bytes> sheets;
    Bytes padding;
    // The Workbook stream in pieces, in their order; they are written one
    // after the other, never joined.
    std::vector<const Bytes*> pieces;

    void build(const std::vector<WorkbookSheet>& sheetList);
    // Once the sheets are made: the globals, which name them, the shared
    // strings, and the pieces.
    void finishStream(const QStringList& sheetNames);
};

void XlsWorkbookWriter::Memory::build(const std::vector<WorkbookSheet>& sheetList)
{
    size_t cells = 0;
    for (const WorkbookSheet& sheet : sheetList)
        cells += size_t(std::max(sheet.rowCount, 0)) * size_t(std::max(sheet.colCount, 0));
    strings.reset(cells);
    sheets.resize(std::max(sheets.size(), sheetList.size()));
    for (size_t i = 0; i < sheetList.size(); ++i) {
        sheets[i].clear();
        writeSheet(sheets[i], sheetList[i], i == 0, strings);
    }
    QStringList names;
    for (const WorkbookSheet& sheet : sheetList)
        names << sheet.name;
    finishStream(names);
}

void XlsWorkbookWriter::Memory::finishStream(const QStringList& sheetNames)
{
    globals.clear();
    writeBof(globals, 0x0005);
    globals.record(kCodePage, 2);
    globals.u16(1200); // strings are Unicode
    globals.record(kWindow1, 18);
    globals.u16(0x01E0);
    globals.u16(0x005A);
    globals.u16(0x3FCF);
    globals.u16(0x2A4E);
    globals.u16(0x0038); // horizontal and vertical scroll bars, sheet tabs
    globals.u16(0);      // active sheet
    globals.u16(0);      // first visible tab
    globals.u16(1);      // selected sheets
    globals.u16(0x0258); // tab bar width
    // Five fonts: the font index 4 does not exist, so the fifth is index 5.
    for (int i = 0; i < 5; ++i)
        writeFont(globals);
    // Style XFs: 0 is Normal; 1..14 the other built-in styles.
    writeXf(globals, 0, 0, true, 0x00);
    for (unsigned i = 1; i < 15; ++i)
        writeXf(globals, i <= 2 ? 1 : i <= 4 ? 2 : 0, 0, true, 0xF4);
    writeXf(globals, 0, 0, false, 0x00);           // XF 15: General
    writeXf(globals, 0, kTextFormat, false, 0x04); // XF 16: text, its number format set
    globals.record(kStyle, 4);
    globals.u16(0x8000); // built-in style of XF 0
    globals.u8(0);       // Normal
    globals.u8(0xFF);

    std::vector<size_t> sheetOffsetAt;
    for (const QString& sheetName : sheetNames) {
        const QString name = storableSheetName(sheetName);
        globals.record(kBoundSheet, unsigned(6 + shortStringSize(name)));
        sheetOffsetAt.push_back(globals.size());
        globals.u32(0); // where the sheet's BOF is, filled in below
        globals.u8(0);  // visible
        globals.u8(0);  // worksheet
        writeShortString(globals, name);
    }
    const Bytes& table = strings.finish(globals.size());
    end.clear();
    end.record(kEof, 0);

    size_t offset = globals.size() + table.size() + end.size();
    for (qsizetype i = 0; i < sheetNames.size(); ++i) {
        globals.setU32(sheetOffsetAt[size_t(i)], std::uint32_t(offset));
        offset += sheets[size_t(i)].size();
    }

    pieces = {&globals, &table, &end};
    for (qsizetype i = 0; i < sheetNames.size(); ++i)
        pieces.push_back(&sheets[size_t(i)]);
    if (offset < kMinStreamSize) {
        padding.clear();
        padding.zeros(kMinStreamSize - offset);
        pieces.push_back(&padding);
    }
}

namespace {

// A libgsf output that writes into a Qt device, so that the compound file
// goes straight into the temporary file that replaces the workbook.
struct DeviceOutput {
    GsfOutput base;
    QIODevice* device;
};
struct DeviceOutputClass {
    GsfOutputClass base;
};

G_DEFINE_TYPE(DeviceOutput, device_output, GSF_OUTPUT_TYPE)

gboolean deviceOutputWrite(GsfOutput* output, size_t n, const guint8* data)
{
    QIODevice* device = reinterpret_cast<DeviceOutput*>(output)->device;
    errno = 0;
    if (device->write(reinterpret_cast<const char*>(data), qint64(n)) == qint64(n))
        return TRUE;
    // The first failure has the reason; later writes only fail after it.
    if (gsf_output_error(output))
        return FALSE;
    const QString reason = writeFailureReason(device->errorString(), errno);
    return gsf_output_set_error(output, 0, "%s", reason.toUtf8().constData());
}

gboolean deviceOutputSeek(GsfOutput* output, gsf_off_t offset, GSeekType whence)
{
    gsf_off_t to = offset;
    if (whence == G_SEEK_CUR)
        to += output->cur_offset;
    else if (whence == G_SEEK_END)
        to += output->cur_size;
    QIODevice* device = reinterpret_cast<DeviceOutput*>(output)->device;
    errno = 0;
    if (device->seek(qint64(to)))
        return TRUE;
    if (gsf_output_error(output))
        return FALSE;
    const QString reason = writeFailureReason(device->errorString(), errno);
    return gsf_output_set_error(output, 0, "%s", reason.toUtf8().constData());
}

gboolean deviceOutputClose(GsfOutput*)
{
    return TRUE; // the device is closed by its owner
}

void device_output_class_init(DeviceOutputClass* klass)
{
    GsfOutputClass* output = &klass->base;
    output->Write = deviceOutputWrite;
    output->Seek = deviceOutputSeek;
    output->Close = deviceOutputClose;
}

void device_output_init(DeviceOutput* self)
{
    self->device = nullptr;
}

// Puts the pieces of the Workbook stream into a compound file written to the
// device. Throws std::runtime_error with the reason of a failure.
void writeCompoundFile(QIODevice& device, const std::vector<const Bytes*>& pieces)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });

    auto* sink = static_cast<DeviceOutput*>(g_object_new(device_output_get_type(), nullptr));
    sink->device = &device;
    GsfOutfile* ole = gsf_outfile_msole_new(GSF_OUTPUT(sink));
    // Excel's class id: the file opens as an Excel workbook.
    static const guint8 excelClassId[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole), excelClassId);
    GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
    bool ok = stream != nullptr;
    for (const Bytes* piece : pieces)
        ok = ok && gsf_output_write(stream, piece->size(), reinterpret_cast<const guint8*>(piece->data()));
    if (stream) {
        ok = gsf_output_close(stream) && ok;
        g_object_unref(stream);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    std::string reason;
    if (!ok) {
        const GError* error = gsf_output_error(GSF_OUTPUT(sink));
        if (!error)
            error = gsf_output_error(GSF_OUTPUT(ole));
        reason = error ? error->message : "the workbook could not be put together";
    } else if (const GError* error = gsf_output_error(GSF_OUTPUT(sink))) {
        // The compound file's writer can pass over a write that failed; the
        // file is then short all the same, and the first failure says why.
        ok = false;
        reason = error->message;
    }
    g_object_unref(ole);
    g_object_unref(sink);
    if (!ok)
        throw std::runtime_error(reason);
}

} // namespace

XlsWorkbookWriter::XlsWorkbookWriter() : memory_(std::make_unique<Memory>()) {}

XlsWorkbookWriter::~XlsWorkbookWriter() = default;

void XlsWorkbookWriter::write(const QString& fileName, const std::vector<WorkbookSheet>& sheets) const
{
    memory_->build(sheets);
    writeFile(fileName);
}

// The workbook's one sheet, its cells put in as the rows come. The shared
// strings refer to the cells' texts, so the grids given stay until finish.
class XlsWorkbookWriter::SheetInTurn final : public RowsInTurn {
public:
    SheetInTurn(const XlsWorkbookWriter& writer, const QString& sheetName, int cols)
        : writer_(writer), memory_(*writer.memory_), name_(sheetName), cols_(std::clamp(cols, 0, kMaxColumns))
    {
        memory_.strings.reset(size_t(kMaxRows) * size_t(cols_));
        memory_.sheets.resize(std::max<size_t>(memory_.sheets.size(), 1));
        Bytes& out = memory_.sheets[0];
        out.clear();
        dimensionsAt_ = writeSheetStart(out, 0, cols_);
        out.reserve(out.size() + size_t(kMaxRows) * size_t(cols_) * 14 + 64);
    }

    void addRows(const StringGrid& grid, int firstRow, int count) override
    {
        count = std::clamp(count, 0, kMaxRows - rows_);
        WorkbookSheet rows;
        rows.grid = &grid;
        rows.firstRow = firstRow - rows_; // the sheet's row rows_ is the grid's firstRow
        rows.colCount = cols_;
        writeSheetCells(memory_.sheets[0], rows, rows_, rows_ + count, cols_, memory_.strings);
        rows_ += count;
    }

    void finish(const QString& fileName) override
    {
        Bytes& out = memory_.sheets[0];
        setDimensions(out, dimensionsAt_, rows_, cols_);
        writeSheetEnd(out, true);
        memory_.finishStream({name_});
        writer_.writeFile(fileName);
    }

private:
    const XlsWorkbookWriter& writer_;
    Memory& memory_;
    const QString name_;
    const int cols_;
    size_t dimensionsAt_ = 0;
    int rows_ = 0;
};

std::unique_ptr<WorkbookWriter::RowsInTurn> XlsWorkbookWriter::beginRowsInTurn(const QString& sheetName, int cols) const
{
    return std::make_unique<SheetInTurn>(*this, sheetName, cols);
}

void XlsWorkbookWriter::writeFile(const QString& fileName) const
{
    ReplacingFile target(fileName);
    QFile file;
    // Unbuffered, so a write that stops short (a full disk, a size limit)
    // shows at once instead of vanishing in the buffer.
    if (!file.open(target.handle(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw FileError(fileName, file.errorString());
    try {
        writeCompoundFile(file, memory_->pieces);
        if (file.size() < file.pos())
            throw std::runtime_error(std::strerror(ENOSPC));
    } catch (const std::runtime_error& e) {
        throw FileError(fileName, QString::fromStdString(e.what()));
    }
    file.close();
    target.commit();
}

// Excel 97-2003 workbooks: the BIFF8 "Workbook" stream is built here record by
// record; libgsf puts it into the OLE2 compound file around it.
#include "views/Workbook.h"

#include "common/FileError.h"

#include <QHashFunctions>
#include <QSaveFile>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>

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
// Readers expect a Workbook stream of at least 4096 bytes in the big-block
// part of the compound file; a shorter one is padded after its last record.
constexpr size_t kMinStreamSize = 4096;

class Bytes {
public:
    std::string data;

    size_t size() const { return data.size(); }
    void u8(unsigned v) { data.push_back(char(v & 0xFF)); }
    void u16(unsigned v)
    {
        const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        data.append(b, 2);
    }
    void u32(std::uint32_t v)
    {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
        data.append(b, 4);
    }
    void setU16(size_t at, unsigned v)
    {
        data[at] = char(v & 0xFF);
        data[at + 1] = char((v >> 8) & 0xFF);
    }
    void setU32(size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    }
    void record(unsigned id, unsigned length)
    {
        u16(id);
        u16(length);
    }
    // Characters 0..n of text: one byte each when all fit in one, else UTF-16LE.
    void chars(const QChar* text, qsizetype n, bool wide)
    {
        const size_t at = data.size();
        data.resize(at + size_t(n) * (wide ? 2 : 1));
        char* p = data.data() + at;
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

// The shared string table: every distinct cell text once, in the order first
// met. Cells refer to it by index. The texts are views into the grid, which
// outlives the writing. Finding a text is the costly part of a long list, so
// the table is an open-addressing hash of (hash, index) pairs: one probe
// touches one slot, and a text is compared only when the hashes agree.
class SharedStrings {
public:
    // The table starts small and grows with the distinct texts, which are
    // often far fewer than the cells.
    explicit SharedStrings(size_t cells)
    {
        size_t capacity = 1024;
        while (capacity < 2 * std::min<size_t>(cells, size_t(1) << 15))
            capacity <<= 1;
        slots_.assign(capacity, 0);
    }

    static std::uint32_t hashOf(QStringView text) { return std::uint32_t(qHash(text, 0)); }
    // Starts loading the slot a text of this hash is looked up in.
    void prefetch(std::uint32_t hash) const { __builtin_prefetch(slots_.data() + (hash & (slots_.size() - 1))); }

    std::uint32_t indexOf(QStringView text, std::uint32_t hash)
    {
        ++references_;
        const size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) {
                const auto index = std::uint32_t(strings_.size());
                strings_.push_back(text);
                characters_ += size_t(text.size());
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

    // SST and CONTINUE records, then EXTSST; streamPos is where they start in
    // the Workbook stream.
    void write(Bytes& out, size_t streamPos) const
    {
        const size_t n = strings_.size();
        // EXTSST holds at most 128 buckets of at least 8 strings.
        const size_t perBucket = std::max<size_t>(8, n / 128 + 1);
        std::vector<std::pair<size_t, size_t>> buckets; // string position, its record's position
        buckets.reserve(n / perBucket + 1);

        // Room for every text at two bytes a character, its header and the record headers.
        out.data.reserve(out.size() + 2 * characters_ + 3 * n + 4 * (2 * characters_ + 3 * n) / kMaxRecordData + 64);
        const size_t begin = out.size();
        size_t recordStart = out.size();
        auto startRecord = [&](unsigned id) {
            recordStart = out.size();
            out.record(id, 0);
        };
        auto recordLength = [&] { return out.size() - recordStart - 4; };
        auto endRecord = [&] { out.setU16(recordStart + 2, unsigned(recordLength())); };

        startRecord(kSst);
        out.u32(std::uint32_t(references_));
        out.u32(std::uint32_t(n));
        for (size_t s = 0; s < n; ++s) {
            const QStringView text = strings_[s];
            const qsizetype length = storableLength(text);
            const bool wide = needsWide(text.data(), length);
            const size_t charSize = wide ? 2 : 1;
            // A string's header and its first character never part.
            if (recordLength() + 3 + (length ? charSize : 0) > size_t(kMaxRecordData)) {
                endRecord();
                startRecord(kContinue);
            }
            if (s % perBucket == 0)
                buckets.emplace_back(out.size(), recordStart);
            out.u16(unsigned(length));
            out.u8(wide ? 1 : 0);
            qsizetype done = 0;
            while (done < length) {
                size_t room = (size_t(kMaxRecordData) - recordLength()) / charSize;
                if (room == 0) {
                    // The characters go on in a CONTINUE record that starts
                    // with their width again.
                    endRecord();
                    startRecord(kContinue);
                    out.u8(wide ? 1 : 0);
                    room = (size_t(kMaxRecordData) - recordLength()) / charSize;
                }
                const qsizetype take = std::min<qsizetype>(qsizetype(room), length - done);
                out.chars(text.constData() + done, take, wide);
                done += take;
            }
        }
        endRecord();

        out.record(kExtSst, unsigned(2 + 8 * buckets.size()));
        out.u16(unsigned(perBucket));
        for (const auto& [at, record] : buckets) {
            out.u32(std::uint32_t(streamPos + (at - begin)));
            out.u16(unsigned(at - record));
            out.u16(0);
        }
    }

private:
    void grow()
    {
        std::vector<std::uint64_t> old(slots_.size() * 4, 0);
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

    std::vector<std::uint64_t> slots_; // hash << 32 | index + 1; 0 is free
    std::vector<QStringView> strings_;
    size_t references_ = 0;
    size_t characters_ = 0;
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
    out.u8(0);       // one byte per character
    out.data.append(name, nameLength);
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

void writeSheet(Bytes& out, const WorkbookSheet& sheet, bool first, SharedStrings& strings)
{
    const int rows = std::clamp(sheet.rowCount, 0, XlsWorkbookWriter::kMaxRows);
    const int cols = std::clamp(sheet.colCount, 0, XlsWorkbookWriter::kMaxColumns);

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
    out.u32(0);
    out.u32(std::uint32_t(cols > 0 ? rows : 0));
    out.u16(0);
    out.u16(unsigned(rows > 0 ? cols : 0));
    out.u16(0);

    out.data.reserve(out.size() + size_t(rows) * size_t(cols) * 14 + 64);
    // Cells go in batches: the table slots of a whole batch are loaded at
    // once, rather than waiting for each in turn.
    constexpr int kBatch = 32;
    struct Pending {
        int row, col;
        QStringView text;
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
                char(blank ? kBlank & 0xFF : kLabelSst & 0xFF), char(blank ? kBlank >> 8 : kLabelSst >> 8),
                char(blank ? 6 : 10), 0,
                char(p.row & 0xFF), char((p.row >> 8) & 0xFF), char(p.col & 0xFF), char((p.col >> 8) & 0xFF),
                char(kTextCellXf), 0,
                char(index & 0xFF), char((index >> 8) & 0xFF), char((index >> 16) & 0xFF), char((index >> 24) & 0xFF),
            };
            out.data.append(record, blank ? 10 : 14);
        }
        pending = 0;
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QString& text = sheet.cell(r, c);
            const std::uint32_t hash = text.isEmpty() ? 0 : SharedStrings::hashOf(text);
            strings.prefetch(hash);
            batch[pending++] = {r, c, text, hash};
            if (pending == kBatch)
                writeBatch();
        }
    }
    writeBatch();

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

// The Workbook stream in pieces, in their order: the workbook globals, then
// each sheet. The pieces are written one after the other, never joined.
struct WorkbookStream {
    std::vector<std::string> pieces;
};

WorkbookStream workbookStream(const std::vector<WorkbookSheet>& sheets)
{
    size_t cells = 0;
    for (const WorkbookSheet& sheet : sheets)
        cells += size_t(std::max(sheet.rowCount, 0)) * size_t(std::max(sheet.colCount, 0));
    SharedStrings strings(cells);
    std::vector<Bytes> sheetStreams(sheets.size());
    for (size_t i = 0; i < sheets.size(); ++i)
        writeSheet(sheetStreams[i], sheets[i], i == 0, strings);

    Bytes globals;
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
    for (const WorkbookSheet& sheet : sheets) {
        const QString name = storableSheetName(sheet.name);
        globals.record(kBoundSheet, unsigned(6 + shortStringSize(name)));
        sheetOffsetAt.push_back(globals.size());
        globals.u32(0); // where the sheet's BOF is, filled in below
        globals.u8(0);  // visible
        globals.u8(0);  // worksheet
        writeShortString(globals, name);
    }
    strings.write(globals, globals.size());
    globals.record(kEof, 0);

    size_t offset = globals.size();
    for (size_t i = 0; i < sheets.size(); ++i) {
        globals.setU32(sheetOffsetAt[i], std::uint32_t(offset));
        offset += sheetStreams[i].size();
    }

    WorkbookStream stream;
    stream.pieces.push_back(std::move(globals.data));
    for (Bytes& s : sheetStreams)
        stream.pieces.push_back(std::move(s.data));
    if (offset < kMinStreamSize)
        stream.pieces.push_back(std::string(kMinStreamSize - offset, '\0'));
    return stream;
}

// Puts the stream into a compound file and writes that to the file, which is
// open for writing.
void writeCompoundFile(QFileDevice& file, const WorkbookStream& workbook)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });

    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    // Excel's class id: the file opens as an Excel workbook.
    static const guint8 excelClassId[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole), excelClassId);
    GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
    bool ok = stream != nullptr;
    for (const std::string& piece : workbook.pieces)
        ok = ok && gsf_output_write(stream, piece.size(), reinterpret_cast<const guint8*>(piece.data()));
    if (stream) {
        ok = gsf_output_close(stream) && ok;
        g_object_unref(stream);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    QString reason;
    if (!ok) {
        const GError* error = gsf_output_error(GSF_OUTPUT(ole));
        reason = error ? QString::fromUtf8(error->message) : QStringLiteral("the workbook could not be put together");
    } else {
        const auto size = qint64(gsf_output_size(memory));
        const char* bytes = reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory)));
        if (file.write(bytes, size) != size) {
            ok = false;
            reason = file.errorString();
        }
    }
    g_object_unref(ole);
    g_object_unref(memory);
    if (!ok)
        throw std::runtime_error(reason.toStdString());
}

} // namespace

void XlsWorkbookWriter::write(const QString& fileName, const std::vector<WorkbookSheet>& sheets) const
{
    const WorkbookStream stream = workbookStream(sheets);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(fileName, file.errorString());
    try {
        writeCompoundFile(file, stream);
    } catch (const std::runtime_error& e) {
        file.cancelWriting();
        throw FileError(fileName, QString::fromStdString(e.what()));
    }
    if (!file.commit())
        throw FileError(fileName, file.errorString());
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextFile.h"

#include "FileError.h"
#include "common/FileNames.h"
#include "common/OutputFile.h"
#include "common/ReplacingFile.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace {

// Characters of the bytes 0x80..0x9F. The five bytes Windows-1252 leaves
// undefined map to the C1 control of the same value, so every byte survives a
// round trip.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == c)
            return 0x80 + i;
    return -1;
}

const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);

} // namespace

namespace TextFile {

namespace {
// Whether every character of the run is ASCII; written so that the compiler
// checks many characters at once.
bool allAscii(const char16_t* p, qsizetype n)
{
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= p[i];
    return any < 0x80;
}
} // namespace

bool fitsWindows1252(QStringView text)
{
    const char16_t* p = text.utf16();
    if (allAscii(p, text.size()))
        return true;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (windows1252Byte(p[i]) < 0)
            return false;
    return true;
}

namespace {
// The text's characters as bytes at out, while every one is ASCII; whether
// every one was.
bool putAscii(char* out, QStringView text)
{
    const char16_t* from = text.utf16();
    char16_t any = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        any |= from[i];
        out[i] = char(from[i]);
    }
    return any < 0x80;
}

// The text's Windows-1252 bytes, one per character, at out; a character the
// code page lacks becomes '?'.
void putWindows1252(char* out, QStringView text)
{
    const char16_t* from = text.utf16();
    const qsizetype n = text.size();
    if (allAscii(from, n)) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(from[i]);
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const int b = windows1252Byte(from[i]);
        out[i] = char(b < 0 ? '?' : b);
    }
}
} // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    putWindows1252(out.data(), text);
    return out;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *p++ = QChar(b >= 0x80 && b < 0xA0 ? kHighTable[b - 0x80] : char16_t(b));
    }
    return out;
}

namespace {
// A text whose Windows-1252 bytes begin EF BB BF would read back as UTF-8 and
// lose them, so it is written as UTF-8 with the mark.
bool startsLikeMark(QStringView text)
{
    return text.startsWith(QStringView(u"\u00EF\u00BB\u00BF"));
}
bool startsLikeMark(QLatin1StringView text)
{
    return text.startsWith(QLatin1StringView("\xEF\xBB\xBF"));
}
} // namespace

QString decode(const QByteArray& bytes, bool* valid)
{
    if (valid)
        *valid = true;
    if (bytes.startsWith(kUtf8Mark)) {
        // Only the file's own mark is taken off (fromUtf8 would take a second
        // one too), so a text that starts with U+FEFF keeps it.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        QString text = utf8(QByteArrayView(bytes).sliced(kUtf8Mark.size()));
        if (valid)
            *valid = !utf8.hasError();
        return text;
    }
    return fromWindows1252(bytes);
}

QByteArray encode(const QString& text)
{
    if (fitsWindows1252(text) && !startsLikeMark(text))
        return toWindows1252(text);
    return kUtf8Mark + text.toUtf8();
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList& lines)
{
    qsizetype total = 0;
    for (const QString& l : lines)
        total += l.size() + 2;
    QString text;
    text.reserve(total);
    for (const QString& l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return text;
}

namespace {
// A FIFO or a device under a settings file's name would block the program
// or never end; only a regular file is read.
void openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode = QIODevice::ReadOnly)
{
    struct stat st;
    if (::stat(encodeFileName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        throw FileError(path, QStringLiteral("not a regular file"));
    if (!file.open(mode))
        throw FileError(path, file.errorString());
}
} // namespace

QByteArray readBytes(const QString& path, qint64 maxBytes, const QString& tooLarge)
{
    QFile file(path);
    openRegularFile(file, path);
    if (maxBytes >= 0 && file.size() > maxBytes)
        throw FileError(path, tooLarge);
    // A file that grows meanwhile (or tells no size, as /proc does) is read
    // no further than the limit.
    const QByteArray bytes = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        throw FileError(path, tooLarge);
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, file.errorString());
    return bytes;
}

void readPieces(const QString& path, const std::function<void(QByteArrayView piece)>& take)
{
    QFile file(path);
    openRegularFile(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n < 0 || file.error() != QFileDevice::NoError)
            throw FileError(path, file.errorString());
        if (n == 0)
            return;
        take(QByteArrayView(piece.constData(), qsizetype(n)));
    }
}

QStringList readLines(const QString& path)
{
    return splitLines(decode(readBytes(path)));
}

void writeText(const QString& path, const QString& text)
{
    OutputFile file(path);
    file.write(encode(text));
    file.commit();
}

namespace {

// One line and its end, in Windows-1252 or UTF-8, at room(n).
template <typename Room>
void putLine(QStringView line, bool windows1252, bool crlf, Room room)
{
    const qsizetype endLength = crlf ? 2 : 1;
    char* at;
    qsizetype size;
    if (windows1252) {
        size = line.size();
        at = room(size + endLength);
        putWindows1252(at, line);
    } else {
        const QByteArray bytes = line.toUtf8();
        size = bytes.size();
        at = room(size + endLength);
        std::memcpy(at, bytes.constData(), size_t(size));
    }
    if (crlf) {
        at[size] = '\r';
        at[size + 1] = '\n';
    } else {
        at[size] = '\n';
    }
}

// A line kept as Latin-1 bytes: in Windows-1252 the same bytes (the caller
// has made sure it fits), in UTF-8 two bytes for each one from 0x80 on.
template <typename Room>
void putLine(QLatin1StringView line, bool windows1252, bool crlf, Room room)
{
    const qsizetype endLength = crlf ? 2 : 1;
    qsizetype size = line.size();
    qsizetype high = 0;
    if (!windows1252)
        for (char c : line)
            high += static_cast<unsigned char>(c) >> 7;
    char* at = room(size + high + endLength);
    if (high == 0) {
        if (size > 0) // an empty line may have no bytes at all
            std::memcpy(at, line.data(), size_t(size));
    } else {
        char* out = at;
        for (char c : line) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                *out++ = c;
            } else {
                *out++ = char(0xC0 | (b >> 6));
                *out++ = char(0x80 | (b & 0x3F));
            }
        }
        size += high;
    }
    if (crlf) {
        at[size] = '\r';
        at[size + 1] = '\n';
    } else {
        at[size] = '\n';
    }
}

// Latin-1 bytes fit Windows-1252 but for 0x80..0x9F, where only the five
// bytes it leaves undefined stand for themselves.
bool lineFits(QStringView line)
{
    return fitsWindows1252(line);
}
bool lineFits(QLatin1StringView line)
{
    unsigned char any = 0;
    for (char c : line)
        any |= static_cast<unsigned char>(c);
    if (any < 0x80)
        return true;
    for (char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0 && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            return false;
    }
    return true;
}

// Every line of a list in order, as a QStringView or, where the list keeps
// it so, a QLatin1StringView; f returns false to stop.
template <typename F>
void eachLine(const QStringList& lines, F f)
{
    for (const QString& line : lines)
        if (!f(QStringView(line)))
            return;
}
template <typename F>
void eachLine(const LineList& lines, F f)
{
    const qsizetype n = lines.isStreamed() ? 0 : lines.size();
    for (qsizetype i = 0; i < n; ++i)
        if (!lines.view(i).visit(f))
            return;
}

// The bytes of the lines as written: Windows-1252, or UTF-8 with its mark for
// a text Windows-1252 cannot hold, or plain UTF-8 when asked for; each line
// ended as the format says. room(n) gives the place of the next n bytes, so
// a list of millions of lines is never held a second time as one text.
template <typename Lines, typename Room>
void encodeLines(const Lines& lines, const QStringList& more, TextFormat format, Room room)
{
    bool fits = !format.utf8;
    bool first = true;
    const auto check = [&](auto line) {
        if (first && startsLikeMark(line))
            fits = false;
        first = false;
        fits = fits && lineFits(line);
        return fits;
    };
    if (fits)
        eachLine(lines, check);
    if (fits)
        eachLine(more, check);
    if (!fits && !format.utf8)
        std::memcpy(room(kUtf8Mark.size()), kUtf8Mark.constData(), size_t(kUtf8Mark.size()));
    const auto put = [&](auto line) {
        putLine(line, fits, format.crlf, room);
        return true;
    };
    eachLine(lines, put);
    eachLine(more, put);
}

template <typename Lines>
void writeLinesTo(OutputFile& file, const Lines& lines, const QStringList& more, TextFormat format)
{
    encodeLines(lines, more, format, [&](qsizetype n) { return file.room(n); });
    file.commit();
}

} // namespace

void writeLines(OutputFile& file, const QStringList& lines, const QStringList& more, TextFormat format)
{
    writeLinesTo(file, lines, more, format);
}

void writeLines(OutputFile& file, const LineList& lines, const QStringList& more, TextFormat format)
{
    writeLinesTo(file, lines, more, format);
}

void writeLines(const QString& path, const QStringList& lines, const QStringList& more, TextFormat format)
{
    OutputFile file(path);
    writeLines(file, lines, more, format);
}

void writeLines(const QString& path, const LineList& lines, const QStringList& more, TextFormat format)
{
    OutputFile file(path);
    writeLines(file, lines, more, format);
}

LineStream::LineStream(Opener open, TextFormat format)
    : open_(std::move(open)), format_(format), windows1252_(!format.utf8)
{
    try {
        file_ = open_();
    } catch (...) {
        failure_ = std::current_exception();
    }
}

LineStream::~LineStream() = default;

void LineStream::put(QStringView line)
{
    put(std::span<const QStringView>(&line, 1));
}

void LineStream::put(std::span<const QStringView> lines)
{
    if (failure_ || lines.empty())
        return;
    try {
        // Plain ASCII lines are the same bytes in either encoding and fit
        // Windows-1252: they are copied at once, checked as they go.
        const qsizetype endLength = format_.crlf ? 2 : 1;
        qsizetype total = 0;
        for (QStringView line : lines)
            total += line.size() + endLength;
        char* at = file_->room(total);
        bool ascii = true;
        for (QStringView line : lines) {
            ascii = ascii && putAscii(at, line);
            at += line.size();
            *at++ = format_.crlf ? '\r' : '\n';
            if (format_.crlf)
                *at++ = '\n';
        }
        if (ascii) {
            first_ = false;
            return;
        }
        file_->takeBack(total);
        for (QStringView line : lines)
            write(line);
    } catch (...) {
        failure_ = std::current_exception();
        file_.reset();
    }
}

void LineStream::write(QStringView line)
{
    if (windows1252_ && (!fitsWindows1252(line) || (first_ && startsLikeMark(line))))
        turnToUtf8();
    first_ = false;
    putLine(line, windows1252_, format_.crlf, [this](qsizetype n) { return file_->room(n); });
}

void LineStream::turnToUtf8()
{
    windows1252_ = false;
    if (file_->written() == 0) {
        file_->write(kUtf8Mark);
        return;
    }
    // The output begins again beside the old one, which is dropped.
    std::unique_ptr<OutputFile> fresh = open_();
    fresh->write(kUtf8Mark);
    file_->readBack([&](const char* bytes, qsizetype n) {
        fresh->write(fromWindows1252(QByteArray::fromRawData(bytes, n)).toUtf8());
    });
    file_ = std::move(fresh);
}

void LineStream::finish(const QStringList& more)
{
    for (const QString& line : more)
        put(line);
    if (failure_)
        std::rethrow_exception(failure_);
    try {
        file_->commit();
    } catch (...) {
        file_.reset();
        throw;
    }
}

void writeTogether(const std::vector<FileLines>& files,
                   const std::function<void(const std::vector<Replacement>&)>& beforeReplacing)
{
    std::vector<std::unique_ptr<ReplacingFile>> pending;
    for (const FileLines& f : files) {
        pending.push_back(std::make_unique<ReplacingFile>(f.path));
        ReplacingFile& file = *pending.back();
        // About a megabyte at a time into the temporary file.
        QByteArray buffer(qsizetype(1) << 20, Qt::Uninitialized);
        qsizetype used = 0;
        encodeLines(*f.lines, {}, TextFormat{}, [&](qsizetype n) {
            if (used + n > buffer.size()) {
                file.write(buffer.constData(), used);
                used = 0;
                if (n > buffer.size())
                    buffer.resize(n);
            }
            char* at = buffer.data() + used;
            used += n;
            return at;
        });
        file.write(buffer.constData(), used);
        file.finish();
    }
    if (beforeReplacing) {
        std::vector<Replacement> replacements;
        for (const auto& file : pending)
            replacements.push_back({file->temporary(), file->target()});
        beforeReplacing(replacements);
    }
    // Every file is complete: only now is any replaced.
    for (const auto& file : pending)
        file->replace();
}

} // namespace TextFile

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/LineList.h"

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// Settings, catalogues, documents and saved views are plain text files, read
// and written whole. Lines end with CR LF on writing; CR LF, CR or LF are
// accepted on reading, and a final line end starts no further line.
// Text is Windows-1252 so that files move between platforms unchanged; a text
// that Windows-1252 cannot hold is written as UTF-8 with a byte-order mark,
// and a file that starts with that mark is read as UTF-8.
class OutputFile;

namespace TextFile {

// How lines are written: Windows-1252 (UTF-8 with its mark for a text it
// cannot hold) or plain UTF-8; lines ended by CR LF or LF.
struct TextFormat {
    bool utf8 = false;
    bool crlf = true;
};

// Throws FileError naming the file and the reason.
QStringList readLines(const QString& path);
// The file's bytes as they stand; only a regular file is read. A file of
// more than maxBytes (when not negative) is refused without being read,
// with tooLarge as the reason.
QByteArray readBytes(const QString& path, qint64 maxBytes = -1, const QString& tooLarge = QString());
// The file's bytes a piece at a time (kPieceSize, the last one shorter), in
// order, so that a large file is never held whole; only a regular file is
// read. Throws FileError as readBytes does, and whatever take throws.
constexpr qsizetype kPieceSize = qsizetype(1) << 20;
void readPieces(const QString& path, const std::function<void(QByteArrayView piece)>& take);

// Replaces the file atomically: a failed write leaves the old file as it was.
// Throws FileError naming the file and the reason.
// more: lines that follow, so a caller need not copy a long list to add some.
void writeLines(const QString& path, const QStringList& lines, const QStringList& more = {}, TextFormat format = {});
void writeLines(const QString& path, const LineList& lines, const QStringList& more = {}, TextFormat format = {});
// The same into an output, which it commits.
void writeLines(OutputFile& file, const QStringList& lines, const QStringList& more, TextFormat format);
void writeLines(OutputFile& file, const LineList& lines, const QStringList& more, TextFormat format);
// Lines written to an output as they come, by the rule writeLines follows:
// Windows-1252 while every line so far fits; the first line that does not
// (or a first line that begins like the mark) makes the whole output UTF-8
// with its mark, the lines already written converted, which loses nothing.
// A failure is kept and thrown by finish, so whoever passes the lines goes
// on. Only a file can be converted: a device takes plain UTF-8 alone.
class LineStream : public LineSink {
public:
    using Opener = std::function<std::unique_ptr<OutputFile>()>;
    // open: the output, opened now, and once more where it is converted.
    LineStream(Opener open, TextFormat format);
    ~LineStream() override;
    void put(QStringView line) override;
    void put(std::span<const QStringView> lines) override;
    // The closing lines, then the output is committed. Throws the first
    // failure: FileError or ReaderGone.
    void finish(const QStringList& more);

private:
    void write(QStringView line);
    void turnToUtf8();

    Opener open_;
    TextFormat format_;
    std::unique_ptr<OutputFile> file_;
    std::exception_ptr failure_;
    bool windows1252_;
    bool first_ = true;
};

// Several files replaced as one: each file's lines go to a temporary file
// beside it, and only when every one is complete are the files replaced, so a
// failure replaces none and leaves no temporary file behind. Each keeps its
// permissions and owner as writeLines does. Throws FileError naming the file.
struct FileLines {
    QString path;
    const LineList* lines;
};
// A temporary file, complete, and the file it is to replace (a link's
// target), as the system names them.
struct Replacement {
    QByteArray temporary;
    QByteArray target;
};
// beforeReplacing, when given, learns the replacements once every file is
// complete and before the first is replaced, so they can be finished after
// the process was killed in between.
void writeTogether(const std::vector<FileLines>& files,
                   const std::function<void(const std::vector<Replacement>&)>& beforeReplacing = {});
// Writes the text as it stands (its line ends included), with the same
// encoding rule and atomic replacement.
void writeText(const QString& path, const QString& text);

// valid, when given, tells whether bytes after a UTF-8 mark were all UTF-8.
QString decode(const QByteArray& bytes, bool* valid = nullptr);
QByteArray encode(const QString& text);
QStringList splitLines(const QString& text);
QString joinLines(const QStringList& lines);

// Windows-1252 on its own, for callers and tests.
bool fitsWindows1252(QStringView text);
QByteArray toWindows1252(const QString& text); // only for text that fits
QString fromWindows1252(QByteArrayView bytes);

} // namespace TextFile

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <cstring>
#include <functional>
#include <memory>

class QFile;
class QIODevice;
class ReplacingFile;

// Standard output's reader went away (a pipe closed early, as "| head" does).
// The output was wanted no further: not a failure of the run.
struct ReaderGone {};

// The bytes of one output, written whole: to a file that replaces the old one
// only once it is complete (a ReplacingFile, which follows links as it may),
// or to a device: standard output, or a device or pipe named as the file
// (/dev/stdout, a FIFO), written to as it stands.
// Small writes are gathered into about a megabyte before they go out; past
// the first megabyte of a file, each goes out in a thread of its own while
// the next is gathered, and a failure is thrown by the write after or by
// commit.
// Throws FileError naming the file and the reason; ReaderGone when standard
// output's pipe was closed.
class OutputFile {
public:
    explicit OutputFile(const QString& path);
    // name: what messages call the device ("standard output").
    OutputFile(QIODevice& device, const QString& name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(const char* data, qsizetype size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    void write(const char* text) { write(text, qsizetype(std::strlen(text))); }
    // Room for n bytes at the end of the buffer, for encoders that write in place.
    char* room(qsizetype n);
    // Gives back the last n bytes of the room just asked for, unwritten.
    void takeBack(qsizetype n) { used_ -= n; }
    // Everything written reaches the file or device; a file replaces the old one.
    void commit();

    // A device or pipe, written to as it stands, rather than a file.
    bool isDevice() const { return device_ != nullptr; }
    // How many bytes were written so far.
    qint64 written() const { return total_ + used_; }
    // The bytes written so far, read back from the file in pieces of about
    // a megabyte; a device cannot be read back. Throws FileError.
    void readBack(const std::function<void(const char*, qsizetype)>& piece);

    const QString& name() const { return name_; }

private:
    class Writer;

    void put(const char* data, qsizetype size);
    void flush(bool more = false); // more: the buffer is full, more follows
    void fail(const QString& deviceReason, int savedErrno);
    // Every megabyte handed to the writer has reached the file; throws its
    // failure.
    void waitForWriter();

    QString name_;
    QIODevice* device_ = nullptr;
    std::unique_ptr<QFile> ownDevice_; // a device or pipe named as a file
    std::unique_ptr<ReplacingFile> file_;
    QByteArray buffer_;
    QByteArray written_; // the megabyte the writer has, then the next buffer
    qsizetype used_ = 0;
    qint64 total_ = 0;
    std::unique_ptr<Writer> writer_; // ends before the file it writes to
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/OutputFile.h"

#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/ReplacingFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kChunk = 1 << 20;

} // namespace

OutputFile::OutputFile(const QString& path) : name_(path)
{
    // A device or a pipe (/dev/stdout, a FIFO) cannot be replaced: it is
    // written to as it stands, through links the kernel may follow.
    struct stat st;
    const QByteArray bytes = encodeFileName(path);
    if (::stat(bytes.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        (void)replacedFile(path); // refuses a link it must not follow
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            throw FileError(path, systemReason(errno));
        ownDevice_ = std::make_unique<QFile>();
        if (!ownDevice_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            throw FileError(path, ownDevice_->errorString());
        }
        device_ = ownDevice_.get();
        buffer_.resize(kChunk);
        return;
    }
    file_ = std::make_unique<ReplacingFile>(path);
    buffer_.resize(kChunk);
}

OutputFile::OutputFile(QIODevice& device, const QString& name) : name_(name), device_(&device)
{
    buffer_.resize(kChunk);
}

OutputFile::~OutputFile() = default;

void OutputFile::fail(const QString& deviceReason, int savedErrno)
{
    if (device_ && savedErrno == EPIPE)
        throw ReaderGone{};
    throw FileError(name_, writeFailureReason(deviceReason, savedErrno));
}

void OutputFile::put(const char* data, qsizetype size)
{
    if (!device_) {
        file_->write(data, size);
        total_ += size;
        return;
    }
    errno = 0;
    // A write can stop short (a full disk, a size limit) without an error
    // from the device.
    if (device_->write(data, size) != size) {
        const int error = errno;
        fail(device_->errorString(), error);
    }
    total_ += size;
}

void OutputFile::flush()
{
    if (used_ > 0)
        put(buffer_.constData(), used_);
    used_ = 0;
}

char* OutputFile::room(qsizetype n)
{
    if (used_ + n > buffer_.size()) {
        flush();
        if (n > buffer_.size())
            buffer_.resize(n);
    }
    char* at = buffer_.data() + used_;
    used_ += n;
    return at;
}

void OutputFile::write(const char* data, qsizetype size)
{
    if (size <= 0)
        return;
    if (size < kChunk) {
        std::memcpy(room(size), data, size_t(size));
        return;
    }
    flush();
    put(data, size);
}

void OutputFile::commit()
{
    flush();
    if (device_) {
        errno = 0;
        if (auto* file = qobject_cast<QFileDevice*>(device_); file && !file->flush())
            fail(QString(), errno);
        return;
    }
    file_->commit();
}

void OutputFile::readBack(const std::function<void(const char*, qsizetype)>& piece)
{
    if (device_)
        throw FileError(name_, QStringLiteral("what was written to it cannot be read back"));
    flush();
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 at = 0;
    while (at < total_) {
        const ssize_t n =
            ::pread(file_->handle(), chunk.data(), size_t(std::min<qint64>(total_ - at, kChunk)), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw FileError(name_, systemReason(n < 0 ? errno : EIO));
        piece(chunk.constData(), qsizetype(n));
        at += n;
    }
}

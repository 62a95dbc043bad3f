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
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kChunk = 1 << 20;

} // namespace

// Copying a megabyte into the system's cache takes about as long as making
// it; a list written as it is made (a page, CSV, JSON) overlaps the two.
class OutputFile::Writer {
public:
    explicit Writer(ReplacingFile& file) : file_(file), thread_([this] { run(); }) {}
    ~Writer()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The bytes stay the caller's, untouched, until wait returns.
    void give(const char* data, qsizetype size)
    {
        std::lock_guard lock(mutex_);
        data_ = data;
        size_ = size;
        changed_.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return data_ == nullptr; });
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stop_ || data_ != nullptr; });
            if (!data_)
                return;
            lock.unlock();
            std::exception_ptr failure;
            try {
                // After a failure nothing more is written.
                if (!failure_) {
                    file_.write(data_, size_);
                    // The disk takes each megabyte while the next is made,
                    // so the file's commit waits for little.
                    file_.startWriteBack();
                }
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure)
                failure_ = failure; // thrown by every wait from now on
            data_ = nullptr;
            changed_.notify_all();
        }
    }

    ReplacingFile& file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    const char* data_ = nullptr;
    qsizetype size_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_; // set in the thread alone
    std::thread thread_;         // last: starts once the rest is ready
};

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

void OutputFile::waitForWriter()
{
    if (writer_)
        writer_->wait();
}

void OutputFile::fail(const QString& deviceReason, int savedErrno)
{
    if (device_ && savedErrno == EPIPE)
        throw ReaderGone{};
    throw FileError(name_, writeFailureReason(deviceReason, savedErrno));
}

void OutputFile::put(const char* data, qsizetype size)
{
    if (!device_) {
        waitForWriter(); // in the order written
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

void OutputFile::flush(bool more)
{
    if (used_ == 0)
        return;
    if (more && !device_ && !writer_ && total_ == 0) {
        // A file of more than a megabyte gets a writer; without a thread
        // it is written here.
        try {
            writer_ = std::make_unique<Writer>(*file_);
        } catch (const std::system_error&) {
        }
    }
    if (!writer_) {
        put(buffer_.constData(), used_);
        used_ = 0;
        return;
    }
    writer_->wait();
    std::swap(buffer_, written_);
    writer_->give(written_.constData(), used_);
    total_ += used_;
    used_ = 0;
    if (buffer_.size() < kChunk)
        buffer_.resize(kChunk);
}

char* OutputFile::room(qsizetype n)
{
    if (used_ + n > buffer_.size()) {
        flush(true);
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
    waitForWriter();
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
    waitForWriter();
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

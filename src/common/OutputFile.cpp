#include "common/OutputFile.h"

#include "common/FileError.h"
#include "common/FileNames.h"

#include <QAtomicInt>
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

QAtomicInt standInCounter;

} // namespace

ByteNamedFile::ByteNamedFile(const QString& path) : path_(path), openName_(path)
{
    if (QFile::encodeName(path) == encodeFileName(path))
        return;
    // Only the last part is replaced: a folder whose name Qt cannot write
    // is not found, and the write fails with that reason.
    const qsizetype slash = path.lastIndexOf(u'/');
    openName_ = path.left(slash + 1) + QStringLiteral(".quarnel-%1-%2.part")
                                          .arg(::getpid())
                                          .arg(standInCounter.fetchAndAddRelaxed(1));
}

ByteNamedFile::~ByteNamedFile()
{
    if (!finished_ && openName_ != path_)
        ::unlink(encodeFileName(openName_).constData());
}

void ByteNamedFile::finish()
{
    finished_ = true;
    if (openName_ == path_)
        return;
    if (::rename(encodeFileName(openName_).constData(), encodeFileName(path_).constData()) != 0) {
        const int error = errno;
        ::unlink(encodeFileName(openName_).constData());
        throw FileError(path_, systemReason(error));
    }
}

OutputFile::OutputFile(const QString& path) : name_(path)
{
    // A device or a pipe (/dev/stdout, a FIFO) cannot be replaced: it is
    // written to as it stands.
    struct stat st;
    const QByteArray bytes = encodeFileName(path);
    if (::stat(bytes.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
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
    kept_ = std::make_unique<KeptAttributes>(path);
    byteName_ = std::make_unique<ByteNamedFile>(path);
    file_ = std::make_unique<QSaveFile>(byteName_->openName());
    // Unbuffered, so a write that stops short (a full disk, a size limit)
    // shows at once instead of vanishing in a buffer.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(path, file_->errorString());
    buffer_.resize(kChunk);
}

OutputFile::OutputFile(QIODevice& device, const QString& name) : name_(name), device_(&device)
{
    buffer_.resize(kChunk);
}

OutputFile::~OutputFile()
{
    if (file_ && file_->isOpen())
        file_->cancelWriting();
}

void OutputFile::fail(const QString& deviceReason, int savedErrno)
{
    if (device_ && savedErrno == EPIPE)
        throw ReaderGone{};
    const QString reason = writeFailureReason(deviceReason, savedErrno);
    if (file_)
        file_->cancelWriting();
    throw FileError(name_, reason);
}

void OutputFile::put(const char* data, qsizetype size)
{
    QIODevice& to = device_ ? *device_ : *file_;
    errno = 0;
    // A write can stop short (a full disk, a size limit) without an error
    // from the device.
    if (to.write(data, size) != size) {
        const int error = errno;
        fail(to.errorString(), error);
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
    // What reached the file is checked before it replaces the old one.
    if (file_->size() != total_) {
        file_->cancelWriting();
        throw FileError(name_, systemReason(ENOSPC));
    }
    errno = 0;
    if (!file_->commit())
        throw FileError(name_, writeFailureReason(file_->errorString(), errno));
    byteName_->finish();
    kept_->giveTo(name_);
}

void OutputFile::readBack(const std::function<void(const char*, qsizetype)>& piece)
{
    if (device_)
        throw FileError(name_, QStringLiteral("what was written to it cannot be read back"));
    flush();
    // The file being written, opened anew for reading.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file_->handle());
    const int fd = ::open(self.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError(name_, systemReason(errno));
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 left = total_;
    while (left > 0) {
        const ssize_t n = ::read(fd, chunk.data(), size_t(std::min<qint64>(left, kChunk)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            throw FileError(name_, systemReason(error));
        }
        piece(chunk.constData(), qsizetype(n));
        left -= n;
    }
    ::close(fd);
}

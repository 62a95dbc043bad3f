// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/ReplacingFile.h"

#include "common/FileError.h"
#include "common/FileNames.h"

#include <QAtomicInt>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one name.
constexpr int kMaxLinks = 40;
// A name longer than this leaves no room for the temporary file's additions
// within the 255 bytes a name may have.
constexpr qsizetype kLongestNamed = 200;

// Shared by the whole process: together with the process id it gives each temporary a name of its
// own, even when several threads ask at once.
QAtomicInt temporaryCounter;

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can be opened as a
// folder in each case.
QByteArray folderOf(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : name.left(slash);
}

QByteArray baseNameOf(const QByteArray& name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray linkText(const QByteArray& link, const struct stat& st)
{
    // Some file systems report size 0 for a link, hence PATH_MAX. The extra byte shows whether the
    // text fitted: a link of 10 bytes gets 11, and a result of 10 is complete, while a full buffer
    // may have been cut off.
    QByteArray text(qsizetype(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(link.constData(), text.data(), size_t(text.size()));
        if (n < 0)
            return QByteArray();
        if (n < text.size()) {
            text.truncate(n);
            return text;
        }
        text.resize(text.size() * 2); // the link changed meanwhile
    }
}

// The name with its folder's canonical path; a folder not there stays as
// written (made whole), and the write fails with the folder's reason.
QByteArray withCanonicalFolder(const QByteArray& name)
{
    const QByteArray folder = folderOf(name);
    // Only the folder is resolved, since the file itself need not exist yet. realpath allocates
    // the result, so it is released with free.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.constData(), nullptr), &std::free);
    if (real)
        return joined(QByteArray(real.get()), baseNameOf(name));
    if (name.startsWith('/'))
        return name;
    std::unique_ptr<char, decltype(&std::free)> here(::getcwd(nullptr, 0), &std::free);
    return here ? joined(QByteArray(here.get()), name) : name;
}

// "." NAME "." PID "-" N ".part", or ".quarnel-" PID "-" N ".part" for a long NAME.
QByteArray temporaryPrefix(const QByteArray& targetName)
{
    // Long names in one folder share a prefix, so the leftovers of one also match another;
    // removeStaleTemporaries then goes by the process id and the owner.
    return targetName.size() > kLongestNamed ? QByteArrayLiteral(".quarnel-") : '.' + targetName + '.';
}

bool matchesTemporary(const QByteArray& name, const QByteArray& targetName, pid_t* writer)
{
    const QByteArray prefix = temporaryPrefix(targetName);
    static const QByteArray suffix = QByteArrayLiteral(".part");
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return false;
    const QByteArray middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    const qsizetype dash = middle.indexOf('-');
    // At least one digit must follow the dash, and up to nine before it keep the process id within
    // the range of pid_t.
    if (dash < 1 || dash > 9 || dash + 1 >= middle.size())
        return false;
    for (qsizetype i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9'))
            return false;
    const long pid = middle.left(dash).toLong();
    // Given 0, kill would ask about the caller's own process group instead of one process.
    if (pid <= 0)
        return false;
    if (writer)
        *writer = pid_t(pid);
    return true;
}

} // namespace

// Follows the chain of links one step at a time, so that each link can be checked before it is
// used, and returns the name the new file is to be renamed to. A name that does not exist ends the
// chain and is a valid result, so a dangling link yields the file it points to.
QByteArray replacedFile(const QString& path)
{
    QByteArray name = encodeFileName(path);
    if (name.isEmpty())
        return name;
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        // Forty links are followed; a forty-first, as in a loop, is refused.
        if (links == kMaxLinks)
            throw FileError(path, systemReason(ELOOP));
        const QByteArray folder = folderOf(name);
        struct stat in;
        // Applies in a sticky folder that everyone may write to, such as one of mode 1777: there a
        // link is followed only if it belongs to this user or to the folder's owner.
        if (::stat(folder.constData(), &in) == 0 && (in.st_mode & S_ISVTX) && (in.st_mode & S_IWOTH)
            && st.st_uid != ::geteuid() && st.st_uid != in.st_uid)
            throw FileError(path, QStringLiteral("a symbolic link of another user in a folder everyone may write "
                                                 "to is not followed"));
        const QByteArray target = linkText(name, st);
        if (target.isEmpty())
            break;
        // A relative target counts from the link's own folder: "/a/b" pointing to "c/d" leads to
        // "/a/c/d".
        name = target.startsWith('/') ? target : joined(folder, target);
    }
    return withCanonicalFolder(name);
}

// For "/m/list.txt" in process 1234 the first name is "/m/.list.txt.1234-0.part". Being in the
// target's folder keeps the later rename within one file system.
QByteArray temporaryNameFor(const QByteArray& target)
{
    return joined(folderOf(target), temporaryPrefix(baseNameOf(target)) + QByteArray::number(::getpid()) + '-'
                                        + QByteArray::number(temporaryCounter.fetchAndAddRelaxed(1)) + ".part");
}

bool isTemporaryNameOf(const QByteArray& name, const QByteArray& target, pid_t* writer)
{
    // The folders are compared as spelled, so both names must be given in the same form.
    return folderOf(name) == folderOf(target) && matchesTemporary(baseNameOf(name), baseNameOf(target), writer);
}

void removeStaleTemporaries(const QByteArray& target)
{
    DIR* folder = ::opendir(folderOf(target).constData());
    if (!folder)
        return;
    const QByteArray targetName = baseNameOf(target);
    const pid_t self = ::getpid();
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.')
            continue;
        pid_t writer = 0;
        // Temporaries of this process may belong to a write still going on, so they are left
        // alone.
        if (!matchesTemporary(QByteArray(entry->d_name), targetName, &writer) || writer == self)
            continue;
        // The writer has gone when no process has its id; one that runs under
        // another user's id is there all the same.
        if (::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        // The entry itself is examined, not what a link points to, and only a regular file of this
        // user is removed. Failures are ignored: a leftover does no harm to the new write.
        struct stat st;
        if (::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == user)
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

ReplacingFile::ReplacingFile(const QString& path) : path_(path), target_(replacedFile(path))
{
    struct stat st;
    if (::lstat(target_.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw FileError(path_, systemReason(EISDIR));
        // What finish needs to give the new file the old one's permissions and owner; without an
        // old file the umask's permissions stay.
        if (S_ISREG(st.st_mode)) {
            keep_ = true;
            mode_ = st.st_mode & 07777;
            uid_ = st.st_uid;
            gid_ = st.st_gid;
        }
    }
    removeStaleTemporaries(target_);
    int error = 0;
    // A name already taken leads to the next number, up to 100 tries; another error would only
    // repeat itself and ends the loop.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const QByteArray name = temporaryNameFor(target_);
        // Created with the usual permissions (the umask's), as any new file.
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = errno;
        if (fd_ >= 0)
            temporary_ = name;
        else if (error != EEXIST)
            break;
    }
    if (fd_ < 0)
        throw FileError(path_, systemReason(error));
}

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Still set unless replace succeeded, so an abandoned or failed write removes its temporary
    // and the old file stays as it was.
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

void ReplacingFile::write(const char* bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing without an error is reported as a full disk; otherwise the
        // loop would never end.
        if (n <= 0)
            throw FileError(path_, writeFailureReason(QString(), n < 0 ? errno : ENOSPC));
        // A write may take only part: of 10 bytes, 4 may go first, and the next round offers the
        // remaining 6.
        bytes += n;
        size -= n;
        written_ += n;
    }
}

void ReplacingFile::startWriteBack()
{
#if defined(SYNC_FILE_RANGE_WRITE)
    // A failure here is found again, and reported, by finish's fsync.
    if (written_ > writtenBack_)
        (void)::sync_file_range(fd_, writtenBack_, written_ - writtenBack_, SYNC_FILE_RANGE_WRITE);
#endif
    // The next call starts from here, so each stretch is handed to the disk once.
    writtenBack_ = written_;
}

void ReplacingFile::finish()
{
    // The data must be on the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(fd_) != 0)
        throw FileError(path_, systemReason(errno));
    if (keep_) {
        // Only root can give a file to another owner. It comes before fchmod because a change of
        // owner can clear the set-user-ID and set-group-ID bits.
        if (::geteuid() == 0)
            (void)::fchown(fd_, uid_, gid_);
        (void)::fchmod(fd_, mode_);
    }
    const int fd = fd_;
    // Cleared before the close is checked, so the destructor does not close the same number again
    // when this throws.
    fd_ = -1;
    if (::close(fd) != 0)
        throw FileError(path_, systemReason(errno));
}

void ReplacingFile::replace()
{
    // rename swaps the name in one step: a reader finds either the old file or the whole new one.
    // This belongs after finish, which puts the content on the disk.
    if (::rename(temporary_.constData(), target_.constData()) != 0)
        throw FileError(path_, systemReason(errno));
    // Tells the destructor that there is nothing left to remove; after a failed rename the name
    // stays set and the temporary is deleted.
    temporary_.clear();
}

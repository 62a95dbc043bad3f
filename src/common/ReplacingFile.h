// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The file a write to path replaces, as the system names it: path itself or,
// for a symbolic link, the file its links lead to (one not there yet
// included), under its folder's canonical path. In a sticky folder that
// everyone may write to (/tmp), a link is followed only when it belongs to
// the user or to the folder's owner, the rule the kernel applies when it
// opens a file (protected_symlinks): a writer that puts a new file in place
// of a link's target follows the link itself, so the kernel's rule would
// never apply. Throws FileError naming path for a link that is not followed
// or a chain of links too long.
QByteArray replacedFile(const QString& path);

// The name of a temporary file that is to replace target: hidden, beside it,
// carrying the writer's process id, so that a later writer can tell one whose
// writer has gone. Each call gives a name of its own.
QByteArray temporaryNameFor(const QByteArray& target);

// Whether name (a whole path) is one temporaryNameFor gives for target, and
// the process id it carries.
bool isTemporaryNameOf(const QByteArray& name, const QByteArray& target, pid_t* writer = nullptr);

// Removes target's temporary files whose writer has ended (killed before it
// could remove its own): the user's own regular files, named as
// temporaryNameFor names them, carrying the id of no running process.
void removeStaleTemporaries(const QByteArray& target);

// A file's new content, written to a temporary file beside the file it
// replaces (a link's target, see replacedFile) and renamed over it once
// complete, so a failed write leaves the old file as it was. The new file
// keeps the old one's permissions and, when the program runs as root, its
// owner and group; a new file gets the usual permissions (the umask's). The
// temporary file is removed unless it has replaced the file, and the stale
// ones of killed writers go when the next writer of the file begins.
// Throws FileError naming the path and the reason.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Open for reading and writing while the file is written.
    int handle() const { return fd_; }
    void write(const char* bytes, qsizetype size);
    qint64 written() const { return written_; }
    // Starts putting the bytes written so far on the disk, without waiting,
    // so that finish() waits for less.
    void startWriteBack();

    // Complete on the disk, with the old file's permissions and owner.
    void finish();
    // Renamed over the file it replaces.
    void replace();
    void commit()
    {
        finish();
        replace();
    }

    const QByteArray& temporary() const { return temporary_; }
    const QByteArray& target() const { return target_; }

private:
    QString path_;
    QByteArray target_;
    QByteArray temporary_;
    int fd_ = -1;
    qint64 written_ = 0;
    qint64 writtenBack_ = 0; // of written_, what startWriteBack has started
    bool keep_ = false;
    mode_t mode_ = 0;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

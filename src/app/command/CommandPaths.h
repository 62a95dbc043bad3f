// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Paths as the command meets them: given relative or through links, with
// names whose bytes may be no UTF-8.

// A name as the file system will take it: links followed (a link to a file
// not there yet included) and the folder's own links resolved.
QString resolvedPath(const QString& name);

// The folder's whole path, its bytes kept: Qt's own file paths would pass
// a name that is no UTF-8 through the locale's encoding.
QString absolutePath(const QString& folder);

// What makes two names one file: the same path once resolved, or (for a
// file that is there) the same device and inode, as hard links share.
struct FileIdentity {
    QString path;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;

    explicit FileIdentity(const QString& name);
    bool operator==(const FileIdentity& other) const
    {
        return path == other.path || (exists && other.exists && device == other.device && inode == other.inode);
    }
};

// The names of --files-from: one a line, or each ended by NUL; empty ones
// left out. "-" is standard input. Throws FileError.
QStringList readFileNames(const QString& from, bool nulEnded);

// The folder part of a name as it was given: "a/b" of "a/b/c.mp3", "" of
// "c.mp3", "/" of "/c.mp3".
QString givenFolderOf(const QString& name);

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

// Files may not grow beyond limit bytes while it lives: a write past it
// fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved_;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// A small tmpfs mounted on an empty folder while it lives, where the test
// may mount one (as root); ok() says whether it could.
class SmallTmpfs {
public:
    SmallTmpfs(const QString& folder, const char* size) : path_(QFile::encodeName(folder))
    {
        mounted_ = mount("tmpfs", path_.constData(), "tmpfs", 0, (QByteArray("size=") + size).constData()) == 0;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            umount(path_.constData());
    }
    bool ok() const { return mounted_; }

private:
    QByteArray path_;
    bool mounted_ = false;
};

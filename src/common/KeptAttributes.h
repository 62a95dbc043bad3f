// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/FileNames.h"

#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// A file that is replaced keeps what the user gave it: its permissions and,
// when the program runs as root, its owner and group. Taken before the new
// content is written, given to the new file once it has replaced the old.
// Both look through a symbolic link, as the write does.
class KeptAttributes {
public:
    explicit KeptAttributes(const QString& path)
    {
        struct stat st;
        exists_ = ::stat(encodeFileName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
        if (exists_) {
            mode_ = st.st_mode & 07777;
            uid_ = st.st_uid;
            gid_ = st.st_gid;
        }
    }

    void giveTo(const QString& path) const
    {
        if (!exists_)
            return;
        const QByteArray bytes = encodeFileName(path);
        if (::geteuid() == 0)
            (void)::chown(bytes.constData(), uid_, gid_);
        (void)::chmod(bytes.constData(), mode_);
    }

private:
    bool exists_ = false;
    mode_t mode_ = 0;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder tree a test builds for itself, removed afterwards.
class TempTree {
public:
    TempTree() { dir_.setAutoRemove(true); }
    // In memory where the system offers it: some disks take milliseconds to
    // remove each folder, which trees of thousands of folders feel.
    struct InMemory {};
    explicit TempTree(InMemory)
        : dir_(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quarnel-XXXXXX")
                                                         : QDir::tempPath() + QStringLiteral("/quarnel-XXXXXX"))
    {
        dir_.setAutoRemove(true);
    }
    // Names that are no text and chains deeper than a path may be long are
    // beyond Qt's removal; they go by their bytes, so no run leaves its trees
    // behind.
    ~TempTree() { remove(); }
    // Now, for a process that ends without unwinding (a death test's child,
    // which is the test program started anew and makes its own trees).
    void remove()
    {
        if (!dir_.remove() && QFileInfo::exists(dir_.path()))
            removeTree(QFile::encodeName(dir_.path()));
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    QString path() const { return dir_.path(); }
    QString path(const QString& rel) const { return dir_.path() + u'/' + rel; }

    void mkdir(const QString& rel) const { QDir().mkpath(path(rel)); }
    QString file(const QString& rel, const QByteArray& content = QByteArray()) const
    {
        const QString p = path(rel);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return p;
    }
    QByteArray read(const QString& rel) const
    {
        QFile f(path(rel));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    // Removes the folder and everything below it, each name by its bytes
    // relative to its open folder, one level open at a time, whatever
    // rights a test left on the folders. No process is started for it:
    // Qt starts one in the test's own memory until it runs the program,
    // which ThreadSanitizer cannot follow, and then reports races in the
    // scans that come after.
    static void removeTree(const QByteArray& top)
    {
        constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int fd = open(top.constData(), kFlags);
        if (fd < 0)
            return;
        struct Level {
            std::string name;
            std::vector<std::string> subfolders; // still to remove
        };
        std::vector<Level> levels(1);
        // Removes the open folder's files and links, keeping its subfolders.
        const auto readLevel = [&fd](Level& level) {
            fchmod(fd, 0700);
            const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
            DIR* dir = copy < 0 ? nullptr : fdopendir(copy);
            if (!dir) {
                if (copy >= 0)
                    close(copy);
                return;
            }
            while (const dirent* de = readdir(dir)) {
                const char* n = de->d_name;
                if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
                    continue;
                struct stat st;
                const bool folder = de->d_type == DT_DIR
                                 || (de->d_type == DT_UNKNOWN && fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0
                                     && S_ISDIR(st.st_mode));
                if (folder)
                    level.subfolders.emplace_back(n);
                else
                    unlinkat(fd, n, 0);
            }
            closedir(dir);
        };
        readLevel(levels.back());
        for (;;) {
            if (!levels.back().subfolders.empty()) {
                std::string name = std::move(levels.back().subfolders.back());
                levels.back().subfolders.pop_back();
                if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0)
                    continue;
                int sub = openat(fd, name.c_str(), kFlags);
                if (sub < 0 && fchmodat(fd, name.c_str(), 0700, 0) == 0)
                    sub = openat(fd, name.c_str(), kFlags);
                if (sub < 0)
                    continue;
                close(fd);
                fd = sub;
                levels.push_back({std::move(name), {}});
                readLevel(levels.back());
                continue;
            }
            if (levels.size() == 1)
                break;
            const int up = openat(fd, "..", kFlags);
            close(fd);
            if (up < 0)
                return;
            fd = up;
            unlinkat(fd, levels.back().name.c_str(), AT_REMOVEDIR);
            levels.pop_back();
        }
        close(fd);
        rmdir(top.constData());
    }

    QTemporaryDir dir_;
};

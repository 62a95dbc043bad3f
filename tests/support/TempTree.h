// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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
    // beyond Qt's removal; rm takes them by their bytes, so no run leaves
    // its trees behind.
    ~TempTree()
    {
        if (!dir_.remove() && QFileInfo::exists(dir_.path()))
            QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"), dir_.path()});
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
    QTemporaryDir dir_;
};

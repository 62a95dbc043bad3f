// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandPaths.h"

#include "common/FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

QString resolvedPath(const QString& name)
{
    QFileInfo info(name);
    for (int hops = 0; hops < 16 && info.isSymLink(); ++hops)
        info = QFileInfo(info.symLinkTarget());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

QString absolutePath(const QString& folder)
{
    if (folder.startsWith(u'/'))
        return QDir::cleanPath(folder);
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        buffer.resize(buffer.size() * 2);
    }
    return QDir::cleanPath(decodeFileName(buffer.data(), qsizetype(std::strlen(buffer.data()))) + u'/' + folder);
}

FileIdentity::FileIdentity(const QString& name) : path(resolvedPath(name))
{
    struct stat st;
    exists = ::stat(encodeFileName(name).constData(), &st) == 0;
    if (exists) {
        device = st.st_dev;
        inode = st.st_ino;
    }
}

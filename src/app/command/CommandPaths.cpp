// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandPaths.h"

#include "common/FileError.h"
#include "common/FileNames.h"
#include "views/EntryTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// Turns names into paths that can be compared, and reads lists of names. resolvedPath follows up
// to 16 links from the name itself and then resolves its folder, which keeps its plain absolute
// path when it is not there. FileIdentity adds device and inode to that path.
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
    // ERANGE means the buffer is too small, so it grows from 4096 to 8192 and on; for another
    // error Qt works out the path.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        buffer.resize(buffer.size() * 2);
    }
    return QDir::cleanPath(decodeFileName(buffer.data(), qsizetype(std::strlen(buffer.data()))) + u'/' + folder);
}

FileIdentity::FileIdentity(const QString& name) : path(resolvedPath(name))
{
    // stat follows links, so device and inode are those of the target.
    struct stat st;
    exists = ::stat(encodeFileName(name).constData(), &st) == 0;
    if (exists) {
        device = st.st_dev;
        inode = st.st_ino;
    }
}

QStringList readFileNames(const QString& from, bool nulEnded)
{
    QFile file;
    bool opened = false;
    if (from == QLatin1String("-"))
        opened = file.open(stdin, QIODevice::ReadOnly);
    else {
        file.setFileName(from);
        opened = file.open(QIODevice::ReadOnly);
    }
    const QString shown = from == QLatin1String("-") ? QStringLiteral("standard input") : visibleText(from);
    if (!opened)
        throw FileError(shown, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll gives back what it got without telling of an error, so that is asked for separately.
    if (file.error() != QFileDevice::NoError)
        throw FileError(shown, file.errorString());
    QStringList names;
    // A closing separator leaves an empty last piece: "a\nb\n" splits into "a", "b" and "".
    for (const QByteArray& name : bytes.split(nulEnded ? '\0' : '\n'))
        if (!name.isEmpty())
            names << decodeFileName(name.constData(), name.size());
    return names;
}

QString givenFolderOf(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(u'/');
    // At position 0, left() would give an empty text, the same as for a name without a folder.
    return slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : name.left(slash);
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderContent.h"

#include "common/FileNames.h"
#include "views/EntryTexts.h"

#include "common/NameOrder.h"
#include <QFile>
#include <QHash>
#include <QMimeDatabase>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cache key is the lower-cased last suffix with its dot, so "A.TXT" and "b.txt" share one
// look-up under ".txt". A name without a dot, or with its only dot in front such as ".profile",
// has an empty key and gets the plain text.
QString typeTextFor(const QString& name, QHash<QString, QString>& cache)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = dot <= 0 ? QString() : name.mid(dot).toLower();
    auto it = cache.find(suffix);
    if (it != cache.end())
        return *it;
    static const QMimeDatabase db;
    QString text =
        suffix.isEmpty() ? QStringLiteral("Datei") : db.mimeTypeForFile(name, QMimeDatabase::MatchExtension).comment();
    // With no description, ".xyz" becomes "XYZ-Datei"; mid(1) drops the dot.
    if (text.isEmpty())
        text = visibleText(suffix.mid(1).toUpper()) + QStringLiteral("-Datei"); // a suffix may hold a line break
    cache.insert(suffix, text);
    return text;
}

FolderItem itemOf(const QString& name, const QString& path, const struct stat& st, DateTextCache& dates,
                  QHash<QString, QString>& types)
{
    FolderItem item;
    item.name = name;
    item.path = path;
    // Only regular files report a size; anything else, such as a FIFO, counts as 0 here and in
    // facts, so text and number agree.
    item.sizeText = sizeText(S_ISREG(st.st_mode) ? quint64(st.st_size) : 0);
    item.typeText = typeTextFor(item.name, types);
    item.dateText = dates.text(st.st_mtim.tv_sec);
    item.facts = {S_ISREG(st.st_mode) ? qint64(st.st_size) : 0, st.st_mtim.tv_sec};
    return item;
}

} // namespace

std::optional<FolderItem> readFileItem(const QString& path, int& error)
{
    error = 0;
    const QByteArray bytes = encodeFileName(path);
    struct stat st;
    // stat follows a link; lstat then covers a link whose target is missing. The errno kept is
    // that of the second call.
    if (::stat(bytes.constData(), &st) != 0 && ::lstat(bytes.constData(), &st) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
        return std::nullopt;
    }
    // Kept between calls: a long list of names costs one type look-up per
    // extension, not one per file.
    thread_local DateTextCache dates;
    // One cache per thread, so calls from several threads need no lock.
    thread_local QHash<QString, QString> types;
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole path as the name.
    return itemOf(path.mid(path.lastIndexOf(u'/') + 1), path, st, dates, types);
}

std::vector<FolderItem> readFolderFiles(const QString& folder, int* error)
{
    if (error)
        *error = 0;
    std::vector<FolderItem> items;
    if (folder.isEmpty())
        return items;
    const QByteArray dirBytes = encodeFileName(folder);
    const int fd = open(dirBytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno;
        return items;
    }
    DIR* dir = fdopendir(fd);
    if (!dir) {
        if (error)
            *error = errno;
        // Until fdopendir succeeds the descriptor is still ours to close; afterwards closedir
        // releases it with the stream. The error is stored first because close may change errno.
        close(fd);
        return items;
    }
    QString base = folder;
    if (!base.endsWith(u'/'))
        base += u'/';
    DateTextCache dates;
    QHash<QString, QString> types;
    while (const struct dirent* de = readdir(dir)) {
        const char* n = de->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        struct stat st;
        // Looked up relative to the open folder, so no full path is needed. An entry that fails
        // both calls, for instance one deleted meanwhile, is left out.
        if (fstatat(fd, n, &st, 0) != 0 && fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // The first look-up follows links, so a link to a folder is dropped here too.
        if (S_ISDIR(st.st_mode))
            continue;
        const QString name = decodeFileName(n, qsizetype(std::strlen(n)));
        items.push_back(itemOf(name, base + name, st, dates, types));
    }
    closedir(dir);

    const NameOrder order;
    // Each collation key is made once and paired with its item's index, so sorting moves small
    // pairs instead of whole items.
    std::vector<std::pair<QCollatorSortKey, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.emplace_back(order.key(items[i].name), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        // Names with equal keys fall back to plain string comparison, so their order does not
        // depend on how readdir lists them.
        return c != 0 ? c < 0 : items[a.second].name < items[b.second].name;
    });
    std::vector<FolderItem> sorted;
    sorted.reserve(items.size());
    // Each index occurs once in keys, so no item is moved from twice.
    for (const auto& k : keys)
        sorted.push_back(std::move(items[k.second]));
    return sorted;
}

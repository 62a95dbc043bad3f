// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ScanFilter.h"

#include "common/FileNames.h"

#include <algorithm>
#include <cstring>
#include <fnmatch.h>

// Decides which files a scan takes and which folders it enters, matching names in their encoded
// form. The setters replace the earlier rules and prepare them once; the const tests only read
// them. A file must pass the extension set, if there is one, and then match no exclude, while a
// folder is tested against the excludes alone. Size and time limits are tested separately, so a
// caller must ask takesFacts as well.
void ScanFilter::setExtensions(const QStringList& extensions)
{
    extensions_.clear();
    longestExtension_ = 0;
    for (const QString& e : extensions) {
        std::string extension = encodeFileName(e.toLower()).toStdString();
        // Counted in encoded bytes, as takesFile measures names.
        longestExtension_ = std::max(longestExtension_, extension.size());
        extensions_.insert(std::move(extension));
    }
}

void ScanFilter::setExcludes(const QStringList& globs)
{
    excludes_.clear();
    pathExcludes_.clear();
    for (const QString& g : globs) {
        std::string glob = encodeFileName(g).toStdString();
        if (glob.find('/') == std::string::npos) {
            excludes_.push_back(std::move(glob));
            continue;
        }
        // "/build" and "build/" are anchored at the listed folder as every
        // glob with a '/' is; the trailing '/' keeps files out of it.
        const bool foldersOnly = glob.size() > 1 && glob.back() == '/';
        // Runs after foldersOnly is read, since it removes the slash that decides it: "/build/"
        // ends as "build" for folders only.
        while (glob.size() > 1 && glob.back() == '/')
            glob.pop_back();
        while (glob.size() > 1 && glob.front() == '/')
            glob.erase(0, 1);
        pathExcludes_.push_back({std::move(glob), foldersOnly});
    }
}

bool ScanFilter::excluded(const char* name, std::string_view folderBelow, bool folder) const
{
    // These match the bare name at any depth. FNM_PERIOD means "*" does not match ".git"; a
    // leading dot must be written out.
    for (const std::string& glob : excludes_)
        if (::fnmatch(glob.c_str(), name, FNM_PERIOD) == 0)
            return true;
    if (pathExcludes_.empty())
        return false;
    std::string below;
    below.reserve(folderBelow.size() + std::strlen(name));
    // No separator is added, so a non-empty folderBelow must end in '/'.
    below.append(folderBelow).append(name);
    for (const PathGlob& p : pathExcludes_)
        if ((folder || !p.foldersOnly) && ::fnmatch(p.glob.c_str(), below.c_str(), FNM_PATHNAME | FNM_PERIOD) == 0)
            return true;
    return false;
}

bool ScanFilter::takesFacts(quint64 size, qint64 modified) const
{
    // Size limits include their own value, time limits exclude it; an unset limit passes
    // everything.
    return (!minSize || size >= *minSize) && (!maxSize || size <= *maxSize) && (!newerThan || modified > *newerThan)
        && (!olderThan || modified < *olderThan);
}

// name must be null-terminated despite length, because excluded hands it to fnmatch.
bool ScanFilter::takesFile(const char* name, std::size_t length, std::string_view folderBelow) const
{
    if (!extensions_.empty()) {
        // An extension matches the name's end, letter case (ASCII) ignored,
        // and begins with its dot: each tail from a dot on is looked up.
        const std::size_t from = length > longestExtension_ ? length - longestExtension_ : 0;
        // With ".jpeg" as longest, "photo.JPG" gives from 4 and n 5: the tail "o.jpg", where
        // ".jpg" is looked up.
        const std::size_t n = length - from;
        char shortTail[256];
        std::string longTail;
        char* tail = shortTail;
        if (n > sizeof shortTail) {
            longTail.resize(n);
            tail = longTail.data();
        }
        for (std::size_t i = 0; i < n; ++i) {
            const char c = name[from + i];
            tail[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        bool any = false;
        for (std::size_t i = 0; i < n && !any; ++i)
            any = tail[i] == '.' && extensions_.find(std::string_view(tail + i, n - i)) != extensions_.end();
        if (!any)
            return false;
    }
    return !excluded(name, folderBelow, false);
}

bool ScanFilter::entersFolder(const char* name, std::string_view folderBelow) const
{
    // Passing true lets "build/" match here, though a file named build is still taken.
    return !excluded(name, folderBelow, true);
}

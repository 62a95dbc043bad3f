// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ScanFilter.h"

#include "common/FileNames.h"

#include <algorithm>
#include <cstring>
#include <fnmatch.h>

void ScanFilter::setExtensions(const QStringList& extensions)
{
    extensions_.clear();
    longestExtension_ = 0;
    for (const QString& e : extensions) {
        std::string extension = encodeFileName(e.toLower()).toStdString();
        longestExtension_ = std::max(longestExtension_, extension.size());
        extensions_.insert(std::move(extension));
    }
}

void ScanFilter::setExcludes(const QStringList& globs)
{
    excludes_.clear();
    for (const QString& g : globs)
        excludes_.push_back(encodeFileName(g).toStdString());
}

bool ScanFilter::excluded(const char* name) const
{
    for (const std::string& glob : excludes_)
        if (::fnmatch(glob.c_str(), name, FNM_PERIOD) == 0)
            return true;
    return false;
}

bool ScanFilter::takesFile(const char* name, std::size_t length) const
{
    if (!extensions_.empty()) {
        // An extension matches the name's end, letter case (ASCII) ignored,
        // and begins with its dot: each tail from a dot on is looked up.
        const std::size_t from = length > longestExtension_ ? length - longestExtension_ : 0;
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
    return !excluded(name);
}

bool ScanFilter::entersFolder(const char* name) const
{
    return !excluded(name);
}

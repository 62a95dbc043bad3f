// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// What a walk leaves out beyond its pattern, how deep and where it goes.
// Names and paths are the file system's bytes; a path "below" is the one
// below the listed folder, without its leading part ("src/main.c").
class ScanFilter {
public:
    // Files of any of these extensions ("." included, letter case ignored);
    // none: every file the pattern takes.
    void setExtensions(const QStringList& extensions);
    // Globs as the shell matches them. Without a '/' a glob is matched
    // against the name ("*.bak", "node_modules"); with one, against the path
    // below the listed folder ("src/*.o", where '*' stays inside a folder),
    // and a trailing '/' matches folders only. A file that matches is not
    // taken, a folder that matches is not entered.
    void setExcludes(const QStringList& globs);

    bool enterHidden = false;
    bool oneFileSystem = false;                 // folders on another file system are not entered
    bool followLinks = false;                   // links to folders are entered, each folder once
    int maxDepth = -1;                          // 1: the listed folder's own files; -1: no limit
    std::optional<quint64> minSize, maxSize;    // bytes, both taken
    std::optional<qint64> newerThan, olderThan; // last write, seconds since 1970, neither taken

    bool takesFile(const char* name, std::size_t length, std::string_view folderBelow = {}) const;
    bool entersFolder(const char* name, std::string_view folderBelow = {}) const;
    // Whether a file at this depth (1 for the listed folder's own) is taken,
    // and a folder at this depth entered.
    bool takesAtDepth(int depth) const { return maxDepth < 0 || depth <= maxDepth; }
    bool entersAtDepth(int depth) const { return maxDepth < 0 || depth < maxDepth; }
    // Size and time limits need each file looked at.
    bool limitsFacts() const { return minSize || maxSize || newerThan || olderThan; }
    bool takesFacts(quint64 size, qint64 modified) const;
    bool matchesPaths() const { return !pathExcludes_.empty(); }
    bool isEmpty() const
    {
        return extensions_.empty() && excludes_.empty() && pathExcludes_.empty() && !enterHidden && !oneFileSystem
            && !followLinks && maxDepth < 0 && !limitsFacts();
    }

private:
    bool excluded(const char* name, std::string_view folderBelow, bool folder) const;
    // Looked up by the views of a name's tails, so a file costs the same
    // whether one type or 100,000 are chosen.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_set<std::string, TextHash, std::equal_to<>> extensions_; // lower case
    std::size_t longestExtension_ = 0;
    std::vector<std::string> excludes_;
    struct PathGlob {
        std::string glob;
        bool foldersOnly;
    };
    std::vector<PathGlob> pathExcludes_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// What a walk leaves out beyond its pattern, and which hidden folders it
// enters. Names are the file system's bytes.
class ScanFilter {
public:
    // Files of any of these extensions ("." included, letter case ignored);
    // none: every file the pattern takes.
    void setExtensions(const QStringList& extensions);
    // Globs as the shell matches them ("*.bak", "node_modules"): a file
    // that matches is not taken, a folder that matches is not entered.
    void setExcludes(const QStringList& globs);
    bool enterHidden = false;

    bool takesFile(const char* name, std::size_t length) const;
    bool entersFolder(const char* name) const;
    bool isEmpty() const { return extensions_.empty() && excludes_.empty() && !enterHidden; }

private:
    bool excluded(const char* name) const;
    // Looked up by the views of a name's tails, so a file costs the same
    // whether one type or 100,000 are chosen.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_set<std::string, TextHash, std::equal_to<>> extensions_; // lower case
    std::size_t longestExtension_ = 0;
    std::vector<std::string> excludes_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/FileFacts.h"

#include <QString>
#include <optional>
#include <vector>

// One file of a folder as the folder-content view shows it.
struct FolderItem {
    QString name;     // display name
    QString path;     // full file system path
    QString sizeText; // detail column 1
    QString typeText; // detail column 2
    QString dateText; // detail column 3
    FileFacts facts;  // the size and time behind the texts
};

// The files of one folder (hidden ones included, no folders), sorted by name
// in the user's locale with letter case ignored. A folder that cannot be read
// gives no items; error, if given, then holds the system's reason (errno).
std::vector<FolderItem> readFolderFiles(const QString& folder, int* error = nullptr);

// One file by its path, as a selected file of the content page: a link's
// target's size and time. None for a folder (error EISDIR) or a file that
// cannot be looked at (error holds the system's reason).
std::optional<FolderItem> readFileItem(const QString& path, int& error);

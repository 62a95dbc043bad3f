// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/FolderScanner.h"

class QIODevice;
class QTextStream;
struct ListCommand;

// Whether --paths is all a run writes: then no list is made, and each path
// goes out as the walk finds it.
bool onlyPathsAsked(const ListCommand& command);

// Writes the paths of every folder's files to standard output, in the
// order of the paths' bytes (as "LC_ALL=C sort" orders them), each folder
// as it was given. A folder that cannot be read goes to `unreadable`.
// Returns whether the output was written; throws nothing.
bool streamPaths(const ListCommand& command, QIODevice& out, QTextStream& err, bool progressToTerminal,
                 const FolderScanner::UnreadableFn& unreadable);

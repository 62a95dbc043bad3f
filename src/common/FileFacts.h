// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// A file's size and last write time as the listing read them: a link's
// target's, or the link's own when its target is missing.
struct FileFacts {
    qint64 size = 0;  // bytes; 0 for what is no regular file
    qint64 mtime = 0; // seconds since the epoch
};

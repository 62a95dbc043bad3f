// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/SaveFormats.h"

QString withDefaultSuffix(const QString& fileName, const QString& suffix)
{
    const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (fileName.size() <= nameStart)
        return fileName; // a folder, not a file name
    if (dot == fileName.size() - 1 && dot >= nameStart)
        return fileName + suffix; // "liste." asks for the extension to be added
    // A dot that starts the name (".liste") marks a hidden file, not an extension.
    if (dot > nameStart)
        return fileName;
    return fileName + u'.' + suffix;
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"

#include <QString>

// Where an entry's number stands in the views, and the file of an entry of a
// page that links to its files.
namespace EntryLines {
// The number a text line or grid cell begins with ("   12. name"); 0 for none.
int numberAt(const QString& line);
// The entry whose HTML block holds the line; 0 for the page head and the rest.
int entryAtHtmlLine(const LineList& html, qsizetype line);
// The first line of the entry's HTML block; -1 where there is none.
qsizetype htmlBlockOf(const LineList& html, int number);
// The local file the entry's HTML block links to; empty without a link.
QString linkedFile(const LineList& html, int number);
} // namespace EntryLines

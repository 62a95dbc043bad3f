// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"

#include <QStringList>

// The head of the web page the HTML view holds: lines 0..20, before the
// header row and the entries.
const QStringList& pageHeadLines();
// The lines that close the page in a saved file; the view never holds them.
const QStringList& pageClosingLines();

// Appends the page head to the view; never clears it.
void addPageHead(LineList& html);

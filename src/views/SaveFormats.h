// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The sheet names of a saved workbook: this, followed by the sheet's number.
inline const QString kSavedSheetName = QStringLiteral("Stringgrid Print");

// A file name without an extension gets the format's one; a name that has an
// extension, whichever, is kept as typed.
QString withDefaultSuffix(const QString& fileName, const QString& suffix);

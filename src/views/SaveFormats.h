// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The sheet names of a saved workbook: this, followed by the sheet's number.
inline const QString kSavedSheetName = QStringLiteral("Stringgrid Print");

// A file name without an extension gets the format's one; a name that has an
// extension, whichever, is kept as typed.
QString withDefaultSuffix(const QString& fileName, const QString& suffix);

// The titles of the three save dialogs in one language: each names the file
// it saves.
struct SaveDialogTitles {
    QString text, workbook, page;

    static const SaveDialogTitles& german();
    static const SaveDialogTitles& english();
};

// The captions of the save-format chooser in one language.
struct ChooserCaptions {
    QString label, text, workbook, page, save, cancel;

    static const ChooserCaptions& german();
    static const ChooserCaptions& english();
};

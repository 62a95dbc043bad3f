// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"
#include "options/OptionLines.h"

#include <QString>

// optionen.ini, one setting per line (OptionLines.h names them), held twice: the
// stored copy (always what the file holds) and the working copy (what is in
// force while the program runs). Writes replace the whole file atomically and
// throw FileError when they fail; both copies then keep what they held.
class OptionsFile {
public:
    static constexpr int kLineCount = OptionLines::kCount;

    explicit OptionsFile(QString path = QString()) : path_(std::move(path)) {}

    void setPath(const QString& path) { path_ = path; }
    const QString& path() const { return path_; }

    LineList stored;  // stored copy
    LineList working; // working copy
    bool loaded = false;
    // Set once a line was found to hold no number: the file is then not
    // written again while the program runs, so the user can correct it.
    bool writesStopped = false;

    void loadOptions();
    // Fills the empty lines that have a default (the window's size and the
    // column widths) with it, writes the file,
    // and makes the working copy equal to the stored one.
    void completeOptionLines();
    // Writes the stored copy, but only once the options have been loaded, so
    // nothing can replace the file with empty or partial copies, and not
    // after writes were stopped.
    void saveOptions();
    void commitWorkingOptions();
    void commitStoredOptions();
    // Into both copies; the caller saves.
    void setOptionLine(OptionLine line, const QString& text);

private:
    QString path_;
};

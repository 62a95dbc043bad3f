#pragma once

#include "common/LineList.h"

#include <QString>

// optionen.ini, one setting per line found by its number, held twice: the
// stored copy (always what the file holds) and the working copy (what is in
// force while the program runs). Writes replace the whole file atomically and
// throw FileError when they fail; both copies then keep what they held.
class OptionsFile {
public:
    static constexpr int kLineCount = 25;

    explicit OptionsFile(QString path = QString()) : path_(std::move(path)) {}

    void setPath(const QString& path) { path_ = path; }
    const QString& path() const { return path_; }

    LineList stored; // stored copy
    LineList working; // working copy
    bool loaded = false;
    // Set once a line was found to hold no number: the file is then not
    // written again while the program runs, so the user can correct it.
    bool writesStopped = false;

    // The defaults of lines 16..24.
    static QStringList defaultLines();

    void loadOptions();
    // Fills lines 16..24 that are empty with their defaults, writes the file,
    // and makes the working copy equal to the stored one.
    void completeOptionLines();
    // Writes the stored copy, but only once the options have been loaded, so
    // nothing can replace the file with empty or partial copies, and not
    // after writes were stopped.
    void saveOptions();
    void commitWorkingOptions();
    void commitStoredOptions();
    void setOptionLine(int index, const QString& text);

private:
    QString path_;
};

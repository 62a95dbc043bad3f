// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/TextFile.h"
#include "views/ListViews.h"
#include "views/Renderings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// A list document: three files sharing one base path. B.mpl holds the grid's
// name column, B.mpl2 the text view, B.mpl3 the HTML view, each line for line.
namespace ListDocument {

// The chosen name without its document extension (".mpl", ".mpl2", ".mpl3",
// letter case as written); any other name is the base path itself.
QString basePathOf(const QString& chosenName);

// The three files of a base path.
QStringList filesOf(const QString& base);

// Whether any of the three files exists.
bool anyFileExists(const QString& base);

// Holds a document against other writers while it lives: an advisory lock
// (flock) on NAME.lock beside the file the document's .mpl is (a link's
// target), there only while someone holds it, so that every name of the
// document takes the same lock. Where no lock file can be made (a folder
// nobody may write to), nothing is held.
//
// The lock file must be the user's own: a symbolic link, a file of further
// names (hard links), anything but a regular file or another user's file is
// refused with a FileError, and left as it is.
class Lock {
public:
    enum class Kind { Shared, Exclusive };
    enum class Wait { UntilFree, No };
    // Waits for the holder before, unless told not to: then busy() tells
    // whether another holds the document. Throws FileError.
    Lock(const QString& base, Kind kind, Wait wait = Wait::UntilFree);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another holds the document; the lock was not waited for.
    bool busy() const { return busy_; }
    // Tries once more for a busy lock, without waiting; returns whether the
    // document is free now. Throws FileError as the constructor does.
    bool tryAgain();

    // A writer notes in the lock file which complete temporary files are to
    // replace the document's files, and clears the note once they have. A
    // writer killed in between leaves the note, and whoever takes the lock
    // next finishes the replacement, so the three files are never mixed.
    // Only a note of the user's own that names the document's own temporary
    // files and files is finished; any other note is dropped.
    void noteReplacements(const std::vector<TextFile::Replacement>& replacements) const;
    void clearNote() const;

private:
    void take(Kind kind, bool wait);
    void finishNotedReplacements() const;

    QString base_;
    QByteArray path_;
    mode_t mode_ = 0666;
    Kind kind_;
    int fd_ = -1;
    bool busy_ = false;
};

// Writes the three files as one: all three are written in full before any is
// replaced, so a failure replaces none. Holds the document while it writes,
// unless the caller holds it already. Throws FileError.
void writeListDocument(const QString& base, const ListViews& views, const Lock* held = nullptr);

struct Content {
    LineList names; // B.mpl
    LineList text;  // B.mpl2
    LineList html;  // B.mpl3
};

// Reads all three files and checks that they belong together: each is text,
// the name column and the text view have one line per grid row, and the HTML
// view holds the page head and a block for every entry. Throws FileError
// naming the first that cannot be read or does not fit the others, in the
// language given. Holds the document (shared) while it reads, unless the
// caller holds it already.
Content readListDocument(const QString& base, const Lock* held = nullptr, Language language = Language::German);

// Rebuilds the grid from the name column, taking the detail cells back from
// the HTML entry blocks. germanHeaders names the detail columns when a
// document with details makes the grid five columns wide.
void rebuildGrid(StringGrid& grid, const LineList& names, const LineList& html, bool germanHeaders);

// Replaces the list by the document's content. Returns the number of its last
// entry, 0 for a document of no entries.
int apply(ListViews& views, Content content, bool germanHeaders);

} // namespace ListDocument

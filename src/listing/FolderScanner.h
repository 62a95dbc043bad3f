// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/BlockList.h"
#include "common/FileFacts.h"
#include "common/ProgramState.h"
#include "listing/ScanFilter.h"

#include <QSharedData>
#include <QString>
#include <QStringView>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The files of one folder of a scan share its path and one text that holds
// their names one after another: a million files hold neither a million
// paths nor a million texts of their own.
struct ScannedFolder : QSharedData {
    QString path;  // ending in '/'
    QString names; // the found names of its files, end to end
};

// One file of a scan: where it was found, with its size and time where the
// scan looked at them (details). The texts the list shows of it are made as
// it is rendered.
struct ScannedFile {
    QExplicitlySharedDataPointer<ScannedFolder> folder;
    quint32 nameStart = 0; // where its name lies in the folder's names
    quint32 nameLength = 0;
    FileFacts facts; // (details)

    const QString& folderPath() const { return folder->path; }
    QStringView foundName() const { return QStringView(folder->names).sliced(nameStart, nameLength); }
    QString path() const;
};
using ScannedFiles = BlockList<ScannedFile>;

// The name the list shows of a file: its found name, without its extension
// (every occurrence of it, letter case ignored) with hideExtension, after its
// folder's path with showFullPath.
QString listedName(const ScannedFile& file, const ListingOptions& options);
// The same from the found name's text, made once: where no option changes
// the name, the listed name shares it.
QString listedName(const ScannedFile& file, QString foundName, const ListingOptions& options);

// Puts the files in the order of their paths, compared ordinally with letter
// case.
void sortByFoundPath(ScannedFiles& files);

// Puts the files in the order of their listed names, compared ordinally with
// letter case: for lists of full paths without extensions.
void sortByListedPath(ScannedFiles& files, const ListingOptions& options);

// Puts the files in the order of their listed names, letter case ignored,
// in the order of the user's locale; equal names by path.
void sortByListedName(ScannedFiles& files, const ListingOptions& options);

// The type text of every scanned file.
extern const QString kUnknownTypeText;

// Walks a folder tree depth-first and collects every file whose name matches
// the pattern: "*" for all files, "*.ext" for one extension (letter case
// ignored). Folders whose name begins with '.' are not entered; such files are
// taken. A link to a file is a file; a link to a folder is neither listed nor
// entered. A folder that cannot be read or entered contributes nothing, and
// so does one replaced since its parent was read.
class FolderScanner {
public:
    using StepFn = std::function<void()>;
    // Told of a folder that could not be read, in the walk's thread: its path
    // and the system's reason (errno).
    using UnreadableFn = std::function<void(const QString& folder, int error)>;

    FolderScanner(const ListingOptions& options, RunValues& run, StepFn stepProgress = {});

    // Appends the files found, in the walk's order, or with inPathOrder in
    // the order sortByFoundPath gives: each folder's files
    // are put in order by its reader, and the walk only merges them.
    void scanFolderDetails(const QString& folder, const QString& pattern, bool recurse, ScannedFiles& files,
                           bool inPathOrder = false);
    // Gives each file's folder (ending in '/', the start folder as given)
    // and name, in the file system's bytes and in the order of the whole
    // paths' bytes; nothing is kept.
    using PathFn = std::function<void(std::string_view folder, std::string_view name)>;
    void scanFolderPaths(const QString& folder, const QString& pattern, bool recurse, PathFn give);
    // Appends the files found without their sizes and times; sort them with
    // sortByListedName.
    void scanFolderNames(const QString& folder, const QString& pattern, ScannedFiles& files, bool recurse);

    // Folders are read by this many reader threads ahead of the walk; the
    // walk itself, its order, its rows and its progress steps stay in the
    // calling thread. At least 1.
    static int readerCount();

    // A scan asked to stop ends at the next folder by throwing Stopped; what
    // it filled so far is the caller's to throw away.
    struct Stopped {};
    void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }

    void setUnreadableHandler(UnreadableFn handler) { unreadable_ = std::move(handler); }
    // Names left out beyond the pattern; the filter outlives the scan.
    void setFilter(const ScanFilter* filter) { filter_ = filter; }

private:
    enum class Mode { Details, Names, Paths };
    struct Pattern;
    struct Folder;
    class Handles;
    class Readers;

    void scan(const QString& folder, const Pattern& pattern, bool recurse);
    void walk(Folder& root, Readers& readers, bool countRoot);
    void take(Folder& folder);
    void givePaths(Folder& folder, unsigned count);
    void putInPathOrder(Folder& root, size_t firstFile);
    void countStep(bool atLeast);

    ListingOptions options_;
    RunValues& run_;
    StepFn stepProgress_;
    Mode mode_ = Mode::Details;
    ScannedFiles* files_ = nullptr;
    bool inPathOrder_ = false;
    PathFn givePath_;
    const std::atomic<bool>* stop_ = nullptr;
    UnreadableFn unreadable_;
    const ScanFilter* filter_ = nullptr;
};

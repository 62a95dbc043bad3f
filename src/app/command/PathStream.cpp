// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PathStream.h"

#include "ListCommandOptions.h"
#include "TerminalProgress.h"
#include "common/FileError.h"
#include "common/OutputFile.h"
#include "common/ProgramState.h"
#include "views/EntryTexts.h"

#include <QTextStream>

// Writes the paths of the files found straight from the folder walk to the output, for runs that
// need nothing else. onlyPathsAsked is the test for such a run, and streamPaths does the walk, one
// folder after another. Each folder gets its own scanner, while one OutputFile and one progress
// line serve them all. A failed write leaves the walk as an exception, so the remaining folders
// are not scanned.
bool onlyPathsAsked(const ListCommand& command)
{
    return command.outputs.size() == 1 && !command.output("paths").isEmpty() && command.append.isEmpty()
        && command.filesFrom.isEmpty();
}

bool streamPaths(const ListCommand& command, QIODevice& out, QTextStream& err, bool progressToTerminal,
                 const FolderScanner::UnreadableFn& unreadable)
{
    TerminalProgress progress(err, progressToTerminal && !command.quiet);
    try {
        OutputFile file(out, QStringLiteral("standard output"));
        const char end = command.nulTerminated ? '\0' : '\n';
        // The star is joined directly to the extension, so a dot has to be part of the extension
        // itself.
        const QString pattern = command.all ? QStringLiteral("*") : u'*' + command.extension;
        for (const QString& given : command.folders) {
            // "music", "music/" and "music//" all give "music/...".
            QString folder = given;
            // One trailing slash stays: "music///" loses two and becomes "music/", and "//"
            // becomes "/", still the root.
            while (folder.size() > 1 && folder.endsWith(QLatin1String("//")))
                folder.chop(1);
            RunValues run;
            FolderScanner scanner(command.listing, run, [&progress] { progress.step(); });
            scanner.setFilter(command.filter.isEmpty() ? nullptr : &command.filter);
            scanner.setUnreadableHandler([&](const QString& path, int error) {
                // The progress line has to go first, or the message would be written onto its end.
                progress.clear();
                unreadable(path, error);
            });
            progress.folder(given);
            scanner.scanFolderPaths(folder, pattern, !command.noSubfolders,
                                    [&file, end](std::string_view path, std::string_view name) {
                                        // Both views are written by their length, as a string_view
                                        // need not end with NUL.
                                        file.write(path.data(), qsizetype(path.size()));
                                        file.write(name.data(), qsizetype(name.size()));
                                        file.write(&end, 1);
                                    });
        }
        progress.clear();
        // Reached only when every folder was walked without an exception.
        file.commit();
    } catch (const FileError& e) {
        progress.clear();
        err << "quarnel: cannot write " << visibleText(e.path()) << ": " << e.reason() << "\n" << Qt::flush;
        return false;
    } catch (const ReaderGone&) {
        // The reader of standard output has all it wanted.
    }
    return true;
}

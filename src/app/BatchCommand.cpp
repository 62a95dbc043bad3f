// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BatchCommand.h"

#include "command/CommandOutputs.h"
#include "command/CommandPaths.h"
#include "command/ExitStatus.h"
#include "command/ListCommandOptions.h"
#include "command/PathStream.h"
#include "command/TerminalProgress.h"
#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/Heap.h"
#include "common/LineList.h"
#include "common/OutputFile.h"
#include "common/SettingsFolder.h"
#include "common/TextFile.h"
#include "documents/ListDocument.h"
#include "listing/FolderContent.h"
#include "listing/Lister.h"
#include "options/OptionLines.h"
#include "outputs/OutputFormats.h"
#include "views/EntryTexts.h"
#include "views/FileRecords.h"
#include "views/PageStyle.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/RunningList.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"
#include "views/Workbook.h"
#include "views/XlsxWorkbook.h"

#include <QIODevice>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

// Written, but without what could not be read: told apart.
int runStatus(bool written, bool complete)
{
    return exitCode(!written ? ExitStatus::NotWritten : complete ? ExitStatus::Success : ExitStatus::Incomplete);
}

// Every file is committed by now: a process that ends here has nothing
// else to clear up.
int endRun(int status, QTextStream& err, bool endProcess)
{
    if (endProcess) {
        err.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

// Says why a folder was left out; returns whether the list lacks nothing
// for it: a loop of --follow is left out on purpose.
bool reportFolderLeftOut(QTextStream& err, const QString& folder, int error)
{
    if (error == ELOOP) {
        err << "quarnel: not following " << visibleText(folder) << ": it leads back to a folder above it\n"
            << Qt::flush;
        return true;
    }
    err << "quarnel: cannot read " << visibleText(folder) << ": " << systemReason(error) << "\n" << Qt::flush;
    return false;
}

// The same with the progress line cleared first.
void reportUnreadable(QTextStream& err, TerminalProgress& progress, const QString& folder, int error)
{
    progress.clear();
    reportFolderLeftOut(err, folder, error);
}

// optionen.ini as the run reads it once: its lines, or why it could not.
struct OptionsFileLines {
    QString path;
    QStringList lines;
    std::optional<FileError> error;

    explicit OptionsFileLines(const QString& appDir) : path(appDir + QStringLiteral("optionen.ini"))
    {
        try {
            lines = readSettingsFile(path);
        } catch (const FileError& e) {
            error = e;
        }
    }
};

// The views a run starts from: the page head styled by optionen.ini and
// the header rows, or the list document of --append. Returns false when the
// document could not be read.
bool prepareViews(const ListCommand& o, const OptionsFileLines& options, RunningList& list,
                  std::optional<ListDocument::Lock>& appendLock, QTextStream& err)
{
    ListViews& views = list.views();
    const Language language = o.german ? Language::German : Language::English;
    if (!o.append.isEmpty()) {
        const QString base = ListDocument::basePathOf(o.append);
        try {
            appendLock.emplace(base, ListDocument::Lock::Kind::Exclusive);
            // As in the window, whose header rows are laid out at its start
            // before a document is opened: the grid's header row tells the
            // listing where the entries begin.
            applyHeaders(views, {.language = language, .details = o.listing.showDetails});
            list.setLastEntry(ListDocument::apply(views,
                                                  ListDocument::readListDocument(base, &*appendLock, Language::English),
                                                  o.german));
        } catch (const FileError& e) {
            err << "quarnel: cannot read " << e.path() << ": " << e.reason() << "\n" << Qt::flush;
            return false;
        }
    } else if (o.output("htm").isEmpty() && o.document().isEmpty()) {
        // No page is written: its head stays plain.
        addPageHead(views.html);
        applyHeaders(views, {.language = language, .details = o.listing.showDetails});
    } else {
        addPageHead(views.html);
        try {
            if (options.error)
                throw *options.error;
            QStringList page = views.html.toStringList();
            PageStyle::applyStoredStyle(page, options.lines);
            views.html.assign(page);
        } catch (const FileError& e) {
            err << "quarnel: " << e.path() << ": " << e.reason() << "; the page keeps its plain style\n";
        } catch (const OptionLines::BadLine& e) {
            err << "quarnel: " << options.path << ": line " << e.line + 1 << " holds no number ('"
                << visibleText(quotedSettingsLine(e.text)) << "'); the page keeps its plain style\n";
        }
        applyHeaders(views, {.language = language, .details = o.listing.showDetails});
    }
    return true;
}

// Lists every folder into the views; records, when given, take each listed
// file. Returns whether every folder could be read.
bool listFolders(const ListCommand& o, const QStringList& namedFiles, ProgramState& state, RunningList& list,
                 FileRecords* records, std::vector<OutputSources::ListedFolder>& listed, QTextStream& err,
                 bool progressToTerminal)
{
    bool complete = true;
    // The lister's holders are gone before the files are written.
    TerminalProgress progress(err, progressToTerminal && !o.quiet);
    Lister lister(state, list,
                  {.filter = o.filter.isEmpty() ? nullptr : &o.filter,
                   .unreadable =
                       [&](const QString& folder, int error) {
                           progress.clear();
                           complete &= reportFolderLeftOut(err, folder, error);
                       },
                   .records = records});
    if (!o.filesFrom.isEmpty()) {
        // Each name as a selected file of the window; --paths gives it back
        // as it was given.
        std::vector<FolderItem> item(1);
        for (const QString& name : namedFiles) {
            int error = 0;
            std::optional<FolderItem> found = readFileItem(absolutePath(name), error);
            if (!found) {
                complete = false;
                progress.clear();
                if (error == EISDIR)
                    err << "quarnel: " << visibleText(name) << " is a folder; --files-from lists files\n" << Qt::flush;
                else
                    reportUnreadable(err, progress, name, error);
                continue;
            }
            // One at a time, so each record is known to be this name's.
            item[0] = std::move(*found);
            const size_t before = records ? records->size() : 0;
            lister.list({.kind = ListingRun::Kind::SelectedFiles, .items = item, .options = o.listing}, progress);
            if (records && records->size() > before)
                listed.push_back({before, givenFolderOf(name), absolutePath(givenFolderOf(name)), true});
        }
    }
    for (const QString& folder : o.folders) {
        const QString path = absolutePath(folder);
        listed.push_back({records ? records->size() : 0, folder, path});
        progress.folder(path);
        if (o.noSubfolders) {
            int error = 0;
            const std::vector<FolderItem> items = readFolderFiles(path, &error);
            if (error != 0) {
                complete = false;
                reportUnreadable(err, progress, path, error);
            }
            lister.list({.kind = ListingRun::Kind::FolderItems, .items = items, .options = o.listing}, progress);
        } else {
            lister.list({.kind = ListingRun::Kind::FolderTree, .folder = path, .options = o.listing}, progress);
        }
    }
    progress.clear();
    return complete;
}

// Help and version go to standard output; a failed write is a failure.
int writeToStandardOutput(QIODevice& out, QTextStream& err, const QByteArray& text)
{
    try {
        OutputFile file(out, QStringLiteral("standard output"));
        file.write(text);
        file.commit();
    } catch (const FileError& e) {
        err << "quarnel: cannot write " << e.path() << ": " << e.reason() << "\n" << Qt::flush;
        return exitCode(ExitStatus::NotWritten);
    } catch (const ReaderGone&) {
    }
    return exitCode(ExitStatus::Success);
}

int usageError(QTextStream& err, const QString& message)
{
    err << "quarnel: " << message << "\nTry 'quarnel --help'.\n" << Qt::flush;
    return exitCode(ExitStatus::UsageError);
}

int runCommand(const QStringList& arguments, const QString& appDir, QIODevice& out, QTextStream& err,
               bool progressToTerminal, bool endProcess)
{
    const QString first = arguments.value(0);
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help"))
        return writeToStandardOutput(out, err, ListCommandOptions::usageText());
    if (first == QLatin1String("--version") || first == QLatin1String("-V"))
        return writeToStandardOutput(out, err, "quarnel " + programVersion().toUtf8() + "\n");
    if (first != QLatin1String("list")) {
        if (namesListDocument(first) && arguments.size() == 1)
            return usageError(err, QStringLiteral("'%1': no such list document").arg(visibleText(first)));
        if (!withoutWindowOptions(arguments))
            return usageError(err, QStringLiteral("option %1 needs a value").arg(arguments.last()));
        return usageError(err, QStringLiteral("unknown command '%1'").arg(visibleText(first)));
    }

    ListCommand o;
    try {
        const ParsedArguments parsed = parseListArguments(arguments.mid(1), appDir);
        if (parsed.what == ParsedArguments::What::Help)
            return writeToStandardOutput(out, err, ListCommandOptions::usageText());
        if (parsed.what == ParsedArguments::What::Version)
            return writeToStandardOutput(out, err, "quarnel " + programVersion().toUtf8() + "\n");
        o = parsed.command;
    } catch (const UsageError& e) {
        return usageError(err, e.message);
    }

    // The column headers in the window's language, unless --lang says
    // which; without the file, German, the window's first language (a page,
    // which needs the file, says why it is missing).
    const OptionsFileLines storedOptions(appDir);
    if (!o.languageGiven && !storedOptions.error)
        o.german = OptionLines::isGerman(LineList(storedOptions.lines));

    if (onlyPathsAsked(o)) {
        bool complete = true;
        const bool written = streamPaths(o, out, err, progressToTerminal, [&](const QString& folder, int error) {
            complete &= reportFolderLeftOut(err, folder, error);
        });
        return endRun(runStatus(written, complete), err, endProcess);
    }

    QStringList namedFiles;
    if (!o.filesFrom.isEmpty()) {
        try {
            namedFiles = readFileNames(o.filesFrom, o.nulTerminated);
        } catch (const FileError& e) {
            err << "quarnel: cannot read " << e.path() << ": " << e.reason() << "\n" << Qt::flush;
            return exitCode(ExitStatus::NotWritten);
        }
    }

    ProgramState state;
    state.appDir = appDir;
    state.searchAllFiles = o.all;
    state.selectedExtension = o.extension;
    RunningList list;
    ListViews& views = list.views();
    // Without an .xls or a list document, an .xlsx is written while the list
    // is made (below) and needs no grid either; so is an .xls without an
    // .xlsx or a list document.
    const QString xlsx = o.output("xlsx");
    const QString xls = o.output("xls");
    const bool xlsxStreamed =
        !xlsx.isEmpty() && xls.isEmpty() && o.document().isEmpty() && streamable(xlsx, {}, out, o.folders);
    const bool xlsStreamed =
        !xls.isEmpty() && xlsx.isEmpty() && o.document().isEmpty() && streamable(xls, {}, out, o.folders);
    // CSV and JSON are written while the list is made, as the text is, and
    // need no records kept.
    std::vector<const OutputFormat*> recordsStreamed;
    for (const OutputFormat* format : OutputFormats::all()) {
        const QString name = o.fileFor(format);
        if (!name.isEmpty() && format->streamsRecords() && streamable(name, {.utf8 = true}, out, o.folders))
            recordsStreamed.push_back(format);
    }
    auto streamed = [&](const OutputFormat* format) {
        return (format == OutputFormats::byName(u"xlsx") && xlsxStreamed)
            || (format == OutputFormats::byName(u"xls") && xlsStreamed)
            || std::find(recordsStreamed.begin(), recordsStreamed.end(), format) != recordsStreamed.end();
    };
    // The views and records the outputs are made from, and only those.
    unsigned sources = 0;
    for (const OutputFormat* format : OutputFormats::all())
        if (!o.fileFor(format).isEmpty() && !streamed(format))
            sources |= format->sources();
    views.textKept = sources & OutputFormat::TextView;
    views.htmlKept = sources & OutputFormat::PageView;
    views.gridKept = sources & OutputFormat::Grid;
    // --append holds its document from reading it to writing it back, so a
    // second writer waits for it.
    std::optional<ListDocument::Lock> appendLock;
    if (!prepareViews(o, storedOptions, list, appendLock, err))
        return exitCode(ExitStatus::NotWritten);

    // Without a list document, which needs the views whole, the text and
    // the page are written while the list is made: a million entries are
    // never held as lines.
    std::optional<TextFile::LineStream> textStream;
    std::optional<TextFile::LineStream> pageStream;
    if (o.document().isEmpty()) {
        const QString txt = o.output("txt");
        if (!txt.isEmpty() && streamable(txt, o.textFormat, out, o.folders)) {
            textStream.emplace([txt, &out] { return openOutput(txt, &out); }, o.textFormat);
            views.text.streamTo(&*textStream);
        }
        const QString htm = o.output("htm");
        if (!htm.isEmpty() && streamable(htm, {}, out, o.folders)) {
            pageStream.emplace([htm] { return std::make_unique<OutputFile>(htm); }, TextFile::TextFormat{});
            views.html.streamTo(&*pageStream);
        }
    }
    std::vector<QString> header;
    for (int c = 0; c < views.grid.colCount(); ++c)
        header.push_back(views.grid.cell(c, 0));
    std::optional<XlsxStream> xlsxStream;
    if (xlsxStreamed) {
        xlsxStream.emplace(xlsx, kSavedSheetName, header);
        views.gridSink = &*xlsxStream;
    }
    std::optional<WorkbookStream> xlsStream;
    if (xlsStreamed) {
        xlsStream.emplace(xls, kSavedSheetName, header, std::make_unique<XlsWorkbookWriter>());
        views.gridSink = &*xlsStream;
    }

    FileRecords records;
    const bool keepRecords = sources & (OutputFormat::Records | OutputFormat::RecordPaths);
    records.keep(keepRecords);
    std::vector<std::unique_ptr<RecordStream>> recordStreams;
    std::vector<std::pair<const OutputFormat*, RecordStream*>> streamedRecords;
    for (const OutputFormat* format : recordsStreamed) {
        recordStreams.push_back(format->recordStream(o.fileFor(format), &out));
        records.passTo(*recordStreams.back());
        streamedRecords.emplace_back(format, recordStreams.back().get());
    }
    std::vector<OutputSources::ListedFolder> listed;
    const bool complete =
        listFolders(o, namedFiles, state, list, keepRecords || !recordStreams.empty() ? &records : nullptr, listed, err,
                    progressToTerminal);

    if (list.lastEntry() > kLargeList)
        returnFreedMemory(); // the lister's holders, before the writers take more

    const bool written = writeOutputs(o, views, records, appendLock ? &*appendLock : nullptr,
                                      {textStream ? &*textStream : nullptr, pageStream ? &*pageStream : nullptr,
                                       xlsxStream ? &*xlsxStream : nullptr, xlsStream ? &*xlsStream : nullptr,
                                       std::move(streamedRecords)},
                                      std::move(listed), out, err);
    appendLock.reset(); // its file goes too, before the process ends without clearing up
    return endRun(runStatus(written, complete), err, endProcess);
}

} // namespace

int runBatchCommand(const QStringList& arguments, const QString& appDir, QIODevice& out, QTextStream& err,
                    bool progressToTerminal, bool endProcess)
{
    try {
        return runCommand(arguments, appDir, out, err, progressToTerminal, endProcess);
    } catch (const std::bad_alloc&) {
        // The run's memory is given back by now, and every output not
        // committed took its temporary file with it.
        static const char kMessage[] = "quarnel: out of memory; outputs not finished by then were not written\n";
        try {
            err << kMessage << Qt::flush;
        } catch (const std::bad_alloc&) {
            std::fputs(kMessage, stderr);
        }
        return exitCode(ExitStatus::NotWritten);
    }
}

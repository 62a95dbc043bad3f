// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandOutputs.h"

#include "CommandPaths.h"
#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/OutputFile.h"
#include "documents/ListDocument.h"
#include "outputs/OutputFormats.h"
#include "views/EntryTexts.h"
#include "views/ListViews.h"
#include "views/PageTemplate.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"
#include "views/XlsxWorkbook.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// Writes the outputs of a finished list on several threads and judges which of them could have
// been written while it was made. Each format with a file name becomes a job, which either
// finishes a stream already begun or writes the file from the shared sources. The jobs refer to
// objects on this stack frame, so all threads are joined before the function returns. Failures are
// kept with their job and reported only after that.
bool writeOutputs(const ListCommand& o, const ListViews& views, FileRecords& records,
                  const ListDocument::Lock* documentLock, const OutputStreams& streams,
                  std::vector<OutputSources::ListedFolder> listedFolders, QIODevice& out, QTextStream& err)
{
    const OutputSources sources{views,          records, documentLock, o.textFormat, &out, std::move(listedFolders),
                                o.nulTerminated};
    // What was written while the list was made is completed instead.
    auto completion = [&streams](const OutputFormat* format) -> std::function<void()> {
        // Formats are compared by address, so byName has to hand out the same objects as all().
        if (format == OutputFormats::byName(u"txt") && streams.text)
            return [&streams] { streams.text->finish({}); };
        if (format == OutputFormats::byName(u"htm") && streams.page)
            return [&streams] { streams.page->finish(pageClosingLines()); };
        if (format == OutputFormats::byName(u"xlsx") && streams.xlsx)
            return [&streams] { streams.xlsx->finish(); };
        if (format == OutputFormats::byName(u"xls") && streams.xls)
            return [&streams] { streams.xls->finish(); };
        for (const auto& [streamed, stream] : streams.records)
            if (streamed == format)
                return [stream] { stream->finish(); };
        // An empty function counts as false in the loop below, which then writes the format from
        // the sources.
        return {};
    };
    struct Job {
        std::function<void()> action;
        std::exception_ptr failure;
    };
    std::vector<Job> jobs;
    bool recordsWanted = false;
    for (const OutputFormat* format : OutputFormats::all()) {
        const QString name = o.fileFor(format);
        if (name.isEmpty())
            continue;
        if (std::function<void()> complete = completion(format)) {
            jobs.push_back({std::move(complete), {}});
        } else {
            // The format and the name are copied because they end with this turn of the loop; the
            // sources outlive the threads.
            jobs.push_back({[format, name, &sources] { format->write(name, sources); }, {}});
            recordsWanted = recordsWanted || (format->sources() & OutputFormat::Records);
        }
    }
    // Done once, before a thread starts, and only when a format written from the sources uses
    // records. Streamed outputs do not ask for it.
    if (recordsWanted)
        lookUpFiles(records);
    auto run = [](Job& job) {
        // An exception that leaves a thread's function ends the process, so it is carried over to
        // the calling thread instead.
        try {
            job.action();
        } catch (...) {
            job.failure = std::current_exception();
        }
    };
    std::vector<std::thread> writers;
    // Room for every writer first: a thread left running while memory runs
    // out here would end the process.
    writers.reserve(jobs.size());
    // The first job is left for this thread: with three jobs, two threads take the second and
    // third.
    for (size_t i = 1; i < jobs.size(); ++i) {
        try {
            writers.emplace_back(run, std::ref(jobs[i]));
        } catch (const std::system_error&) {
            run(jobs[i]); // no thread to spare: written here
        } catch (const std::bad_alloc&) {
            // The room is reserved, so the failure came from starting the thread and the job has
            // not run yet.
            run(jobs[i]);
        }
    }
    if (!jobs.empty())
        run(jobs.front());
    for (std::thread& writer : writers)
        writer.join();

    bool written = true;
    for (const Job& job : jobs) {
        if (!job.failure)
            continue;
        try {
            // With the threads joined, an exception of another kind can leave the function from
            // here.
            std::rethrow_exception(job.failure);
        } catch (const FileError& e) {
            err << "quarnel: cannot write " << visibleText(e.path()) << ": " << e.reason() << "\n" << Qt::flush;
            written = false;
        } catch (const ReaderGone&) {
            // The reader of standard output has all it wanted.
        }
    }
    return written;
}

bool streamable(const QString& name, const TextFile::TextFormat& format, QIODevice& out, const QStringList& folders)
{
    if (name == kStandardOutput) {
        // A device that is no file, or has no descriptor, counts as no terminal.
        const auto* file = qobject_cast<QFileDevice*>(&out);
        return format.utf8 && !(file && file->handle() >= 0 && ::isatty(file->handle()));
    }
    struct stat st;
    // A name that is not there yet passes this test.
    if (::stat(encodeFileName(name).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    const QString file = resolvedPath(name);
    for (const QString& folder : folders) {
        QString listed = QFileInfo(absolutePath(folder)).canonicalFilePath();
        if (listed.isEmpty())
            return false; // not known where it is: as if the file were in it
        // With the slash only whole folder names match: "/music" would otherwise also cover
        // "/music2/list.txt". The root has its slash already.
        if (!listed.endsWith(u'/'))
            listed += u'/';
        if (file.startsWith(listed))
            return false;
    }
    return true;
}

#include "CommandOutputs.h"

#include "CommandPaths.h"
#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/OutputFile.h"
#include "documents/ListDocument.h"
#include "listing/EntryTexts.h"
#include "views/ListViews.h"
#include "views/PageTemplate.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"
#include "views/XlsxWorkbook.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QTextStream>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

bool writeOutputs(const ListCommand& o, ListViews& views, FileRecords& records, ListDocument::Lock* documentLock,
                  const OutputStreams& streams, QIODevice& out, QTextStream& err)
{
    TextFile::LineStream* textStream = streams.text;
    TextFile::LineStream* pageStream = streams.page;
    if (!o.csv.isEmpty() || !o.json.isEmpty() || (!o.xlsx.isEmpty() && !streams.xlsx))
        lookUpFiles(records);
    // "-" names standard output; every other name a file.
    auto open = [&out](const QString& name) {
        return name == kStandardOutput ? std::make_unique<OutputFile>(out, QStringLiteral("standard output"))
                                       : std::make_unique<OutputFile>(name);
    };
    struct Job {
        std::function<void()> action;
        std::exception_ptr failure;
    };
    const QString document = o.document();
    std::vector<Job> jobs;
    if (textStream)
        jobs.push_back({[&] { textStream->finish({}); }, {}});
    else if (!o.txt.isEmpty())
        jobs.push_back({[&] { TextFile::writeLines(*open(o.txt), views.text.lines(), {}, o.textFormat); }, {}});
    if (pageStream)
        jobs.push_back({[&] { pageStream->finish(pageClosingLines()); }, {}});
    else if (!o.htm.isEmpty())
        jobs.push_back({[&] { TextFile::writeLines(o.htm, views.html.lines(), pageClosingLines()); }, {}});
    if (!o.xls.isEmpty())
        jobs.push_back({[&] { saveGridAsWorkbook(views.grid, kSavedSheetName, o.xls); }, {}});
    if (streams.xlsx)
        jobs.push_back({[&] { streams.xlsx->finish(); }, {}});
    else if (!o.xlsx.isEmpty())
        jobs.push_back({[&] { saveGridAsXlsx(views.grid, kSavedSheetName, o.xlsx, records); }, {}});
    if (!o.csv.isEmpty())
        jobs.push_back({[&] { writeCsv(*open(o.csv), records); }, {}});
    if (!o.json.isEmpty())
        jobs.push_back({[&] { writeJson(*open(o.json), records); }, {}});
    if (!document.isEmpty())
        jobs.push_back({[&] {
            ListDocument::writeListDocument(ListDocument::basePathOf(document), views, documentLock);
        }, {}});
    auto run = [](Job& job) {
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
    for (size_t i = 1; i < jobs.size(); ++i) {
        try {
            writers.emplace_back(run, std::ref(jobs[i]));
        } catch (const std::system_error&) {
            run(jobs[i]); // no thread to spare: written here
        } catch (const std::bad_alloc&) {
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
        const auto* file = qobject_cast<QFileDevice*>(&out);
        return format.utf8 && !(file && file->handle() >= 0 && ::isatty(file->handle()));
    }
    struct stat st;
    if (::stat(encodeFileName(name).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    const QString file = resolvedPath(name);
    for (const QString& folder : folders) {
        QString listed = QFileInfo(absolutePath(folder)).canonicalFilePath();
        if (listed.isEmpty())
            return false; // not known where it is: as if the file were in it
        if (!listed.endsWith(u'/'))
            listed += u'/';
        if (file.startsWith(listed))
            return false;
    }
    return true;
}

#include "BatchCommand.h"

#include "common/BuildInfo.h"
#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/Heap.h"
#include "common/TextFile.h"
#include "documents/ListDocument.h"
#include "listing/FolderContent.h"
#include "listing/Lister.h"
#include "views/PageStyle.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

const char* const kUsage = R"(Usage: quarnel list [OPTIONS] FOLDER...
       quarnel --help | --version
       quarnel                      (opens the window)

Lists the files of each FOLDER and of all folders below it into one running,
numbered list, exactly as "Eintragen" does in the window, and writes the list
as a text file, a web page, a workbook and/or a list document.

What to list:
  --type .EXT          only files with this extension (letter case ignored)
  --all                every file (the default)
  --no-subfolders      only each folder's own files, in name order

How entries look:
  --details            add size, type and date columns
  --full-path          show each file's whole path instead of its name
  --hide-extension     leave the extension out of the listed names
  --link               make each web page entry a link to its file
                       (needs --full-path)
  --lang de|en         language of the column headers (default: de)

What to write (at least one):
  --txt FILE           the list as text
  --htm FILE           the list as a web page, styled by optionen.ini
  --xls FILE           the list as an Excel 97-2003 workbook; more than
                       65,536 rows continue in FILE_2.xls, FILE_3.xls ...
  --save BASE          a list document: BASE.mpl, BASE.mpl2, BASE.mpl3
  --append BASE        open the list document BASE first, number on from
                       its last entry, and save it back

  -h, --help           show this help and exit
  --version            show the version and exit

The page style comes from optionen.ini in the settings folder (see the manual
page), which is read and never written. Progress is shown on standard error when it is a terminal.

Exit status: 0 success, 1 an output could not be written (or the document
of --append could not be read), 2 a usage error.

Example: rebuild a catalogue page of a music library every night
  quarnel list --type .mp3 --details --htm /srv/www/music.htm /srv/music
)";

struct Options {
    bool all = true;
    QString extension;
    bool noSubfolders = false;
    ListingOptions listing;
    bool german = true;
    QString txt, htm, xls, save, append;
    // The list document written, by --save or --append.
    QString document() const { return !save.isEmpty() ? save : append; }
    QStringList folders;
};

struct UsageError {
    QString message;
};

// A name as the file system will take it: links followed (a link to a file
// not there yet included) and the folder's own links resolved.
QString resolvedPath(const QString& name)
{
    QFileInfo info(name);
    for (int hops = 0; hops < 16 && info.isSymLink(); ++hops)
        info = QFileInfo(info.symLinkTarget());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

// What makes two names one file: the same path once resolved, or (for a
// file that is there) the same device and inode, as hard links share.
struct FileIdentity {
    QString path;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;

    explicit FileIdentity(const QString& name) : path(resolvedPath(name))
    {
        struct stat st;
        exists = ::stat(encodeFileName(name).constData(), &st) == 0;
        if (exists) {
            device = st.st_dev;
            inode = st.st_ino;
        }
    }
    bool operator==(const FileIdentity& other) const
    {
        return path == other.path || (exists && other.exists && device == other.device && inode == other.inode);
    }
};

Options parse(const QStringList& args)
{
    Options o;
    o.listing.includeSubfolders = true;
    bool typeGiven = false;
    bool allGiven = false;
    auto value = [&args](qsizetype& i, const QString& option) {
        if (i + 1 >= args.size())
            throw UsageError{QStringLiteral("option %1 needs a value").arg(option)};
        return args[++i];
    };
    // An output named twice, or named empty, is a mistake, not a choice.
    QStringList outputsGiven;
    auto output = [&](qsizetype& i, const QString& option) {
        if (outputsGiven.contains(option))
            throw UsageError{QStringLiteral("%1 given twice").arg(option)};
        outputsGiven << option;
        const QString file = value(i, option);
        if (file.isEmpty())
            throw UsageError{QStringLiteral("%1 needs a file name").arg(option)};
        return file;
    };
    bool onlyFolders = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (onlyFolders || !a.startsWith(u'-') || a == QLatin1String("-")) {
            o.folders << a;
        } else if (a == QLatin1String("--")) {
            onlyFolders = true;
        } else if (a == QLatin1String("--type")) {
            o.extension = value(i, a);
            if (!o.extension.startsWith(u'.') || o.extension.size() < 2 || o.extension.contains(u'/'))
                throw UsageError{QStringLiteral("--type needs an extension with its leading dot, such as .mp3")};
            typeGiven = true;
            o.all = false;
        } else if (a == QLatin1String("--all")) {
            allGiven = true;
        } else if (a == QLatin1String("--no-subfolders")) {
            o.noSubfolders = true;
            o.listing.includeSubfolders = false;
        } else if (a == QLatin1String("--details")) {
            o.listing.showDetails = true;
        } else if (a == QLatin1String("--full-path")) {
            o.listing.showFullPath = true;
        } else if (a == QLatin1String("--hide-extension")) {
            o.listing.hideExtension = true;
        } else if (a == QLatin1String("--link")) {
            o.listing.linkToFiles = true;
        } else if (a == QLatin1String("--lang")) {
            const QString lang = value(i, a);
            if (lang != QLatin1String("de") && lang != QLatin1String("en"))
                throw UsageError{QStringLiteral("--lang takes de or en, not '%1'").arg(lang)};
            o.german = lang == QLatin1String("de");
        } else if (a == QLatin1String("--txt")) {
            o.txt = output(i, a);
        } else if (a == QLatin1String("--htm")) {
            o.htm = output(i, a);
        } else if (a == QLatin1String("--xls")) {
            o.xls = output(i, a);
        } else if (a == QLatin1String("--save")) {
            o.save = output(i, a);
        } else if (a == QLatin1String("--append")) {
            o.append = output(i, a);
        } else {
            throw UsageError{QStringLiteral("unknown option '%1'").arg(a)};
        }
    }
    if (typeGiven && allGiven)
        throw UsageError{QStringLiteral("--type and --all exclude each other")};
    if (o.listing.linkToFiles && !o.listing.showFullPath)
        throw UsageError{QStringLiteral("--link needs --full-path: a link goes to the whole path")};
    if (!o.save.isEmpty() && !o.append.isEmpty())
        throw UsageError{QStringLiteral("--save and --append exclude each other")};
    if (o.txt.isEmpty() && o.htm.isEmpty() && o.xls.isEmpty() && o.save.isEmpty() && o.append.isEmpty())
        throw UsageError{QStringLiteral("nothing to write: give --txt, --htm, --xls, --save or --append")};
    // The outputs are written side by side; two of them must not be one file.
    QStringList files;
    QStringList optionsOf;
    const QString document = o.document();
    const QString documentOption = !o.save.isEmpty() ? QStringLiteral("--save") : QStringLiteral("--append");
    for (const auto& [option, file] : {std::pair{QStringLiteral("--txt"), o.txt}, std::pair{QStringLiteral("--htm"), o.htm},
                                       std::pair{QStringLiteral("--xls"), o.xls}}) {
        if (!file.isEmpty()) {
            files << file;
            optionsOf << option;
        }
    }
    if (!document.isEmpty()) {
        for (const QString& file : ListDocument::filesOf(ListDocument::basePathOf(document))) {
            files << file;
            optionsOf << documentOption;
        }
    }
    // A long list's further workbooks (name_2.xls, ...) count as the
    // workbook's files too.
    if (!o.xls.isEmpty()) {
        for (int n = 2; n <= 64; ++n) {
            files << workbookFileName(o.xls, n);
            optionsOf << QStringLiteral("--xls");
        }
    }
    std::vector<FileIdentity> identities;
    identities.reserve(size_t(files.size()));
    for (const QString& file : files)
        identities.emplace_back(file);
    for (qsizetype i = 0; i < files.size(); ++i)
        for (qsizetype j = i + 1; j < files.size(); ++j)
            if (optionsOf[i] != optionsOf[j] && identities[size_t(i)] == identities[size_t(j)])
                throw UsageError{QStringLiteral("%1 and %2 name the same file '%3'")
                                     .arg(optionsOf[i], optionsOf[j], files[j])};
    if (o.folders.isEmpty())
        throw UsageError{QStringLiteral("no folder given")};
    for (const QString& folder : o.folders) {
        const QFileInfo info(folder);
        if (!info.exists())
            throw UsageError{QStringLiteral("'%1': no such folder").arg(folder)};
        if (!info.isDir())
            throw UsageError{QStringLiteral("'%1' is not a folder").arg(folder)};
    }
    return o;
}

// Progress on a terminal: one line, rewritten in place.
class TerminalProgress : public ListingProgress {
public:
    TerminalProgress(QTextStream& err, bool on) : err_(err), on_(on) {}
    void folder(const QString& name)
    {
        folder_ = name;
        show(0);
    }
    void setPosition(int position) override { show(position); }
    void step() override
    {
        if (on_ && ++steps_ % 50 == 0)
            show(-1);
    }
    void done()
    {
        if (on_)
            err_ << "\r\033[K" << Qt::flush;
    }

private:
    void show(int percent)
    {
        if (!on_)
            return;
        err_ << "\r\033[Kquarnel: " << folder_;
        if (percent >= 0)
            err_ << "  " << std::min(percent, 100) << " %";
        else
            err_ << "  reading folders...";
        err_ << Qt::flush;
    }

    QTextStream& err_;
    bool on_;
    QString folder_;
    long steps_ = 0;
};

} // namespace

bool isBatchCommand(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString& first = arguments.first();
    return first == QLatin1String("list") || first == QLatin1String("--help") || first == QLatin1String("-h")
        || first == QLatin1String("--version");
}

int runBatchCommand(const QStringList& arguments, const QString& appDir, QTextStream& out, QTextStream& err,
                    bool progressToTerminal, bool endProcess)
{
    const QString first = arguments.value(0);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")
        || (first == QLatin1String("list") && (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))))) {
        out << kUsage << Qt::flush;
        return 0;
    }
    if (first == QLatin1String("--version")) {
        out << "quarnel " << BuildInfo::kVersion << "\n" << Qt::flush;
        return 0;
    }
    if (first != QLatin1String("list")) {
        err << "quarnel: unknown command '" << first << "'\nTry 'quarnel --help'.\n" << Qt::flush;
        return 2;
    }

    Options o;
    try {
        o = parse(arguments.mid(1));
    } catch (const UsageError& e) {
        err << "quarnel: " << e.message << "\nTry 'quarnel --help'.\n" << Qt::flush;
        return 2;
    }

    ProgramState state;
    state.appDir = appDir;
    state.searchAllFiles = o.all;
    state.selectedExtension = o.extension;
    ListViews views;
    const Language language = o.german ? Language::German : Language::English;

    // --append holds its document from reading it to writing it back, so a
    // second writer waits for it.
    std::optional<ListDocument::Lock> appendLock;
    if (!o.append.isEmpty()) {
        const QString base = ListDocument::basePathOf(o.append);
        appendLock.emplace(base, ListDocument::Lock::Kind::Exclusive);
        try {
            // As in the window, whose header rows are laid out at its start
            // before a document is opened: the grid's header row tells the
            // listing where the entries begin.
            applyHeaders(views, language, o.listing.showDetails, false);
            state.entryCount = ListDocument::apply(views, ListDocument::readListDocument(base, &*appendLock), o.german);
        } catch (const FileError& e) {
            err << "quarnel: cannot read " << e.path() << ": " << e.reason() << "\n" << Qt::flush;
            return 1;
        }
    } else {
        addPageHead(views.html);
        const QString optionsPath = appDir + QStringLiteral("optionen.ini");
        try {
            QStringList page = views.html.lines();
            PageStyle::applyStoredStyle(page, TextFile::readLines(optionsPath));
            views.html.assign(page);
        } catch (const FileError& e) {
            err << "quarnel: " << e.path() << ": " << e.reason() << "; the page keeps its plain style\n";
        } catch (const PageStyle::StyleLineError& e) {
            err << "quarnel: " << optionsPath << ": line " << e.line + 1 << " holds no number ('" << e.text
                << "'); the page keeps its plain style\n";
        }
        applyHeaders(views, language, o.listing.showDetails, false);
    }

    {
        // The lister's holders are gone before the files are written.
        Lister lister(state, views);
        TerminalProgress progress(err, progressToTerminal);
        for (const QString& folder : o.folders) {
            const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
            progress.folder(path);
            lister.beginFolderRun();
            if (o.noSubfolders)
                lister.listFolderItems(readFolderFiles(path), o.listing, progress);
            else
                lister.listFolderTree(path, o.listing, progress);
        }
        progress.done();
    }

    if (views.text.size() > kLargeList)
        returnFreedMemory(); // the lister's holders, before the writers take more

    // The outputs only read the views, so they are written side by side;
    // failures are reported afterwards in the order the options list them.
    struct Output {
        std::function<void()> action;
        std::exception_ptr failure;
    };
    const QString document = o.document();
    std::vector<Output> outputs;
    if (!o.txt.isEmpty())
        outputs.push_back({[&] { TextFile::writeLines(o.txt, views.text.lines()); }, {}});
    if (!o.htm.isEmpty())
        outputs.push_back({[&] { TextFile::writeLines(o.htm, views.html.lines(), pageClosingLines()); }, {}});
    if (!o.xls.isEmpty())
        outputs.push_back({[&] { saveGridAsWorkbook(views.grid, kSavedSheetName, o.xls); }, {}});
    if (!document.isEmpty())
        outputs.push_back({[&] {
            ListDocument::writeListDocument(ListDocument::basePathOf(document), views,
                                            appendLock ? &*appendLock : nullptr);
        }, {}});
    auto run = [](Output& output) {
        try {
            output.action();
        } catch (...) {
            output.failure = std::current_exception();
        }
    };
    std::vector<std::thread> writers;
    for (size_t i = 1; i < outputs.size(); ++i) {
        try {
            writers.emplace_back(run, std::ref(outputs[i]));
        } catch (const std::system_error&) {
            run(outputs[i]); // no thread to spare: written here
        }
    }
    if (!outputs.empty())
        run(outputs.front());
    for (std::thread& writer : writers)
        writer.join();

    int status = 0;
    for (const Output& output : outputs) {
        if (!output.failure)
            continue;
        try {
            std::rethrow_exception(output.failure);
        } catch (const FileError& e) {
            err << "quarnel: cannot write " << e.path() << ": " << e.reason() << "\n" << Qt::flush;
            status = 1;
        }
    }
    appendLock.reset(); // its file goes too, before the process ends without clearing up
    if (endProcess) {
        out.flush();
        err.flush();
        std::fflush(nullptr);
        std::_Exit(status); // every file is committed; nothing else is left to do
    }
    return status;
}

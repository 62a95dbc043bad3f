#include "BatchCommand.h"

#include "catalogue/Catalogue.h"
#include "common/BuildInfo.h"
#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/Heap.h"
#include "common/OutputFile.h"
#include "common/SettingsFolder.h"
#include "common/TextFile.h"
#include "documents/ListDocument.h"
#include "listing/FolderContent.h"
#include "listing/EntryTexts.h"
#include "listing/Lister.h"
#include "views/FileRecords.h"
#include "views/PageStyle.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"
#include "views/XlsxWorkbook.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

const char* const kUsage = R"(Usage: quarnel list [OPTIONS] FOLDER...
       quarnel help | --help | -h
       quarnel --version | -V
       quarnel [DOCUMENT.mpl]       (opens the window, and the list document)

Lists the files of each FOLDER and of all folders below it into one running,
numbered list, exactly as "Eintragen" does in the window, and writes the list
as text, a web page, workbooks, CSV, JSON and/or a list document. With no
output option the text list goes to standard output.

What to list:
  --type .EXT[,.EXT...]  only files with these extensions (letter case
                         ignored); may be given more than once
  --category NAME        every file type of this category of endungen.ini;
                         may be given more than once
  --all                  every file (the default)
  --exclude GLOB         leave out files and folders whose name matches, as
                         the shell matches ('*.bak', 'node_modules'); a
                         folder that matches is not entered; repeatable
  --hidden               also enter hidden folders (names that begin with .)
  --no-subfolders        only each folder's own files, in name order

How entries look:
  --details              add size, type and date columns
  --full-path            show each file's whole path instead of its name
  --hide-extension       leave the extension out of the listed names
  --link                 make each web page entry a link to its file
                         (needs --full-path)
  --lang de|en           language of the column headers (default: de)

What to write (FILE - is standard output, for --txt, --csv and --json):
  --txt FILE             the list as text
  --htm FILE             the list as a web page, styled by optionen.ini
  --xls FILE             the list as an Excel 97-2003 workbook; more than
                         65,536 rows continue in FILE_2.xls, FILE_3.xls ...,
                         each starting with the header row
  --xlsx FILE            the list as an Excel workbook (Office Open XML),
                         sizes in bytes and dates as date cells (a date
                         before 1900 or after 9999 as ISO 8601 text)
  --csv FILE             one row per file (RFC 4180, UTF-8): number, name,
                         folder, size in bytes, type, modified (ISO 8601
                         local time), full path; a name that is no UTF-8
                         keeps its bytes; a name or folder that begins with
                         =, +, -, @, a tab or a CR gets a ' before it, so a
                         spreadsheet shows it as text and runs no formula
                         (the full path stays exact)
  --json FILE            one array of objects with the same fields; a byte
                         of a name that is no UTF-8 is written as \udcXX
                         (XX its value), which Python's "surrogateescape"
                         turns back into the same byte
  --save BASE            a list document: BASE.mpl, BASE.mpl2, BASE.mpl3
  --append BASE          open the list document BASE first, number on from
                         its last entry, and save it back

Text of --txt:
  --encoding windows-1252|utf-8
                         default windows-1252 for a file, as the window
                         writes it (text it cannot hold is written as UTF-8
                         with a byte-order mark); utf-8 for standard output
  --line-ends crlf|lf    default crlf for a file, lf for standard output
  --utf8                 short for --encoding utf-8 --line-ends lf

  -q, --quiet            no progress (shown on standard error when it is a
                         terminal and TERM is not dumb)
  -h, --help             show this help and exit
  -V, --version          show the version and exit
  --                     what follows is a folder, even if it begins with -

The page style comes from optionen.ini in the settings folder (see the manual
page), which is read and never written. A folder that cannot be read is
reported on standard error as "quarnel: cannot read FOLDER: REASON" and the
listing goes on without it.

Exit status: 0 success; 1 an output could not be written (or the document
of --append could not be read, or help could not be written); 2 a usage
error; 3 the outputs were written but are incomplete, as a folder could not
be read.

Examples:
  quarnel list ~/Music | grep -i beatles
  quarnel list --type .mp3,.flac --details --htm /srv/www/music.htm /srv/music
  quarnel list --exclude .git --csv - ~/src | head
)";

// The outputs in the order their failures are reported.
enum class Output { Txt, Htm, Xls, Xlsx, Csv, Json, Save, Append };
struct OutputOption {
    Output kind;
    const char* name;
    bool toStandardOutput; // may be "-"
};
constexpr OutputOption kOutputOptions[] = {
    {Output::Txt, "txt", true},   {Output::Htm, "htm", false}, {Output::Xls, "xls", false},
    {Output::Xlsx, "xlsx", false}, {Output::Csv, "csv", true},  {Output::Json, "json", true},
    {Output::Save, "save", false}, {Output::Append, "append", false},
};
const QString kStandardOutput = QStringLiteral("-");

struct Options {
    bool all = true;
    QString extension;       // the one extension of a single --type
    ScanFilter filter;       // several types, exclusions, hidden folders
    bool noSubfolders = false;
    ListingOptions listing;
    bool german = true;
    bool quiet = false;
    QString txt, htm, xls, xlsx, csv, json, save, append;
    TextFile::TextFormat textFormat;
    // The list document written, by --save or --append.
    QString document() const { return !save.isEmpty() ? save : append; }
    QStringList folders;

    QString& file(Output kind)
    {
        switch (kind) {
        case Output::Txt: return txt;
        case Output::Htm: return htm;
        case Output::Xls: return xls;
        case Output::Xlsx: return xlsx;
        case Output::Csv: return csv;
        case Output::Json: return json;
        case Output::Save: return save;
        case Output::Append: return append;
        }
        return txt;
    }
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

// What no single option can tell: combinations, outputs that are one file,
// folders that are not there.
void checkOptions(const Options& o)
{
    if (o.listing.linkToFiles && !o.listing.showFullPath)
        throw UsageError{QStringLiteral("--link needs --full-path: a link goes to the whole path")};
    if (!o.save.isEmpty() && !o.append.isEmpty())
        throw UsageError{QStringLiteral("--save and --append exclude each other")};
    // The outputs are written side by side; two of them must not be one file.
    QStringList files;
    QStringList optionsOf;
    const QString document = o.document();
    const QString documentOption = !o.save.isEmpty() ? QStringLiteral("--save") : QStringLiteral("--append");
    for (const auto& [option, file] :
         {std::pair{QStringLiteral("--txt"), o.txt}, std::pair{QStringLiteral("--htm"), o.htm},
          std::pair{QStringLiteral("--xls"), o.xls}, std::pair{QStringLiteral("--xlsx"), o.xlsx},
          std::pair{QStringLiteral("--csv"), o.csv}, std::pair{QStringLiteral("--json"), o.json}}) {
        if (!file.isEmpty() && file != kStandardOutput) {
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
    if (!o.xlsx.isEmpty()) {
        for (int n = 2; n <= 8; ++n) {
            files << workbookFileName(o.xlsx, n);
            optionsOf << QStringLiteral("--xlsx");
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
        // The name's own bytes, which may be no UTF-8.
        struct stat st;
        if (::stat(encodeFileName(folder).constData(), &st) != 0)
            throw UsageError{QStringLiteral("'%1': no such folder").arg(visibleText(folder))};
        if (!S_ISDIR(st.st_mode))
            throw UsageError{QStringLiteral("'%1' is not a folder").arg(visibleText(folder))};
    }
}

// Extensions in the order first given, each once, letter case ignored: a
// set of the case-folded ones keeps a list of 100,000 types linear.
class ExtensionList {
public:
    void add(const QString& extension)
    {
        if (!seen_.contains(extension.toCaseFolded())) {
            seen_.insert(extension.toCaseFolded());
            list_ << extension;
        }
    }
    const QStringList& list() const { return list_; }

private:
    QStringList list_;
    QSet<QString> seen_;
};

// The extensions of --type values, comma lists included.
void addTypeExtensions(ExtensionList& extensions, const QStringList& values)
{
    for (const QString& value : values) {
        const QStringList parts = value.split(u',', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            throw UsageError{QStringLiteral("--type needs an extension with its leading dot, such as .mp3, not '%1'")
                                 .arg(visibleText(value))};
        for (const QString& e : parts) {
            const QString extension = e.trimmed();
            if (!extension.startsWith(u'.') || extension.size() < 2 || extension.contains(u'/'))
                throw UsageError{QStringLiteral("--type needs an extension with its leading dot, such as .mp3, not '%1'")
                                     .arg(visibleText(extension))};
            extensions.add(extension);
        }
    }
}

// The file types of the catalogue's categories.
void addCategoryExtensions(ExtensionList& extensions, const QStringList& names, const QString& appDir)
{
    if (names.isEmpty())
        return;
    const QString path = appDir + QStringLiteral("endungen.ini");
    LineList catalogue;
    try {
        catalogue = LineList(readSettingsFile(path));
    } catch (const FileError& e) {
        throw UsageError{QStringLiteral("--category needs the catalogue: cannot read %1: %2")
                             .arg(visibleText(e.path()), e.reason())};
    }
    const QStringList known = Catalogue::categoryNames(catalogue);
    for (const QString& name : names) {
        QString category = name;
        if (!known.contains(category)) {
            for (const QString& k : known)
                if (k.compare(name, Qt::CaseInsensitive) == 0)
                    category = k;
        }
        if (!known.contains(category)) {
            // The catalogue's names reach a terminal: shown as every other message shows names.
            QStringList shown;
            for (const QString& k : known)
                shown << visibleText(quotedSettingsLine(k));
            throw UsageError{QStringLiteral("no category '%1' in %2 (there are: %3)")
                                 .arg(visibleText(name), visibleText(path), shown.join(QStringLiteral(", ")))};
        }
        for (const QString& line : Catalogue::fileTypesOf(catalogue, category)) {
            const QString extension = Catalogue::extensionOfLine(line);
            if (extension.size() >= 2)
                extensions.add(extension);
        }
    }
    if (extensions.list().isEmpty())
        throw UsageError{names.size() == 1 ? QStringLiteral("--category: the category '%1' holds no file type")
                                                 .arg(visibleText(names.first()))
                                           : QStringLiteral("--category: the categories hold no file type")};
}

struct Parsed {
    enum class What { List, Help, Version } what = What::List;
    Options options;
};

Parsed parse(const QStringList& args, const QString& appDir)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    auto valued = [](const char* name, const char* valueName) {
        return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName));
    };
    auto flag = [](const QStringList& names) { return QCommandLineOption(names); };
    const QCommandLineOption help = flag({QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version = flag({QStringLiteral("V"), QStringLiteral("version")});
    const QCommandLineOption quiet = flag({QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption type = valued("type", "EXT");
    const QCommandLineOption category = valued("category", "NAME");
    const QCommandLineOption all = flag({QStringLiteral("all")});
    const QCommandLineOption exclude = valued("exclude", "GLOB");
    const QCommandLineOption hidden = flag({QStringLiteral("hidden")});
    const QCommandLineOption noSubfolders = flag({QStringLiteral("no-subfolders")});
    const QCommandLineOption details = flag({QStringLiteral("details")});
    const QCommandLineOption fullPath = flag({QStringLiteral("full-path")});
    const QCommandLineOption hideExtension = flag({QStringLiteral("hide-extension")});
    const QCommandLineOption link = flag({QStringLiteral("link")});
    const QCommandLineOption lang = valued("lang", "LANG");
    const QCommandLineOption encoding = valued("encoding", "ENCODING");
    const QCommandLineOption lineEnds = valued("line-ends", "ENDS");
    const QCommandLineOption utf8 = flag({QStringLiteral("utf8")});
    for (const QCommandLineOption* o : {&help, &version, &quiet, &type, &category, &all, &exclude, &hidden,
                                        &noSubfolders, &details, &fullPath, &hideExtension, &link, &lang,
                                        &encoding, &lineEnds, &utf8})
        parser.addOption(*o);
    std::vector<QCommandLineOption> outputs;
    for (const OutputOption& o : kOutputOptions)
        outputs.push_back(valued(o.name, "FILE"));
    for (const QCommandLineOption& o : outputs)
        parser.addOption(o);

    // The parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("quarnel")} + args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            throw UsageError{QStringLiteral("unknown option '%1%2'")
                                 .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                                      unknown.first())};
        QString text = parser.errorText();
        if (text.startsWith(QLatin1String("Missing value after '")))
            text = QStringLiteral("option %1 needs a value").arg(text.section(u'\'', 1, 1));
        throw UsageError{text};
    }
    Parsed parsed;
    if (parser.isSet(help)) {
        parsed.what = Parsed::What::Help;
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.what = Parsed::What::Version;
        return parsed;
    }
    // An option that takes one value, given twice, is a mistake, not a choice.
    for (const QCommandLineOption* o : {&lang, &encoding, &lineEnds})
        if (parser.values(*o).size() > 1)
            throw UsageError{QStringLiteral("--%1 given twice").arg(o->names().first())};

    Options& o = parsed.options;
    o.listing.includeSubfolders = true;
    o.quiet = parser.isSet(quiet);
    ExtensionList chosenTypes;
    addTypeExtensions(chosenTypes, parser.values(type));
    addCategoryExtensions(chosenTypes, parser.values(category), appDir);
    const QStringList& extensions = chosenTypes.list();
    if ((parser.isSet(type) || parser.isSet(category)) && parser.isSet(all))
        throw UsageError{QStringLiteral("--type or --category and --all exclude each other")};
    if (extensions.size() == 1) {
        o.all = false;
        o.extension = extensions.first();
    } else if (extensions.size() > 1) {
        o.filter.setExtensions(extensions);
    }
    o.filter.setExcludes(parser.values(exclude));
    o.filter.enterHidden = parser.isSet(hidden);
    o.noSubfolders = parser.isSet(noSubfolders);
    o.listing.includeSubfolders = !o.noSubfolders;
    o.listing.showDetails = parser.isSet(details);
    o.listing.showFullPath = parser.isSet(fullPath);
    o.listing.hideExtension = parser.isSet(hideExtension);
    o.listing.linkToFiles = parser.isSet(link);
    if (parser.isSet(lang)) {
        const QString l = parser.value(lang);
        if (l != QLatin1String("de") && l != QLatin1String("en"))
            throw UsageError{QStringLiteral("--lang takes de or en, not '%1'").arg(l)};
        o.german = l == QLatin1String("de");
    }

    for (size_t i = 0; i < outputs.size(); ++i) {
        const QStringList values = parser.values(outputs[i]);
        const QString option = QStringLiteral("--") + QString::fromLatin1(kOutputOptions[i].name);
        if (values.size() > 1)
            throw UsageError{QStringLiteral("%1 given twice").arg(option)};
        if (values.isEmpty())
            continue;
        if (values.first().isEmpty())
            throw UsageError{QStringLiteral("%1 needs a file name").arg(option)};
        if (values.first() == kStandardOutput && !kOutputOptions[i].toStandardOutput)
            throw UsageError{QStringLiteral("%1 cannot write to standard output; give a file name").arg(option)};
        o.file(kOutputOptions[i].kind) = values.first();
    }
    const bool anyOutput = std::any_of(std::begin(kOutputOptions), std::end(kOutputOptions),
                                       [&o](const OutputOption& out) { return !o.file(out.kind).isEmpty(); });
    if (!anyOutput)
        o.txt = kStandardOutput; // as find, fd and tree do
    int toStandardOutput = 0;
    for (const OutputOption& out : kOutputOptions)
        toStandardOutput += o.file(out.kind) == kStandardOutput ? 1 : 0;
    if (toStandardOutput > 1)
        throw UsageError{QStringLiteral("only one output can go to standard output")};

    // Standard output is UTF-8 with LF; a file is as the window writes it.
    const bool textToTerminal = o.txt == kStandardOutput;
    o.textFormat = {textToTerminal, !textToTerminal};
    if (parser.isSet(utf8))
        o.textFormat = {true, false};
    if (parser.isSet(encoding)) {
        const QString e = parser.value(encoding).toLower();
        if (e != QLatin1String("utf-8") && e != QLatin1String("windows-1252"))
            throw UsageError{QStringLiteral("--encoding takes utf-8 or windows-1252, not '%1'").arg(parser.value(encoding))};
        if (parser.isSet(utf8) && e != QLatin1String("utf-8"))
            throw UsageError{QStringLiteral("--utf8 and --encoding %1 exclude each other").arg(e)};
        o.textFormat.utf8 = e == QLatin1String("utf-8");
    }
    if (parser.isSet(lineEnds)) {
        const QString e = parser.value(lineEnds).toLower();
        if (e != QLatin1String("lf") && e != QLatin1String("crlf"))
            throw UsageError{QStringLiteral("--line-ends takes lf or crlf, not '%1'").arg(parser.value(lineEnds))};
        if (parser.isSet(utf8) && e != QLatin1String("lf"))
            throw UsageError{QStringLiteral("--utf8 and --line-ends crlf exclude each other")};
        o.textFormat.crlf = e == QLatin1String("crlf");
    }
    o.folders = parser.positionalArguments();
    checkOptions(o);
    return parsed;
}

// Progress on a terminal: one line, rewritten in place, never longer than
// the terminal is wide, so it never wraps.
class TerminalProgress : public ListingProgress {
public:
    TerminalProgress(QTextStream& err, bool on) : err_(err), on_(on) {}
    void folder(const QString& name)
    {
        folder_ = visibleText(name);
        show(0);
    }
    void setPosition(int position) override { show(position); }
    void step() override
    {
        if (on_ && ++steps_ % 50 == 0)
            show(-1);
    }
    // Clears the line, for a message or the end.
    void clear()
    {
        if (on_ && shown_)
            err_ << "\r\033[K" << Qt::flush;
        shown_ = false;
    }

private:
    void show(int percent)
    {
        if (!on_)
            return;
        const QString tail = percent >= 0 ? QStringLiteral("  %1 %").arg(std::min(percent, 100))
                                          : QStringLiteral("  reading folders...");
        QString line = QStringLiteral("quarnel: ") + folder_ + tail;
        const int width = terminalWidth();
        if (line.size() >= width) {
            // The folder's end tells most: cut from the front.
            const qsizetype keep = std::max<qsizetype>(0, width - 1 - 9 - 3 - tail.size());
            line = QStringLiteral("quarnel: ...") + folder_.right(keep) + tail;
            line.truncate(std::max(0, width - 1));
        }
        err_ << "\r\033[K" << line << Qt::flush;
        shown_ = true;
    }
    static int terminalWidth()
    {
        struct winsize size;
        if (::ioctl(2, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
            return size.ws_col;
        return 80;
    }

    QTextStream& err_;
    bool on_;
    bool shown_ = false;
    QString folder_;
    long steps_ = 0;
};

// The toolkit's own window options, with or without a value, which the
// window takes.
bool isWindowOption(const QString& argument, bool& takesValue)
{
    static const QStringList withValue = {
        QStringLiteral("-platform"),       QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
        QStringLiteral("-plugin"),         QStringLiteral("-qwindowgeometry"),    QStringLiteral("-qwindowicon"),
        QStringLiteral("-qwindowtitle"),   QStringLiteral("-style"),              QStringLiteral("-stylesheet"),
        QStringLiteral("-display"),        QStringLiteral("-session"),            QStringLiteral("-geometry")};
    static const QStringList plain = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                      QStringLiteral("-nograb"), QStringLiteral("-dograb"), QStringLiteral("-sync")};
    takesValue = withValue.contains(argument);
    return takesValue || plain.contains(argument);
}

// The arguments that are not the window's options, or nullopt when a
// window option lacks its value.
std::optional<QStringList> withoutWindowOptions(const QStringList& arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool takesValue = false;
        if (isWindowOption(arguments[i], takesValue)) {
            if (takesValue && ++i >= arguments.size())
                return std::nullopt;
            continue;
        }
        rest << arguments[i];
    }
    return rest;
}

bool namesListDocument(const QString& argument)
{
    return argument.endsWith(QLatin1String(".mpl"), Qt::CaseInsensitive) && !argument.startsWith(u'-');
}

// The text of a FileError's reason, for the standard error stream.
void reportUnreadable(QTextStream& err, TerminalProgress& progress, const QString& folder, int error)
{
    progress.clear();
    err << "quarnel: cannot read " << visibleText(folder) << ": " << systemReason(error)
        << "\n" << Qt::flush;
}

// The views a run starts from: the page head styled by optionen.ini and
// the header rows, or the list document of --append. Returns a status, 0
// when the views are ready.
int prepareViews(const Options& o, const QString& appDir, ListViews& views, ProgramState& state,
                 std::optional<ListDocument::Lock>& appendLock, QTextStream& err)
{
    const Language language = o.german ? Language::German : Language::English;
    if (!o.append.isEmpty()) {
        const QString base = ListDocument::basePathOf(o.append);
        try {
            appendLock.emplace(base, ListDocument::Lock::Kind::Exclusive);
            // As in the window, whose header rows are laid out at its start
            // before a document is opened: the grid's header row tells the
            // listing where the entries begin.
            applyHeaders(views, language, o.listing.showDetails, false);
            state.entryCount =
                ListDocument::apply(views, ListDocument::readListDocument(base, &*appendLock, Language::English),
                                    o.german);
        } catch (const FileError& e) {
            err << "quarnel: cannot read " << e.path() << ": " << e.reason() << "\n" << Qt::flush;
            return 1;
        }
    } else if (o.htm.isEmpty() && o.document().isEmpty()) {
        // No page is written: its head stays plain and optionen.ini unread.
        addPageHead(views.html);
        applyHeaders(views, language, o.listing.showDetails, false);
    } else {
        addPageHead(views.html);
        const QString optionsPath = appDir + QStringLiteral("optionen.ini");
        try {
            QStringList page = views.html.lines();
            PageStyle::applyStoredStyle(page, readSettingsFile(optionsPath));
            views.html.assign(page);
        } catch (const FileError& e) {
            err << "quarnel: " << e.path() << ": " << e.reason() << "; the page keeps its plain style\n";
        } catch (const OptionLines::BadLine& e) {
            err << "quarnel: " << optionsPath << ": line " << e.line + 1 << " holds no number ('"
                << visibleText(quotedSettingsLine(e.text)) << "'); the page keeps its plain style\n";
        }
        applyHeaders(views, language, o.listing.showDetails, false);
    }
    return 0;
}

// The folder's whole path, its bytes kept: Qt's own file paths would pass
// a name that is no UTF-8 through the locale's encoding.
QString absolutePath(const QString& folder)
{
    if (folder.startsWith(u'/'))
        return QDir::cleanPath(folder);
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        buffer.resize(buffer.size() * 2);
    }
    return QDir::cleanPath(decodeFileName(buffer.data(), qsizetype(std::strlen(buffer.data()))) + u'/' + folder);
}

// Lists every folder into the views; records, when given, take each listed
// file. Returns whether every folder could be read.
bool listFolders(const Options& o, ProgramState& state, ListViews& views, FileRecords* records, QTextStream& err,
                 bool progressToTerminal)
{
    bool complete = true;
    // The lister's holders are gone before the files are written.
    Lister lister(state, views);
    TerminalProgress progress(err, progressToTerminal && !o.quiet);
    lister.filter = o.filter.isEmpty() ? nullptr : &o.filter;
    lister.records = records;
    lister.unreadable = [&](const QString& folder, int error) {
        complete = false;
        reportUnreadable(err, progress, folder, error);
    };
    for (const QString& folder : o.folders) {
        const QString path = absolutePath(folder);
        progress.folder(path);
        lister.beginFolderRun();
        if (o.noSubfolders) {
            int error = 0;
            const std::vector<FolderItem> items = readFolderFiles(path, &error);
            if (error != 0) {
                complete = false;
                reportUnreadable(err, progress, path, error);
            }
            lister.listFolderItems(items, o.listing, progress);
        } else {
            lister.listFolderTree(path, o.listing, progress);
        }
    }
    progress.clear();
    return complete;
}

// The outputs written while the list is made, to be completed.
struct Streams {
    TextFile::LineStream* text = nullptr;
    TextFile::LineStream* page = nullptr;
    XlsxStream* xlsx = nullptr;
};

// Writes every output asked for, side by side; failures are reported
// afterwards in the order the options list them. Returns 1 when one failed.
int writeOutputs(const Options& o, ListViews& views, FileRecords& records, ListDocument::Lock* documentLock,
                 const Streams& streams, QIODevice& out, QTextStream& err)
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

    int status = 0;
    for (const Job& job : jobs) {
        if (!job.failure)
            continue;
        try {
            std::rethrow_exception(job.failure);
        } catch (const FileError& e) {
            err << "quarnel: cannot write " << visibleText(e.path()) << ": " << e.reason() << "\n" << Qt::flush;
            status = 1;
        } catch (const ReaderGone&) {
            // The reader of standard output has all it wanted.
        }
    }
    return status;
}

// Whether a text output can take its lines while the list is made: a file,
// which can still be turned into UTF-8 when a later line needs it; standard
// output in plain UTF-8 when it is no terminal, where the lines would mix
// with the progress and the messages. Other devices are written at the end.
// A file in a listed folder is written at the end: the file it is written
// to while the list is made would be listed.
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

// Help and version go to standard output; a failed write is a failure.
int writeToStandardOutput(QIODevice& out, QTextStream& err, const QByteArray& text)
{
    try {
        OutputFile file(out, QStringLiteral("standard output"));
        file.write(text);
        file.commit();
    } catch (const FileError& e) {
        err << "quarnel: cannot write " << e.path() << ": " << e.reason() << "\n" << Qt::flush;
        return 1;
    } catch (const ReaderGone&) {
    }
    return 0;
}

int usageError(QTextStream& err, const QString& message)
{
    err << "quarnel: " << message << "\nTry 'quarnel --help'.\n" << Qt::flush;
    return 2;
}

} // namespace

QString programVersion()
{
    return BuildInfo::kVersion;
}

bool isBatchCommand(const QStringList& arguments)
{
    const std::optional<QStringList> rest = withoutWindowOptions(arguments);
    if (!rest)
        return true; // a usage error, told by the command
    if (rest->isEmpty())
        return false;
    return documentToOpen(arguments).isEmpty();
}

QString documentToOpen(const QStringList& arguments)
{
    const std::optional<QStringList> rest = withoutWindowOptions(arguments);
    if (!rest || rest->size() != 1 || !namesListDocument(rest->first()))
        return QString();
    struct stat st;
    if (::stat(encodeFileName(rest->first()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    return rest->first();
}

namespace {

int runCommand(const QStringList& arguments, const QString& appDir, QIODevice& out, QTextStream& err,
               bool progressToTerminal, bool endProcess)
{
    const QString first = arguments.value(0);
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help"))
        return writeToStandardOutput(out, err, kUsage);
    if (first == QLatin1String("--version") || first == QLatin1String("-V"))
        return writeToStandardOutput(out, err, "quarnel " + programVersion().toUtf8() + "\n");
    if (first != QLatin1String("list")) {
        if (namesListDocument(first) && arguments.size() == 1)
            return usageError(err, QStringLiteral("'%1': no such list document").arg(visibleText(first)));
        if (!withoutWindowOptions(arguments))
            return usageError(err, QStringLiteral("option %1 needs a value").arg(arguments.last()));
        return usageError(err, QStringLiteral("unknown command '%1'").arg(visibleText(first)));
    }

    Options o;
    try {
        const Parsed parsed = parse(arguments.mid(1), appDir);
        if (parsed.what == Parsed::What::Help)
            return writeToStandardOutput(out, err, kUsage);
        if (parsed.what == Parsed::What::Version)
            return writeToStandardOutput(out, err, "quarnel " + programVersion().toUtf8() + "\n");
        o = parsed.options;
    } catch (const UsageError& e) {
        return usageError(err, e.message);
    }

    ProgramState state;
    state.appDir = appDir;
    state.searchAllFiles = o.all;
    state.selectedExtension = o.extension;
    ListViews views;
    views.textKept = !o.txt.isEmpty() || !o.document().isEmpty();
    views.htmlKept = !o.htm.isEmpty() || !o.document().isEmpty();
    // Without an .xls or a list document, an .xlsx is written while the list
    // is made (below) and needs no grid either.
    const bool xlsxStreamed = !o.xlsx.isEmpty() && o.xls.isEmpty() && o.document().isEmpty()
        && streamable(o.xlsx, {}, out, o.folders);
    views.gridKept = !o.xls.isEmpty() || (!o.xlsx.isEmpty() && !xlsxStreamed) || !o.document().isEmpty();
    // --append holds its document from reading it to writing it back, so a
    // second writer waits for it.
    std::optional<ListDocument::Lock> appendLock;
    if (const int status = prepareViews(o, appDir, views, state, appendLock, err); status != 0)
        return status;

    // Without a list document, which needs the views whole, the text and
    // the page are written while the list is made: a million entries are
    // never held as lines.
    std::optional<TextFile::LineStream> textStream;
    std::optional<TextFile::LineStream> pageStream;
    if (o.document().isEmpty()) {
        if (!o.txt.isEmpty() && streamable(o.txt, o.textFormat, out, o.folders)) {
            textStream.emplace(
                [&o, &out] {
                    return o.txt == kStandardOutput
                        ? std::make_unique<OutputFile>(out, QStringLiteral("standard output"))
                        : std::make_unique<OutputFile>(o.txt);
                },
                o.textFormat);
            views.text.streamTo(&*textStream);
        }
        if (!o.htm.isEmpty() && streamable(o.htm, {}, out, o.folders)) {
            pageStream.emplace([&o] { return std::make_unique<OutputFile>(o.htm); }, TextFile::TextFormat{});
            views.html.streamTo(&*pageStream);
        }
    }
    std::optional<XlsxStream> xlsxStream;
    if (xlsxStreamed) {
        std::vector<QString> header;
        for (int c = 0; c < views.grid.colCount(); ++c)
            header.push_back(views.grid.cell(c, 0));
        xlsxStream.emplace(o.xlsx, kSavedSheetName, std::move(header));
        views.gridSink = &*xlsxStream;
    }

    FileRecords records;
    const bool wantRecords = !o.csv.isEmpty() || !o.json.isEmpty() || (!o.xlsx.isEmpty() && !xlsxStream);
    const bool complete = listFolders(o, state, views, wantRecords ? &records : nullptr, err, progressToTerminal);

    if (state.entryCount > kLargeList)
        returnFreedMemory(); // the lister's holders, before the writers take more

    int status = writeOutputs(o, views, records, appendLock ? &*appendLock : nullptr,
                              {textStream ? &*textStream : nullptr, pageStream ? &*pageStream : nullptr,
                               xlsxStream ? &*xlsxStream : nullptr},
                              out, err);
    if (status == 0 && !complete)
        status = 3; // written, but without what could not be read
    appendLock.reset(); // its file goes too, before the process ends without clearing up
    if (endProcess) {
        err.flush();
        std::fflush(nullptr);
        std::_Exit(status); // every file is committed; nothing else is left to do
    }
    return status;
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
        return 1;
    }
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListCommandOptions.h"

#include "CommandPaths.h"
#include "catalogue/Catalogue.h"
#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/LineList.h"
#include "common/SettingsFolder.h"
#include "documents/ListDocument.h"
#include "outputs/OutputFormats.h"
#include "views/EntryTexts.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace {

// Turns the arguments of "quarnel list" into a ListCommand and builds the text of --help, both
// from the rows of ListCommandOptions::table(). parseListArguments() registers the options, lets
// QCommandLineParser split the arguments, returns early for help and version, and then fills the
// command field by field. The helpers above it read extensions, sizes and times, and setLimits()
// stores the limits in the filter. checkCommand() comes last, as it compares fields that must all
// be filled by then. Each of them reports a mistake by throwing UsageError, so a command that is
// returned has passed every check.
const char* const kUsageHead = R"(Usage: quarnel list [OPTIONS] [FOLDER...]
       quarnel help | --help | -h
       quarnel --version | -V
       quarnel [DOCUMENT.mpl | FOLDER]   (opens the window, with the list
                                         document or the folder chosen)

Lists the files of each FOLDER (without one, the current folder) and of all
folders below it into one running, numbered list, exactly as "Eintragen" does
in the window, and writes the list as text, a web page, workbooks, CSV, JSON
and/or a list document. With no output option the text list goes to standard
output.
)";

// Starts with a line break, which leaves a blank line after the last option. The exit numbers are
// plain text, so a change to ExitStatus must be made here as well.
const char* const kUsageTail = R"(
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
  quarnel list -d 2 --min-size 10M --newer 7d --details ~/Downloads
  quarnel list --paths -0 -e flac ~/Music | xargs -0 md5sum
  git ls-files | quarnel list --files-from - --htm files.htm
)";

// Where --help starts an option's text.
constexpr int kHelpColumn = 25;

// Puts the names at the left and the text from kHelpColumn on. A row with an empty long name comes
// out as a bare --.
QByteArray optionHelp(const CommandOption& o)
{
    QByteArray names = "  ";
    if (*o.shortName)
        names += QByteArray("-") + o.shortName + ", ";
    names += QByteArray("--") + o.longName;
    if (*o.valueName)
        names += QByteArray(" ") + o.valueName;
    const QByteArray indent(kHelpColumn, ' ');
    QByteArray text = names;
    // At least two blanks must remain between names and text, so names of up to 23 characters
    // share the line. "  --type .EXT[,.EXT...]" has exactly 23 and gets two blanks; "  --encoding
    // windows-1252|utf-8" has 31, so its text starts on the next line.
    if (names.size() <= kHelpColumn - 2)
        text += QByteArray(kHelpColumn - names.size(), ' ');
    else
        text += "\n" + indent;
    // The breaks in the table's text are kept as they are, and only the indent is added, so each
    // line there must be short enough to fit beside the column.
    text += QByteArray(o.help).replace("\n", "\n" + indent) + "\n";
    return text;
}

QString dashed(const char* longName)
{
    return QStringLiteral("--") + QString::fromLatin1(longName);
}

// Extensions in the order first given, each once, letter case ignored: a
// set of the case-folded ones keeps a list of 100,000 types linear.
class ExtensionList {
public:
    // The first spelling wins: .MP3 followed by .mp3 leaves only .MP3 in the list.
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
    // Holds the case-folded form of each entry of list_; add() changes both together, and they
    // must stay in step.
    QSet<QString> seen_;
};

// The extensions of --type values, each with its leading dot, or of -e
// values, with or without it; comma lists included.
enum class Dot { Required, Optional };
// Splits each value at its commas and adds the parts in order. The first bad part throws, so no
// half-read list is ever used.
void addTypeExtensions(ExtensionList& extensions, const QStringList& values, Dot dot)
{
    auto refuse = [dot](const QString& what) {
        return UsageError{
            (dot == Dot::Required
                 ? QStringLiteral("--type needs an extension with its leading dot, such as .mp3, not '%1'")
                 : QStringLiteral("-e needs an extension, such as mp3 or .mp3, not '%1'"))
                .arg(visibleText(what))};
    };
    for (const QString& value : values) {
        const QStringList parts = value.split(u',', Qt::SkipEmptyParts);
        // Empty parts are dropped, so ".mp3,,.flac" gives two extensions. A value with nothing
        // else, such as ",", is refused, because an empty list would set no type filter at all.
        if (parts.isEmpty())
            throw refuse(value);
        for (const QString& part : parts) {
            QString extension = part.trimmed();
            // The dot is added before the check below, so both options share one rule and one
            // stored form: "mp3" from -e becomes ".mp3", while the same text from --type is
            // refused.
            if (dot == Dot::Optional && !extension.startsWith(u'.'))
                extension.prepend(u'.');
            // A lone dot is too short to be an extension, and a slash cannot occur in a file name.
            // The message shows the part as it was typed, without a dot added here.
            if (!extension.startsWith(u'.') || extension.size() < 2 || extension.contains(u'/'))
                throw refuse(part.trimmed());
            extensions.add(extension);
        }
    }
}

// The file types of the catalogue's categories.
void addCategoryExtensions(ExtensionList& extensions, const QStringList& names, const QString& appDir)
{
    // Without --category the catalogue is not read, so a missing endungen.ini does not stop other
    // listings.
    if (names.isEmpty())
        return;
    // The two parts are joined as they are, so appDir must end with its slash.
    const QString path = appDir + QStringLiteral("endungen.ini");
    LineList catalogue;
    try {
        catalogue = LineList(readSettingsFile(path));
    } catch (const FileError& e) {
        throw UsageError{QStringLiteral("--category needs the catalogue: cannot read %1: %2")
                             .arg(visibleText(e.path()), e.reason())};
    }
    const QStringList known = Catalogue::categoryNames(catalogue);
    // An exact name is taken first. Otherwise letter case is ignored, and if several categories
    // differ only in case, the last of them in the catalogue is used.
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
            // A line whose extension is empty or a single character names no usable type and is
            // passed over.
            if (extension.size() >= 2)
                extensions.add(extension);
        }
    }
    // The list is shared with --type and -e, so this throws only if those added nothing either. An
    // empty list would otherwise set no filter, and the listing would not be limited to the
    // category.
    if (extensions.list().isEmpty())
        throw UsageError{
            names.size() == 1
                ? QStringLiteral("--category: the category '%1' holds no file type").arg(visibleText(names.first()))
                : QStringLiteral("--category: the categories hold no file type")};
}

// "4096", "10k", "5M", "2G", "1T": bytes, the letters powers of 1024.
quint64 sizeValue(const char* option, const QString& text)
{
    // At most 15 digits are let through, which always fit into 64 bits, so the conversion below
    // cannot overflow.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,15})([kKmMgGtT]?)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        throw UsageError{QStringLiteral("%1 takes a size such as 4096, 10k, 5M or 2G, not '%2'")
                             .arg(dashed(option), visibleText(text))};
    quint64 bytes = m.captured(1).toULongLong();
    const int shift = 10 * int(QStringLiteral("kmgt").indexOf(m.captured(2).toLower()) + 1);
    // The test comes before the shift, as lost high bits could not be seen afterwards. For T the
    // shift is 40, so 16777215T still fits and 16777216T is refused.
    if (shift > 0 && bytes > (~quint64(0) >> shift))
        throw UsageError{QStringLiteral("%1: '%2' is too large").arg(dashed(option), visibleText(text))};
    return bytes << shift;
}

// A date in local time ("2026-01-01", "2026-01-01 12:00", "...T12:00:30")
// or a duration before now ("45s", "30min", "12h", "3d", "2w"): seconds
// since 1970.
qint64 timeValue(const char* option, const QString& text, qint64 now)
{
    // Nine digits are the limit so that the product with the seconds of a week stays far inside 64
    // bits.
    static const QRegularExpression duration(QStringLiteral("^([0-9]{1,9}) ?(s|min|m|h|d|w)$"));
    const QRegularExpressionMatch d = duration.match(text.trimmed());
    if (d.hasMatch()) {
        const QString unit = d.captured(2);
        // The last branch needs no test, as the pattern lets only w reach it. A day is a fixed
        // 86,400 seconds, so across a clock change 1d is not the same time of day.
        const qint64 seconds = unit == u"s"                   ? 1
                             : unit == u"min" || unit == u"m" ? 60
                             : unit == u"h"                   ? 3600
                             : unit == u"d"                   ? 86400
                                                              : 7 * 86400;
        // "2w" is 2 * 604,800, so the result lies 1,209,600 seconds before now.
        return now - d.captured(1).toLongLong() * seconds;
    }
    // The whole text must fit a format, so the order of the formats does not matter. A date
    // without a time means the start of that day.
    for (const char* format :
         {"yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime at = QDateTime::fromString(text.trimmed(), QString::fromLatin1(format));
        if (at.isValid())
            return at.toSecsSinceEpoch();
    }
    throw UsageError{QStringLiteral("%1 takes a date (2026-01-01, 2026-01-01 12:00) or a duration (3d, 12h, "
                                    "30min), not '%2'")
                         .arg(dashed(option), visibleText(text))};
}

// The walking controls and the size and time limits.
void setLimits(ListCommand& o, const QCommandLineParser& parser)
{
    auto given = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    auto value = [&parser](const char* name) { return parser.value(QString::fromLatin1(name)); };
    ScanFilter& f = o.filter;
    if (given("max-depth")) {
        bool ok = false;
        const uint depth = value("max-depth").toUInt(&ok);
        // toUInt() fails on a negative number and on text after the digits. The upper bound keeps
        // the conversion to int below in range; 0 is accepted.
        if (!ok || depth > 100000)
            throw UsageError{QStringLiteral("--max-depth takes a whole number of folders, such as 1 or 3, not '%1'")
                                 .arg(visibleText(value("max-depth")))};
        f.maxDepth = int(depth);
    }
    f.oneFileSystem = given("one-file-system");
    f.followLinks = given("follow");
    // A limit that was not given stays unset, which the comparison below tells from a limit of 0.
    if (given("min-size"))
        f.minSize = sizeValue("min-size", value("min-size"));
    if (given("max-size"))
        f.maxSize = sizeValue("max-size", value("max-size"));
    // Equal limits are allowed and leave the files of exactly that size.
    if (f.minSize && f.maxSize && *f.minSize > *f.maxSize)
        throw UsageError{QStringLiteral("--min-size is larger than --max-size: no file could be listed")};
    // Taken once, so that both durations count back from the same moment. With --newer 3d --older
    // 1d the bounds are now - 259,200 and now - 86,400, always two days apart.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (given("newer"))
        f.newerThan = timeValue("newer", value("newer"), now);
    if (given("older"))
        f.olderThan = timeValue("older", value("older"), now);
    // Equal times are refused too, unlike equal sizes: a file cannot be both after and before the
    // same second.
    if (f.newerThan && f.olderThan && *f.newerThan >= *f.olderThan)
        throw UsageError{QStringLiteral("--newer is not before --older: no file could be listed")};
}

// What no single option can tell: combinations, outputs that are one file,
// folders that are not there.
void checkCommand(const ListCommand& o)
{
    if (o.listing.linkToFiles && !o.listing.showFullPath)
        throw UsageError{QStringLiteral("--link needs --full-path: a link goes to the whole path")};
    // Both options name the list document, and fileFor() can give only one path for it.
    if (!o.output("save").isEmpty() && !o.append.isEmpty())
        throw UsageError{QStringLiteral("--save and --append exclude each other")};
    // The outputs are written side by side; two of them must not be one file.
    // Each output's own file first, then the files it may add: a long
    // list's further workbooks (name_2.xls, ...) and a document's others.
    QStringList files;
    // Runs parallel to files: the entry at an index is the option that writes the file at that
    // index.
    QStringList optionsOf;
    // The first pass takes the first name of each format's outputFiles(), the second pass the
    // rest. That list must therefore hold at least one name, or first(1) has nothing to take.
    for (int pass = 0; pass < 2; ++pass) {
        for (const OutputFormat* format : OutputFormats::all()) {
            const QString file = o.fileFor(format);
            if (file.isEmpty() || file == kStandardOutput)
                continue;
            // The document format also has a file when only --append was given. Its own option is
            // empty then, and the message must name the option that was really used.
            const QString option =
                o.output(format->name()).isEmpty() ? QStringLiteral("--append") : dashed(format->name());
            const QStringList all = format->outputFiles(file);
            for (const QString& f : pass == 0 ? all.first(1) : all.sliced(1)) {
                files << f;
                optionsOf << option;
            }
        }
    }
    // Each identity is built once here, because the loops below compare every file with all later
    // ones.
    std::vector<FileIdentity> identities;
    identities.reserve(size_t(files.size()));
    for (const QString& file : files)
        identities.emplace_back(file);
    // Files of the same option are not held against each other; only a clash between two options
    // is an error.
    for (qsizetype i = 0; i < files.size(); ++i)
        for (qsizetype j = i + 1; j < files.size(); ++j)
            if (optionsOf[i] != optionsOf[j] && identities[size_t(i)] == identities[size_t(j)])
                throw UsageError{
                    QStringLiteral("%1 and %2 name the same file '%3'").arg(optionsOf[i], optionsOf[j], files[j])};
    // A file written beside its target and renamed over it cannot go to a
    // pipe or a terminal.
    for (const OutputFormat* format : OutputFormats::all()) {
        const QString file = o.fileFor(format);
        if (file.isEmpty() || !format->renamedIntoPlace())
            continue;
        for (const QString& f : format->outputFiles(file)) {
            struct stat st;
            // A missing file passes, as stat() fails for it, and so does a folder. stat() follows
            // links, so a link is judged by its target.
            if (::stat(encodeFileName(f).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
                throw UsageError{QStringLiteral("cannot write an .%1 to a pipe; give a file").arg(format->suffix())};
        }
    }
    for (const QString& folder : o.folders) {
        // The name's own bytes, which may be no UTF-8.
        struct stat st;
        // A link to a folder counts as a folder here, since stat() looks at the target.
        if (::stat(encodeFileName(folder).constData(), &st) != 0)
            throw UsageError{QStringLiteral("'%1': no such folder").arg(visibleText(folder))};
        if (!S_ISDIR(st.st_mode))
            throw UsageError{QStringLiteral("'%1' is not a folder").arg(visibleText(folder))};
    }
}

} // namespace

namespace ListCommandOptions {

QByteArray usageText()
{
    QByteArray text = kUsageHead;
    // This list sets the order of the sections, and a new group must be added to it or its options
    // do not appear in --help.
    for (OptionGroup group : {OptionGroup::WhatToList, OptionGroup::HowEntriesLook, OptionGroup::WhatToWrite,
                              OptionGroup::TextOfTxt, OptionGroup::General}) {
        text += "\n";
        for (const OptionGroupText& g : groups())
            if (g.group == group && *g.helpHeading)
                text += QByteArray(g.helpHeading) + "\n";
        for (const CommandOption& o : table())
            if (o.group == group)
                text += optionHelp(o);
    }
    return text + kUsageTail;
}

} // namespace ListCommandOptions

// The list document can come from --save or from --append, so its path is asked of document(); any
// other format has the path stored under its name. The pointers are compared, so the format passed
// in must be the one OutputFormats itself hands out.
QString ListCommand::fileFor(const OutputFormat* format) const
{
    return format == OutputFormats::byName(u"save") ? document() : output(format->name());
}

// Takes the arguments without the program's name. Defaults are set first and options applied over
// them, and most checks stand right beside the value they concern, so the first mistake met is the
// one reported.
ParsedArguments parseListArguments(const QStringList& args, const QString& appDir)
{
    // One dash, one letter: -qH is -q -H, and -details is no --details.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const CommandOption& o : ListCommandOptions::table()) {
        if (!*o.longName)
            continue; // "--" is the parser's own
        QStringList names;
        if (*o.shortName)
            names << QString::fromLatin1(o.shortName);
        names << QString::fromLatin1(o.longName);
        // The value name only tells the parser that a value follows; an empty one makes the option
        // a switch. The name shown to users comes from the table.
        parser.addOption(QCommandLineOption(names, QString(), QString::fromLatin1(*o.valueName ? "VALUE" : "")));
    }
    auto isSet = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    auto values = [&parser](const char* name) { return parser.values(QString::fromLatin1(name)); };
    auto value = [&parser](const char* name) { return parser.value(QString::fromLatin1(name)); };

    // "-details" would be read as -d etails: a long option's name after one
    // dash is said to be one.
    for (const QString& arg : args) {
        // What follows is a folder name, even one that looks like an option.
        if (arg == QLatin1String("--"))
            break;
        if (!arg.startsWith(u'-') || arg.startsWith(QLatin1String("--")) || arg.size() < 3)
            continue;
        // Cuts the dash and a value after =, so "-type=.mp3" is compared as "type". Only a full
        // long name is refused; "-emp3" is still -e with the value mp3.
        const QString word = arg.mid(1).section(u'=', 0, 0);
        for (const CommandOption& o : ListCommandOptions::table())
            if (*o.longName && word == QLatin1String(o.longName))
                throw UsageError{QStringLiteral("unknown option '%1'; long options take two dashes: --%2")
                                     .arg(visibleText(arg.section(u'=', 0, 0)), word)};
    }
    // The parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("quarnel")} + args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            throw UsageError{
                QStringLiteral("unknown option '%1%2'")
                    .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.first())};
        // Qt's message holds the option between single quotes, and section() takes the part
        // between the first two. A message with any other beginning is passed on unchanged.
        QString text = parser.errorText();
        if (text.startsWith(QLatin1String("Missing value after '")))
            text = QStringLiteral("option %1 needs a value").arg(text.section(u'\'', 1, 1));
        throw UsageError{text};
    }
    ParsedArguments parsed;
    // Comes before the checks of values, so --help still works beside a bad --lang. An unknown
    // option has already thrown by now.
    if (isSet("help")) {
        parsed.what = ParsedArguments::What::Help;
        return parsed;
    }
    if (isSet("version")) {
        parsed.what = ParsedArguments::What::Version;
        return parsed;
    }
    // An option that takes one value, given twice, is a mistake, not a choice.
    for (const CommandOption& option : ListCommandOptions::table())
        if (!option.repeatable && *option.valueName && values(option.longName).size() > 1)
            throw UsageError{QStringLiteral("%1 given twice").arg(dashed(option.longName))};

    ListCommand& o = parsed.command;
    o.listing.includeSubfolders = true;
    o.quiet = isSet("quiet");
    // One list for all three options, so a type named by two of them counts once. The order is
    // always --type, -e, --category, whatever the order on the command line.
    ExtensionList chosenTypes;
    addTypeExtensions(chosenTypes, values("type"), Dot::Required);
    addTypeExtensions(chosenTypes, values("extension"), Dot::Optional);
    addCategoryExtensions(chosenTypes, values("category"), appDir);
    const QStringList& extensions = chosenTypes.list();
    if ((isSet("type") || isSet("extension") || isSet("category")) && isSet("all"))
        throw UsageError{QStringLiteral("--type or --category and --all exclude each other")};
    // A single extension goes into the command's own field and several go into the filter; with
    // none, neither is touched. "-e mp3 -e MP3" counts as one.
    if (extensions.size() == 1) {
        o.all = false;
        o.extension = extensions.first();
    } else if (extensions.size() > 1) {
        o.filter.setExtensions(extensions);
    }
    o.filter.setExcludes(values("exclude"));
    o.filter.enterHidden = isSet("hidden");
    setLimits(o, parser);
    o.noSubfolders = isSet("no-subfolders");
    o.listing.includeSubfolders = !o.noSubfolders;
    o.listing.showDetails = isSet("details");
    o.listing.showFullPath = isSet("full-path");
    o.listing.hideExtension = isSet("hide-extension");
    o.listing.linkToFiles = isSet("link");
    if (isSet("lang")) {
        const QString l = value("lang");
        if (l != QLatin1String("de") && l != QLatin1String("en"))
            throw UsageError{QStringLiteral("--lang takes de or en, not '%1'").arg(l)};
        o.german = l == QLatin1String("de");
        o.languageGiven = true;
    }

    // Counts the outputs bound for standard output, where two would be mixed into each other.
    int toStandardOutput = 0;
    for (const CommandOption& option : ListCommandOptions::table()) {
        // An output without a value goes to standard output.
        if (option.output && option.value == OptionValue::None) {
            if (isSet(option.longName)) {
                o.outputs.insert(QString::fromLatin1(option.longName), kStandardOutput);
                ++toStandardOutput;
            }
            continue;
        }
        if (option.value != OptionValue::File || option.group != OptionGroup::WhatToWrite)
            continue; // --files-from is read, not written
        const QStringList given = values(option.longName);
        const QString name = dashed(option.longName);
        if (given.size() > 1)
            throw UsageError{QStringLiteral("%1 given twice").arg(name)};
        if (given.isEmpty())
            continue;
        // "--txt=" gives an empty value. Stored, it would look like an option that was not given,
        // because output() is tested with isEmpty().
        if (given.first().isEmpty())
            throw UsageError{QStringLiteral("%1 needs a file name").arg(name)};
        const bool toStandardOutputAllowed = option.output && option.output->toStandardOutput();
        if (given.first() == kStandardOutput && !toStandardOutputAllowed)
            throw UsageError{QStringLiteral("%1 cannot write to standard output; give a file name").arg(name)};
        toStandardOutput += given.first() == kStandardOutput ? 1 : 0;
        if (option.output)
            o.outputs.insert(QString::fromLatin1(option.longName), given.first());
        else
            o.append = given.first();
    }
    // Only when nothing at all is to be written; --append alone adds no text list.
    if (o.outputs.isEmpty() && o.append.isEmpty()) {
        o.outputs.insert(QStringLiteral("txt"), kStandardOutput); // as find, fd and tree do
        toStandardOutput = 1;
    }
    if (toStandardOutput > 1)
        throw UsageError{QStringLiteral("only one output can go to standard output")};

    o.nulTerminated = isSet("print0");
    o.filesFrom = value("files-from");
    // value() is empty both for a missing option and for "--files-from=", so isSet() is needed to
    // tell them apart.
    if (isSet("files-from") && o.filesFrom.isEmpty())
        throw UsageError{QStringLiteral("--files-from needs a file name")};
    if (o.nulTerminated && o.output("paths").isEmpty() && o.filesFrom.isEmpty())
        throw UsageError{QStringLiteral("-0 ends the paths of --paths or the names of --files-from; give one of them")};

    // Standard output is UTF-8 with LF; a file is as the window writes it.
    const bool textToTerminal = o.output("txt") == kStandardOutput;
    // The first member is utf8 and the second crlf. This is only the default: --utf8 replaces
    // both, and --encoding and --line-ends then each set one.
    o.textFormat = {textToTerminal, !textToTerminal};
    if (isSet("utf8"))
        o.textFormat = {true, false};
    if (isSet("encoding")) {
        const QString e = value("encoding").toLower();
        if (e != QLatin1String("utf-8") && e != QLatin1String("windows-1252"))
            throw UsageError{QStringLiteral("--encoding takes utf-8 or windows-1252, not '%1'").arg(value("encoding"))};
        // Beside --utf8 the same choice may be repeated, but not contradicted: --encoding utf-8
        // passes and windows-1252 is refused.
        if (isSet("utf8") && e != QLatin1String("utf-8"))
            throw UsageError{QStringLiteral("--utf8 and --encoding %1 exclude each other").arg(e)};
        o.textFormat.utf8 = e == QLatin1String("utf-8");
    }
    if (isSet("line-ends")) {
        const QString e = value("line-ends").toLower();
        if (e != QLatin1String("lf") && e != QLatin1String("crlf"))
            throw UsageError{QStringLiteral("--line-ends takes lf or crlf, not '%1'").arg(value("line-ends"))};
        if (isSet("utf8") && e != QLatin1String("lf"))
            throw UsageError{QStringLiteral("--utf8 and --line-ends crlf exclude each other")};
        o.textFormat.crlf = e == QLatin1String("crlf");
    }
    o.folders = parser.positionalArguments();
    if (!o.filesFrom.isEmpty() && !o.folders.isEmpty())
        throw UsageError{QStringLiteral("--files-from names the files; give no folder with it")};
    // Must come before checkCommand(), which looks at each folder. With --files-from the folders
    // stay empty and that check has nothing to do.
    if (o.folders.isEmpty() && o.filesFrom.isEmpty())
        o.folders << QStringLiteral("."); // as find and fd do
    checkCommand(o);
    return parsed;
}

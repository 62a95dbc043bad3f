// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line as a Unix tool: standard output, encodings, filters, data
// outputs read back by their own readers, the exit status of an incomplete
// listing, and the program itself in pipes and without a display.
#include "app/BatchCommand.h"
#include "common/FileNames.h"
#include "support/ConfigFiles.h"
#include "support/GroupProcess.h"
#include "support/QtPrinters.h"
#include "support/TempTree.h"
#include "support/WorkbookReaders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <functional>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Outcome of a command run inside the test process. The output is kept as bytes so that encodings
// and line ends can be compared exactly, while messages arrive as text. The status stays -1 until
// a run assigns it.
struct CommandResult {
    int status = -1;
    QByteArray out;
    QString err;
};

// A file whose name is given as bytes, which need not be UTF-8.
void makeFile(const QByteArray& path, const QByteArray& content = "x")
{
    // The POSIX call takes the path's bytes as they are, so a name holding a lone 0xFF byte is
    // created exactly. An existing file is emptied first, so its old tail cannot survive a shorter
    // content.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // An ASSERT needs a function returning void, and it leaves only this function: the calling
    // test goes on with the failure recorded.
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

// Runs a program and returns its exit code, standard output and error. The
// program and whatever it starts are ended when it is over, also after a
// time-out.
struct Process {
    // No program exits with -1, so this value marks a run that timed out or was ended by a signal.
    int status = -1;
    QByteArray out, err;
};
// With no environment given, the child inherits that of the test process. Standard output and
// error are collected separately, so a test can demand that one of them is empty.
Process runProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env = {})
{
    GroupProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    Process r;
    // The limit is in milliseconds, two minutes. A time-out or a crash returns early with the
    // status at -1 and both outputs empty, so a status check has to come before any conclusion
    // from an empty output.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The shell runs the program, so that pipes and redirections are real.
Process shell(const QString& script, const QStringList& args = {}, bool withoutDisplay = false)
{
    // Scripts reach the program under test as $Q, also from a nested sh, because the variable is
    // exported. They use it without quotes, so the shell splits it at blanks: the built program's
    // path must hold none.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("Q"), QStringLiteral(QUARNEL_PROGRAM));
    // One locale for every script keeps messages and sorting the same on each machine. A script
    // can still set its own in front of a command, as the German test does with LC_ALL=%1.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // QT_QPA_PLATFORM goes too: left at a value such as offscreen, it would let Qt start without a
    // display, and the case that expects the message about the missing display would not see it.
    if (withoutDisplay) {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    // The first argument after the script becomes $0, so "sh" fills that place and the caller's
    // arguments begin at $1. The exit status is the script's, which for a pipeline is that of its
    // last command.
    return runProcess(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + args,
                      env);
}

// Fixture for runs inside the test process. GoogleTest builds a new one for each test, so a test
// may overwrite the configuration or add music files without touching the next one.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The command gets this folder as its program folder in run(). Some tests replace
        // endungen.ini here to bring in categories of their own; the change counts for the runs
        // that follow.
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", configFile("optionen.ini"));
        // The tree gives each filter something to take and something to leave: an extension in
        // capitals, a name with umlauts, a hidden folder, a folder to exclude by name, and files
        // both at the top and below.
        music.file("Album/01 Intro.mp3", QByteArray(2000, 'x'));
        music.file("Album/02 Süß.FLAC", QByteArray(5000, 'x'));
        music.file("Album/cover.jpg");
        music.file("Loose.mp3");
        music.file(".git/objects/a.mp3");
        music.file("node_modules/m.mp3");
        music.file("Notes.bak");
    }
    // Calls the batch command directly instead of starting the program, which leaves out the shell
    // and the system's limits on arguments. The local buffer named out hides the fixture's folder
    // of the same name within this function.
    CommandResult run(const QStringList& args)
    {
        CommandResult r;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QTextStream err(&r.err);
        r.status = runBatchCommand(args, program.path() + "/", out, err, false);
        r.out = out.data();
        return r;
    }
    // The listed names of a text list, number and padding taken off.
    static QStringList names(const QByteArray& text)
    {
        // A line such as "        1. 01 Intro.mp3" is cut at its first dot, the one after the
        // number; section() returns everything behind it, so the dots within the name stay. With
        // --details the other columns remain attached to the name.
        QStringList result;
        const QStringList lines = QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < lines.size(); ++i)
            result << lines[i].section(u'.', 1).trimmed();
        return result;
    }

    // Three separate trees: the configuration, the files to list, and the place for outputs. With
    // the outputs elsewhere, a file written by one run does not turn up in the listing of the
    // next.
    TempTree program, music, out;
};

} // namespace

TEST_F(CommandLine, TheTextListGoesToStandardOutputInUtf8WithLf)
{
    // Without an output option the text list goes to standard output. Its bytes are the basis from
    // which the expected file contents below are derived.
    const CommandResult plain = run({"list", music.path()});
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.startsWith("Nr.        Datei\n"));
    EXPECT_FALSE(plain.out.contains('\r'));
    EXPECT_TRUE(plain.out.contains("02 S\xC3\xBC\xC3\x9F.FLAC\n")) << "UTF-8, so grep finds ü";
    // A dash as the file name means standard output, so naming it changes nothing against the
    // plain run.
    EXPECT_EQ(run({"list", "--txt", "-", music.path()}).out, plain.out);

    // A file keeps the window's bytes unless asked otherwise.
    ASSERT_EQ(run({"list", "--txt", out.path("w.txt"), music.path()}).status, 0);
    // In Windows-1252, ü is FC and ß is DF, one byte each instead of two. Turning each LF into
    // CRLF is right only because the list was just shown to hold no CR; otherwise one would be
    // doubled.
    QByteArray windows = plain.out;
    windows.replace("\xC3\xBC\xC3\x9F", "\xFC\xDF").replace("\n", "\r\n");
    EXPECT_EQ(out.read("w.txt"), windows);
    // Each option changes only its own part of the default.
    struct Case {
        // The same options are expected to give the first bytes in a file and the second on
        // standard output, as the two have different defaults. With "--encoding utf-8" the file
        // changes its letters but keeps CRLF, and standard output, being UTF-8 already, does not
        // change at all.
        QStringList options;
        QByteArray file, standardOutput;
    } cases[] = {
        {{"--utf8"}, plain.out, plain.out},
        {{"--encoding", "utf-8"}, QByteArray(plain.out).replace("\n", "\r\n"), plain.out},
        {{"--line-ends", "lf"}, QByteArray(windows).replace("\r\n", "\n"), plain.out},
        {{"--encoding", "windows-1252", "--line-ends", "crlf"}, windows, windows},
    };
    // Two runs for each case: one writes to a file, one to standard output. The file name is
    // reused, so each run has to replace what the case before it left.
    for (const Case& c : cases) {
        const CommandResult r =
            run(QStringList{"list"} + c.options + QStringList{"--txt", out.path("f.txt"), music.path()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(out.read("f.txt"), c.file) << c.options.join(' ').toStdString();
        EXPECT_EQ(run(QStringList{"list"} + c.options + QStringList{music.path()}).out, c.standardOutput)
            << c.options.join(' ').toStdString();
    }
}

TEST_F(CommandLine, FiltersChooseFilesAndFolders)
{
    // The expected names stand in case-insensitive order, the order the check sorts into.
    // Excluding "Al*" drops the folder Album with all it holds, so "01 Intro.mp3" goes though its
    // type matches; "--hidden" brings in a.mp3 from below .git. In "-emp3" the value is joined to
    // its letter, and "-qH" holds two options.
    struct Case {
        QStringList options;
        QStringList expected;
    } cases[] = {
        {{}, {"01 Intro.mp3", "02 Süß.FLAC", "cover.jpg", "Loose.mp3", "m.mp3", "Notes.bak"}},
        {{"--type=.mp3"}, {"01 Intro.mp3", "Loose.mp3", "m.mp3"}},
        {{"--type", ".mp3,.flac"}, {"01 Intro.mp3", "02 Süß.FLAC", "Loose.mp3", "m.mp3"}},
        {{"--type", ".mp3", "--type", ".jpg"}, {"01 Intro.mp3", "cover.jpg", "Loose.mp3", "m.mp3"}},
        {{"--exclude", "node_modules", "--exclude", "*.bak"},
         {"01 Intro.mp3", "02 Süß.FLAC", "cover.jpg", "Loose.mp3"}},
        {{"--exclude", "Al*", "--type", ".mp3"}, {"Loose.mp3", "m.mp3"}},
        {{"--hidden", "--type", ".mp3"}, {"01 Intro.mp3", "a.mp3", "Loose.mp3", "m.mp3"}},
        {{"--hidden", "--exclude", ".git", "--type", ".mp3"}, {"01 Intro.mp3", "Loose.mp3", "m.mp3"}},
        {{"--category", "audio"}, {"01 Intro.mp3", "02 Süß.FLAC", "Loose.mp3", "m.mp3"}},
        {{"--no-subfolders", "--exclude", "*.bak"}, {"Loose.mp3"}},
        // Short options as people type them, letters combined.
        {{"-e", "mp3"}, {"01 Intro.mp3", "Loose.mp3", "m.mp3"}},
        {{"-e", ".MP3", "-e", "flac"}, {"01 Intro.mp3", "02 Süß.FLAC", "Loose.mp3", "m.mp3"}},
        {{"-e", "mp3,jpg"}, {"01 Intro.mp3", "cover.jpg", "Loose.mp3", "m.mp3"}},
        {{"-qH", "-e", "mp3", "-E", ".git"}, {"01 Intro.mp3", "Loose.mp3", "m.mp3"}},
        {{"-H", "-emp3"}, {"01 Intro.mp3", "a.mp3", "Loose.mp3", "m.mp3"}},
    };
    for (const Case& c : cases) {
        const CommandResult r = run(QStringList{"list"} + c.options + QStringList{music.path()});
        ASSERT_EQ(r.status, 0) << c.options.join(' ').toStdString() << r.err.toStdString();
        QStringList listed = names(r.out);
        // Only the choice of files is tested here, not the order of the listing, so the names are
        // sorted before the comparison. A new expected list has to follow the same order,
        // "Loose.mp3" before "m.mp3".
        listed.sort(Qt::CaseInsensitive);
        EXPECT_EQ(listed, c.expected) << c.options.join(' ').toStdString();
    }
}

// A list of 100,000 types takes exactly the files a short one takes, in
// time proportional to the list: extensions of several dots and in any
// letter case included.
TEST_F(CommandLine, LongTypeListsTakeTheFilesShortOnesTake)
{
    // Only the first of these may match ".tar.gz", in spite of its capitals. "plain.gz" has just
    // the last part of that type, and "old.tar.gz.bak" holds it in the middle, not at the end.
    music.file("Archive/backup.TAR.gz");
    music.file("Archive/plain.gz");
    music.file("Archive/old.tar.gz.bak");
    // In the catalogue, a line without a leading dot opens a category and the extensions follow
    // it, one a line. The types that match real files are added last, behind 100,000 that match
    // nothing, so a list cut short anywhere would lose them.
    QByteArray catalogue = configFile("endungen.ini") + "Viele\r\n";
    QStringList types;
    for (int i = 0; i < 100000; ++i)
        types << QStringLiteral(".t%1").arg(i);
    for (const QString& type : types)
        catalogue += type.toLatin1() + "\r\n";
    catalogue += ".MP3\r\n.flac\r\n.tar.gz\r\n";
    program.file("endungen.ini", catalogue);
    const QStringList expected = {"01 Intro.mp3", "02 Süß.FLAC", "backup.TAR.gz", "Loose.mp3", "m.mp3"};
    // These 40,000 types make one argument of about 309,000 characters. Linux refuses a single
    // argument of more than 128 KiB when it starts a program with the usual page size, so this
    // case depends on run() calling the command directly.
    const QString many = types.mid(0, 40000).join(u',') + QStringLiteral(",.mp3,.FLAC,.TAR.GZ");
    for (const QStringList& options : {QStringList{"--category", "Viele"}, QStringList{"--type", many},
                                       QStringList{"--type", ".mp3,.flac,.tar.gz"}}) {
        const CommandResult r = run(QStringList{"list"} + options + QStringList{music.path()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        QStringList listed = names(r.out);
        listed.sort(Qt::CaseInsensitive);
        EXPECT_EQ(listed, expected) << options.first().toStdString();
    }
}

// A data output alone keeps none of the views; both listings number alike.
TEST_F(CommandLine, DataOutputsNumberAsTheTextList)
{
    for (const QStringList& how : {QStringList{"--no-subfolders"}, QStringList{"--details"}, QStringList{}}) {
        // The text list serves as the reference: the same options and folder are listed a second
        // time as JSON, and the two are compared entry by entry.
        const CommandResult text = run(QStringList{"list"} + how + QStringList{music.path()});
        const CommandResult json = run(QStringList{"list"} + how + QStringList{"--json", "-", music.path()});
        ASSERT_EQ(json.status, 0) << json.err.toStdString();
        const QJsonArray items = QJsonDocument::fromJson(json.out).array();
        const QStringList listed = names(text.out);
        // The sizes have to agree before the loop, since it uses the JSON index to reach into the
        // list of names.
        ASSERT_EQ(items.size(), listed.size()) << how.join(' ').toStdString();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Numbers count from 1, the index from 0. The name is compared as a beginning only,
            // because with --details the text line goes on with further columns.
            EXPECT_EQ(items[i]["number"].toInt(), i + 1);
            EXPECT_TRUE(listed[i].startsWith(items[i]["name"].toString())) << listed[i].toStdString();
        }
    }
}

TEST_F(CommandLine, UsageErrorsSayWhatIsWrong)
{
    // Shared by the case that names one file for two outputs. After the loop its absence shows
    // that a refused command line created nothing.
    const QString txt = out.path("x.txt");
    struct Case {
        // The text need only occur in the message, so several cases give just a part. In "--newer
        // 1d --older 2d" the range would begin one day ago and end two days ago, which leaves no
        // moment in it. The last case has one good --type and one that is only a comma, and the
        // message must quote the latter.
        QStringList args;
        const char* says;
    } cases[] = {
        {{"lst"}, "unknown command 'lst'"},
        {{"music.mpl"}, "no such list document"},
        {{"list", "-z", music.path()}, "unknown option '-z'"},
        // One dash takes letters, each an option of its own.
        {{"list", "-details", music.path()}, "unknown option '-details'; long options take two dashes: --details"},
        {{"list", "-max-depth=2", music.path()}, "unknown option '-max-depth'; long options take two dashes"},
        {{"list", "-d", "deep", music.path()},
         "--max-depth takes a whole number of folders, such as 1 or 3, not 'deep'"},
        {{"list", "--min-size", "10q", music.path()}, "--min-size takes a size such as 4096, 10k, 5M or 2G, not '10q'"},
        {{"list", "--max-size", "99999999999999T", music.path()}, "--max-size: '99999999999999T' is too large"},
        {{"list", "--min-size", "2M", "--max-size", "1M", music.path()}, "--min-size is larger than --max-size"},
        {{"list", "--newer", "yesterday", music.path()}, "--newer takes a date (2026-01-01, 2026-01-01 12:00) or a"},
        {{"list", "--newer", "2026-13-01", music.path()}, "not '2026-13-01'"},
        {{"list", "--newer", "1d", "--older", "2d", music.path()}, "--newer is not before --older"},
        {{"list", "-d", "1", "-d", "2", music.path()}, "--max-depth given twice"},
        {{"list", "--files-from", "-", music.path()}, "--files-from names the files; give no folder with it"},
        {{"list", "-qX", music.path()}, "unknown option '-X'"},
        {{"list", "-e", ",", music.path()}, "-e needs an extension, such as mp3 or .mp3, not ','"},
        {{"list", "-e", "a/b", music.path()}, "-e needs an extension, such as mp3 or .mp3, not 'a/b'"},
        {{"list", "--type=mp3", music.path()}, "--type needs an extension"},
        {{"list", "--type", ".mp3", "--all", music.path()}, "exclude each other"},
        {{"list", "--category", "Nichts", music.path()}, "no category 'Nichts'"},
        {{"list", "--encoding", "latin1", music.path()}, "--encoding takes utf-8 or windows-1252"},
        {{"list", "--line-ends", "cr", music.path()}, "--line-ends takes lf or crlf"},
        {{"list", "--utf8", "--encoding", "windows-1252", music.path()}, "exclude each other"},
        {{"list", "--lang", "de", "--lang=en", music.path()}, "--lang given twice"},
        {{"list", "--xls", "-", music.path()}, "--xls cannot write to standard output"},
        {{"list", "--txt", "-", "--csv", "-", music.path()}, "only one output can go to standard output"},
        {{"list", "--csv", txt, "--json", txt, music.path()}, "--csv and --json name the same file"},
        {{"list", "--", "-h"}, "'-h': no such folder"},
        // A --type that holds no extension is the option to name.
        {{"list", "--type", ",", music.path()},
         "--type needs an extension with its leading dot, such as .mp3, not ','"},
        {{"list", "--type", ",,", music.path()},
         "--type needs an extension with its leading dot, such as .mp3, not ',,'"},
        {{"list", "--type", "", music.path()}, "--type needs an extension with its leading dot, such as .mp3, not ''"},
        {{"list", "--type", ".mp3,", "--type", ",", music.path()}, "not ','"},
    };
    // A usage error has four signs: status 2, the reason, the hint at --help, and nothing on
    // standard output, so that a program reading the pipe does not take a message for data.
    for (const Case& c : cases) {
        const CommandResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Try 'quarnel --help'."));
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(txt));

    // The catalogue's names reach the terminal as every other name does:
    // control characters (an escape sequence) shown as '?', a long one cut.
    program.file("endungen.ini", configFile("endungen.ini") + "\x1b[2J\x1b]0;pwned\x07Red\r\n.red\r\n"
                                     + QByteArray(5000, 'L') + "\r\n.long\r\nEmpty\r\n");
    // The message about an unknown category lists those the catalogue has, which is how the odd
    // names just added come into it. Both escape characters and the bell turn into '?', giving
    // "?[2J?]0;pwned?Red"; the printable characters between them stay.
    const CommandResult unknown = run({"list", "--category", "Nichts", music.path()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("?[2J?]0;pwned?Red")) << unknown.err.toStdString();
    EXPECT_FALSE(unknown.err.contains(QChar(0x1b)));
    EXPECT_FALSE(unknown.err.contains(QChar(0x07)));
    // One category name alone has 5000 letters, so a message under 2000 characters is possible
    // only if that name was shortened.
    EXPECT_LT(unknown.err.size(), 2000) << "a long name is cut";
    // "Empty" is the catalogue's last line and no extension follows it. The category is therefore
    // known but chooses nothing, which is told apart from an unknown one.
    const CommandResult empty = run({"list", "--category", "Empty", music.path()});
    EXPECT_EQ(empty.status, 2);
    EXPECT_TRUE(empty.err.contains("--category: the category 'Empty' holds no file type")) << empty.err.toStdString();

    // Help and version wherever they are asked for.
    const CommandResult help = run({"help"});
    // Help that was asked for is a success and goes to standard output; a usage error writes to
    // the error stream and gives 2. The plain word "help" provides the text the option forms must
    // repeat, also after other options.
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: quarnel list"));
    for (const QStringList& args :
         {QStringList{"-h"}, QStringList{"list", "--type", ".mp3", "-h"}, QStringList{"list", "--help"}})
        EXPECT_EQ(run(args).out, help.out) << args.join(' ').toStdString();
    for (const QStringList& args : {QStringList{"-V"}, QStringList{"--version"}, QStringList{"list", "--version"}})
        EXPECT_EQ(run(args).out, "quarnel " + programVersion().toUtf8() + "\n") << args.join(' ').toStdString();
}

TEST_F(CommandLine, OnlyNoArgumentOneListDocumentOrOneFolderOpensTheWindow)
{
    // The files are empty because only their existence and names matter to these three functions.
    // The folder named "list" tests a path that ends in the word of a command.
    out.file("music.mpl", "");
    out.file("Alben/a.mp3", "");
    out.file("list/a.mp3", "");
    const QString folder = out.path("Alben");
    struct Case {
        // A batch command leaves the document and the folder empty; otherwise at most one of them
        // is set. "-platform offscreen" is passed over as a pair, so what follows it still
        // decides, whereas "-platform" without its value counts as a batch command. A missing path
        // does too, which leads to an error message and not to a window.
        QStringList args;
        bool batch;
        QString document;
        QString folder;
    } cases[] = {
        {{}, false, {}, {}},
        {{"-platform", "offscreen"}, false, {}, {}},
        {{out.path("music.mpl")}, false, out.path("music.mpl"), {}},
        {{"-platform", "offscreen", out.path("music.mpl")}, false, out.path("music.mpl"), {}},
        {{folder}, false, {}, folder},
        {{"-platform", "offscreen", folder}, false, {}, folder},
        {{out.path("list")}, false, {}, out.path("list")},
        {{out.path("missing.mpl")}, true, {}, {}},
        {{out.path("missing")}, true, {}, {}},
        {{out.path("music.mpl"), out.path("music.mpl")}, true, {}, {}},
        {{folder, folder}, true, {}, {}},
        {{"list", folder}, true, {}, {}},
        {{"lst"}, true, {}, {}},
        {{"-V"}, true, {}, {}},
        {{"help"}, true, {}, {}},
        {{"-platform"}, true, {}, {}},
    };
    for (const Case& c : cases) {
        // All three functions see the same arguments, so a change to one that makes it disagree
        // with the others shows up here.
        EXPECT_EQ(isBatchCommand(c.args), c.batch) << c.args.join(' ').toStdString();
        EXPECT_EQ(documentToOpen(c.args), c.document) << c.args.join(' ').toStdString();
        EXPECT_EQ(folderToOpen(c.args), c.folder) << c.args.join(' ').toStdString();
    }
    // The command's words stay commands in a folder that holds folders of their names.
    const QString here = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back below for later tests. If
    // this call fails nothing has changed, and leaving early is harmless.
    ASSERT_TRUE(QDir::setCurrent(out.path()));
    // Seen from here, "list" is also an existing folder. The bare word still means the command,
    // while the table above opens the same folder when it is given by its full path.
    EXPECT_TRUE(isBatchCommand({"list"}));
    EXPECT_EQ(folderToOpen({"list"}), QString());
    QDir::setCurrent(here);
}

namespace {

// A tree whose names break naive writers and readers.
class HostileNames : public CommandLine {
protected:
    // Adds to the fixture's trees a second one whose names hold a line break, a quote, a comma, a
    // character outside the basic plane and a byte that is not UTF-8. The base version has to run
    // too, since it writes the configuration the command needs.
    void SetUp() override
    {
        CommandLine::SetUp();
        hostile.mkdir("d, \"q\"");
        for (const char* name :
             {"new\nline.mp3", "quo\"te.mp3", "com,ma.mp3", "emoji \xF0\x9F\x8E\xB5.mp3", "d, \"q\"/inner.txt"})
            hostile.file(QString::fromUtf8(name), "12345");
        // Written with makeFile() because the name is given as raw bytes. Its 7 bytes differ from
        // the 5 of each other file, so a size assigned to the wrong name is noticed.
        makeFile(QFile::encodeName(hostile.path()) + "/bad\xFF.mp3", "1234567");
    }
    // Every file with its size, by path.
    std::map<QString, qint64> expected() const
    {
        // Keyed by path, so that tests can compare whole maps whatever the order of the rows. The
        // five sizes of 5 and the one of 7 add up to 32, the sum checked in the JSON and workbook
        // tests.
        std::map<QString, qint64> files;
        for (const char* name :
             {"new\nline.mp3", "quo\"te.mp3", "com,ma.mp3", "emoji \xF0\x9F\x8E\xB5.mp3", "d, \"q\"/inner.txt"})
            files[hostile.path(QString::fromUtf8(name))] = 5;
        // The path goes through the program's own decoding, so that its odd byte becomes the same
        // character here as in the strings read back from the outputs.
        files[decodeFileName(QFile::encodeName(hostile.path()) + "/bad\xFF.mp3")] = 7;
        return files;
    }
    // Runs before the fixture's members are destroyed, so the trees are already empty when they
    // clean up. The output folder is included because one test writes names that are no UTF-8
    // there. Each path is passed as $0 and not pasted into the script, so the shell does not
    // interpret its characters.
    void TearDown() override
    {
        // Qt cannot remove what it cannot name.
        for (const QString& path : {hostile.path(), out.path()})
            QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("rm -rf \"$0\"/*"), path});
    }
    // The names in a folder, as bytes.
    static QList<QByteArray> namesIn(const QString& folder)
    {
        // Reads the folder through the C library, so the bytes of a name do not pass through a
        // QString. Names beginning with a dot are left out, "." and ".." among them. The order is
        // the file system's, so callers sort; a folder that cannot be opened gives an empty list.
        QList<QByteArray> names;
        if (DIR* d = ::opendir(QFile::encodeName(folder).constData())) {
            while (const dirent* e = ::readdir(d))
                if (e->d_name[0] != '.')
                    names << QByteArray(e->d_name);
            ::closedir(d);
        }
        return names;
    }
    TempTree hostile;
};

// Runs a Python script on a file; its standard output is JSON.
QString systemPython()
{
    // Debian installs packaged modules such as openpyxl for this interpreter, and another python3
    // earlier in PATH may not find them. The plain name is used only where the system one does not
    // exist.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// EXPECT is used because an ASSERT cannot stand in a function that returns a value. A file that
// does not open records a failure and yields an empty array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The script finds the file's path in sys.argv[1]. If it fails, or prints something that is not
// JSON, the result is an empty document, so callers check its size before they use single entries.
QJsonDocument python(const char* script, const QString& file)
{
    const Process p = runProcess(systemPython(), {QStringLiteral("-c"), QString::fromUtf8(script), file});
    EXPECT_EQ(p.status, 0) << p.err.toStdString();
    return QJsonDocument::fromJson(p.out);
}

} // namespace

TEST_F(HostileNames, CsvReadsBackWithPythonAndSsconvert)
{
    const CommandResult r = run({"list", "--csv", out.path("list.csv"), hostile.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Bytes that are no UTF-8 are kept; Python reads them as surrogates.
    const QJsonArray rows = python(R"(
import csv, json, sys
with open(sys.argv[1], encoding='utf-8', errors='surrogateescape', newline='') as f:
    print(json.dumps(list(csv.reader(f, strict=True))))
)",
                                   out.path("list.csv"))
                                .array();
    // Six files and the heading. A line break in a name that was not quoted would give further
    // rows.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].toVariant().toStringList(),
              QStringList({"number", "name", "folder", "size", "type", "modified", "path"}));
    std::map<QString, qint64> found;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList row = rows[i].toVariant().toStringList();
        ASSERT_EQ(row.size(), 7);
        EXPECT_EQ(row[0], QString::number(i));
        // The three columns have to fit together: the folder, a slash and the name are the path,
        // also for the file in the folder with a quote in its name.
        EXPECT_EQ(row[2] + u'/' + row[1], row[6]);
        EXPECT_TRUE(row[4] == ".mp3" || row[4] == ".txt") << row[4].toStdString();
        const QDateTime modified = QDateTime::fromString(row[5], Qt::ISODate);
        EXPECT_TRUE(modified.isValid()) << row[5].toStdString();
        // The files were made moments ago, so an hour's tolerance is ample. A time written in one
        // zone and read in another would usually be off by more than that.
        EXPECT_LT(std::abs(modified.secsTo(QDateTime::currentDateTime())), 3600);
        found[row[6]] = row[3].toLongLong();
    }
    EXPECT_EQ(found, expected());

    // A spreadsheet reads the same table, with the sizes as numbers (the
    // names in UTF-8: a spreadsheet takes a file of one encoding).
    ::unlink((QFile::encodeName(hostile.path()) + "/bad\xFF.mp3").constData());
    // Five files are left once the one with the odd byte is gone, which gives six rows with the
    // heading in the workbook read below.
    ASSERT_EQ(run({"list", "--csv", out.path("utf8.csv"), hostile.path()}).status, 0);
    // The checks that need only Python stand above this line, so they have run even where the
    // converter is missing and the test ends here.
    READ_WORKBOOK_OR_SKIP(book, withSsconvert, out.path("utf8.csv"));
    ASSERT_EQ(book.sheets.size(), 1u);
    ASSERT_EQ(book.sheets[0].rows.size(), 6u);
    std::map<QString, qint64> read;
    for (size_t i = 1; i < 6; ++i) {
        const auto& row = book.sheets[0].rows[i];
        // Column 3 is the size and column 6 the path. A size stored as text would still look right
        // but could not be added up.
        EXPECT_FALSE(row[3].isText);
        read[row[6].text] = row[3].text.toLongLong();
    }
    std::map<QString, qint64> utf8 = expected();
    // The deleted file comes out of the expectation under the same decoded key it was entered
    // with.
    utf8.erase(decodeFileName(QFile::encodeName(hostile.path()) + "/bad\xFF.mp3"));
    EXPECT_EQ(read, utf8);
}

TEST_F(HostileNames, JsonReadsBackWithPythonAndJq)
{
    const CommandResult r = run({"list", "--details", "--json", "-", hostile.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The tools below read the document from a file, so the bytes that went to standard output are
    // stored unchanged.
    out.file("list.json", r.out);
    const Process tool = runProcess(QStringLiteral("python3"), {"-m", "json.tool", out.path("list.json")});
    ASSERT_EQ(tool.status, 0) << tool.err.toStdString();
    // Python's surrogateescape gives back the very bytes of every path.
    const QJsonArray paths = python(R"(
import json, os, sys
items = json.load(open(sys.argv[1], encoding='utf-8'))
ok = [os.path.getsize(i['path'].encode('utf-8', 'surrogateescape')) == i['size'] for i in items]
print(json.dumps([i['path'] for i in items] + [all(ok), [i['number'] for i in items]]))
)",
                                    out.path("list.json"))
                                 .array();
    ASSERT_EQ(paths.size(), 8);
    EXPECT_TRUE(paths[6].toBool()) << "every path names its file, with its size";
    EXPECT_EQ(paths[7].toVariant().toList().size(), 6);
    // Only the set of paths is compared here, since the values are taken from the expectation
    // itself; the sizes were checked in the script. A path that is not expected becomes a key of
    // its own and makes the maps differ.
    std::map<QString, qint64> found;
    for (qsizetype i = 0; i < 6; ++i)
        found[paths[i].toString()] = expected()[paths[i].toString()];
    EXPECT_EQ(found, expected());

    if (QStandardPaths::findExecutable(QStringLiteral("jq")).isEmpty())
        GTEST_SKIP() << "jq is not installed (Debian package jq)";
    const Process jq = runProcess(QStringLiteral("jq"), {"-r", "map(.size) | add", out.path("list.json")});
    ASSERT_EQ(jq.status, 0) << jq.err.toStdString();
    // Five files of 5 bytes and one of 7. jq can add them only if the sizes are JSON numbers;
    // strings would be joined together.
    EXPECT_EQ(jq.out.trimmed(), "32");
}

TEST_F(HostileNames, ArgumentsThatAreNoUtf8KeepTheirBytes)
{
    // Here the listed folder's own name holds a byte that is not UTF-8, which is why it is created
    // by the system call and not through Qt.
    const QByteArray folder = QFile::encodeName(hostile.path()) + "/sub\xFE";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    makeFile(folder + "/in.mp3");
    // Gives an output path in the decoded form in which run() takes its arguments. The command has
    // to turn it back into the same bytes when it creates the file.
    auto named = [this](const char* name) { return decodeFileName(QFile::encodeName(out.path()) + '/' + name); };
    const CommandResult r = run({"list", "--txt", named("o\xFF.txt"), "--xls", named("w\xFF.xls"), "--xlsx",
                                 named("w\xFF.xlsx"), "--csv", named("c\xFF.csv"), decodeFileName(folder)});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // One run wrote all four kinds of output. They are sorted because a folder returns its names
    // in no fixed order; "w\xFF.xls" comes before "w\xFF.xlsx" as the shorter of two equal
    // beginnings.
    QList<QByteArray> written = namesIn(out.path());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, QList<QByteArray>({"c\xFF.csv", "o\xFF.txt", "w\xFF.xls", "w\xFF.xlsx"}))
        << "and no other names";
}

TEST_F(HostileNames, XlsxReadsBackWithOpenpyxlAndSsconvert)
{
    const CommandResult r = run({"list", "--details", "--xlsx", out.path("list.xlsx"), hostile.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Only the import is tried here, before the real script. A missing module thus skips the test
    // instead of looking like a broken workbook.
    if (runProcess(systemPython(), {"-c", "import openpyxl"}).status != 0)
        GTEST_SKIP() << "openpyxl is not installed (Debian package python3-openpyxl)";
    // JSON has no type for dates, so the script turns date cells into ISO text. A cell that held
    // the date as formatted text would arrive in the program's own format and fail the parsing
    // below.
    const QJsonObject book = python(R"(
import json, sys, openpyxl, datetime
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
rows = [[c.isoformat() if isinstance(c, datetime.datetime) else c for c in r] for r in ws.iter_rows(values_only=True)]
print(json.dumps({'sheets': wb.sheetnames, 'frozen': ws.freeze_panes, 'filter': ws.auto_filter.ref, 'rows': rows}))
)",
                                    out.path("list.xlsx"))
                                 .object();
    EXPECT_EQ(book["sheets"].toVariant().toStringList(), QStringList{"Stringgrid Print1"});
    EXPECT_EQ(book["frozen"].toString(), "A2");
    // Five columns, A to E, and seven rows: the heading and six files. The range has to grow with
    // the list, or the filter would miss the last rows.
    EXPECT_EQ(book["filter"].toString(), "A1:E7");
    const QJsonArray rows = book["rows"].toArray();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].toVariant().toStringList(), QStringList({"Nr.", "Datei", "Größe", "Typ", "Geändert"}));
    qint64 total = 0;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QJsonArray row = rows[i].toArray();
        EXPECT_EQ(row[0].toInt(), i) << "the number is a number";
        // An openpyxl text cell would arrive as a JSON string, so this check tells a real number
        // from digits stored as text.
        EXPECT_TRUE(row[2].isDouble()) << "the size is a number of bytes";
        total += row[2].toInteger();
        const QDateTime modified = QDateTime::fromString(row[4].toString(), Qt::ISODate);
        EXPECT_TRUE(modified.isValid()) << "the date is a date cell";
        EXPECT_LT(std::abs(modified.secsTo(QDateTime::currentDateTime())), 3600);
    }
    EXPECT_EQ(total, 5 * 5 + 7);

    READ_WORKBOOK_OR_SKIP(ss, withSsconvert, out.path("list.xlsx"));
    ASSERT_EQ(ss.sheets.size(), 1u);
    ASSERT_EQ(ss.sheets[0].rows.size(), 7u);
    // Row 1 is the first file, column 2 its size and column 4 its date. A second reader confirms
    // that both are values and not text.
    EXPECT_FALSE(ss.sheets[0].rows[1][2].isText);
    EXPECT_FALSE(ss.sheets[0].rows[1][4].isText);
}

// A name that begins like a formula (=1+1, a HYPERLINK) shows in a
// spreadsheet as the text it is, not as what the formula gives: the CSV's
// name and folder columns put a ' before it, which spreadsheets hide; the
// path column keeps the exact path for programs.
TEST_F(HostileNames, CsvNamesThatBeginLikeFormulasShowAsText)
{
    // A tree of its own, so that only the names made for this test are listed. Each tricky name
    // begins with a different lead, a sign or a tab, or is a full function call.
    TempTree formulas;
    const QStringList tricky = {"=1+1", "+1+2", "-1-2", "@SUM(1)", "\t=3", "=HYPERLINK(\"http:x\";\"y\")"};
    for (const QString& name : tricky)
        formulas.file(name);
    // The counterpart: a plus sign that is not at the beginning must not bring in an apostrophe.
    formulas.file("plain 1+1");
    const CommandResult r = run({"list", "--csv", out.path("f.csv"), formulas.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray rows = python(R"(
import csv, json, sys
with open(sys.argv[1], encoding='utf-8', newline='') as f:
    print(json.dumps(list(csv.reader(f, strict=True))))
)",
                                   out.path("f.csv"))
                                .array();
    // Six tricky names, the plain one and the heading: eight rows.
    ASSERT_EQ(rows.size(), tricky.size() + 2);
    std::map<QString, QString> shownByPath;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList row = rows[i].toVariant().toStringList();
        ASSERT_EQ(row.size(), 7);
        // The folder column begins with a slash here, so it needs no apostrophe and equals the
        // path given.
        EXPECT_EQ(row[2], formulas.path()) << "the folder begins with /";
        shownByPath[row[6]] = row[1];
    }
    // The rows are looked up by the exact path, so finding "=1+1" there already shows that the
    // path column was left alone, while the name column must read "'=1+1".
    for (const QString& name : tricky)
        EXPECT_EQ(shownByPath[formulas.path(name)], u'\'' + name) << "the path stays exact";
    EXPECT_EQ(shownByPath[formulas.path("plain 1+1")], "plain 1+1");

    READ_WORKBOOK_OR_SKIP(book, withSsconvert, out.path("f.csv"));
    ASSERT_EQ(book.sheets.size(), 1u);
    ASSERT_EQ(book.sheets[0].rows.size(), size_t(tricky.size() + 2));
    for (size_t i = 1; i < book.sheets[0].rows.size(); ++i) {
        const ReadCell& name = book.sheets[0].rows[i][1];
        // The decisive check is that the cell is text and not a result. Readers differ in whether
        // they return the apostrophe, so the name is accepted with it or, after mid(1), without
        // it.
        EXPECT_TRUE(name.isText) << name.text.toStdString();
        EXPECT_TRUE(tricky.contains(name.text) || tricky.contains(name.text.mid(1)) || name.text == "plain 1+1")
            << name.text.toStdString();
    }
}

// U+FFFE and U+FFFF may stand in a name but in no XML document: shown as
// '?', as control characters are, they no longer spoil the whole .xlsx
// (openpyxl refused it, Gnumeric dropped every later row). The characters
// XML allows stay as they are.
TEST_F(HostileNames, XlsxHoldsEveryNameReadersCanRead)
{
    TempTree odd;
    const QString names[] = {QStringLiteral("a\uFFFE.mp3"),
                             QStringLiteral("b\uFFFF.mp3"),
                             QStringLiteral("c\uFDD0.mp3"),
                             QStringLiteral("d\U0001FFFE.mp3"),
                             QString::fromUtf8("e\x01\x7F\xC2\x85.mp3"),
                             QStringLiteral("z.mp3")};
    const QString shown[] = {"a?.mp3",   "b?.mp3", QStringLiteral("c\uFDD0.mp3"), QStringLiteral("d\U0001FFFE.mp3"),
                             "e???.mp3", "z.mp3"};
    for (const QString& name : names)
        odd.file(name, "12345");
    // Two bytes that are not UTF-8, each expected as one U+FFFD in the workbook. The name sorts
    // between the ones beginning with e and z, which gives its place in the list at the end.
    makeFile(QFile::encodeName(odd.path()) + "/f\xFF\xFE.mp3");
    // The list is written with details and without, because the two forms must both hold up. The
    // second run replaces the first one's file.
    for (const QStringList& how : {QStringList{"--details"}, QStringList{}}) {
        const CommandResult r =
            run(QStringList{"list"} + how + QStringList{"--xlsx", out.path("odd.xlsx"), odd.path()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // The lambdas bring both readers to one signature: withSsconvert also takes a second
        // argument by default, and a plain function pointer does not carry defaults.
        const std::function<ReadWorkbook(const QString&)> readers[] = {
            [](const QString& file) { return WorkbookReaders::withOpenpyxl(file); },
            [](const QString& file) { return WorkbookReaders::withSsconvert(file); }};
        for (const auto& reader : readers) {
            const ReadWorkbook book = reader(out.path("odd.xlsx"));
            // A missing reader counts as a failure here, not as a skip, and the loop goes on so
            // that the other reader is still tried.
            if (!book.available) {
                ADD_FAILURE() << book.error.toStdString();
                continue;
            }
            ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
            ASSERT_EQ(book.sheets.size(), 1u);
            const auto& rows = book.sheets[0].rows;
            // Seven files and the heading. The count comes first because a reader that stumbles
            // over one character may quietly drop the rows after it; z.mp3 stands last to show
            // that.
            ASSERT_EQ(rows.size(), 8u) << "every row, the last ones too";
            QStringList read;
            for (size_t i = 1; i < rows.size(); ++i)
                read << rows[i][1].text;
            EXPECT_EQ(read, QStringList({shown[0], shown[1], shown[2], shown[3], shown[4],
                                         QStringLiteral("f\uFFFD\uFFFD.mp3"), shown[5]}));
        }
    }
}

// --paths gives what find gives for the same folder, whatever the names
// hold, through real pipelines: with -0 byte for byte, as the folder was
// given, relative or not.
TEST(CommandProcess, PathsGoThroughPipesAsFindGivesThem)
{
    TempTree tree;
    const QByteArray root = QFile::encodeName(tree.path());
    for (const QByteArray& name :
         {QByteArray("m/a b.mp3"), QByteArray("m/new\nline.mp3"), QByteArray("m/tab\there.txt"),
          QByteArray("m/bad\xff\xfe.mp3"), QByteArray("m/\xf0\x9f\x98\x80.flac"), QByteArray("m/sub/deeper/z.txt"),
          QByteArray("m/-dash.txt")}) {
        // makeFile() does not create folders, so the part before the last slash is made first. The
        // bytes that are no UTF-8 stand only in the file part of these names, so Qt can handle the
        // folders.
        QDir().mkpath(QFile::decodeName(root + "/" + name.left(name.lastIndexOf('/'))));
        makeFile(root + "/" + name);
    }
    struct Case {
        // Two scripts that must produce the same bytes; both get the tree's path as $1. The pairs
        // differ in how the folder is written, since find repeats "m", "m/" or "./m" as given, and
        // "." when there is none.
        const char* ours;
        const char* finds;
    } cases[] = {
        {"cd \"$1\" && $Q list --paths -0 m", "cd \"$1\" && find m -type f -print0"},
        {"cd \"$1\" && $Q list --paths -0 m/", "cd \"$1\" && find m/ -type f -print0"},
        {"cd \"$1\" && $Q list --paths -0 ./m", "cd \"$1\" && find ./m -type f -print0"},
        {"cd \"$1/m\" && $Q list -0 --paths", "cd \"$1/m\" && find . -type f -print0"},
        {"$Q list --paths -0 \"$1/m\"", "find \"$1/m\" -type f -print0"},
        {"cd \"$1\" && $Q list --paths -0 m | xargs -0 ls -d --",
         "cd \"$1\" && find m -type f -print0 | xargs -0 ls -d --"},
    };
    for (const Case& c : cases) {
        // Sorting at the NUL bytes removes differences of order, and od prints each byte visibly,
        // so that NULs, tabs and invalid bytes can be compared and read in a failure message.
        const QString sorted = QStringLiteral(" | sort -z | od -An -c");
        const Process ours = shell(QString::fromUtf8(c.ours) + sorted, {tree.path()});
        const Process finds = shell(QString::fromUtf8(c.finds) + sorted, {tree.path()});
        EXPECT_EQ(ours.status, 0) << c.ours << ours.err.toStdString();
        // The status checked before this is that of od at the end of the pipe. An empty error
        // output and a list that is not empty are what show that the program itself did its work.
        EXPECT_TRUE(ours.err.isEmpty()) << c.ours << ours.err.toStdString();
        EXPECT_FALSE(ours.out.isEmpty()) << c.ours;
        EXPECT_EQ(ours.out, finds.out) << c.ours;
    }
    // In the order of the paths' bytes, whether the paths are all the run
    // writes or the list is made too.
    for (const char* ours : {"cd \"$1\" && $Q list --paths -0 m", "cd \"$1\" && $Q list --paths -0 --csv /dev/null m",
                             "cd \"$1\" && $Q list --paths -0 --no-subfolders m m/sub/deeper"}) {
        // Here our output is not sorted, only find's, by bytes under LC_ALL=C, so this compares
        // the order as well. With two folders and no subfolders, each folder is sorted by itself
        // and they follow in the order given, hence the two separate sorts.
        const QString finds =
            QString::fromUtf8(ours).contains(u"no-subfolders")
                ? QStringLiteral("cd \"$1\" && { find m -maxdepth 1 -type f -print0 | LC_ALL=C sort -z; "
                                 "find m/sub/deeper -maxdepth 1 -type f -print0 | LC_ALL=C sort -z; }")
                : QStringLiteral("cd \"$1\" && find m -type f -print0 | LC_ALL=C sort -z");
        EXPECT_EQ(shell(QString::fromUtf8(ours) + " | od -An -c", {tree.path()}).out,
                  shell(finds + " | od -An -c", {tree.path()}).out)
            << ours;
    }
    // One path a line, without -0; -0 alone is a usage error.
    const Process lines = shell(QStringLiteral("cd \"$1\" && $Q list --paths m/sub"), {tree.path()});
    // The single file below m/sub gives exactly one line, with the path beginning as the folder
    // was given.
    EXPECT_EQ(lines.out, "m/sub/deeper/z.txt\n");
    const Process alone = shell(QStringLiteral("$Q list -0 \"$1\""), {tree.path()});
    EXPECT_EQ(alone.status, 2);
    EXPECT_TRUE(alone.err.contains("give one of them")) << alone.err.toStdString();
}

// The walking controls, the size and time limits and --files-from answer
// what find answers for the same question, through real pipelines, on names
// that hold line breaks, tabs and bytes that are no UTF-8.
TEST(CommandProcess, WalkingControlsAndLimitsAnswerAsFindDoes)
{
    TempTree tree;
    const QByteArray root = QFile::encodeName(tree.path());
    // Creates a file of a given size and, if asked, sets its time. The text has no zone, so it is
    // local time, as the dates in the find commands are. An ASSERT in here leaves only the lambda.
    auto make = [&](const QByteArray& name, int size = 1, const char* written = nullptr) {
        QDir().mkpath(QFile::decodeName(root + "/" + name.left(name.lastIndexOf('/'))));
        makeFile(root + "/" + name, QByteArray(size, 'x'));
        if (written) {
            const QDateTime at = QDateTime::fromString(QLatin1String(written), Qt::ISODate);
            const struct timespec times[2] = {{at.toSecsSinceEpoch(), 0}, {at.toSecsSinceEpoch(), 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, (root + "/" + name).constData(), times, 0), 0);
        }
    };
    // The sizes sit on both sides of the limits: 10240 bytes are exactly 10k and 10239 one less,
    // 1024 are 1k and 1025 one more, and 3 << 20 is exactly 3M. A limit that left out its own
    // value would disagree with find.
    make("m/a b.mp3", 10240);
    make("m/new\nline.mp3", 10239);
    make("m/tab\there.txt", 1024, "2020-06-01T12:00:00");
    // One second past midnight, so "--newer 2021-01-01" must take this file and "--older" with the
    // same moment must leave it. Files made without a time carry the present one and count as
    // newer.
    make("m/bad\xff\xfe.mp3", 1025, "2021-01-01T00:00:01");
    make("m/\xf0\x9f\x98\x80.flac", 3 << 20);
    make("m/sub/y.o");
    make("m/sub/deeper/z.txt", 1, "2019-01-01T00:00:00");
    make("m/src/x.o");
    make("m/src/deep/w.o");
    make("m/src/keep.c");
    make("outside/o.txt");
    // ".." seen from m/sub is m, so this link leads back to a folder above it. The second link
    // leads out of the listed tree to a folder that holds one file.
    ASSERT_EQ(::symlink("..", root + "/m/sub/loop"), 0);
    ASSERT_EQ(::symlink("../outside", root + "/m/linked"), 0);
    struct Case {
        const char* ours;
        const char* finds;
    } cases[] = {
        {"$Q list --paths -0 -d 1 m", "find m -maxdepth 1 -type f -print0"},
        {"$Q list --paths -0 --max-depth=2 m", "find m -maxdepth 2 -type f -print0"},
        {"$Q list --paths -0 -d 0 m", "true"},
        // A glob with a slash is matched against the path below the folder,
        // '*' inside one folder; a trailing slash is for folders.
        {"$Q list --paths -0 -E 'src/*.o' m",
         "find m -type f ! -path 'm/src/*.o' -print0 -o -path 'm/src/*/*' -print0"},
        {"$Q list --paths -0 --exclude src/ m", "find m -path m/src -prune -o -type f -print0"},
        {"$Q list --paths -0 --exclude '*.o' --exclude deeper m",
         "find m -name deeper -prune -o -type f ! -name '*.o' -print0"},
        {"$Q list --paths -0 --min-size 10k m", "find m -type f -size +10239c -print0"},
        {"$Q list --paths -0 --max-size 1k m", "find m -type f -size -1025c -print0"},
        {"$Q list --paths -0 --min-size 1M --max-size 3M m", "find m -type f -size +1048575c -size -3145729c -print0"},
        {"$Q list --paths -0 --newer 2021-01-01 m", "find m -type f -newermt 2021-01-01 -print0"},
        {"$Q list --paths -0 --older '2021-01-01 00:00' m", "find m -type f ! -newermt 2021-01-01 -print0"},
        {"$Q list --paths -0 --newer 3d m", "find m -type f -newermt '3 days ago' -print0"},
        {"$Q list --paths -0 -L m 2>/dev/null", "find -L m -type f -print0 2>/dev/null"},
        {"$Q list --paths -0 -Ld2 m 2>/dev/null", "find -L m -maxdepth 2 -type f -print0 2>/dev/null"},
        // The files of another program, in any order, through -0 both ways.
        {"find m -type f -print0 | $Q list --files-from - -0 --paths", "find m -type f -print0"},
        {"find \"$PWD/m\" -type f -print0 | $Q list --files-from - -0 --paths -e mp3",
         "find \"$PWD/m\" -type f -name '*.mp3' -print0"},
    };
    for (const Case& c : cases) {
        const QString sorted = QStringLiteral(" | sort -z | od -An -c");
        const QString in = QStringLiteral("cd \"$1\" && ");
        const Process ours = shell(in + QString::fromUtf8(c.ours) + sorted, {tree.path()});
        const Process finds = shell(in + QString::fromUtf8(c.finds) + sorted, {tree.path()});
        EXPECT_EQ(ours.status, 0) << c.ours << ours.err.toStdString();
        EXPECT_EQ(ours.out, finds.out) << c.ours;
    }

    // A loop is reported and not followed; the list lacks nothing, so the
    // status stays 0. A folder reached by two links is entered once.
    ASSERT_EQ(::symlink("../outside", root + "/m/sub/again"), 0);
    // Made only after the table, this second link to the same folder gives o.txt two ways to be
    // reached, by m/linked and by m/sub/again. Counting it once shows that the folder was not
    // walked twice.
    const Process loop = shell(QStringLiteral("cd \"$1\" && $Q list --paths -L m"), {tree.path()});
    EXPECT_EQ(loop.status, 0);
    EXPECT_EQ(loop.err, "quarnel: not following m/sub/loop: it leads back to a folder above it\n");
    EXPECT_EQ(loop.out.count("o.txt"), 1) << loop.out.toStdString();

    // Names that are folders or missing are reported; the others listed.
    const Process named = shell(QStringLiteral("cd \"$1\" && printf 'm/src\\nmissing.txt\\n\\nm/src/keep.c\\n' | "
                                               "$Q list --files-from - --paths"),
                                {tree.path()});
    // The list fed in has a folder, a missing name, an empty line and one good file. The empty
    // line is passed over without a message; the other two are reported and make the status 3,
    // though the good file is still written.
    EXPECT_EQ(named.status, 3);
    EXPECT_EQ(named.out, "m/src/keep.c\n");
    EXPECT_EQ(named.err, "quarnel: m/src is a folder; --files-from lists files\n"
                         "quarnel: cannot read missing.txt: No such file or directory\n");
}

// A folder on another file system is not entered with -x: a tmpfs mounted
// in a mount namespace of the test's own, so nothing stays mounted.
TEST(CommandProcess, OneFileSystemStaysOnTheListedFolders)
{
    TempTree tree;
    tree.file("m/own.txt");
    tree.file("m/mnt/under.txt");
    // -r maps the user to root in a user namespace, which allows mounting without real rights, and
    // -m makes the mount namespace. Systems may forbid either, so a trial with "true" decides
    // first.
    if (shell(QStringLiteral("unshare -rm true")).status != 0)
        GTEST_SKIP() << "no mount namespace can be made here (unshare -rm)";
    // The inner script stands in single quotes, so its $Q is expanded by the inner shell from the
    // environment. Both listings run in the one namespace where the mount exists, and the line
    // "--" parts their outputs.
    const Process p = shell(QStringLiteral("cd \"$1\" && unshare -rm sh -c 'mount -t tmpfs none m/mnt && "
                                           "touch m/mnt/mounted.txt && $Q list --paths -x m && echo -- && "
                                           "$Q list --paths m'"),
                            {tree.path()});
    EXPECT_EQ(p.status, 0) << p.err.toStdString();
    // With -x only own.txt is listed. Without it mounted.txt appears as well, but not under.txt,
    // which lies hidden beneath the mounted file system.
    EXPECT_EQ(p.out, "m/own.txt\n--\nm/mnt/mounted.txt\nm/own.txt\n");
}

// The program itself: pipes, full disks, no display, a user who cannot read.
TEST(CommandProcess, BehavesInPipesAndWithoutADisplay)
{
    TempTree tree;
    // Enough files for outputs of thousands of lines, so that a reader such as head can be
    // finished before the program has written all of them.
    for (int i = 0; i < 3000; ++i)
        tree.file(QStringLiteral("f%1.txt").arg(i));
    struct Case {
        // The expected output is a beginning only. An expected message may stand anywhere in the
        // errors, but an empty one demands that there are none. PIPESTATUS exists in bash; a
        // /bin/sh without it puts in 0, so that script works in both.
        const char* script;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        // A reader that stops early ends the output quietly.
        {"$Q list \"$1\" | head -1; exit ${PIPESTATUS:-0}", 0, "Nr.        Datei\n", ""},
        {"$Q list --csv - \"$1\" | head -1 >/dev/null; echo $?", 0, "0\n", ""},
        // A device named as the file is written to, not replaced.
        {"$Q list --csv /dev/stdout \"$1\" | head -1", 0, "\"number\",\"name\"", ""},
        {"$Q list --txt /dev/null \"$1\" && test -c /dev/null", 0, "", ""},
        {"$Q --help >/dev/full", 1, "", "quarnel: cannot write standard output: No space left on device\n"},
        {"$Q -V >/dev/full", 1, "", "quarnel: cannot write standard output"},
        {"$Q list --json - \"$1\" >/dev/full", 1, "",
         "quarnel: cannot write standard output: No space left on device\n"},
        {"$Q -V", 0, "quarnel ", ""},
        {"$Q lst", 2, "", "quarnel: unknown command 'lst'\n"},
        // Without a folder, the current one; the page to standard output.
        {"cd \"$1\" && $Q list | sed -n 2p", 0, "        1. f0.txt\n", ""},
        {"$Q list --htm - \"$1\" | grep -c '^f[0-9]*\\.txt'", 0, "3000\n", ""},
        // A workbook is renamed into place, which a pipe cannot take.
        {"{ $Q list --xlsx /dev/stdout \"$1\"; echo \"status $?\" >&2; } | cat", 0, "",
         "quarnel: cannot write an .xlsx to a pipe; give a file\nTry 'quarnel --help'.\nstatus 2\n"},
        {"$Q", 1, "", "no display"},
    };
    for (const Case& c : cases) {
        // These runs have no display variables, which the last case needs; the others show that
        // listing works without them.
        const Process p = shell(QString::fromUtf8(c.script), {tree.path()}, true);
        EXPECT_EQ(p.status, c.status) << c.script << p.err.toStdString();
        EXPECT_TRUE(p.out.startsWith(c.out)) << c.script << ": " << p.out.left(200).toStdString();
        EXPECT_TRUE(c.err[0] ? p.err.startsWith(c.err) || p.err.contains(c.err) : p.err.isEmpty())
            << c.script << ": " << p.err.toStdString();
    }
    // A workbook that cannot be made is told in the program's own words only,
    // written at the end or while listing.
    for (const char* also : {"", "--xls /nonexistent-quarnel/b.xls"}) {
        // The second round adds an output that fails too, and the message about the .xlsx must
        // still appear. Each time the status is 1, the one for an output that could not be
        // written.
        const Process p = shell(QStringLiteral("$Q list --details --xlsx /nonexistent-quarnel/a.xlsx %1 \"$1\"")
                                    .arg(QLatin1String(also)),
                                {tree.path()});
        EXPECT_EQ(p.status, 1) << also;
        EXPECT_TRUE(p.err.contains("quarnel: cannot write /nonexistent-quarnel/a.xlsx: No such file or directory\n"))
            << p.err.toStdString();
        // The exact message must come without lines bearing this mark beside it.
        EXPECT_FALSE(p.err.contains("[ERROR]")) << p.err.toStdString();
    }
}

// A German desktop: dates in the system's short format, and every number a
// file format holds the same as under any other locale (a decimal comma
// would make the workbook's XML unreadable), read back by the readers people use.
TEST(CommandProcess, EveryOutputReadsTheSameUnderAGermanLocale)
{
    TempTree tree, out;
    tree.file("Album/Lied.mp3", QByteArray(3000, 'x'));
    tree.file("Notiz.txt", QByteArray(10, 'x'));
    // 19 June 1992 22:22:59 in Berlin, as the program's example has it.
    const timespec when[2] = {{708985379, 0}, {708985379, 0}};
    for (const char* f : {"Album/Lied.mp3", "Notiz.txt"})
        ASSERT_EQ(utimensat(AT_FDCWD, encodeFileName(tree.path(f)).constData(), when, 0), 0);
    for (const char* locale : {"de_DE.UTF-8", "C.UTF-8"}) {
        // Each locale writes the full set of outputs into a folder named after it, so that they
        // can be compared afterwards. arg() replaces every %1, and LC_ALL in front of the command
        // overrides the value shell() set.
        const Process p = shell(QStringLiteral("d=\"$2/%1\" && mkdir \"$d\" && LC_ALL=%1 $Q list --all --details "
                                               "--txt \"$d/l.txt\" --htm \"$d/l.htm\" --xls \"$d/l.xls\" "
                                               "--xlsx \"$d/l.xlsx\" --csv \"$d/l.csv\" --json \"$d/l.json\" "
                                               "--save \"$d/l\" \"$1\"")
                                    .arg(QLatin1String(locale)),
                                {tree.path(), out.path()});
        ASSERT_EQ(p.status, 0) << locale << ": " << p.err.toStdString();
    }
    const QString de = out.path("de_DE.UTF-8/l");
    const QString c = out.path("C.UTF-8/l");
    const QByteArray date = "19.06.1992 22:22";
    for (const char* suffix : {".txt", ".htm", ".mpl2", ".mpl3"})
        EXPECT_TRUE(readAll(de + suffix).contains(date)) << suffix;
    EXPECT_TRUE(readAll(de + ".txt").contains("3 KB")) << "sizes keep their dots and letters";
    // Data formats have no place for local habits, so the two files must agree byte for byte.
    for (const char* suffix : {".csv", ".json"})
        EXPECT_EQ(readAll(de + suffix), readAll(c + suffix)) << suffix;

    if (runProcess(systemPython(), {"-c", "import openpyxl, xlrd"}).status != 0)
        GTEST_SKIP() << "openpyxl or xlrd is not installed (Debian packages python3-openpyxl, python3-xlrd)";
    // Reduces four of the outputs to one JSON object. The page margin and the column widths are
    // included because they are fractions in the workbook's XML, the places where a decimal comma
    // could slip in.
    const char* read = R"(
import csv, json, sys, datetime, openpyxl, xlrd
base = sys.argv[1]
wb = openpyxl.load_workbook(base + '.xlsx')
ws = wb.active
xlsx = [[c.isoformat() if isinstance(c, datetime.datetime) else c for c in r] for r in ws.iter_rows(values_only=True)]
widths = sorted(d.width for d in ws.column_dimensions.values() if d.width)
book = xlrd.open_workbook(base + '.xls')
xls = [book.sheet_by_index(0).row_values(i) for i in range(book.sheet_by_index(0).nrows)]
with open(base + '.csv', encoding='utf-8', newline='') as f:
    rows = list(csv.reader(f, strict=True))
with open(base + '.json', encoding='utf-8') as f:
    data = json.load(f)
print(json.dumps({'xlsx': xlsx, 'margin': ws.page_margins.left, 'widths': widths, 'xls': xls, 'csv': rows, 'json': data}))
)";
    const QJsonObject fromDe = python(read, de).object();
    const QJsonObject fromC = python(read, c).object();
    // A failed script gives an empty object, and two missing entries compare as equal. Without
    // this check the comparisons below could pass with nothing read at all.
    ASSERT_FALSE(fromDe.isEmpty());
    EXPECT_EQ(fromDe["xlsx"], fromC["xlsx"]);
    EXPECT_EQ(fromDe["margin"], fromC["margin"]);
    EXPECT_EQ(fromDe["widths"], fromC["widths"]);
    EXPECT_EQ(fromDe["csv"], fromC["csv"]);
    const QJsonArray rows = fromDe["xlsx"].toArray();
    // The heading and two files; row 1 is Lied.mp3 with its 3000 bytes.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].toArray()[2].toInt(), 3000) << "the size is a number of bytes";
    EXPECT_EQ(rows[1].toArray()[4].toString(), "1992-06-19T22:22:59");
    // In the .xls the date is text in the short format, without seconds. The .xlsx holds a real
    // date, which is why the line above it could check the seconds.
    EXPECT_EQ(fromDe["xls"].toArray()[1].toArray()[4].toString(), QString::fromLatin1(date));
    EXPECT_EQ(fromDe["json"].toArray().size(), 2);

    QString warnings;
    const ReadWorkbook ss = WorkbookReaders::withSsconvert(de + ".xlsx", &warnings);
    if (!ss.available)
        GTEST_SKIP() << ss.error.toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();
    ASSERT_EQ(ss.sheets.size(), 1u);
    EXPECT_FALSE(ss.sheets[0].rows[1][4].isText) << "the date is a date cell";
}

// Under a low limit on open files the walk keeps fewer folders open, and lets
// go of them when the limit is reached: the listing is complete.
TEST(CommandProcess, AListingIsCompleteUnderALowLimitOnOpenFiles)
{
    TempTree tree;
    int files = 0;
    QString deep;
    for (int level = 0; level < 40; ++level) {
        // Each level lies inside the one before, so the tree is 40 folders deep, more than the 20
        // files the lower limit allows to be open at once. The three side folders at every level
        // leave work waiting on the way down.
        deep += QStringLiteral("d%1/").arg(level);
        for (int side = 0; side < 3; ++side, ++files)
            tree.file(deep + QStringLiteral("s%1/f.txt").arg(side));
        tree.file(deep + "g.txt");
        ++files;
    }
    for (const char* limit : {"20", "64"}) {
        for (const char* options : {"--all", "--all --details"}) {
            // The limit set in the shell passes on to the program it starts. The status is that of
            // wc, so the empty error output and the number of lines are what show a complete
            // listing.
            const Process p = shell(QStringLiteral("ulimit -n %1 && $Q list %2 \"$1\" | wc -l")
                                        .arg(QLatin1String(limit), QLatin1String(options)),
                                    {tree.path()});
            EXPECT_EQ(p.status, 0) << limit << " " << options << ": " << p.err.toStdString();
            EXPECT_TRUE(p.err.isEmpty()) << limit << " " << options << ": " << p.err.toStdString();
            // Four files at each of 40 levels make 160, and the heading is one line more.
            EXPECT_EQ(p.out.trimmed().toInt(), files + 1) << limit << " " << options;
        }
    }
}

// Running out of memory ends the command with a message and status 1, at
// whatever point it happens, and leaves no file half written: tried under
// ever larger limits of the address space (ulimit -v), from one that lets
// the program start up to one that lets it finish.
TEST(CommandProcess, RunningOutOfMemoryEndsWithAMessageAndNoStrayFile)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer takes more address space than a limit here leaves";
#endif
    TempTree tree(TempTree::InMemory{});
    const QString longName(200, u'n');
    // 20,000 names of more than 200 characters each make the list itself need a good deal of
    // memory, so that there is a range of limits under which the program starts but cannot finish.
    for (int d = 0; d < 20; ++d) {
        tree.mkdir(QStringLiteral("d%1").arg(d));
        for (int i = 0; i < 1000; ++i)
            tree.file(QStringLiteral("d%1/%2%3.mp3").arg(d).arg(longName).arg(i));
    }
    // Sorted by name, as entryList() returns them, since the successful run is compared with the
    // whole list. The saved document accounts for three of the files.
    const QStringList outputs = {"a.csv", "a.htm", "a.txt", "a.xlsx", "doc.mpl", "doc.mpl2", "doc.mpl3"};
    int outOfMemory = 0;
    bool finished = false;
    // The limit grows by 16 MB until a run succeeds. Each step has a new output folder, so a
    // leftover is charged to the run that made it.
    for (int megabytes = 32; megabytes <= 2048 && !finished; megabytes += 16) {
        TempTree out;
        // ulimit -v counts in KiB, hence the factor 1024. With exec the program takes the shell's
        // place, so a crash reaches the test as a crash and not as a status the shell made of it.
        const Process p = shell("ulimit -v $2 && exec $Q list --details --full-path --xlsx \"$3/a.xlsx\" --txt "
                                "\"$3/a.txt\" --htm \"$3/a.htm\" --csv \"$3/a.csv\" --save \"$3/doc\" \"$1\"",
                                {tree.path(), QString::number(megabytes * 1024), out.path()});
        if (p.status == 127 && p.err.contains("error while loading shared libraries"))
            continue; // too little for the program to start
        // Hidden names are asked for as well, so a temporary file beginning with a dot is found
        // too.
        const QStringList files = QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (p.status == 0) {
            EXPECT_EQ(files, outputs) << megabytes << " MB";
            finished = true;
            continue;
        }
        ++outOfMemory;
        EXPECT_EQ(p.status, 1) << megabytes << " MB: " << p.err.toStdString();
        EXPECT_TRUE(p.err.startsWith("quarnel: out of memory")) << megabytes << " MB: " << p.err.toStdString();
        // Outputs under their final names may be there, as some can be complete before memory runs
        // out. Any other name is a leftover of unfinished work.
        for (const QString& file : files)
            EXPECT_TRUE(outputs.contains(file)) << megabytes << " MB: " << file.toStdString() << " left behind";
    }
    EXPECT_TRUE(finished) << "not even 2 GB let the program finish";
    // Guards the test itself: if each limit either stopped the program from starting or let it
    // finish, nothing above would have been tested.
    EXPECT_GT(outOfMemory, 0) << "no limit let the program start but not finish";
}

TEST(CommandProcess, AFolderThatCannotBeReadIsReportedWithStatus3)
{
    TempTree tree;
    tree.file("open/a.txt");
    tree.file("closed/secret.txt");
    tree.file("closed/deeper/b.txt");
    ::chmod(QFile::encodeName(tree.path()).constData(), 0755);
    // Mode 0 takes the right to read even from the owner. It is undone straight after the run and
    // before the checks, since an ordinary user could not empty the folder for the cleanup.
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path("closed")).constData(), 0), 0);
    // As a user who cannot read it: root reads every folder.
    QString script = QStringLiteral("$Q list --quiet --txt \"$2/list.txt\" \"$1\"");
    // The other user runs a copy of the program, with the files beside it,
    // from a folder it can enter: the checkout may lie in one only root can.
    TempTree program;
    if (::geteuid() == 0) {
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            GTEST_SKIP() << "running as root without setpriv to become another user";
        const QString built = QFileInfo(QStringLiteral(QUARNEL_PROGRAM)).absolutePath();
        // The two configuration files are copied along because the program expects them in its own
        // folder. QFile::copy keeps the permissions, so the copy can be executed.
        for (const char* name : {"quarnel", "endungen.ini", "optionen.ini"})
            ASSERT_TRUE(QFile::copy(built + u'/' + QLatin1String(name), program.path(QLatin1String(name)))) << name;
        ::chmod(QFile::encodeName(program.path()).constData(), 0755);
        // mid(2) cuts off the leading "$Q", and the copy, run as user 65534, takes its place with
        // the same options. Clearing the supplementary groups keeps root's groups from granting
        // access after all.
        script = QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups \"$3/quarnel\"") + script.mid(2);
    }
    // Open to everyone, because the other user has to create list.txt in it.
    TempTree written;
    ::chmod(QFile::encodeName(written.path()).constData(), 0777);
    // The third argument is passed in either case, though only the script for root uses it.
    const Process p = shell(script, {tree.path(), written.path(), program.path()});
    ::chmod(QFile::encodeName(tree.path("closed")).constData(), 0755);
    EXPECT_EQ(p.status, 3) << p.err.toStdString();
    // Exactly one message, in spite of --quiet: the closed folder is named, and the one inside it
    // is not, as it was never seen.
    EXPECT_EQ(p.err, "quarnel: cannot read " + QFile::encodeName(tree.path("closed")) + ": Permission denied\n");
    const QByteArray list = written.read("list.txt");
    EXPECT_TRUE(list.contains("a.txt")) << "the outputs are written all the same";
    EXPECT_FALSE(list.contains("secret.txt"));
    // --help says what the status means.
    EXPECT_TRUE(shell("$Q --help").out.contains("3 the outputs were written but are incomplete"));
}

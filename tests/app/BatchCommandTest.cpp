// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/BatchCommand.h"
#include "app/ui/DesktopSetup.h"
#include "common/ReplacingFile.h"
#include "common/TextFile.h"
#include "documents/ListDocument.h"
#include "support/BadDocuments.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/XlsxWorkbook.h"
#include "views/ui/PageStyleDialog.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct CommandRun {
    int status = -1;
    QString out, err;
    QByteArray bytes; // standard output as written
};

class BatchCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A window of an earlier test in this process leaves Qt's German
        // texts in place, which the command, a process of its own, never has.
        useQtTexts(false);
        program.file("endungen.ini", configFile("endungen.ini"));
        QByteArray options = configFile("optionen.ini");
        options.replace("0\r\n1\r\n12\r\n", "6\r\n2\r\n12\r\n"); // teal, small: a styled page
        program.file("optionen.ini", options);
        music.file("Album/01 Intro.mp3", QByteArray(2000, 'x'));
        music.file("Album/02 <b>x&y<b>.MP3", QByteArray(5000, 'x'));
        music.file("Album/cover.jpg");
        music.file("Loose.mp3");
    }
    CommandRun run(QStringList args)
    {
        CommandRun r;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QTextStream err(&r.err);
        r.status = runBatchCommand(args, program.path() + "/", out, err, false);
        r.bytes = out.data();
        r.out = QString::fromUtf8(r.bytes);
        return r;
    }

    TempTree program, music, out;
};

} // namespace

// The column headers speak the window's language, from the options file,
// unless --lang says which.
TEST_F(BatchCommand, HeadersFollowTheWindowsLanguageUnlessTold)
{
    struct Case {
        const char* languageLine;
        QStringList options;
        const char* header;
    } cases[] = {
        {"0", {}, "Nr.        Datei"},
        {"1", {}, "Nr.        File"},
        {"1", {"--lang", "de"}, "Nr.        Datei"},
        {"0", {"--lang", "en"}, "Nr.        File"},
    };
    for (const Case& c : cases) {
        QStringList lines = QString::fromLatin1(configFile("optionen.ini")).split("\r\n");
        lines[13] = c.languageLine;
        program.file("optionen.ini", lines.join("\r\n").toLatin1());
        const CommandRun r = run(QStringList{"list"} + c.options + QStringList{music.path()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.section(u'\n', 0, 0), c.header) << c.languageLine << c.options.join(' ').toStdString();
    }
}

TEST_F(BatchCommand, WritesWhatTheWindowWritesForTheSameListing)
{
    for (bool details : {false, true}) {
        const QString tag = details ? "d" : "p";
        QStringList args = {"list",      "--type",
                            ".mp3",      "--full-path",
                            "--link",    "--hide-extension",
                            "--txt",     out.path(tag + "-cmd.txt"),
                            "--htm",     out.path(tag + "-cmd.htm"),
                            "--save",    out.path(tag + "-cmd"),
                            music.path()};
        if (details)
            args.insert(1, "--details");
        const CommandRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();

        ScriptedDialogs dialogs;
        MainWindow form(program.path() + "/", dialogs);
        form.show();
        form.optionsPanel().infoCountAndTimeBox->setChecked(false);
        form.listing().includeSubfoldersBox->setChecked(true);
        form.optionsPanel().showDetailsBox->setChecked(details);
        form.optionsPanel().showFullPathBox->setChecked(true);
        form.optionsPanel().linkToFilesBox->setChecked(true);
        form.optionsPanel().hideExtensionBox->setChecked(true);
        form.layOutHeaderRows();
        form.state().searchAllFiles = false;
        form.state().selectedExtension = ".mp3";
        form.listing().selectFolder(music.path());
        form.listing().listFolder();
        waitForRunEnd(form.listing());
        dialogs.fileNames = {out.path(tag + "-win")};
        ASSERT_TRUE(form.documents().saveDocumentAs());

        EXPECT_EQ(out.read(tag + "-cmd.txt"),
                  (form.list().views().text.toStringList().join("\r\n") + "\r\n").toLatin1());
        const QStringList page = form.list().views().html.toStringList() + pageClosingLines();
        EXPECT_EQ(QString::fromLatin1(out.read(tag + "-cmd.htm")), page.join("\r\n") + "\r\n");
        EXPECT_EQ(form.list().views().html.line(8), "    color:teal;");
        for (const char* ext : {".mpl", ".mpl2", ".mpl3"})
            EXPECT_EQ(out.read(tag + "-cmd" + ext), out.read(tag + "-win" + ext)) << ext;
    }
}

// --append extends a document as the window's "Öffnen", "Eintragen" and
// "Speichern" do, byte for byte, with and without details.
TEST_F(BatchCommand, AppendWritesWhatTheWindowWritesForTheSameListing)
{
    TempTree more;
    more.file("g1.mp3", QByteArray(1500, 'x'));
    more.file("g2 &amp;.mp3");
    for (bool details : {false, true}) {
        const QString tag = details ? "d" : "p";
        QStringList first = {"list", "--all", "--save", out.path(tag + "-cmd"), music.path()};
        QStringList append = {"list", "--all", "--append", out.path(tag + "-cmd.mpl"), more.path()};
        if (details) {
            first.insert(1, "--details");
            append.insert(1, "--details");
        }
        ASSERT_EQ(run(first).status, 0);
        for (const char* ext : {".mpl", ".mpl2", ".mpl3"})
            QFile::copy(out.path(tag + "-cmd" + ext), out.path(tag + "-win" + ext));
        const CommandRun r = run(append);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();

        ScriptedDialogs dialogs;
        MainWindow form(program.path() + "/", dialogs);
        form.show();
        form.optionsPanel().infoCountAndTimeBox->setChecked(false);
        form.optionsPanel().infoWhenNoneFoundBox->setChecked(false);
        form.listing().includeSubfoldersBox->setChecked(true);
        form.optionsPanel().showDetailsBox->setChecked(details);
        dialogs.fileNames = {out.path(tag + "-win.mpl")};
        form.documents().openDocument();
        form.listing().selectFolder(more.path());
        form.listing().listFolder();
        waitForRunEnd(form.listing());
        ASSERT_TRUE(form.documents().saveDocument());

        for (const char* ext : {".mpl", ".mpl2", ".mpl3"})
            EXPECT_EQ(out.read(tag + "-cmd" + ext), out.read(tag + "-win" + ext)) << tag.toStdString() << ext;
        const QStringList names = QString::fromLatin1(out.read(tag + "-cmd.mpl")).split("\r\n");
        EXPECT_EQ(names.first(), "Datei");
        EXPECT_EQ(names.size(), 1 + 4 + 2 + 1) << "header, four entries, two more, and the last line end";
        EXPECT_EQ(names[1], "01 Intro.mp3");
        EXPECT_EQ(names[5], "g1.mp3");
    }
}

TEST_F(BatchCommand, AppendNumbersOnAndSavesBack)
{
    ASSERT_EQ(run({"list", "--no-subfolders", "--save", out.path("doc"), music.path("Album")}).status, 0);
    EXPECT_EQ(QString::fromLatin1(out.read("doc.mpl")).count("\r\n"), 4);
    ASSERT_EQ(run({"list", "--append", out.path("doc.mpl"), "--txt", out.path("all.txt"), music.path()}).status, 0);
    const QStringList lines = QString::fromLatin1(out.read("all.txt")).split("\r\n");
    EXPECT_TRUE(lines[3].startsWith("        3. cover.jpg")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith("        4. ")) << lines[4].toStdString();
    EXPECT_EQ(QString::fromLatin1(out.read("doc.mpl2")).count("\r\n"), 1 + 3 + 4);
}

// --append of three files that are not one list ends with status 1, names
// the file and why (in English, as every message of the command), and
// writes nothing.
TEST_F(BatchCommand, AppendRefusesFilesThatDoNotBelongTogether)
{
    ASSERT_EQ(run({"list", "--save", out.path("good"), music.path("Album")}).status, 0);
    const QByteArray good[] = {out.read("good.mpl"), out.read("good.mpl2"), out.read("good.mpl3")};
    for (const BadDocument& bad : badDocuments(good[0], good[1], good[2])) {
        out.file("bad.mpl", bad.names);
        out.file("bad.mpl2", bad.text);
        out.file("bad.mpl3", bad.html);
        const CommandRun r = run({"list", "--append", out.path("bad"), "--txt", out.path("bad.txt"), music.path()});
        EXPECT_EQ(r.status, 1) << bad.what;
        EXPECT_TRUE(r.err.contains("cannot read " + out.path("bad") + bad.badFile + ":"))
            << bad.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(bad.englishReason))) << bad.what << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QString::fromUtf8(bad.reason))) << bad.what << ": " << r.err.toStdString();
        EXPECT_EQ(out.read("bad.mpl") + out.read("bad.mpl2") + out.read("bad.mpl3"), bad.names + bad.text + bad.html)
            << bad.what;
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).filter("bad"),
                  QStringList({"bad.mpl", "bad.mpl2", "bad.mpl3"}))
            << bad.what << ": no other output, no lock left";
    }
    // A list of no entries saved while the header rows kept their detail form
    // has an empty text view; what is appended to it starts at 1.
    out.file("empty.mpl", "Datei\r\n");
    out.file("empty.mpl2", "");
    out.file("empty.mpl3", good[2].left(good[2].indexOf("<tr><td align=\"right\">")));
    ASSERT_EQ(run({"list", "--append", out.path("empty"), music.path("Album")}).status, 0);
    const QStringList text = QString::fromLatin1(out.read("empty.mpl2")).split("\r\n");
    ASSERT_GE(text.size(), 2);
    EXPECT_TRUE(text[1].startsWith("        1. ")) << text[1].toStdString();
}

// Two runs appending to one document at once wait for each other: the
// document ends with the entries of both, numbered on, none lost.
TEST_F(BatchCommand, TwoAppendsAtOnceKeepBothLists)
{
    for (int round = 0; round < 4; ++round) {
        const QString doc = out.path(QString("doc%1").arg(round));
        ASSERT_EQ(run({"list", "--save", doc, music.path("Album")}).status, 0);
        int status[2] = {-1, -1};
        std::vector<std::thread> runs;
        for (int i = 0; i < 2; ++i)
            runs.emplace_back([&, i] {
                QBuffer stdOut;
                QString e;
                QTextStream err(&e);
                status[i] =
                    runBatchCommand({"list", "--append", doc, music.path()}, program.path() + "/", stdOut, err, false);
            });
        for (std::thread& r : runs)
            r.join();
        EXPECT_EQ(status[0], 0);
        EXPECT_EQ(status[1], 0);
        const QStringList names = QString::fromLatin1(out.read(QFileInfo(doc).fileName() + ".mpl")).split("\r\n");
        EXPECT_EQ(names.size() - 1, 1 + 3 + 4 + 4) << "round " << round;
        const QStringList text = QString::fromLatin1(out.read(QFileInfo(doc).fileName() + ".mpl2")).split("\r\n");
        ASSERT_EQ(text.size() - 1, 1 + 3 + 4 + 4) << "round " << round;
        EXPECT_TRUE(text[11].startsWith("      11. ")) << text[11].toStdString();
    }
}

TEST_F(BatchCommand, ErrorsSayWhatIsWrongWithTheirStatus)
{
    const QString txt = out.path("x.txt");
    const QString file = music.path("Loose.mp3");
    struct Case {
        QStringList args;
        int status;
        QByteArray says;
    } cases[] = {
        {{"list", "--bogus", "--txt", txt, music.path()}, 2, "unknown option '--bogus'"},
        {{"list", "--link", "--txt", txt, music.path()}, 2, "--link needs --full-path"},
        {{"list", "--type", "mp3", "--txt", txt, music.path()}, 2, "--type needs an extension"},
        {{"list", "--type", ".mp3", "--all", "--txt", txt, music.path()}, 2, "exclude each other"},
        {{"list", "--lang", "fr", "--txt", txt, music.path()}, 2, "--lang takes de or en"},
        {{"list", "--txt"}, 2, "option --txt needs a value"},
        {{"list", "--txt", txt, music.path("missing")}, 2, "no such folder"},
        {{"list", "--txt", txt, file}, 2, "is not a folder"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"list", "--txt", txt, "--htm", txt, music.path()}, 2, "--txt and --htm name the same file"},
        {{"list", "--xls", out.path("d.mpl"), "--save", out.path("d"), music.path()},
         2,
         "--xls and --save name the same file"},
        // One file under two names: a link to it, a hard link, a further workbook's name.
        {{"list", "--txt", out.path("e8.txt"), "--htm", out.path("e8link.txt"), music.path()},
         2,
         "--txt and --htm name the same file"},
        {{"list", "--txt", out.path("hard.txt"), "--htm", out.path("hard2.txt"), music.path()},
         2,
         "--txt and --htm name the same file"},
        {{"list", "--xls", out.path("e9.xls"), "--txt", out.path("e9_2.xls"), music.path()},
         2,
         "--txt and --xls name the same file"},
        {{"list", "--htm", "", music.path()}, 2, "--htm needs a file name"},
        {{"list", "--txt", txt, "--txt", out.path("y.txt"), music.path()}, 2, "--txt given twice"},
        {{"list", "--txt", out.path("no-such-folder/x.txt"), music.path()}, 1, "cannot write"},
        {{"list", "--json", out.path("no-such-folder/x.json"), music.path()},
         1,
         "cannot write " + out.path("no-such-folder/x.json").toUtf8() + ": "},
        {{"list", "--details", "--xlsx", out.path("no-such-folder/x.xlsx"), music.path()},
         1,
         "cannot write " + out.path("no-such-folder/x.xlsx").toUtf8() + ": No such file or directory"},
        {{"list", "--append", out.path("missing"), music.path()}, 1, "cannot read"},
    };
    ASSERT_TRUE(QFile::link(out.path("e8.txt"), out.path("e8link.txt"))); // a link to a file not there yet
    out.file("hard.txt", "x");
    ASSERT_EQ(::link(QFile::encodeName(out.path("hard.txt")).constData(),
                     QFile::encodeName(out.path("hard2.txt")).constData()),
              0);
    for (const Case& c : cases) {
        const CommandRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(txt)) << "a usage error writes nothing";
    // One output failing does not keep the others from being written, be it
    // written at the end or while the list is made.
    const CommandRun partial =
        run({"list", "--txt", out.path("no-such-folder/x.txt"), "--htm", out.path("ok.htm"), music.path()});
    EXPECT_EQ(partial.status, 1);
    EXPECT_TRUE(QFile::exists(out.path("ok.htm")));
    const CommandRun streamed = run({"list", "--xlsx", out.path("no-such-folder/x.xlsx"), "--csv", out.path("ok.csv"),
                                     "--txt", out.path("ok.txt"), music.path()});
    EXPECT_EQ(streamed.status, 1);
    EXPECT_TRUE(out.read("ok.csv").contains("Intro")) << streamed.err.toStdString();
    EXPECT_TRUE(out.read("ok.txt").contains("Intro")) << streamed.err.toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).filter(".part"), QStringList());
}

TEST_F(BatchCommand, HelpAndVersion)
{
    const CommandRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: quarnel list [OPTIONS] [FOLDER...]"));
    EXPECT_TRUE(help.out.contains("Exit status:"));
    EXPECT_EQ(run({"list", "--help"}).out, help.out);
    EXPECT_EQ(run({"--version"}).out, "quarnel 1.4\n");
    EXPECT_TRUE(isBatchCommand({"list"}));
    EXPECT_FALSE(isBatchCommand({}));
    EXPECT_FALSE(isBatchCommand({"-platform", "offscreen"}));
}

// Every line of optionen.ini that styles the page head is taken only as the
// style dialog's controls would take it, in the window and in the command
// alike: a line that fails is reported with its number and text and the page
// keeps its plain head; a line that holds a number outside its list, or a
// switch that is no "1", selects nothing and is not reported. No text of the
// file reaches the page either way.
TEST_F(BatchCommand, EveryStyleLineIsTakenOnlyAsTheStyleDialogWouldTakeIt)
{
    const QString script = "12;}</style><script>alert(1)</script><style>";
    struct Case {
        std::vector<std::pair<int, QString>> lines;
        int badLine; // counted from 0; -1: nothing to report
    };
    const Case cases[] = {
        {{{0, script}}, 0},
        {{{0, "99999999999"}}, 0},
        {{{1, script}}, 1},
        {{{1, "3"}, {2, script}}, 2},
        {{{1, "3"}, {2, "123"}}, 2},
        {{{1, "3"}, {2, "-1"}}, 2},
        {{{1, "3"}, {2, " 12"}}, 2},
        {{{1, "3"}, {2, ""}}, 2},
        {{{1, "3"}, {2, "1\u0662"}}, 2}, // a digit, but not one the box takes
        {{{3, "Arial;}</style><script>"}}, 3},
        {{{5, "1"}, {6, "red;background:url(javascript:alert(1))"}}, 6},
        {{{7, "1"}, {8, script}}, 8},
        // Read as the controls read them, and harmless.
        {{{1, "2"}, {2, script}}, -1}, // the size box is not on "Andere": line 2 is not read
        {{{4, script}, {5, script}, {6, script}, {7, script}, {8, script}}, -1}, // switches off, colours unread
        {{{0, "99"}, {3, "-4"}, {5, "1"}, {6, "16"}}, -1},                       // outside the lists: nothing chosen
    };
    for (const Case& c : cases) {
        QStringList lines = QString::fromLatin1(configFile("optionen.ini")).split("\r\n");
        for (const auto& [i, text] : c.lines)
            lines[i] = text;
        program.file("optionen.ini", TextFile::encode(lines.join("\r\n")));
        const QString what = QString("line %1 = '%2'").arg(c.lines.back().first + 1).arg(c.lines.back().second);

        const CommandRun r = run({"list", "--htm", out.path("p.htm"), music.path()});
        EXPECT_EQ(r.status, 0) << what.toStdString();
        const QStringList page = TextFile::splitLines(TextFile::decode(out.read("p.htm")));
        ScriptedDialogs dialogs;
        MainWindow form(program.path() + "/", dialogs);
        form.show();
        const QStringList windowHead = form.list().views().html.toStringList().mid(0, 21);

        EXPECT_EQ(page.mid(0, 21), windowHead) << what.toStdString();
        for (const QString& line : page.mid(0, 21)) {
            EXPECT_FALSE(line.contains("script") || line.contains("99") || line.contains("16") || line.contains("123")
                         || line.contains("-1"))
                << what.toStdString() << ": " << line.toStdString();
        }
        if (c.badLine < 0) {
            EXPECT_TRUE(r.err.isEmpty()) << what.toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(dialogs.messages.isEmpty()) << what.toStdString();
            continue;
        }
        const QString text = lines[c.badLine];
        EXPECT_TRUE(
            r.err.contains(QString("optionen.ini: line %1 holds no number ('%2'); the page keeps its plain style")
                               .arg(c.badLine + 1)
                               .arg(text)))
            << what.toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(page.mid(0, 21), pageHeadLines()) << what.toStdString();
        ASSERT_FALSE(dialogs.messages.isEmpty()) << what.toStdString();
        EXPECT_TRUE(dialogs.messages[0].contains(QString("optionen.ini enthält in Zeile %1 ").arg(c.badLine + 1)))
            << dialogs.messages[0].toStdString();
        EXPECT_TRUE(dialogs.messages[0].contains("\"" + text + "\"")) << dialogs.messages[0].toStdString();
    }
}

// A settings file far larger than a real one (a megabyte and more) is
// refused before it is read, in a message of a line, not of the file's
// size; a bad line of a file that is read is quoted to about 80 characters.
// The command and the window alike.
TEST_F(BatchCommand, HugeSettingsFilesAreRefusedAndBadLinesQuotedShort)
{
    const QByteArray delivered[] = {configFile("endungen.ini"), configFile("optionen.ini")};
    const QByteArray huge(2 << 20, 'x'); // one line of 2 MB
    struct Case {
        const char* file;
        QByteArray content;
        QStringList options;
        int status;
        QString says;
    } cases[] = {
        {"optionen.ini",
         huge,
         {"--htm", out.path("p.htm")},
         0,
         "optionen.ini: far larger than a settings file (more than 1048576 bytes); not read; the page keeps its plain style"},
        {"endungen.ini",
         huge,
         {"--category", "Audio"},
         2,
         "--category needs the catalogue: cannot read " + program.path("endungen.ini")
             + ": far larger than a settings file"},
        {"optionen.ini",
         QByteArray(100000, 'y') + "\r\n" + delivered[1].mid(delivered[1].indexOf('\n') + 1),
         {"--htm", out.path("p.htm")},
         0,
         "optionen.ini: line 1 holds no number ('" + QString(80, u'y') + "...'); the page keeps its plain style"},
    };
    for (const Case& c : cases) {
        program.file("endungen.ini", delivered[0]);
        program.file("optionen.ini", delivered[1]);
        program.file(c.file, c.content);
        const CommandRun r = run(QStringList{"list"} + c.options + QStringList{music.path()});
        EXPECT_EQ(r.status, c.status) << c.file << ": " << r.err.left(300).toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.file << ": " << r.err.left(300).toStdString();
        EXPECT_LT(r.err.size(), 400) << c.file;

        ScriptedDialogs dialogs;
        MainWindow form(program.path() + "/", dialogs);
        form.show();
        ASSERT_EQ(dialogs.messages.size(), 1) << c.file;
        EXPECT_LT(dialogs.messages[0].size(), 400) << c.file;
        EXPECT_TRUE(dialogs.messages[0].contains(c.status == 2 || c.content == huge
                                                     ? QString("far larger than a settings file")
                                                     : QString("keine ganze Zahl: \"" + QString(80, u'y') + "...\"")))
            << dialogs.messages[0].left(300).toStdString();
    }
}

namespace {

// Each part of an .xlsx file but the time it was made, as "name digest" lines.
QString workbookParts(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {"-c",
                                        "import sys, zipfile, hashlib\n"
                                        "z = zipfile.ZipFile(sys.argv[1])\n"
                                        "for n in z.namelist():\n"
                                        "    if n != 'docProps/core.xml':\n"
                                        "        print(n, hashlib.sha256(z.read(n)).hexdigest())\n",
                                        path});
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput())
                             : QStringLiteral("unreadable: ") + QString::fromUtf8(p.readAllStandardError());
}

} // namespace

// Without a list document the text, the page, an .xlsx without an .xls and
// an .xls without an .xlsx are written while the list is made; their files
// are the ones written from the whole views (as a run with --save keeps
// them): a name Windows-1252
// cannot hold in the middle of the list turns the text and the page into
// UTF-8 with the mark from their first byte. CSV and JSON are written while
// the list is made too, also with a document, and are the bytes they are
// when written at the end (a file in the listed folder), where records the
// listing gave no size and time (a list of names) are looked up.
TEST_F(BatchCommand, TextAndPageWrittenWhileListingEqualTheWholeViews)
{
    music.file(QString::fromUtf8("Album/01 \xCE\xA9mega \xF0\x9F\x98\x80.mp3"));
    music.file("Album/03 Zulu.mp3");
    const struct {
        const char* what;
        QStringList options;
    } cases[] = {
        {"plain", {}},
        {"details", {"--details", "--full-path", "--link"}},
        {"this folder only", {"--details", "--no-subfolders", "--hide-extension"}},
        {"UTF-8 with LF", {"--utf8"}},
        {"Windows-1252 with LF", {"--encoding", "windows-1252", "--line-ends", "lf"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString folder =
            QLatin1String(c.what) == QLatin1String("this folder only") ? music.path("Album") : music.path();
        const QString tag = QString::number(n++);
        const CommandRun streamed =
            run(QStringList{"list"} + c.options
                + QStringList{"--txt", out.path(tag + "s.txt"), "--htm", out.path(tag + "s.htm"), "--xlsx",
                              out.path(tag + "s.xlsx"), "--csv", out.path(tag + "s.csv"), "--json",
                              out.path(tag + "s.json"), folder});
        const CommandRun kept =
            run(QStringList{"list"} + c.options
                + QStringList{"--txt", out.path(tag + "k.txt"), "--htm", out.path(tag + "k.htm"), "--xlsx",
                              out.path(tag + "k.xlsx"), "--xls", out.path(tag + "k.xls"), "--csv",
                              out.path(tag + "k.csv"), "--save", out.path(tag + "k"), folder});
        // An .xls beside no .xlsx is written while the list is made as well.
        const CommandRun xls =
            run(QStringList{"list"} + c.options + QStringList{"--xls", out.path(tag + "s.xls"), folder});
        ASSERT_EQ(streamed.status, 0) << streamed.err.toStdString();
        ASSERT_EQ(kept.status, 0) << kept.err.toStdString();
        ASSERT_EQ(xls.status, 0) << xls.err.toStdString();
        EXPECT_EQ(out.read(tag + "s.xls"), out.read(tag + "k.xls")) << c.what;
        EXPECT_EQ(out.read(tag + "s.txt"), out.read(tag + "k.txt")) << c.what;
        EXPECT_EQ(out.read(tag + "s.htm"), out.read(tag + "k.htm")) << c.what;
        EXPECT_EQ(out.read(tag + "s.csv"), out.read(tag + "k.csv")) << c.what;
        const CommandRun atEnd = run(QStringList{"list"} + c.options
                                     + QStringList{"--csv", folder + "/e.csv", "--json", folder + "/e.json", folder});
        ASSERT_EQ(atEnd.status, 0) << atEnd.err.toStdString();
        for (const char* suffix : {".csv", ".json"}) {
            QFile atEndFile(folder + "/e" + suffix);
            ASSERT_TRUE(atEndFile.open(QIODevice::ReadOnly)) << suffix;
            EXPECT_EQ(out.read(tag + "s" + suffix), atEndFile.readAll()) << c.what << suffix;
            atEndFile.remove();
        }
        const QString parts = workbookParts(out.path(tag + "s.xlsx"));
        EXPECT_TRUE(parts.contains("xl/worksheets/sheet1.xml ")) << c.what << parts.toStdString();
        EXPECT_EQ(parts, workbookParts(out.path(tag + "k.xlsx"))) << c.what;
        EXPECT_TRUE(out.read(tag + "s.htm").startsWith("\xEF\xBB\xBF")) << c.what;
        EXPECT_TRUE(out.read(tag + "s.txt").contains(QString::fromUtf8("\xCE\xA9mega").toUtf8())) << c.what;

        // Standard output takes plain UTF-8 as it comes.
        const CommandRun toOut = run(QStringList{"list"} + c.options + QStringList{"--txt", "-", folder});
        const CommandRun toOutKept =
            run(QStringList{"list"} + c.options + QStringList{"--txt", "-", "--save", out.path(tag + "o"), folder});
        EXPECT_EQ(toOut.bytes, toOutKept.bytes) << c.what;
        EXPECT_FALSE(toOut.bytes.isEmpty()) << c.what;
    }

    // Outputs in the listed folder are written once the list is made, so
    // the list holds nothing of them.
    const CommandRun inside = run({"list", "--all", "--txt", music.path("Album/list.txt"), "--htm",
                                   music.path("list.htm"), "--xlsx", music.path("Album/list.xlsx"), music.path()});
    ASSERT_EQ(inside.status, 0) << inside.err.toStdString();
    for (const char* file : {"Album/list.txt", "list.htm"}) {
        EXPECT_FALSE(music.read(file).contains("list.")) << file;
        EXPECT_TRUE(music.read(file).contains("Zulu")) << file;
    }
    QProcess sheet;
    sheet.start(QStringLiteral("python3"), {"-c",
                                            "import sys, zipfile\n"
                                            "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1])"
                                            ".read('xl/worksheets/sheet1.xml'))\n",
                                            music.path("Album/list.xlsx")});
    ASSERT_TRUE(sheet.waitForFinished(60000));
    const QByteArray cells = sheet.readAllStandardOutput();
    EXPECT_TRUE(cells.contains("Zulu")) << cells.toStdString();
    EXPECT_FALSE(cells.contains("list.")) << cells.toStdString();
}

// Runs through links to a document's files take the lock of the files
// themselves, as runs through the document's own name do: an --append
// through one name waits for a run holding the document through the other,
// and the document keeps the entries of both.
TEST_F(BatchCommand, AppendsThroughLinksAndThroughTheDocumentsNameKeepEveryEntry)
{
    using ListDocument::Lock;
    const QString doc = out.path("doc");
    ASSERT_EQ(run({"list", "--save", doc, music.path("Album")}).status, 0);
    out.mkdir("links");
    for (const char* ext : {".mpl", ".mpl2", ".mpl3"})
        ASSERT_EQ(::symlink(QByteArray("../doc") + ext, QFile::encodeName(out.path("links/other") + ext)), 0);
    const QString throughLinks = out.path("links/other");
    int round = 0;
    for (const auto& [holding, appending] : {std::pair{throughLinks, doc}, std::pair{doc, throughLinks}}) {
        SCOPED_TRACE(holding.toStdString());
        // One run holds the document from reading it to writing it back, as
        // --append does; the other starts meanwhile through the other name.
        auto held = std::make_unique<Lock>(holding, Lock::Kind::Exclusive);
        const ListDocument::Content before = ListDocument::readListDocument(holding, held.get());
        std::atomic<bool> done{false};
        int status = -1;
        std::thread other([&, appending = appending] {
            QBuffer stdOut;
            QString e;
            QTextStream err(&e);
            status = runBatchCommand({"list", "--append", appending + ".mpl", music.path()}, program.path() + "/",
                                     stdOut, err, false);
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_FALSE(done) << "the other run waits for the one that holds the document";
        ListViews views;
        applyHeaders(views, {.language = Language::German});
        const int last = ListDocument::apply(views, before, true);
        const QString name = QString("held%1.mp3").arg(++round);
        renderEntry(views, Entry{last + 1, name, false, {}, {}, {}, false, {}, {}}, false);
        ListDocument::writeListDocument(holding, views, held.get());
        held.reset();
        other.join();
        EXPECT_EQ(status, 0);
        const QStringList names = ListDocument::readListDocument(doc).names.toStringList();
        EXPECT_EQ(names.size(), before.names.size() + 1 + 4) << names.join('|').toStdString();
        EXPECT_TRUE(names.contains(name));
        EXPECT_EQ(names.count("Loose.mp3"), round);
    }
}

// A document whose lock file is a link is refused by --save and --append,
// and the file the link points to stays as it was.
TEST_F(BatchCommand, ADocumentWhoseLockFileIsALinkIsRefused)
{
    ASSERT_EQ(run({"list", "--save", out.path("doc"), music.path("Album")}).status, 0);
    out.file("victim", "precious");
    ASSERT_EQ(::symlink(QFile::encodeName(out.path("victim")), QFile::encodeName(out.path("doc.mpl.lock"))), 0);
    const QByteArray names = out.read("doc.mpl");
    const QString lock = QFileInfo(out.path()).canonicalFilePath() + "/doc.mpl.lock";
    for (const auto& [option, verb] : {std::pair{"--save", "write"}, std::pair{"--append", "read"}}) {
        const CommandRun r = run({"list", option, out.path("doc.mpl"), music.path()});
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.err, QString("quarnel: cannot %1 %2: its lock file %3 is a symbolic link; it is left as it is\n")
                             .arg(verb, out.path("doc.mpl"), lock));
    }
    EXPECT_EQ(out.read("victim"), QByteArray("precious"));
    EXPECT_TRUE(QFileInfo(out.path("doc.mpl.lock")).isSymLink());
    EXPECT_EQ(out.read("doc.mpl"), names);
}

// In a shared sticky folder (/tmp), an output named by another user's link
// is not written through it: the command says so and ends with status 1,
// and the file the link points to stays as it was. The user's own links are
// followed, as ever.
TEST_F(BatchCommand, OutputsRefuseAnotherUsersLinkInASharedFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making another user's link needs root";
    TempTree t;
    t.mkdir("shared");
    ::chmod(QFile::encodeName(t.path("shared")).constData(), 01777);
    t.mkdir("private");
    ::chmod(QFile::encodeName(t.path("private")).constData(), 0700);
    struct Case {
        const char* option;
        const char* name;  // given to the option
        QStringList files; // the links it writes through
        const char* verb;
    };
    const Case cases[] = {
        {"--txt", "out.txt", {"out.txt"}, "write"},
        {"--htm", "out.htm", {"out.htm"}, "write"},
        {"--xls", "out.xls", {"out.xls"}, "write"},
        {"--csv", "out.csv", {"out.csv"}, "write"},
        {"--json", "out.json", {"out.json"}, "write"},
        {"--save", "doc", {"doc.mpl", "doc.mpl2", "doc.mpl3"}, "write"},
        {"--append", "doc.mpl", {"doc.mpl", "doc.mpl2", "doc.mpl3"}, "read"},
    };
    QStringList links;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        for (const QString& f : c.files) {
            if (!links.contains(f))
                links << f;
            t.file("private/" + f, "secret");
            ::chmod(QFile::encodeName(t.path("private/" + f)).constData(), 0600);
            QFile::remove(t.path("shared/" + f));
            ASSERT_EQ(::symlink(QFile::encodeName(t.path("private/" + f)), QFile::encodeName(t.path("shared/" + f))),
                      0);
            ASSERT_EQ(::lchown(QFile::encodeName(t.path("shared/" + f)).constData(), 65534, 65534), 0);
        }
        const QString named = t.path(QString("shared/") + c.name);
        const CommandRun r = run({"list", c.option, named, music.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, QString("quarnel: cannot %1 %2: a symbolic link of another user in a folder everyone may "
                                 "write to is not followed\n")
                             .arg(c.verb, t.path("shared/" + c.files.first())));
        for (const QString& f : c.files)
            EXPECT_EQ(t.read("private/" + f), QByteArray("secret")) << f.toStdString();
        QStringList inShared = QDir(t.path("shared")).entryList(QDir::Files | QDir::Hidden | QDir::System);
        inShared.sort();
        links.sort();
        EXPECT_EQ(inShared, links) << "nothing made beside the links";
        for (const QString& f : QDir(t.path("private")).entryList(QDir::Files | QDir::Hidden | QDir::System))
            EXPECT_TRUE(!f.startsWith('.') && !f.endsWith(".lock")) << "made beside the files: " << f.toStdString();
    }
    // The user's own links are written through.
    for (const char* f : {"out.txt", "out.csv", "doc.mpl", "doc.mpl2", "doc.mpl3"})
        ::lchown(QFile::encodeName(t.path(QString("shared/") + f)).constData(), 0, 0);
    for (const auto& [option, name] :
         {std::pair{"--txt", "out.txt"}, std::pair{"--csv", "out.csv"}, std::pair{"--save", "doc.mpl"}}) {
        const CommandRun r = run({"list", option, t.path(QString("shared/") + name), music.path()});
        EXPECT_EQ(r.status, 0) << option << r.err.toStdString();
        EXPECT_TRUE(t.read(QString("private/") + name).contains("Loose.mp3")) << option;
        EXPECT_TRUE(QFileInfo(t.path(QString("shared/") + name)).isSymLink()) << option;
    }
}

// A run killed while it writes its workbooks leaves their temporary files
// behind; the next run writing the same workbooks removes them.
TEST_F(BatchCommand, TemporaryFilesOfAKilledRunGoWithTheNextRun)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        XlsxWriter xlsx(out.path("list.xlsx"), "Liste", {"Nr.", "Datei"});
        ReplacingFile xls(out.path("list.xls"));
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "the killed run's";

    ASSERT_EQ(run({"list", "--xlsx", out.path("list.xlsx"), "--xls", out.path("list.xls"), music.path()}).status, 0);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"list.xls", "list.xlsx"}));
}

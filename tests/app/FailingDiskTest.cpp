// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FileError.h"
#include "documents/ListDocument.h"
#include "support/ConfigFiles.h"
#include "support/FailingDisk.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/SpreadsheetExport.h"
#include "views/ui/PageStyleDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <QCheckBox>
#include <QProcess>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A program folder nobody may write to: a read-only file system as root, the
// folder's permissions otherwise.
class ReadOnlyFolder {
public:
    // Root is not held back by permission bits, so chmod alone would leave the folder writable for
    // it. An ordinary user gets mode 0555; root gets a tmpfs mounted over the folder and then made
    // read-only. Either way ok() tells whether it worked, and a test must ask before relying on
    // it.
    explicit ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path))
    {
        if (geteuid() != 0) {
            ok_ = chmod(path_.constData(), 0555) == 0;
            return;
        }
        // A mount hides what the folder held before. The folder is therefore renamed to a sibling
        // ending in "-files", an empty one takes its place, and the files are copied into the
        // mounted tmpfs.
        const QByteArray files = path_ + "-files";
        QDir().rename(QString::fromLocal8Bit(path_), QString::fromLocal8Bit(files));
        QDir().mkpath(QString::fromLocal8Bit(path_));
        mounted_ = mount("tmpfs", path_.constData(), "tmpfs", 0, "size=1m") == 0;
        // Has to come before the remount below, while the tmpfs still accepts writes. Only files
        // directly in the folder are copied; subfolders stay behind in the renamed one.
        for (const QString& f : QDir(QString::fromLocal8Bit(files)).entryList(QDir::Files))
            QFile::copy(QString::fromLocal8Bit(files) + "/" + f, QString::fromLocal8Bit(path_) + "/" + f);
        ok_ = mounted_ && mount("tmpfs", path_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m") == 0;
    }
    // Undoes whichever way was used. If root's first mount failed, mounted_ is false and the chmod
    // branch runs; if only the read-only remount failed, the tmpfs is still unmounted.
    ~ReadOnlyFolder()
    {
        if (mounted_)
            umount(path_.constData());
        else
            chmod(path_.constData(), 0755);
    }
    bool ok() const { return ok_; }

private:
    // Kept in the file system's own encoding because chmod, mount and umount take a plain C
    // string.
    QByteArray path_;
    bool mounted_ = false;
    bool ok_ = false;
};

} // namespace

TEST(FailingDisk, ReadOnlyProgramFolderIsReportedAndTheProgramStillWorks)
{
    TempTree program, music, elsewhere;
    program.file("app/endungen.ini", configFile("endungen.ini"));
    program.file("app/optionen.ini", configFile("optionen.ini").left(20)); // a few lines: start-up completes them
    music.file("a.mp3");
    // Comes after the settings files, which could not be written any more, and before the window,
    // which must meet the locked folder at start-up. Being declared after program, it is also
    // destroyed before it, so the folder is released first.
    ReadOnlyFolder readOnly(program.path("app"));
    if (!readOnly.ok())
        GTEST_SKIP() << "no read-only folder can be made here";
    ScriptedDialogs dialogs;
    MainWindow form(program.path("app") + "/", dialogs);
    form.show();
    // An ASSERT, since the next line reads messages[0] and must not run on an empty list.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("optionen.ini"));
    form.resize(900, 700);
    form.storeWindowGeometry();
    EXPECT_EQ(dialogs.messages.size(), 1) << "reported once, not on every resize";

    form.optionsPanel().infoCountAndTimeBox->setChecked(false);
    form.listing().selectFolder(music.path());
    form.listing().listFolder();
    waitForRunEnd(form.listing());
    EXPECT_EQ(form.list().lastEntry(), 1);
    // A target outside the locked folder: saving a list has to work even though the settings
    // cannot be stored. The name has no extension; the program adds it.
    dialogs.fileNames = {elsewhere.path("list")};
    EXPECT_TRUE(form.documents().saveDocumentAs());
    EXPECT_TRUE(QFile::exists(elsewhere.path("list.mpl3")));
}

TEST(FailingDisk, AWriteFailingHalfWayKeepsTheOldFile)
{
    TempTree program, music, docs;
    program.file("endungen.ini", configFile("endungen.ini"));
    program.file("optionen.ini", configFile("optionen.ini"));
    for (int i = 0; i < 200; ++i)
        music.file(QString("song number %1.mp3").arg(i));
    docs.file("list.mpl", "Datei\r\nold\r\n");
    docs.file("list.mpl2", "Nr.        Datei\r\n        1. old\r\n");
    docs.file("list.mpl3", "old page\r\n");
    ScriptedDialogs dialogs;
    MainWindow form(program.path() + "/", dialogs);
    form.show();
    form.optionsPanel().infoCountAndTimeBox->setChecked(false);
    form.listing().selectFolder(music.path());
    form.listing().listFolder();
    waitForRunEnd(form.listing());
    // Drops whatever start-up and listing reported, so that the count below is about the save
    // alone.
    dialogs.messages.clear();
    {
        // The block ends the limit's life right after the save, before the checks run.
        FileSizeLimit limit(4096); // the new list is larger
        dialogs.fileNames = {docs.path("list")};
        dialogs.answers = {UserDialogs::Answer::Yes};
        EXPECT_FALSE(form.documents().saveDocumentAs());
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    // This text is also part of "list.mpl2" and "list.mpl3", so the check holds whichever of the
    // three files the message names.
    EXPECT_TRUE(dialogs.messages[0].contains("list.mpl")) << dialogs.messages[0].toStdString();
    EXPECT_EQ(docs.read("list.mpl2"), QByteArray("Nr.        Datei\r\n        1. old\r\n"));
    EXPECT_EQ(docs.read("list.mpl3"), QByteArray("old page\r\n"));
    // A failed save must not mark the list as saved, or the user's changes could be lost
    // unnoticed.
    EXPECT_TRUE(form.list().isModified());
    QStringList left = QDir(docs.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList({"list.mpl", "list.mpl2", "list.mpl3"})) << "no temporary file is left";
}

TEST(FailingDisk, TruncatedSettingsNeverCrashOrShrink)
{
    const QByteArray options = configFile("optionen.ini") + "702\r\n480\r\n0\r\n40\r\n600\r\n80\r\n190\r\n120\r\n1\r\n";
    // Runs from the empty file (cut 0) up to and including the whole one.
    for (int cut = 0; cut <= options.size(); ++cut) {
        TempTree program;
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", options.left(cut));
        ScriptedDialogs dialogs;
        MainWindow form(program.path() + "/", dialogs);
        form.show();
        const QByteArray after = program.read("optionen.ini");
        // Start-up may add missing lines after the cut but may not alter a byte it found.
        EXPECT_TRUE(after.startsWith(options.left(cut)) || after == options.left(cut)) << "cut at " << cut;
        for (const QString& m : dialogs.messages)
            EXPECT_TRUE(m.contains("optionen.ini")) << m.toStdString();
    }
    const QByteArray catalogue = configFile("endungen.ini");
    for (int cut = 0; cut <= catalogue.size(); cut += 3) {
        TempTree program;
        program.file("endungen.ini", catalogue.left(cut));
        program.file("optionen.ini", options);
        ScriptedDialogs dialogs;
        MainWindow form(program.path() + "/", dialogs);
        EXPECT_EQ(program.read("endungen.ini"), catalogue.left(cut));
        // Checked in both directions: a failed start must give a message, and a message must mean
        // a failed start.
        EXPECT_EQ(form.state().startupFailed, !dialogs.messages.isEmpty());
    }
}

// A start that meets a line that must be a number and is not reports it and
// writes nothing in that run, whatever the user does then: the file stays as
// the user left it, every byte.
TEST(FailingDisk, ABadNumberInTheSettingsIsNeverWrittenOver)
{
    // The text ends in a line break, so split gives an empty last piece: "a\r\nb\r\n" becomes "a",
    // "b" and "". removeLast drops that piece.
    QStringList good = QString::fromLatin1(configFile("optionen.ini")).split("\r\n");
    good.removeLast();
    while (good.size() < 25)
        good << QString();
    const QStringList defaults = {"702", "480", "0", "40", "600", "80", "190", "120", "1"};
    // Fills indexes 16 to 24, from good[16] = "702" to good[24] = "1", so every line but the one
    // spoilt later is valid.
    for (int i = 16; i < 25; ++i)
        good[i] = defaults[i - 16];
    // The line that must be a number, and the switch that makes it read.
    const std::pair<int, int> cases[] = {{0, -1},  {1, -1},  {2, 1},   {3, -1},  {6, 5},   {8, 7},  {16, -1},
                                         {17, -1}, {19, -1}, {20, -1}, {21, 14}, {22, 14}, {23, 14}};
    for (auto [bad, needs] : cases) {
        QStringList lines = good;
        if (needs == 1)
            lines[1] = "3"; // "Andere": the size in line 2 is read
        else if (needs >= 0)
            lines[needs] = "1";
        lines[bad] = "x\x01\x02 no number";
        // The tail has no line end and is not valid UTF-8, so reading the file as text and writing
        // it back would be likely to show up as a difference.
        const QByteArray bytes = lines.join("\r\n").toLatin1() + "\r\n\xff\xfe binary tail";
        TempTree program;
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", bytes);
        ScriptedDialogs dialogs;
        {
            // The window is destroyed before the file is compared, so anything written on closing
            // counts too.
            MainWindow form(program.path() + "/", dialogs);
            form.show();
            form.resize(900, 650);
            form.storeWindowGeometry();
            form.setWindowState(Qt::WindowMinimized);
            form.storeWindowGeometry();
            form.enableNotebooksAndEndStartUp();
            form.columnWidths().nameWidthEdit->setText("321");
            form.languageSwitch().chooseEnglish();
            form.optionsPanel().open();
            form.optionsPanel().saveButton->click();
        }
        EXPECT_EQ(program.read("optionen.ini"), bytes) << "bad line " << bad;
        EXPECT_FALSE(dialogs.messages.isEmpty()) << "bad line " << bad;
    }
}

TEST(FailingDisk, TruncatedListDocumentsOpenOrSaySo)
{
    TempTree program, music, docs;
    program.file("endungen.ini", configFile("endungen.ini"));
    program.file("optionen.ini", configFile("optionen.ini"));
    music.file("a & b.mp3", QByteArray(3000, 'x'));
    music.file("c.mp3");
    ScriptedDialogs dialogs;
    MainWindow form(program.path() + "/", dialogs);
    form.show();
    form.optionsPanel().infoCountAndTimeBox->setChecked(false);
    form.optionsPanel().showDetailsBox->setChecked(true);
    form.layOutHeaderRows();
    form.listing().includeSubfoldersBox->setChecked(true);
    form.listing().selectFolder(music.path());
    form.listing().listFolder();
    waitForRunEnd(form.listing());
    dialogs.fileNames = {docs.path("doc")};
    ASSERT_TRUE(form.documents().saveDocumentAs());
    const QByteArray files[] = {docs.read("doc.mpl"), docs.read("doc.mpl2"), docs.read("doc.mpl3")};
    const char* extensions[] = {".mpl", ".mpl2", ".mpl3"};
    for (int f = 0; f < 3; ++f) {
        // Stops short of the whole file. The third file is cut at every seventh byte, the other
        // two at each byte.
        for (int cut = 0; cut < files[f].size(); cut += (f == 2 ? 7 : 1)) {
            docs.file(QString("doc") + extensions[f], files[f].left(cut));
            dialogs.messages.clear();
            // The .mpl name is chosen whichever of the three files is cut.
            dialogs.fileNames = {docs.path("doc.mpl")};
            form.documents().openDocument();
            EXPECT_LE(dialogs.messages.size(), 1);
            EXPECT_EQ(docs.read(QString("doc") + extensions[f]), files[f].left(cut)) << "Open never writes";
        }
        // Puts the whole file back, so that only one of the three is damaged at a time.
        docs.file(QString("doc") + extensions[f], files[f]);
    }
}

TEST(FailingDisk, AWorkbookThatDoesNotFitIsReportedNotTruncated)
{
    TempTree program, music, out;
    program.file("endungen.ini", configFile("endungen.ini"));
    program.file("optionen.ini", configFile("optionen.ini"));
    ScriptedDialogs dialogs;
    MainWindow form(program.path() + "/", dialogs);
    form.show();
    // The comma joins both calls into one loop body: the row is appended first, then filled as the
    // last row. The texts "entry 0" to "entry 2999" come to 28890 characters, well over the limit
    // of 8192.
    for (int i = 0; i < 3000; ++i)
        form.list().views().grid.appendRow(),
            form.list().views().grid.setCell(1, form.list().views().grid.rowCount() - 1, QString("entry %1").arg(i));
    out.file("list.xls", "old");
    FileSizeLimit limit(8192);
    try {
        saveGridAsWorkbook(form.list().views().grid, "Stringgrid Print", out.path("list.xls"));
        // FAIL records the failure and returns from the test; it throws nothing that the catch
        // below could take for the expected error.
        FAIL() << "a workbook cut short must not count as written";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), out.path("list.xls"));
        // The system's reason, as the text files give it.
        EXPECT_EQ(e.reason(), QString::fromLocal8Bit(std::strerror(EFBIG))) << e.reason().toStdString();
    }
    EXPECT_EQ(out.read("list.xls"), QByteArray("old"));
}

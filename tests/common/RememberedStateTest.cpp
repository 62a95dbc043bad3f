// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/RememberedState.h"
#include "support/QtPrinters.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Checks how remembered window and dialog state survives a trip through its text file, and how its
// lists and folders behave in memory. A filled state is written, read back and compared as a
// whole, while missing, foreign or damaged input is compared with a default-constructed state. The
// later tests skip the file and call the state's own methods, using real files and folders in a
// temporary tree because those methods look at what exists on disk.
RememberedState everyValue(const QString& folder)
{
    RememberedState s;
    s.folder = folder;
    // A stored false must stay distinct from a value that was never stored, which reads back as an
    // empty optional.
    s.allFiles = false;
    s.extension = QStringLiteral(".mp3");
    s.includeSubfolders = true;
    s.saveChoices = std::array<bool, 3>{true, false, true};
    s.folderPaneWidth = 344;
    s.dialogFolders[RememberedState::Dialog::Text] = QStringLiteral("/data/texts");
    s.dialogFolders[RememberedState::Dialog::SaveDocument] = QStringLiteral("/data/lists");
    // Deliberately not in alphabetical order, so a reader or writer that sorted the list would
    // fail the comparison.
    s.recentDocuments = {QStringLiteral("/data/lists/b.mpl"), QStringLiteral("/data/lists/a.mpl")};
    return s;
}

} // namespace

// Names a line-based file could break on come back as they were.
TEST(RememberedState, EveryValueComesBackThroughTheFile)
{
    TempTree t;
    for (const QString& folder :
         {QStringLiteral("/home/u/Musik"), QStringLiteral("/a b/100% = 1\nzwei"),
          QStringLiteral("/x/[Quarnel state 1]"), QStringLiteral("/m/\u00e4\u00f6\u00fc\u4e2d/\U0001F3B5")}) {
        const RememberedState s = everyValue(folder);
        // Each pass overwrites the same file, so a failed write has to stop the test before the
        // previous pass's content is compared.
        ASSERT_TRUE(writeStateFile(t.path("zustand.ini"), s));
        EXPECT_EQ(readStateFile(t.path("zustand.ini")), s) << folder.toStdString();
        // The heading, six single values, two dialog folders and two recent documents make 11
        // lines. The folder name with a line break in it would make 12 if it were written raw.
        EXPECT_EQ(t.read("zustand.ini").count('\n'), 11) << "one line each: " << t.read("zustand.ini").constData();
    }
    EXPECT_EQ(readStateFile(t.path("zustand.ini")).recentDocuments.first(), "/data/lists/b.mpl") << "newest first";
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden), QStringList("zustand.ini")) << "nothing beside it";
    // A folder already holding the target's name makes the write fail. The listing below takes
    // files only, so it would show a leftover temporary file but not this folder.
    t.mkdir("folder.ini");
    EXPECT_FALSE(writeStateFile(t.path("folder.ini"), everyValue("/x")));
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden), QStringList("zustand.ini"))
        << "after a failed write";
}

// A missing, foreign or damaged file gives what a first start has; a
// damaged value drops only itself.
TEST(RememberedState, WhatCannotBeReadIsPassedOver)
{
    TempTree t;
    EXPECT_EQ(readStateFile(t.path("none.ini")), RememberedState());
    t.mkdir("folder.ini");
    EXPECT_EQ(readStateFile(t.path("folder.ini")), RememberedState());
    // The heading and folder line are well formed, so getting defaults back shows that the
    // oversized file is refused whole instead of being read up to some point.
    t.file("big.ini", "[Quarnel state 1]\nfolder=/x\n" + QByteArray(2 << 20, 'x'));
    EXPECT_EQ(readStateFile(t.path("big.ini")), RememberedState());

    const struct {
        const char* text;
        const char* what;
    } foreign[] = {
        {"folder=/home\n", "no first line"},
        {"[General]\nfolder=/home\n", "another program's ini"},
        {"\xff\xfe[\x01\n", "binary"},
        {"", "empty"},
    };
    for (const auto& f : foreign)
        EXPECT_EQ(parseStateFile(f.text), RememberedState()) << f.what;

    // The heading is valid, so each line is judged alone. The CRLF ends must be stripped too, or
    // "1" and "/ok" would not match.
    const RememberedState s = parseStateFile("[Quarnel state 1]\r\n"
                                             "folder=relative/path\r\n"
                                             "allfiles=yes\r\n"
                                             "type=mp3\r\n"
                                             "subfolders=1\r\n"
                                             "save=1x1\r\n"
                                             "folderpane=-5\r\n"
                                             "dialog.text=/ok\r\n"
                                             "dialog.page=nope\r\n"
                                             "recent=/a.mpl\r\nrecent=/a.mpl\r\nrecent=b.mpl\r\n"
                                             "unknown=1\r\n"
                                             "garbage line\r\n");
    EXPECT_TRUE(s.folder.isEmpty());
    EXPECT_FALSE(s.allFiles.has_value());
    EXPECT_TRUE(s.extension.isEmpty());
    EXPECT_EQ(s.includeSubfolders, std::optional<bool>(true)) << "the line that is right is taken";
    EXPECT_FALSE(s.saveChoices.has_value());
    EXPECT_EQ(s.folderPaneWidth, 0);
    EXPECT_EQ(s.dialogFolders.value(RememberedState::Dialog::Text), "/ok");
    EXPECT_FALSE(s.dialogFolders.contains(RememberedState::Dialog::Page));
    // Three lines leave one entry: the second repeats the first, and the third is not an absolute
    // path.
    EXPECT_EQ(s.recentDocuments, QStringList("/a.mpl"));
}

TEST(RememberedState, RecentDocumentsKeepTheLastEightNewestFirst)
{
    TempTree t;
    RememberedState s;
    // The files are really created, because existingRecentDocuments later leaves out those that
    // are gone.
    for (int i = 1; i <= 10; ++i)
        s.addRecentDocument(t.file(QStringLiteral("%1.mpl").arg(i)));
    s.addRecentDocument(t.path("5.mpl")); // opened again: to the top, not twice
    // After ten additions the list holds 10 down to 3. Adding 5 again moves it without pushing
    // anything out: 5, 10, 9, 8, 7, 6, 4, 3. The assertion stops the test here because first()
    // needs a non-empty list.
    ASSERT_EQ(s.recentDocuments.size(), 8);
    EXPECT_EQ(s.recentDocuments.first(), t.path("5.mpl"));
    EXPECT_EQ(s.recentDocuments.mid(1, 2), QStringList({t.path("10.mpl"), t.path("9.mpl")}));
    EXPECT_FALSE(s.recentDocuments.contains(t.path("2.mpl")));
    QFile::remove(t.path("9.mpl"));
    t.mkdir("8.mpl.d");
    // Eight remembered less the deleted 9.mpl.
    EXPECT_EQ(s.existingRecentDocuments().size(), 7);
    EXPECT_FALSE(s.existingRecentDocuments().contains(t.path("9.mpl")));
}

TEST(RememberedState, DialogsStartInTheirLastFolderElseAtHome)
{
    TempTree t;
    t.mkdir("texts");
    RememberedState s;
    using Dialog = RememberedState::Dialog;
    EXPECT_EQ(s.dialogFolder(Dialog::Text), QDir::homePath());
    // The file list.txt is never created: its folder is what gets remembered, and only that folder
    // has to exist.
    s.rememberDialogFile(Dialog::Text, t.path("texts/list.txt"));
    EXPECT_EQ(s.dialogFolder(Dialog::Text), t.path("texts"));
    EXPECT_EQ(s.dialogFolder(Dialog::Page), QDir::homePath()) << "each dialog its own";
    QDir(t.path("texts")).removeRecursively();
    EXPECT_EQ(s.dialogFolder(Dialog::Text), QDir::homePath()) << "a folder gone";
}

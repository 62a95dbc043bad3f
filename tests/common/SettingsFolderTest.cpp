// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/SettingsFolder.h"
#include "support/QtPrinters.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

// A program folder, a user's configuration folder not made yet, and the
// shipped defaults with their help pages.
struct Folders {
    TempTree tree;
    QString program = tree.path("bin");
    QString config = tree.path("home/.config/quarnel");
    QString defaults = tree.path("share/quarnel");

    Folders()
    {
        tree.mkdir("bin");
        tree.file("share/quarnel/endungen.ini", "Audio\r\n.mp3\r\n");
        tree.file("share/quarnel/optionen.ini", "0\r\n1\r\n");
        tree.file("share/quarnel/hilfe.htm", "<html></html>");
    }
    SettingsFolder locate() const { return SettingsFolder::locate(program, config, defaults); }
};

} // namespace

// Either settings file beside the program makes it a portable copy: that
// folder serves for settings and help, a missing partner included (the
// window then refuses to start), and nothing is made elsewhere.
TEST(SettingsFolder, EitherFileBesideTheProgramKeepsEverythingThere)
{
    for (const char* name : {"optionen.ini", "endungen.ini"}) {
        Folders f;
        f.tree.file(QStringLiteral("bin/") + QLatin1String(name), "x");
        const SettingsFolder folder = f.locate();
        EXPECT_TRUE(folder.portable) << name;
        EXPECT_EQ(folder.settingsDir, f.program + u'/');
        EXPECT_EQ(folder.helpDir, f.program + u'/');
        EXPECT_TRUE(folder.problems.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(f.config)) << name;
        EXPECT_EQ(QDir(f.program).entryList(QDir::Files).size(), 1) << "a missing partner is not supplied";
    }
}

// Otherwise the user's folder is made and given the defaults, while help
// stays with the shipped files; a second start finds the user's edits and
// replaces nothing.
TEST(SettingsFolder, AnInstalledProgramGetsTheDefaultsOnceAndKeepsEdits)
{
    Folders f;
    const SettingsFolder first = f.locate();
    EXPECT_FALSE(first.portable);
    EXPECT_TRUE(first.problems.isEmpty()) << first.problems.join(u'\n').toStdString();
    EXPECT_EQ(first.settingsDir, f.config + u'/');
    EXPECT_EQ(first.helpDir, f.defaults + u'/');
    EXPECT_EQ(f.tree.read("home/.config/quarnel/endungen.ini"), "Audio\r\n.mp3\r\n");
    EXPECT_EQ(f.tree.read("home/.config/quarnel/optionen.ini"), "0\r\n1\r\n");
    EXPECT_FALSE(QFileInfo::exists(f.config + "/hilfe.htm")) << "help pages are not settings";

    f.tree.file("home/.config/quarnel/optionen.ini", "edited");
    QFile::remove(f.config + "/endungen.ini");
    const SettingsFolder second = f.locate();
    EXPECT_TRUE(second.problems.isEmpty());
    EXPECT_EQ(f.tree.read("home/.config/quarnel/optionen.ini"), "edited");
    EXPECT_EQ(f.tree.read("home/.config/quarnel/endungen.ini"), "Audio\r\n.mp3\r\n") << "a missing file comes back";
}

// Defaults installed read-only give the user a copy the user can change.
TEST(SettingsFolder, CopiesOfReadOnlyDefaultsAreTheUsersToWrite)
{
    Folders f;
    for (const char* name : {"endungen.ini", "optionen.ini"})
        QFile::setPermissions(f.defaults + u'/' + QLatin1String(name),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    f.locate();
    for (const char* name : {"endungen.ini", "optionen.ini"})
        EXPECT_TRUE(QFile::permissions(f.config + u'/' + QLatin1String(name)) & QFile::WriteOwner) << name;
}

// A link the user put there is the user's, even one that points nowhere.
TEST(SettingsFolder, ALinkInTheUsersFolderIsLeftAlone)
{
    Folders f;
    f.tree.mkdir("home/.config/quarnel");
    ASSERT_TRUE(QFile::link(f.tree.path("elsewhere/optionen.ini"), f.config + "/optionen.ini"));
    const SettingsFolder folder = f.locate();
    EXPECT_TRUE(folder.problems.isEmpty());
    EXPECT_EQ(QFileInfo(f.config + "/optionen.ini").symLinkTarget(), f.tree.path("elsewhere/optionen.ini"));
    EXPECT_FALSE(QFileInfo::exists(f.tree.path("elsewhere/optionen.ini")));
}

// What cannot be prepared is said, and the file stays missing, so the
// window reports it as it reports any missing settings file.
TEST(SettingsFolder, WhatCannotBePreparedIsReported)
{
    {
        Folders f;
        const SettingsFolder folder = SettingsFolder::locate(f.program, f.config, QString());
        EXPECT_EQ(folder.problems.size(), 2);
        EXPECT_TRUE(folder.problems.value(0).contains("endungen.ini")) << folder.problems.value(0).toStdString();
        EXPECT_EQ(folder.helpDir, f.config + u'/');
        EXPECT_FALSE(QFileInfo::exists(f.config + "/optionen.ini"));
    }
    {
        // No folder can be made and nothing was shipped either.
        Folders f;
        f.tree.file("home/.config", "a file where the folder would be");
        const SettingsFolder folder = SettingsFolder::locate(f.program, f.config, QString());
        ASSERT_EQ(folder.problems.size(), 1);
        EXPECT_TRUE(folder.problems[0].contains(f.config)) << folder.problems[0].toStdString();
    }
    {
        Folders f;
        QFile::remove(f.defaults + "/optionen.ini");
        const SettingsFolder folder = f.locate();
        ASSERT_EQ(folder.problems.size(), 1);
        EXPECT_TRUE(folder.problems[0].contains("optionen.ini")) << folder.problems[0].toStdString();
        EXPECT_TRUE(QFileInfo::exists(f.config + "/endungen.ini"));
    }
}

// No home to write to (a system user's nightly job, a read-only container):
// the installed defaults are read where they are, and nothing is stored.
// A run that only reads (the command) creates nothing, home or not.
TEST(SettingsFolder, WithoutAWritableHomeTheInstalledDefaultsAreRead)
{
    {
        Folders f;
        f.tree.file("home/.config", "a file where the folder would be");
        const SettingsFolder folder = f.locate();
        EXPECT_TRUE(folder.problems.isEmpty()) << folder.problems.join(u'\n').toStdString();
        EXPECT_TRUE(folder.notStored);
        EXPECT_EQ(folder.notStoredReason, f.config);
        EXPECT_EQ(folder.settingsDir, f.defaults + u'/');
    }
    {
        Folders f;
        const SettingsFolder folder =
            SettingsFolder::locate(f.program, f.config, f.defaults, SettingsFolder::Access::ReadOnly);
        EXPECT_TRUE(folder.problems.isEmpty());
        EXPECT_FALSE(folder.notStored);
        EXPECT_EQ(folder.settingsDir, f.defaults + u'/');
        EXPECT_FALSE(QFileInfo::exists(f.config)) << "a run that only reads made the settings folder";
    }
    {
        // The user's own settings, once there, are what a reading run reads.
        Folders f;
        f.tree.file("home/.config/quarnel/optionen.ini", "edited");
        f.tree.file("home/.config/quarnel/endungen.ini", "Video\r\n.mkv\r\n");
        const SettingsFolder folder =
            SettingsFolder::locate(f.program, f.config, f.defaults, SettingsFolder::Access::ReadOnly);
        EXPECT_EQ(folder.settingsDir, f.config + u'/');
    }
}

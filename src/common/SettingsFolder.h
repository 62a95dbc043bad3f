// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps endungen.ini and optionen.ini and the files it
// writes (vorschau.htm), and where its help pages are.
//
// A program whose own folder holds either settings file is a portable copy
// (the build folder is one): that folder serves for everything, as it always
// did. Any other program keeps its settings in the user's configuration
// folder, which is created when missing and given a copy of each shipped
// default it lacks; a file already there is never replaced.
//
// Where that folder cannot be made (no home, a read-only one), the shipped
// defaults are read where they are installed, and nothing is stored. A run
// that only reads its settings (the command) creates nothing: it reads the
// user's folder where it holds them, else the shipped defaults.
struct SettingsFolder {
    enum class Access { ReadAndWrite, ReadOnly };

    QString settingsDir; // with a trailing '/'
    QString helpDir;     // hilfe.htm and help.htm; with a trailing '/'
    bool portable = false;
    // The settings are the installed defaults, read where they are, because
    // the user's folder could not be made: nothing is to be stored.
    bool notStored = false;
    QString notStoredReason; // the folder that could not be made, and why
    QStringList problems;    // what could not be prepared, one sentence each

    // programDir: the folder of the program file; userConfigDir: the user's
    // configuration folder for this program; defaultsDir: the shipped
    // settings files and help pages (empty when none were found).
    static SettingsFolder locate(const QString& programDir, const QString& userConfigDir, const QString& defaultsDir,
                                 Access access = Access::ReadAndWrite);

    // locate() with the platform's folders: ~/.config/quarnel and the shared
    // files installed with the program.
    static SettingsFolder forProgram(const QString& programDir, Access access = Access::ReadAndWrite);
};

inline const QStringList kSettingsFileNames = {QStringLiteral("endungen.ini"), QStringLiteral("optionen.ini")};

// A settings file is a few kilobytes; one far larger is no settings file and
// is refused before it is read, so it costs neither memory nor a message of
// its size.
inline constexpr qint64 kMaxSettingsFileSize = 1 << 20;
// The lines of a settings file (endungen.ini, optionen.ini). Throws FileError,
// also for a file over kMaxSettingsFileSize.
QStringList readSettingsFile(const QString& path);

// A line of a settings file as a message quotes it: at most about 80
// characters, "..." where it is cut.
QString quotedSettingsLine(const QString& line);

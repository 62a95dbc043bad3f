// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsFolder.h"

#include "common/BuildInfo.h"
#include "common/FileError.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSlash(const QString& dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

bool holdsSettings(const QString& dir)
{
    for (const QString& name : kSettingsFileNames)
        if (QFileInfo::exists(QDir(dir).filePath(name)))
            return true;
    return false;
}

} // namespace

SettingsFolder SettingsFolder::locate(const QString& programDir, const QString& userConfigDir,
                                      const QString& defaultsDir, Access access)
{
    SettingsFolder folder;
    if (holdsSettings(programDir)) {
        folder.portable = true;
        folder.settingsDir = withSlash(programDir);
        folder.helpDir = folder.settingsDir;
        return folder;
    }

    folder.settingsDir = withSlash(userConfigDir);
    folder.helpDir = defaultsDir.isEmpty() ? folder.settingsDir : withSlash(defaultsDir);
    if (access == Access::ReadOnly && !holdsSettings(userConfigDir) && !defaultsDir.isEmpty()) {
        folder.settingsDir = withSlash(defaultsDir);
        return folder;
    }
    if (access == Access::ReadOnly)
        return folder;
    if (!QDir().mkpath(userConfigDir)) {
        const QString reason = QStringLiteral("cannot create the settings folder %1").arg(userConfigDir);
        if (defaultsDir.isEmpty()) {
            folder.problems << reason;
            return folder;
        }
        folder.settingsDir = withSlash(defaultsDir);
        folder.notStored = true;
        folder.notStoredReason = userConfigDir;
        return folder;
    }
    for (const QString& name : kSettingsFileNames) {
        const QString target = folder.settingsDir + name;
        // A link counts as there, even one that points nowhere: it is the user's.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (defaultsDir.isEmpty()) {
            folder.problems << QStringLiteral("no shipped %1 found to copy to %2").arg(name, folder.settingsDir);
            continue;
        }
        const QString source = withSlash(defaultsDir) + name;
        QFile copy(source);
        if (!copy.copy(target)) {
            folder.problems << QStringLiteral("cannot copy %1 to %2: %3").arg(source, target, copy.errorString());
            continue;
        }
        // The shipped file may be read-only; the user's copy is the user's to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    }
    return folder;
}

SettingsFolder SettingsFolder::forProgram(const QString& programDir, Access access)
{
    // The configuration folder named after the program, whatever its file is
    // called: what AppConfigLocation gives the application "quarnel".
    const QString userConfigDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quarnel");

    // The shared files beside an installed program first (so a copy installed
    // under any prefix finds its own), then the system's data folders.
    QStringList candidates{QDir::cleanPath(QDir(programDir).filePath(BuildInfo::kDataFromProgram))};
    candidates << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("quarnel"),
                                            QStandardPaths::LocateDirectory);
    QString defaultsDir;
    for (const QString& dir : candidates) {
        if (holdsSettings(dir)) {
            defaultsDir = dir;
            break;
        }
    }
    return locate(programDir, userConfigDir, defaultsDir, access);
}

QStringList readSettingsFile(const QString& path)
{
    const QString tooLarge =
        QStringLiteral("far larger than a settings file (more than %1 bytes); not read").arg(kMaxSettingsFileSize);
    return TextFile::splitLines(TextFile::decode(TextFile::readBytes(path, kMaxSettingsFileSize, tooLarge)));
}

QString quotedSettingsLine(const QString& line)
{
    constexpr qsizetype kShown = 80;
    if (line.size() <= kShown)
        return line;
    // A character beyond the first plane is never cut in two.
    const qsizetype cut = line.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return line.left(cut) + QStringLiteral("...");
}

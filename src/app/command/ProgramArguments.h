// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program's arguments ask for: the window, a document in it, or
// the command line.

// Whether the arguments ask for the command line rather than the window:
// anything but no argument, the toolkit's own window options, one list
// document to open or one folder to choose.
bool isBatchCommand(const QStringList& arguments);
// The list document the window is to open ("quarnel music.mpl"), or empty.
QString documentToOpen(const QStringList& arguments);
// The folder the window is to start in ("quarnel ~/Music", as a file
// manager's "open with" gives it), or empty. The command's own words stay
// commands even where a folder has their name.
QString folderToOpen(const QStringList& arguments);

// The arguments that are not the toolkit's own window options, or nullopt
// when a window option lacks its value.
std::optional<QStringList> withoutWindowOptions(const QStringList& arguments);
// Whether an argument is meant as a list document (NAME.mpl).
bool namesListDocument(const QString& argument);

// The program's version, from the build.
QString programVersion();

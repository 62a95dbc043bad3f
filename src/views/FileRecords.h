// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <vector>

// One listed file as the data outputs give it: its entry number and path,
// and its size and time: as the listing read them, or looked up once the
// listing is done where it read none (a list of names only).
struct FileRecord {
    int number = 0;
    // The path is folder + name: a folder's text is shared by the records of
    // its files, so a million records need not hold a million paths. A
    // record may hold its whole path as name, its folder empty.
    QString folder;
    QString name;
    qint64 size = 0;    // bytes; 0 for what is no regular file
    qint64 mtime = 0;   // seconds since the epoch
    bool found = false; // size and time are known; false once looked up: gone since it was listed

    QString path() const { return folder + name; }
};
using FileRecords = std::vector<FileRecord>;

// Fills in size and time of every record not found yet, as the listing
// does: a link's target, or the link itself when its target is missing.
// Runs on threads.
void lookUpFiles(FileRecords& records);

// The type column: the extension, dot included, as the name has it.
QString fileTypeOf(const QString& path);
// A time in the local time zone, with its offset from UTC in seconds.
struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    long offset = 0;
};
LocalTime localTime(qint64 secondsSinceEpoch);
// ISO 8601 local time with its offset: 2024-03-01T14:05:09+01:00.
QByteArray isoLocalTime(qint64 secondsSinceEpoch);

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <ctime>
#include <string>
#include <vector>

// The program's own size and date texts of a listed file.

// Whole kilobytes, rounded up, in groups of three digits joined by dots:
// 0 -> "0 KB", 1025 -> "2 KB", 1048576000 -> "1.024.000 KB".
QString sizeText(quint64 sizeInBytes);

// The system's short date and long time formats, which are the C library's
// of the process's locale (LC_TIME): "%d.%m.%Y" and "%T" under de_DE.
struct SystemDateFormats {
    SystemDateFormats();
    // The date, a blank, and the time without its seconds: "19.06.1992 22:22".
    QString text(const std::tm& local) const;
    QString dateOf(const std::tm& local) const;
    QString timeOf(const std::tm& local) const;

    std::string date;
    std::string timeWithoutSeconds;
};

// A point in time as the listing shows it, in local time: the system's
// short date, a blank, and its long time without the seconds.
QString dateText(const QDateTime& dateTime);

// A file time (seconds since the epoch, UTC) as local date and time.
QDateTime fileTimeToLocalDate(qint64 secondsSinceEpoch);

// Control characters (a newline is legal in a file name) shown as '?', so one
// entry stays one line in every view; so are the characters that reorder
// text and U+FFFE and U+FFFF, which no XML document may hold.
QString visibleText(const QString& text);

// dateText for many files in a row: the date and time parts are formatted
// once per distinct day and minute, and files of the same minute share one
// text.
class DateTextCache {
public:
    DateTextCache();
    QString text(qint64 secondsSinceEpoch);
    QString text(const std::tm& local);

private:
    SystemDateFormats formats_;
    QHash<int, QString> days_;
    std::vector<QString> minutes_;
    QHash<qint64, QString> byMinute_; // texts by minute since the epoch
};

// sizeText and dateText for many files in a row: files of one size in
// kilobytes (below four megabytes) share one size text, files of one minute
// one date text.
class DetailTextCache {
public:
    QString size(quint64 bytes);
    QString date(qint64 secondsSinceEpoch) { return dates_.text(secondsSinceEpoch); }

private:
    DateTextCache dates_;
    std::vector<QString> sizes_ = std::vector<QString>(4096);
};

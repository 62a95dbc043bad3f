#pragma once

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <ctime>
#include <vector>

// The program's own size and date texts of a listed file.

// Whole kilobytes, rounded up, in groups of three digits joined by dots:
// 0 -> "0 KB", 1025 -> "2 KB", 1048576000 -> "1.024.000 KB".
QString sizeText(quint64 sizeInBytes);

// The date in the locale's short date format, a blank, and the time in the
// locale's long time format without its seconds: "19.06.1992 22:22".
QString dateText(const QDateTime& dateTime);

// A file time (seconds since the epoch, UTC) as local date and time.
QDateTime fileTimeToLocalDate(qint64 secondsSinceEpoch);

// Control characters (a newline is legal in a file name) shown as '?', so one
// entry stays one line in every view; so are the characters that reorder
// text and U+FFFE and U+FFFF, which no XML document may hold.
QString visibleText(const QString& text);

// dateText for many files in a row: the date and time parts are formatted
// once per distinct day and minute of the default locale, and files of the
// same minute share one text.
class DateTextCache {
public:
    DateTextCache();
    QString text(qint64 secondsSinceEpoch);
    QString text(const std::tm& local);

private:
    QLocale locale_;
    QString timePattern_;
    QHash<int, QString> days_;
    std::vector<QString> minutes_;
    QHash<qint64, QString> byMinute_; // texts by minute since the epoch
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntryTexts.h"

#include "common/FileNames.h"

#include <cctype>
#include <string>
#include <langinfo.h>

namespace {

QString padGroup(quint64 v)
{
    return QString::number(v).rightJustified(3, u'0');
}

// The C library's time format with its conversions that stand for others
// written out, so the seconds can be found: %T, %r, %X and %R.
std::string expandedTimeFormat(const char* format, int depth = 0)
{
    std::string out;
    for (const char* c = format; *c; ++c) {
        if (*c != '%' || !c[1]) {
            out += *c;
            continue;
        }
        const char conversion = *++c;
        if (depth < 2 && conversion == 'T')
            out += "%H:%M:%S";
        else if (depth < 2 && conversion == 'R')
            out += "%H:%M";
        else if (depth < 2 && conversion == 'r')
            out += expandedTimeFormat(nl_langinfo(T_FMT_AMPM), depth + 1);
        else if (depth < 2 && conversion == 'X')
            out += expandedTimeFormat(nl_langinfo(T_FMT), depth + 1);
        else
            (out += '%') += conversion;
    }
    return out;
}

// The listed date shows hours and minutes only: the seconds and the
// separator before them are taken out of the time format ("%H:%M:%S" ->
// "%H:%M", "%I:%M:%S %p" -> "%I:%M %p").
std::string withoutSeconds(const std::string& format)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        size_t j = i + 1;
        if (format[j] == 'E' || format[j] == 'O')
            ++j; // the alternative forms %OS and %ES
        if (j < format.size() && format[j] == 'S') {
            while (!out.empty() && std::ispunct(static_cast<unsigned char>(out.back())) && out.back() != '%'
                   && !(out.size() >= 2 && out[out.size() - 2] == '%'))
                out.pop_back();
        } else {
            out.append(format, i, j - i + 1);
        }
        i = j;
    }
    return out;
}

QString formattedTime(const std::string& format, const std::tm& time)
{
    char text[128];
    const size_t n = std::strftime(text, sizeof text, format.c_str(), &time);
    return QString::fromLocal8Bit(text, qsizetype(n));
}

} // namespace

QString sizeText(quint64 sizeInBytes)
{
    quint64 k = sizeInBytes / 1024 + (sizeInBytes % 1024 ? 1 : 0);
    if (k < 1000)
        return QString::number(k) + QLatin1String(" KB");
    QString groups;
    while (k >= 1000) {
        groups.prepend(u'.' + padGroup(k % 1000));
        k /= 1000;
    }
    return QString::number(k) + groups + QLatin1String(" KB");
}

QDateTime fileTimeToLocalDate(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime();
}

SystemDateFormats::SystemDateFormats()
    : date(nl_langinfo(D_FMT)), timeWithoutSeconds(withoutSeconds(expandedTimeFormat(nl_langinfo(T_FMT))))
{
}

QString SystemDateFormats::text(const std::tm& local) const
{
    return dateOf(local) + u' ' + timeOf(local);
}

QString SystemDateFormats::dateOf(const std::tm& local) const
{
    return formattedTime(date, local);
}

QString SystemDateFormats::timeOf(const std::tm& local) const
{
    return formattedTime(timeWithoutSeconds, local);
}

QString dateText(const QDateTime& dateTime)
{
    const std::time_t t = static_cast<std::time_t>(dateTime.toSecsSinceEpoch());
    std::tm local{};
    if (!localtime_r(&t, &local))
        return QString();
    return SystemDateFormats().text(local);
}

QString visibleText(const QString& text)
{
    // Control characters show as '?', bytes of a name that is no text as U+FFFD.
    auto shown = [&text](qsizetype i) -> QChar {
        const char16_t u = text.at(i).unicode();
        // Control characters, the format characters that reorder text (so a
        // name cannot show as another name), and U+FFFE and U+FFFF, which no
        // XML document may hold (one such name would spoil a whole .xlsx).
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029 || u == 0x061C || u == 0x200E
            || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0xFFFE
            || u == 0xFFFF)
            return u'?';
        if (escapedFileNameByte(text, i) >= 0)
            return QChar(0xFFFD);
        return text.at(i);
    };
    qsizetype i = 0;
    while (i < text.size() && shown(i) == text.at(i))
        ++i;
    if (i == text.size())
        return text;
    QString out = text;
    for (; i < out.size(); ++i)
        out[i] = shown(i);
    return out;
}

DateTextCache::DateTextCache() : minutes_(24 * 60) {}

QString DateTextCache::text(qint64 secondsSinceEpoch)
{
    const qint64 minute = secondsSinceEpoch >= 0 ? secondsSinceEpoch / 60 : (secondsSinceEpoch - 59) / 60;
    const auto hit = byMinute_.constFind(minute);
    if (hit != byMinute_.cend())
        return *hit;
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return QString();
    const QString shown = text(local);
    // A minute is kept only when the whole of it has one offset of whole
    // minutes; old local mean times and a few changes of offset do not.
    std::tm first{}, last{};
    const std::time_t from = static_cast<std::time_t>(minute * 60);
    const std::time_t to = from + 59;
    if (local.tm_gmtoff % 60 == 0 && localtime_r(&from, &first) && localtime_r(&to, &last)
        && first.tm_gmtoff == local.tm_gmtoff && last.tm_gmtoff == local.tm_gmtoff) {
        if (byMinute_.size() >= (1 << 16))
            byMinute_.clear(); // a bound on what a tree of many minutes keeps
        byMinute_.insert(minute, shown);
    }
    return shown;
}

QString DateTextCache::text(const std::tm& local)
{
    const int dayKey = (local.tm_year + 1900) * 512 + (local.tm_mon + 1) * 32 + local.tm_mday;
    auto day = days_.find(dayKey);
    if (day == days_.end())
        day = days_.insert(dayKey, formats_.dateOf(local) + u' ');
    QString& minute = minutes_[size_t(local.tm_hour) * 60 + local.tm_min];
    if (minute.isNull())
        minute = formats_.timeOf(local);
    return *day + minute;
}

QString DetailTextCache::size(quint64 bytes)
{
    const quint64 k = bytes / 1024 + (bytes % 1024 ? 1 : 0);
    if (k >= sizes_.size())
        return sizeText(bytes);
    QString& text = sizes_[size_t(k)];
    if (text.isNull())
        text = sizeText(bytes);
    return text;
}

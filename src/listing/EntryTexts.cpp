#include "EntryTexts.h"

#include "common/FileNames.h"

#include <QTime>

namespace {

QString padGroup(quint64 v)
{
    return QString::number(v).rightJustified(3, u'0');
}

// The long time format of the locale as the system gives it for clocks:
// without the time zone, which Qt's long format appends.
QString longTimePattern(const QLocale& locale)
{
    const QString p = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            while (i + 1 < p.size() && p.at(i + 1) == u't')
                ++i;
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

// The listed date shows hours and minutes only. For the usual hh:mm:ss the
// seconds are the last three characters; for other formats (h:mm:ss AP) the
// seconds field and the separator before it are taken out of the format, so
// the text stays a readable time.
QString withoutSeconds(const QString& pattern)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && (c == u's' || c == u'z')) {
            while (!out.isEmpty() && !out.back().isLetter() && !out.back().isSpace() && out.back() != u'\'')
                out.chop(1);
            while (i + 1 < pattern.size() && (pattern.at(i + 1) == u's' || pattern.at(i + 1) == u'z'))
                ++i;
            continue;
        }
        out += c;
    }
    return out;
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

QString dateText(const QDateTime& dateTime)
{
    const QLocale locale;
    const QDateTime local = dateTime.toLocalTime();
    return locale.toString(local.date(), QLocale::ShortFormat) + u' '
        + locale.toString(local.time(), withoutSeconds(longTimePattern(locale)));
}

QString visibleText(const QString& text)
{
    // Control characters show as '?', bytes of a name that is no text as U+FFFD.
    auto shown = [&text](qsizetype i) -> QChar {
        const char16_t u = text.at(i).unicode();
        // Control characters, the format characters that reorder text (so a
        // name cannot show as another name), and U+FFFE and U+FFFF, which no
        // XML document may hold (one such name would spoil a whole .xlsx).
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029 || u == 0x061C
            || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)
            || u == 0xFFFE || u == 0xFFFF)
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

DateTextCache::DateTextCache()
    : timePattern_(withoutSeconds(longTimePattern(locale_))), minutes_(24 * 60)
{
}

QString DateTextCache::text(qint64 secondsSinceEpoch)
{
    const qint64 minute = secondsSinceEpoch >= 0 ? secondsSinceEpoch / 60 : (secondsSinceEpoch - 59) / 60;
    const auto hit = byMinute_.constFind(minute);
    if (hit != byMinute_.cend())
        return *hit;
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return dateText(fileTimeToLocalDate(secondsSinceEpoch));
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
        day = days_.insert(dayKey, locale_.toString(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                                                    QLocale::ShortFormat) + u' ');
    QString& minute = minutes_[size_t(local.tm_hour) * 60 + local.tm_min];
    if (minute.isNull())
        minute = locale_.toString(QTime(local.tm_hour, local.tm_min), timePattern_);
    return *day + minute;
}

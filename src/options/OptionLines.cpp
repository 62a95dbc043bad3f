// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OptionLines.h"

#include <iterator>

namespace OptionLines {

namespace {

// Maps named settings to positions in a list of lines. Readers fetch the string through text() and
// judge it by the setting's own rule; writers end in setText(), which stores what it gets
// unchecked. completed() works on a copy, filling it from the defaults table.
constexpr OptionLine kFirstWithDefault = OptionLine::WindowWidth;
// From WindowWidth to Reserved, in order.
const char* const kDefaults[] = {"702", "480", "0", "40", "600", "80", "190", "120", "1"};
static_assert(std::size(kDefaults) == size_t(kCount - int(kFirstWithDefault)));

bool switchesOnWithOne(OptionLine line)
{
    return line == OptionLine::TableWithoutLines || line == OptionLine::PageBackground
        || line == OptionLine::TableBackground;
}

} // namespace

bool hasDefault(OptionLine line)
{
    return line >= kFirstWithDefault && int(line) < kCount;
}

QString defaultText(OptionLine line)
{
    return hasDefault(line) ? QString::fromLatin1(kDefaults[int(line) - int(kFirstWithDefault)]) : QString();
}

QString text(const LineList& lines, OptionLine line)
{
    return lines.lineOrEmpty(number(line));
}

bool isOn(const LineList& lines, OptionLine line)
{
    // An empty line reads as off for the three page style switches but as on for the other flags,
    // because empty text is not "0".
    return switchesOnWithOne(line) ? holdsOne(lines, line) : text(lines, line) != QLatin1String("0");
}

bool holdsOne(const LineList& lines, OptionLine line)
{
    return text(lines, line) == QLatin1String("1");
}

bool isGerman(const LineList& lines)
{
    return text(lines, OptionLine::Language) == QLatin1String("0");
}

int wholeNumber(const LineList& lines, OptionLine line)
{
    const QString t = text(lines, line);
    bool ok = false;
    const int value = t.trimmed().toInt(&ok);
    // An empty line, "12a" or a number too large for int ends here; the exception carries the text
    // untrimmed.
    if (!ok)
        throw BadLine{number(line), t};
    return value;
}

void setText(LineList& lines, OptionLine line, const QString& text)
{
    lines.setLine(number(line), text);
}

void setFlag(LineList& lines, OptionLine line, bool on)
{
    setText(lines, line, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void setNumber(LineList& lines, OptionLine line, int value)
{
    setText(lines, line, QString::number(value));
}

void setGerman(LineList& lines, bool german)
{
    setText(lines, OptionLine::Language, german ? QStringLiteral("0") : QStringLiteral("1"));
}

QStringList completed(const QStringList& lines)
{
    QStringList done = lines;
    // Padding comes first so that done[i] below exists up to index 24, even for an empty list.
    while (done.size() < kCount)
        done.append(QString());
    for (int i = int(kFirstWithDefault); i < kCount; ++i)
        if (done[i].isEmpty())
            done[i] = defaultText(OptionLine(i));
    return done;
}

} // namespace OptionLines

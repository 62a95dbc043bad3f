// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"

#include <QString>

// optionen.ini is positional: each setting is one line, found by its number,
// with no keys. This is the one place that knows the numbers; everything
// else names the setting and reads or writes it through the functions below.
enum class OptionLine : int {
    FontColour,        // index into the page's 16 colours
    FontSize,          // index into "Groß", "Mittel", "Klein", "Andere"
    CustomFontSize,    // points for "Andere", read only then
    FontFace,          // index into the five faces
    TableWithoutLines, // flag, on only if "1"
    PageBackground,    // flag, on only if "1"
    PageColour,        // index, read only while PageBackground is on
    TableBackground,   // flag, on only if "1"
    TableColour,       // index, read only while TableBackground is on
    InfoWhenNoneFound, // flag, off only if "0"
    HideExtension,     // flag, off only if "0"
    ShowFullPath,      // flag, off only if "0"
    LinkToFiles,       // flag, off only if "0"
    Language,          // German only if "0"
    ShowDetails,       // flag, off only if "0"; the detail widths want "1"
    InfoCountAndTime,  // flag, off only if "0"
    WindowWidth,       // the window's size in its normal state
    WindowHeight,
    WindowNotNormal,   // normal only if "0": anything else starts maximised
    NumberColumnWidth, // the grid's five column widths, in column order
    NameColumnWidth,
    SizeColumnWidth,
    TypeColumnWidth,
    DateColumnWidth,
    Reserved, // never read; completed with its default
};

namespace OptionLines {

// Lines a completed file holds at least; lines beyond are carried along unread.
constexpr int kCount = int(OptionLine::Reserved) + 1;

// The line's number in the file, counted from 0, as messages name it.
constexpr int number(OptionLine line)
{
    return int(line);
}
// The width line of grid column 0..4.
constexpr OptionLine columnWidth(int column)
{
    return OptionLine(int(OptionLine::NumberColumnWidth) + column);
}

// What an empty line gets when the file is completed at start-up; empty for
// the lines that are never completed (the page style and the listing options).
QString defaultText(OptionLine line);
bool hasDefault(OptionLine line);

// A line that must hold a whole number and does not.
struct BadLine {
    int line; // its number in the file
    QString text;
};

QString text(const LineList& lines, OptionLine line);
// The line's flag by its own rule: exactly "1" for the page style's
// switches, anything but "0" for the others.
bool isOn(const LineList& lines, OptionLine line);
// Exactly "1": how the detail column widths read ShowDetails.
bool holdsOne(const LineList& lines, OptionLine line);
bool isGerman(const LineList& lines);
// The line as a whole number (blanks around it allowed); throws BadLine.
int wholeNumber(const LineList& lines, OptionLine line);

// Writers write "1" for on and "0" for off, numbers in decimal.
void setText(LineList& lines, OptionLine line, const QString& text);
void setFlag(LineList& lines, OptionLine line, bool on);
void setNumber(LineList& lines, OptionLine line, int value);
void setGerman(LineList& lines, bool german);

// The lines with every missing or empty line that has a default filled in,
// at least kCount of them; the others are kept as they are.
QStringList completed(const QStringList& lines);

} // namespace OptionLines

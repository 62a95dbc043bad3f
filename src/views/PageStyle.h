// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "options/OptionLines.h"

#include <QString>
#include <QStringList>

// How the style of the web page is written into its head: line 8 the font
// colour, 9 the size, 10 the face, 19 the body tag with the page background
// and link colours, 20 the table tag with its lines and background.
namespace PageStyle {

constexpr int kColorLine = 8;
constexpr int kSizeLine = 9;
constexpr int kFaceLine = 10;
constexpr int kBodyLine = 19;
constexpr int kTableLine = 20;

// The 16 basic colour names of HTML, in the order their indices are stored.
const QStringList& colorNames();
// Empty for an index outside 0..15.
QString colorName(int index);
// The colour's value as #rrggbb, for swatches.
QString colorValue(int index);

const QStringList& sizeItemsGerman(); // "Groß", "Mittel", "Klein", "Andere"
const QStringList& faceItems();       // "Arial" ... "Verdana"

QString fontColorLine(const QString& colorName);
// Empty for index 3 ("Andere"), whose line comes from the size entry.
QString fontSizeLine(int index);
// What the custom size box takes: one or two digits.
bool isCustomFontSize(const QString& text);
QString customFontSizeLine(const QString& points);
QString fontFaceLine(int index);
// " link="F" alink="F" vlink="F"", with its leading blank.
QString linkAttributes(const QString& fontColorName);
QString bodyLine(bool pageBackground, const QString& bodyColorName, const QString& linkAttributes);
QString tableLine(bool tableBackground, bool withoutLines, const QString& tableColorName);

// The stored default style (the options file's style lines) as the style dialog's
// controls take it. Only what a control would take is taken, so no text of
// the file reaches the page head: the indices must be whole numbers (one
// outside its list selects nothing there), the custom size one or two digits
// when "Andere" is chosen; a line that is read only when its switch is on is
// checked only then. Throws OptionLines::BadLine for the first line that fails.
struct StoredStyle {
    int fontColour = 0;
    int fontSize = 0;
    QString customSize; // when fontSize is 3, "Andere"
    int fontFace = 0;
    bool noLines = false;
    bool pageBackground = false;
    int pageColour = 0; // read when pageBackground
    bool tableBackground = false;
    int tableColour = 0; // read when tableBackground
};
StoredStyle readStoredStyle(const QStringList& options);

// The page head styled from the stored default style, as the style dialog
// writes it when it starts from its first state. Throws
// OptionLines::BadLine; the page is then left as it was.
void applyStoredStyle(QStringList& page, const QStringList& options);

} // namespace PageStyle

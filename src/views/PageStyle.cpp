// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageStyle.h"

#include <algorithm>

namespace PageStyle {

// A name's position is the index the options store, and colorValue keeps its values in the same
// order: index 9 is "red" here and "#ff0000" there. Moving an entry in one list alone would make
// swatch and page differ, and moving it in both would change the meaning of stored options.
const QStringList& colorNames()
{
    static const QStringList names = {
        QStringLiteral("black"),  QStringLiteral("maroon"),  QStringLiteral("green"), QStringLiteral("olive"),
        QStringLiteral("navy"),   QStringLiteral("purple"),  QStringLiteral("teal"),  QStringLiteral("gray"),
        QStringLiteral("silver"), QStringLiteral("red"),     QStringLiteral("lime"),  QStringLiteral("yellow"),
        QStringLiteral("blue"),   QStringLiteral("fuchsia"), QStringLiteral("aqua"),  QStringLiteral("white"),
    };
    return names;
}

QString colorName(int index)
{
    // The empty result doubles as "no such colour": applyStoredStyle tests for it to keep a line
    // as it is or to stay on black.
    return index >= 0 && index < colorNames().size() ? colorNames()[index] : QString();
}

QString colorValue(int index)
{
    static const char* const values[] = {"#000000", "#800000", "#008000", "#808000", "#000080", "#800080",
                                         "#008080", "#808080", "#c0c0c0", "#ff0000", "#00ff00", "#ffff00",
                                         "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};
    // The bound is written out, so it has to change together with the length of values and of
    // colorNames.
    return index >= 0 && index < 16 ? QString::fromLatin1(values[index]) : QString();
}

const QStringList& sizeItemsGerman()
{
    static const QStringList items = {QStringLiteral("Groß"), QStringLiteral("Mittel"), QStringLiteral("Klein"),
                                      QStringLiteral("Andere")};
    return items;
}

const QStringList& faceItems()
{
    static const QStringList items = {QStringLiteral("Arial"), QStringLiteral("Comic Sans MS"),
                                      QStringLiteral("Lucida Sans Unicode"), QStringLiteral("Times New Roman"),
                                      QStringLiteral("Verdana")};
    return items;
}

QString fontColorLine(const QString& colorName)
{
    return QStringLiteral("    color:") + colorName + u';';
}

QString fontSizeLine(int index)
{
    // The cases follow the order of sizeItemsGerman: "Groß" is 16pt, "Mittel" 12pt, "Klein" 9pt.
    switch (index) {
    case 0: return QStringLiteral("    font-size:16pt;");
    case 1: return QStringLiteral("    font-size:12pt;");
    case 2: return QStringLiteral("    font-size:9pt;");
    default: return QString();
    }
}

bool isCustomFontSize(const QString& text)
{
    // The length test also turns away an empty text, for which all_of alone would give true.
    // Comparing with '0' to '9' instead of asking isDigit keeps out the digits of other scripts.
    // "7" and "14" pass; "", "120" and "9a" do not.
    return (text.size() == 1 || text.size() == 2)
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString customFontSizeLine(const QString& points)
{
    return QStringLiteral("    font-size:") + points + QStringLiteral("pt;");
}

QString fontFaceLine(int index)
{
    // Runs parallel to faceItems, index for index, but holds the family written to the page: index
    // 2 is listed as "Lucida Sans Unicode" and written as "Lucida Sans".
    static const char* const families[] = {"Arial", "Comic Sans MS", "Lucida Sans", "Times New Roman", "Verdana"};
    if (index < 0 || index > 4)
        return QString();
    return QStringLiteral("    font-family:") + QLatin1String(families[index]) + u';';
}

QString linkAttributes(const QString& f)
{
    // One arg call fills every %1, so the three link states share one colour.
    return QStringLiteral(" link=\"%1\" alink=\"%1\" vlink=\"%1\"").arg(f);
}

QString bodyLine(bool pageBackground, const QString& bodyColorName, const QString& linkAttributes)
{
    const QString background = pageBackground ? bodyColorName : QStringLiteral("#ffffff");
    return QStringLiteral("<body bgcolor=\"") + background + QStringLiteral("\" ") + linkAttributes + u'>';
}

QString tableLine(bool tableBackground, bool withoutLines, const QString& tableColorName)
{
    return QStringLiteral("<table border=\"%1\" align=\"center\" bgcolor=\"%2\" cellspacing=\"0\">")
        .arg(withoutLines ? QStringLiteral("0") : QStringLiteral("1"),
             tableBackground ? tableColorName : QStringLiteral("#ffffff"));
}

// Lines are read in a fixed order and the first bad one throws, so this order decides which line
// BadLine names when several are wrong.
StoredStyle readStoredStyle(const QStringList& options)
{
    using namespace OptionLines;
    const LineList lines(options);
    StoredStyle s;
    s.fontColour = wholeNumber(lines, OptionLine::FontColour);
    s.fontSize = wholeNumber(lines, OptionLine::FontSize);
    // The custom text is pasted into the style block as it stands, so it is checked here, before
    // any line is built from it. For other sizes it is neither read nor checked, and customSize
    // stays empty.
    if (s.fontSize == 3) {
        s.customSize = text(lines, OptionLine::CustomFontSize);
        if (!isCustomFontSize(s.customSize))
            throw BadLine{number(OptionLine::CustomFontSize), s.customSize};
    }
    s.fontFace = wholeNumber(lines, OptionLine::FontFace);
    s.noLines = isOn(lines, OptionLine::TableWithoutLines);
    s.pageBackground = isOn(lines, OptionLine::PageBackground);
    // With the switch off, a colour line that is no number goes unnoticed and pageColour stays 0;
    // bodyLine then writes white anyway.
    if (s.pageBackground)
        s.pageColour = wholeNumber(lines, OptionLine::PageColour);
    s.tableBackground = isOn(lines, OptionLine::TableBackground);
    if (s.tableBackground)
        s.tableColour = wholeNumber(lines, OptionLine::TableColour);
    return s;
}

void applyStoredStyle(QStringList& page, const QStringList& options)
{
    // Everything that can throw BadLine happens here, before the page is touched; the edits then
    // go to a copy that replaces the page at the end.
    const StoredStyle stored = readStoredStyle(options);
    QStringList styled = page;
    auto write = [&styled](int i, const QString& text) {
        if (i < styled.size())
            styled[i] = text;
        else if (i == styled.size())
            styled.append(text);
    };

    QString fontColor;
    if (const QString name = colorName(stored.fontColour); !name.isEmpty()) {
        write(kColorLine, fontColorLine(name));
        fontColor = name;
    }
    const QString links = linkAttributes(fontColor);

    if (stored.fontSize >= 0 && stored.fontSize <= 2)
        write(kSizeLine, fontSizeLine(stored.fontSize));
    else if (stored.fontSize == 3)
        write(kSizeLine, customFontSizeLine(stored.customSize));
    if (const QString face = fontFaceLine(stored.fontFace); !face.isEmpty())
        write(kFaceLine, face);

    // Both background colour lists start on black, and their boxes are
    // checked before a colour is chosen, so a stored index outside the
    // colours leaves them there.
    QString bodyColor = colorName(0);
    if (stored.pageBackground)
        if (const QString name = colorName(stored.pageColour); !name.isEmpty())
            bodyColor = name;
    QString tableColor = colorName(0);
    if (stored.tableBackground)
        if (const QString name = colorName(stored.tableColour); !name.isEmpty())
            tableColor = name;
    // Unlike the font lines, these two are written whatever was stored: a switch that is off
    // yields white, not the page's earlier colour.
    write(kBodyLine, bodyLine(stored.pageBackground, bodyColor, links));
    write(kTableLine, tableLine(stored.tableBackground, stored.noLines, tableColor));
    page = styled;
}

} // namespace PageStyle

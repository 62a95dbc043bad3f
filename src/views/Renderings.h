// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/FileFacts.h"
#include "views/ListViews.h"

#include <QString>
#include <optional>

// One entry of the list as the renderings take it.
struct Entry {
    int number = 0;
    QString name;         // the listed name
    bool details = false; // with size, type and date
    QString size, type, date;
    bool link = false; // the HTML entry links to linkTarget
    QString linkTarget;
    std::optional<FileFacts> facts; // size and time as numbers, where the listing read them
};

// An entry's row of the grid: number ("12. "), name, and with details size,
// type and date.
struct GridRowTexts {
    QString cells[5];
    int count = 2;
};
GridRowTexts gridRowTexts(const Entry& e);

// Blanks before the number in the text view, so numbers line up in its
// proportional font: 8 for 1..9, 6 for 10..99, 4, 2, none from 10000.
QString numberPad(int n);

// A name or link as HTML text: & < > " escaped; any other text unchanged.
QString htmlEscape(const QString& text);
// The text an HTML line holds back from htmlEscape.
QString htmlUnescape(const QString& html);
// A file path as the target of a link: its bytes percent-encoded but for
// letters, digits, "-._~" and '/', so no browser reads it as another file and
// nothing in it needs HTML escaping.
QString htmlLinkTarget(const QString& path);

// Widens a grid to the three detail columns (size, type, date) at their
// usual widths; their header cells are left as they are. An entry with
// details widens the grid it goes into, so all three views hold its details.
void addDetailColumns(StringGrid& grid);
// Grid row of a folder listing with subfolders: the row was made ready by the scan.
void renderGridRowAtRow(StringGrid& grid, int row, const Entry& e);
// Grid row of the other listings: appended, then the rows from n on numbered.
void renderGridRowAppended(StringGrid& grid, const Entry& e);
void renderTextLine(LineList& text, const Entry& e);
void renderHtmlBlock(LineList& html, const Entry& e);
// Grid row, text line and HTML block, in this order.
void renderEntry(ListViews& views, const Entry& e, bool gridRowReady, int gridRow = -1);
// Whether renderEntry reads the entry's linkTarget: a path made for every
// file of a million is worth leaving out where nothing links to it.
inline bool linkTargetRead(const ListViews& views, const Entry& e)
{
    return (e.link && views.htmlKept) || views.filesKept;
}

enum class Language { German, English };

// What the column header rows say.
struct HeaderRows {
    Language language = Language::German;
    bool details = false;             // the size, type and date columns
    bool listHasDetails = false;      // a detail listing has run: the plain rows are not laid out again
    bool germanLettersDirect = false; // "Größe" in the German page header instead of "Gr&ouml;ße", as the
                                      // language switch writes it
};

// The column header rows of the three views. With details: a grid of five
// columns, the detail widths, detail headers everywhere. Without: the grid's
// two header cells, and the plain header rows only while no detail listing
// has run.
void applyHeaders(ListViews& views, const HeaderRows& rows);

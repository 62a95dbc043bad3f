// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"
#include "common/StringGrid.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// Finds a text in a view's lines or cells, letter case ignored, and counts
// its places a slice at a time, so a list of a million lines is searched
// between the window's events.
class TextSearch {
public:
    // A place found: a line (or grid row), the cell's column in a grid, and
    // the character where the text begins.
    struct Match {
        qsizetype row = 0;
        int cell = 0;
        qsizetype column = 0;
        auto operator<=>(const Match&) const = default;
    };

    TextSearch() = default;
    explicit TextSearch(const LineList& lines) : lines_(&lines) {}
    // A grid's rows from firstRow on (row 0 is its header).
    TextSearch(const StringGrid& grid, int firstRow) : grid_(&grid), firstRow_(firstRow) {}

    // Starts counting again, for this text.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    qsizetype length() const { return text_.size(); }

    // Counts on for up to rows lines or grid rows; returns true once all are counted.
    bool countSome(qsizetype rows);
    bool counted() const { return next_ >= rowCount(); }
    qsizetype count() const { return count_; }
    // How many places come before the given one, counted again.
    std::optional<qsizetype> ordinalOf(const Match& m) const;
    // Notes how many places come before this one as counting passes it;
    // a place counting has passed already is counted at once.
    void watch(const Match& m);
    std::optional<qsizetype> watchedOrdinal() const { return watchedOrdinal_; }
    // Notes the first place at or after from as counting passes it, going on
    // from the start once all are counted.
    void lookFrom(const Match& from);
    std::optional<Match> firstFrom() const { return firstFrom_ ? firstFrom_ : counted() ? firstOfAll_ : std::nullopt; }

    // The first place at or after from (or before it, backwards), going on
    // from the other end; looks at no more than rows lines or grid rows.
    // Returns nothing when none is there.
    std::optional<Match> find(const Match& from, bool forward, qsizetype rows = -1) const;

    qsizetype rowCount() const;

private:
    // A cell or line where it lies: Latin-1 bytes, or UTF-16.
    struct Cell {
        QLatin1StringView latin1;
        QStringView utf16;
        bool isLatin1 = false;
    };
    LineList::View viewAt(qsizetype row, int cell) const;
    Cell cellAt(qsizetype row, int cell) const;
    // Valid until the next call: a cell or line kept as Latin-1 is read into scratch_.
    QStringView cellText(qsizetype row, int cell) const;
    // The first place of the text at or after from, letter case ignored; -1 for none.
    qsizetype indexIn(const Cell& c, qsizetype from) const;
    int cellCount() const;
    qsizetype countIn(const Cell& c) const;

    const LineList* lines_ = nullptr;
    const StringGrid* grid_ = nullptr;
    int firstRow_ = 0;
    mutable QString scratch_;
    QString text_;
    // The text case-folded, and each Latin-1 character's fold, so that a line
    // kept as Latin-1 is searched where it lies; empty where the text has a
    // character no Latin-1 line holds (a surrogate).
    std::vector<char16_t> foldedText_;
    std::array<char16_t, 256> foldedByte_{};
    qsizetype next_ = 0; // the next row to count
    qsizetype count_ = 0;
    std::optional<Match> watched_, lookFrom_, firstFrom_, firstOfAll_;
    std::optional<qsizetype> watchedOrdinal_;
    qsizetype placesBefore(const Match& m) const; // in m's own row
};

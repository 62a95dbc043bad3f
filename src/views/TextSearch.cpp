// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextSearch.h"

// Searches lines or grid cells for a text and counts its places a few rows per call. setText comes
// first: it folds the text, rewinds next_ and drops the watched and looked-for places, so watch
// and lookFrom belong after it. countSome then moves next_ forward, adds to count_ and fills in
// the noted results as it passes their rows, while find and ordinalOf walk the rows on their own
// without moving next_. Counting and the forward search match through indexIn; the backward search
// reads through cellText instead.
qsizetype TextSearch::rowCount() const
{
    if (lines_)
        return lines_->size() - (lines_->isStreamed() ? lines_->size() : 0);
    if (grid_)
        return grid_->rowCount();
    return 0;
}

int TextSearch::cellCount() const
{
    return grid_ ? grid_->colCount() : 1;
}

LineList::View TextSearch::viewAt(qsizetype row, int cell) const
{
    // The grid takes the column first, then the row.
    if (grid_)
        return grid_->view(cell, int(row));
    return lines_ ? lines_->view(row) : LineList::View();
}

TextSearch::Cell TextSearch::cellAt(qsizetype row, int cell) const
{
    const LineList::View line = viewAt(row, cell);
    return {line.latin1(), line.utf16(), line.isLatin1()};
}

qsizetype TextSearch::indexIn(const Cell& c, qsizetype from) const
{
    if (!c.isLatin1)
        return c.utf16.indexOf(text_, from, Qt::CaseInsensitive);
    // As QString compares letter case ignored: character by character, each
    // case-folded.
    const qsizetype m = qsizetype(foldedText_.size());
    // A text with a surrogate leaves foldedText_ empty; the cell is then widened into scratch_,
    // which overwrites what cellText last returned.
    if (m == 0 || text_.isEmpty()) {
        scratch_ = c.latin1;
        return QStringView(scratch_).indexOf(text_, from, Qt::CaseInsensitive);
    }
    // Unsigned, because each byte indexes foldedByte_: 0xE4 must be 228, not a negative number.
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.latin1.data());
    const char16_t first = foldedText_[0];
    // A text longer than the cell never enters the loop: with m = 5 and 3 characters, 0 + 5 > 3
    // gives -1.
    for (qsizetype p = std::max<qsizetype>(from, 0); p + m <= c.latin1.size(); ++p) {
        if (foldedByte_[bytes[p]] != first)
            continue;
        qsizetype i = 1;
        while (i < m && foldedByte_[bytes[p + i]] == foldedText_[size_t(i)])
            ++i;
        if (i == m)
            return p;
    }
    return -1;
}

QStringView TextSearch::cellText(qsizetype row, int cell) const
{
    const LineList::View line = viewAt(row, cell);
    if (!line.isLatin1())
        return line.utf16();
    // Read into the same text each time, so a search makes no text per line.
    scratch_ = line.latin1();
    return scratch_;
}

void TextSearch::setText(const QString& text)
{
    text_ = text;
    foldedText_.clear();
    for (QChar ch : text) {
        if (ch.isSurrogate()) {
            foldedText_.clear(); // folded as a pair, searched as QString does
            break;
        }
        foldedText_.push_back(ch.toCaseFolded().unicode());
    }
    // Folded by the same function as the text, so both sides compare directly: byte 65 (A) becomes
    // 97 (a).
    for (int b = 0; b < 256; ++b)
        foldedByte_[size_t(b)] = QChar(char16_t(b)).toCaseFolded().unicode();
    next_ = grid_ ? firstRow_ : 0;
    count_ = 0;
    watched_.reset();
    watchedOrdinal_.reset();
    lookFrom_.reset();
    firstFrom_.reset();
    firstOfAll_.reset();
}

void TextSearch::lookFrom(const Match& from)
{
    lookFrom_ = from;
    firstFrom_.reset();
}

qsizetype TextSearch::placesBefore(const Match& m) const
{
    qsizetype n = 0;
    for (int c = 0; c < cellCount(); ++c) {
        const Cell t = cellAt(m.row, c);
        for (qsizetype at = indexIn(t, 0); at >= 0; at = indexIn(t, at + 1))
            if (Match{m.row, c, at} < m)
                ++n;
    }
    return n;
}

void TextSearch::watch(const Match& m)
{
    watched_ = m;
    watchedOrdinal_.reset();
    // A row counting has not reached yet is left to countSome, which sets the ordinal on arrival.
    if (m.row < next_) {
        if (counted())
            watchedOrdinal_ = ordinalOf(m);
        else {
            // Counting has passed it: the rows before it once more.
            qsizetype n = 0;
            for (qsizetype r = grid_ ? firstRow_ : 0; r < m.row; ++r)
                for (int c = 0; c < cellCount(); ++c)
                    n += countIn(cellAt(r, c));
            watchedOrdinal_ = n + placesBefore(m);
        }
    }
}

qsizetype TextSearch::countIn(const Cell& c) const
{
    qsizetype n = 0;
    // Going on one character further counts overlapping places too: "aa" in "aaaa" gives 0, 1 and
    // 2, so three. The other loops step likewise, which keeps ordinals and count in agreement.
    for (qsizetype at = indexIn(c, 0); at >= 0; at = indexIn(c, at + 1))
        ++n;
    return n;
}

bool TextSearch::countSome(qsizetype rows)
{
    if (text_.isEmpty()) {
        next_ = rowCount();
        return true;
    }
    const qsizetype end = std::min(rowCount(), next_ + rows);
    const int cells = cellCount();
    for (; next_ < end; ++next_) {
        // Must come before this row is added: count_ still holds only the places of the rows
        // above.
        if (watched_ && watched_->row == next_)
            watchedOrdinal_ = count_ + placesBefore(*watched_);
        const qsizetype before = count_;
        for (int c = 0; c < cells; ++c)
            count_ += countIn(cellAt(next_, c));
        if (count_ == before)
            continue;
        // The limit of 1 keeps find within this row, which is known to hold a place.
        if (!firstOfAll_)
            firstOfAll_ = find(Match{next_, 0, 0}, true, 1);
        // If the row of lookFrom_ has places only before it, find returns nothing and a later row
        // supplies the result.
        if (lookFrom_ && !firstFrom_ && next_ >= lookFrom_->row) {
            const Match start = next_ == lookFrom_->row ? *lookFrom_ : Match{next_, 0, 0};
            const std::optional<Match> m = find(start, true, 1);
            if (m && m->row == next_ && !(*m < start))
                firstFrom_ = m;
        }
    }
    return counted();
}

std::optional<qsizetype> TextSearch::ordinalOf(const Match& m) const
{
    // The way from the far end subtracts from count_, which is the full total only once counting
    // is done.
    if (!counted() || text_.isEmpty())
        return std::nullopt;
    // Counted from the nearer end.
    const qsizetype first = grid_ ? firstRow_ : 0;
    const int cells = cellCount();
    qsizetype n = 0;
    if (m.row - first <= rowCount() - m.row) {
        for (qsizetype r = first; r < m.row; ++r)
            for (int c = 0; c < cells; ++c)
                n += countIn(cellAt(r, c));
        return n + placesBefore(m);
    }
    // With 10 places in all, 4 from this row on and 1 before m in its row, the result is 10 - 4 +
    // 1 = 7.
    for (qsizetype r = m.row; r < rowCount(); ++r)
        for (int c = 0; c < cells; ++c)
            n += countIn(cellAt(r, c));
    return count_ - n + placesBefore(m);
}

std::optional<TextSearch::Match> TextSearch::find(const Match& from, bool forward, qsizetype rows) const
{
    const qsizetype first = grid_ ? firstRow_ : 0;
    const qsizetype total = rowCount() - first;
    if (text_.isEmpty() || total <= 0)
        return std::nullopt;
    const int cells = cellCount();
    // One more than the rows there are, for the second look at the start row: 3 rows allow 4
    // rounds.
    const qsizetype limit = rows < 0 ? total + 1 : std::min(rows, total + 1);
    // The check for total above ensures a valid range here. Only the row is clamped; from itself
    // still decides which places count as before it.
    qsizetype row = std::clamp(from.row, first, rowCount() - 1);
    for (qsizetype looked = 0; looked < limit; ++looked) {
        // The start row is looked at twice: from the start, and at the end
        // for the places before it.
        const bool startRow = looked == 0;
        const bool lastRound = looked == total;
        if (forward) {
            for (int c = 0; c < cells; ++c) {
                const Cell t = cellAt(row, c);
                qsizetype at = indexIn(t, 0);
                for (; at >= 0; at = indexIn(t, at + 1)) {
                    const Match m{row, c, at};
                    // A place equal to from is accepted at once, so going on to the next one needs
                    // a from beyond the last match.
                    if ((startRow && m < from) || (lastRound && !(m < from)))
                        continue;
                    return m;
                }
            }
            row = row + 1 < rowCount() ? row + 1 : first;
        } else {
            for (int c = cells - 1; c >= 0; --c) {
                const QStringView t = cellText(row, c);
                qsizetype at = t.lastIndexOf(text_, -1, Qt::CaseInsensitive);
                // Stops at 0, since a start of -1 would mean the end of the cell and find the same
                // places again.
                for (; at >= 0; at = at > 0 ? t.lastIndexOf(text_, at - 1, Qt::CaseInsensitive) : -1) {
                    const Match m{row, c, at};
                    // Backwards, from itself is passed over in the first round and accepted only
                    // in the last.
                    if ((startRow && !(m < from)) || (lastRound && m < from))
                        continue;
                    return m;
                }
            }
            row = row > first ? row - 1 : rowCount() - 1;
        }
    }
    return std::nullopt;
}

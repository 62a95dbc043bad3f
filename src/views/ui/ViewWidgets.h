// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"
#include "common/StringGrid.h"

#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTableView>

// The views show the running list without copying it: a list of millions
// of lines is never laid out as a whole; a run refreshes them once at its end.

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(const StringGrid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid)
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Row 0 as the header of the columns.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();

private:
    const StringGrid& grid_;
};

// A place in a line list's text: a line and a character of it.
struct TextPosition {
    qsizetype line = 0;
    qsizetype column = 0;
    auto operator<=>(const TextPosition&) const = default;
};

// A read-only view of a line list: one line per row, both scroll bars, lines
// never wrapped. It paints only the lines in sight and keeps nothing per
// line, so a list of millions of lines costs no memory and no time to show.
// Its text is selected as in an editor, with a caret: by mouse (drag, a
// word by double-click, a line by triple-click, Shift+click) and by keys
// (Shift with the arrows, pages, Home and End; Ctrl+A), and copied with
// Ctrl+C.
class LineListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    LineListView(const LineList& lines, QWidget* parent = nullptr);
    // Shows what the lines hold now.
    void refresh();
    // The lines shown since the last refresh.
    qsizetype lineCount() const { return shown_; }
    int lineHeight() const { return lineHeight_; }
    const LineList& lines() const { return lines_; }

    // The selection runs from the anchor to the caret, either way round.
    TextPosition caret() const { return caret_; }
    TextPosition anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    QString selectedText() const;
    void select(TextPosition anchor, TextPosition caret);
    void selectAll();
    // Puts the selected text on the clipboard (and nothing when none is selected).
    void copy();
    // Brings a line into sight, a third down from the top when it was not.
    void showLine(qsizetype line, qsizetype column = 0, qsizetype length = 0);
    // The line at a point of the viewport, or -1 below the last.
    qsizetype lineAt(const QPoint& point) const;
    TextPosition positionAt(const QPoint& point) const;
    // Where a position is drawn in the viewport (its top left corner).
    QPoint pointOf(TextPosition position) const;

Q_SIGNALS:
    // Enter on the caret's line.
    void lineActivated(qsizetype line);
    // The context menu for a line: the one clicked, or the caret's from the keyboard.
    void menuRequested(const QPoint& globalPos, qsizetype line);
    void caretMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Unit { Character, Word, Line };
    void updateScrollBars();
    int widestLine() const;
    qsizetype lineLength(qsizetype line) const;
    TextPosition clamped(TextPosition p) const;
    // Moves the caret, extending the selection or not, and keeps it in sight.
    void moveCaret(TextPosition to, bool extend);
    void ensureCaretVisible();
    // The selection grown by the unit around the anchor's unit and the caret.
    void dragTo(TextPosition p);
    TextPosition wordStart(TextPosition p) const;
    TextPosition wordEnd(TextPosition p) const;
    void publishSelection();

    const LineList& lines_;
    qsizetype shown_ = 0;
    int lineHeight_ = 0;
    int textWidth_ = 0;
    TextPosition caret_, anchor_;
    // A drag by words or lines keeps the unit first selected.
    Unit unit_ = Unit::Character;
    TextPosition unitStart_, unitEnd_;
    bool dragging_ = false;
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};

// The grid view: row 0 holds the header, which stays in sight as a fixed row
// above the others while they scroll. Its selected cells copy as lines of
// tab-separated cells.
class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(const StringGrid& grid, QWidget* parent = nullptr);
    // Shows what the grid holds now, its column widths included.
    void refresh();
    const StringGrid& grid() const { return grid_; }
    // The selected cells, a line per row, the cells of a row separated by tabs.
    QString selectedText() const;
    void copy();

Q_SIGNALS:
    // Enter or a double-click on a row.
    void rowActivated(int row);
    // The context menu for a row: the one clicked, or the current one from the keyboard.
    void menuRequested(const QPoint& globalPos, int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const StringGrid& grid_;
    StringGridModel model_;
};

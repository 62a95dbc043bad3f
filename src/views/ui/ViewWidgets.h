#pragma once

#include "common/LineList.h"
#include "common/StringGrid.h"

#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QTableView>

// The views show the running list without copying it: a list of millions
// of lines is never laid out as a whole; a run refreshes them once at its end.

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(const StringGrid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void refresh();

private:
    const StringGrid& grid_;
};

// A read-only view of a line list: one line per row, both scroll bars, lines
// never wrapped. It paints only the lines in sight and keeps nothing per
// line, so a list of millions of lines costs no memory and no time to show.
class LineListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    LineListView(const LineList& lines, QWidget* parent = nullptr);
    // Shows what the lines hold now.
    void refresh();
    // The lines shown since the last refresh.
    qsizetype lineCount() const { return shown_; }
    int lineHeight() const { return lineHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateScrollBars();
    int widestLine() const;

    const LineList& lines_;
    qsizetype shown_ = 0;
    int lineHeight_ = 0;
    int textWidth_ = 0;
};

// The grid view: every row is a data row (the header is row 0), with lines.
class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(const StringGrid& grid, QWidget* parent = nullptr);
    // Shows what the grid holds now, its column widths included.
    void refresh();

private:
    const StringGrid& grid_;
    StringGridModel model_;
};

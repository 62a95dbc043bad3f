#pragma once

#include "common/LineList.h"
#include "common/StringGrid.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QTableView>

// The views show their lines through models, so a list of millions of lines
// is never laid out as a whole; a run refreshes them once at its end.

class LineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LineListModel(const LineList& lines, QObject* parent = nullptr) : QAbstractListModel(parent), lines_(lines) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void refresh();

private:
    const LineList& lines_;
};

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
// never wrapped.
class LineListView : public QTableView {
    Q_OBJECT
public:
    LineListView(const LineList& lines, QWidget* parent = nullptr);
    // Shows what the lines hold now.
    void refresh();

private:
    void fitColumn();

    const LineList& lines_;
    LineListModel model_;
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

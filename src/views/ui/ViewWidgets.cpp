#include "ViewWidgets.h"

#include <QHeaderView>

int LineListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size())
        return {};
    return lines_.line(index.row());
}

void LineListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.rowCount();
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.colCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return grid_.cell(index.column(), index.row());
}

void StringGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

namespace {
void setFixedRows(QTableView* view)
{
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(view->fontMetrics().height() + 3);
    view->horizontalHeader()->hide();
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QFont viewFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(13);
    return f;
}
} // namespace

LineListView::LineListView(const LineList& lines, QWidget* parent) : QTableView(parent), lines_(lines), model_(lines)
{
    setFont(viewFont());
    setModel(&model_);
    setFixedRows(this);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitColumn();
}

void LineListView::refresh()
{
    model_.refresh();
    fitColumn();
}

void LineListView::fitColumn()
{
    // The widest line sets the scroll width; measuring the longest few is
    // enough and costs nothing per line.
    qsizetype longest = 0;
    for (const QString& l : lines_.lines())
        longest = std::max(longest, l.size());
    int width = 0;
    for (const QString& l : lines_.lines())
        if (l.size() + 8 >= longest)
            width = std::max(width, fontMetrics().horizontalAdvance(l));
    setColumnWidth(0, std::max(width + 12, viewport()->width()));
}

GridView::GridView(const StringGrid& grid, QWidget* parent) : QTableView(parent), grid_(grid), model_(grid)
{
    setFont(viewFont());
    setModel(&model_);
    setFixedRows(this);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(StringGrid::kDefaultColWidth);
}

void GridView::refresh()
{
    model_.refresh();
    for (int c = 0; c < grid_.colCount(); ++c)
        setColumnWidth(c, grid_.colWidth(c));
}

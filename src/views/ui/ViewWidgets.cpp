#include "ViewWidgets.h"

#include "common/ui/WindowFont.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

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

} // namespace

LineListView::LineListView(const LineList& lines, QWidget* parent) : QAbstractScrollArea(parent), lines_(lines)
{
    setFont(fixedViewFont());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    lineHeight_ = fontMetrics().height() + 3;
    horizontalScrollBar()->setSingleStep(20);
    refresh();
}

int LineListView::widestLine() const
{
    // The longest lines set the scroll width. A few of them are measured,
    // looked for among the first lines only, so a list of millions costs no
    // more; a longer line further down is given its length in average
    // characters.
    const qsizetype longest = lines_.longestLine();
    const QStringList& lines = lines_.lines();
    const qsizetype looked = std::min<qsizetype>(lines.size(), 100000);
    int width = 0;
    int measured = 0;
    bool longestMeasured = false;
    for (qsizetype i = 0; i < looked && measured < 64; ++i) {
        const QString& l = lines[i];
        if (l.size() + 8 < longest)
            continue;
        width = std::max(width, fontMetrics().horizontalAdvance(l));
        longestMeasured = longestMeasured || l.size() == longest;
        ++measured;
    }
    if (!longestMeasured)
        width = std::max(width, int(longest) * fontMetrics().averageCharWidth());
    return width;
}

void LineListView::refresh()
{
    shown_ = lines_.size();
    textWidth_ = widestLine();
    updateScrollBars();
    viewport()->update();
}

void LineListView::updateScrollBars()
{
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, int(std::max<qsizetype>(0, shown_ - rows)));
    v->setPageStep(rows);
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, textWidth_ + 12 - viewport()->width()));
    h->setPageStep(viewport()->width());
}

void LineListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LineListView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Text));
    const qsizetype available = std::min(shown_, lines_.size());
    const qsizetype first = verticalScrollBar()->value();
    const int left = 3 - horizontalScrollBar()->value();
    const int ascent = fontMetrics().ascent() + 1;
    const int height = viewport()->height();
    for (qsizetype i = first, y = 0; i < available && y < height; ++i, y += lineHeight_)
        p.drawText(left, int(y) + ascent, lines_.line(i));
}

void LineListView::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* v = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: v->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: v->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case Qt::Key_Left: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

GridView::GridView(const StringGrid& grid, QWidget* parent) : QTableView(parent), grid_(grid), model_(grid)
{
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

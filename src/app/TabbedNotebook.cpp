/*
 * Shares a notebook's width evenly among its tabs, and trims the captions when painting so that
 * padding does not show. Each resize makes the bar measure its tabs again before the base class
 * lays out the pages.
 */
#include "TabbedNotebook.h"

#include <QStyleOptionTab>
#include <QStylePainter>

QSize NotebookTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    const int available = parentWidget() ? parentWidget()->width() - 4 : width();
    // Two tabs under a limit of three in a parent 217 wide get (217 - 4) / 2 = 106 each.
    const int perRow = std::min(std::max(count(), 1), tabsPerRow_);
    const int share = std::max(available / perRow, 20);
    size.setWidth(share);
    return size;
}

void NotebookTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.text = option.text.trimmed();
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

TabbedNotebook::TabbedNotebook(int tabsPerRow, QWidget* parent) : QTabWidget(parent)
{
    auto* bar = new NotebookTabBar(tabsPerRow, this);
    bar->setElideMode(Qt::ElideRight);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(false);
    setTabBar(bar);
}

void NotebookTabBar::relayout()
{
    // Setting the unchanged text makes the bar ask tabSizeHint again.
    for (int i = 0; i < count(); ++i)
        setTabText(i, tabText(i));
}

void TabbedNotebook::resizeEvent(QResizeEvent* event)
{
    static_cast<NotebookTabBar*>(tabBar())->relayout();
    QTabWidget::resizeEvent(event);
}

QWidget* TabbedNotebook::addPage(const QString& caption)
{
    auto* page = new QWidget;
    addTab(page, caption);
    return page;
}

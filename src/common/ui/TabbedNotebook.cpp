// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TabbedNotebook.h"

#include <QShortcut>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {
constexpr int kTabPadding = 6; // on each side of a caption
}

int NotebookTabBar::naturalWidth(int index) const
{
    return fontMetrics().horizontalAdvance(tabText(index).trimmed()) + 2 * kTabPadding;
}

QSize NotebookTabBar::tabSizeHint(int index) const
{
    // The tabs fill one row. Where the captions fit, the room left over is
    // shared equally; where they do not, each tab gets its share of the row.
    QSize size = QTabBar::tabSizeHint(index);
    const int available = (parentWidget() ? parentWidget()->width() : width()) - 4;
    int natural = 0;
    for (int i = 0; i < count(); ++i)
        natural += naturalWidth(i);
    const int n = std::max(count(), 1);
    int w;
    if (natural <= available)
        w = naturalWidth(index) + (available - natural) / n;
    else
        w = int(qint64(available) * naturalWidth(index) / std::max(natural, 1));
    size.setWidth(std::max(w, 20));
    return size;
}

void NotebookTabBar::paintEvent(QPaintEvent*)
{
    // The caption is drawn by hand: centred, without its padding blanks, and
    // in a slightly smaller font where a narrow notebook leaves too little room.
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTabShape, option);

        const QString caption = tabText(i).trimmed();
        const QRect room = option.rect.adjusted(3, 0, -3, 0);
        QFont f = font();
        while (QFontMetrics(f).horizontalAdvance(caption) > room.width() && f.pointSizeF() > 6.5)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        painter.setFont(f);
        const QString shown = QFontMetrics(f).elidedText(caption, Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, Qt::AlignCenter, option.palette,
                              (option.state & QStyle::State_Enabled) != 0, shown, QPalette::WindowText);
    }
}

void NotebookTabBar::relayout()
{
    for (int i = 0; i < count(); ++i)
        setTabText(i, tabText(i));
}

TabbedNotebook::TabbedNotebook(int tabsPerRow, QWidget* parent) : QTabWidget(parent)
{
    auto* bar = new NotebookTabBar(tabsPerRow, this);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(false);
    setTabBar(bar);
    // Ctrl+Tab and Ctrl+PgDn go to the next page from anywhere on the
    // notebook, Ctrl+Shift+Tab and Ctrl+PgUp back; the views would take the
    // keys for themselves otherwise.
    auto pageKey = [this](QKeySequence key, int step) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            if (count() > 1)
                setCurrentIndex((currentIndex() + step + count()) % count());
        });
    };
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    pageKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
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

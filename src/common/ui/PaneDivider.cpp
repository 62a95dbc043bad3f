// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaneDivider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PaneDivider::PaneDivider(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("|"));
}

void PaneDivider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    grabOffset_ = event->position().toPoint().x();
}

namespace {
// Where the mouse is in the parent: the bar moves under it while dragged.
int parentX(const QWidget* divider, const QMouseEvent* event)
{
    return divider->parentWidget()->mapFromGlobal(event->globalPosition().toPoint()).x();
}
} // namespace

void PaneDivider::mouseMoveEvent(QMouseEvent* event)
{
    if (grabOffset_ < 0 || !onMoved)
        return;
    // The pane ends where the bar begins, in the parent's coordinates.
    onMoved(parentX(this, event) - grabOffset_, false);
}

void PaneDivider::mouseReleaseEvent(QMouseEvent* event)
{
    if (grabOffset_ < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int left = parentX(this, event) - grabOffset_;
    grabOffset_ = -1;
    if (onMoved)
        onMoved(left, true);
}

void PaneDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

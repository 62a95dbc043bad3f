// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <functional>

// The bar between the folder notebook and the views: dragged with the mouse,
// it asks for the left pane's new width. The window places the panes, as it places every
// control, so the width takes effect at once.
class PaneDivider : public QWidget {
    Q_OBJECT
public:
    explicit PaneDivider(QWidget* parent = nullptr);

    // Called with the width the left pane is asked to have; once more with
    // finished set when the drag ends.
    std::function<void(int leftWidth, bool finished)> onMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int grabOffset_ = -1; // where in the bar the mouse took it; -1 while not dragged
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTabBar>
#include <QTabWidget>

// A notebook whose tabs share the row equally, as many as fit in one row
// (three by default). Captions are kept exactly as given; their padding
// blanks are not drawn, the caption is centred in its tab instead.
class NotebookTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit NotebookTabBar(int tabsPerRow, QWidget* parent = nullptr) : QTabBar(parent), tabsPerRow_(tabsPerRow) {}
    // Shares the row out again after the notebook changed its width.
    void relayout();

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;

private:
    int naturalWidth(int index) const;

    int tabsPerRow_;
};

class TabbedNotebook : public QTabWidget {
    Q_OBJECT
public:
    explicit TabbedNotebook(int tabsPerRow = 3, QWidget* parent = nullptr);
    // A page whose children are placed at fixed positions.
    QWidget* addPage(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

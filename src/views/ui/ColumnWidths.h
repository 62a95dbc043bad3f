// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class WindowContext;
class GridView;
struct MainWindowTexts;

// The five width boxes under the grid view ("Breite :"): a width typed into a
// box applies to its column at once and is stored in optionen.ini.
class ColumnWidths : public QObject {
    Q_OBJECT
public:
    ColumnWidths(WindowContext& context, GridView& gridView, QWidget* gridPage);

    QGroupBox* widthBox = nullptr;
    QLabel* widthLabels[5] = {};
    QLineEdit* numberWidthEdit = nullptr;
    QLineEdit* nameWidthEdit = nullptr;
    QLineEdit* sizeWidthEdit = nullptr;
    QLineEdit* typeWidthEdit = nullptr;
    QLineEdit* dateWidthEdit = nullptr;

    // The boxes in column order.
    std::array<QLineEdit*, 5> edits() const;

    // A change of the box of column 0..4.
    void widthChanged(int column);
    // The boxes of the three detail columns.
    void setDetailWidthsEnabled(bool enabled);
    // The details option saved: while the list holds no detail entries, the
    // grid shows its detail columns with their stored widths, or not, and
    // the boxes follow. False where a stored width is bad (and told so).
    bool showDetailColumns(bool details);

    // Places the group under a grid view of this height.
    void placeControls(int notebookHeight);
    // The captions of the active language, and the places that fit them.
    void applyTexts(const MainWindowTexts& texts, bool german);

private:
    WindowContext& context_;
    GridView& gridView_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"

#include "common/ui/SecondaryWindow.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WindowContext;
struct StyleDialogTexts;

// The style dialog: font colour, size and face of the entries, table lines
// and background colours of the web page. It works on a copy of the HTML view
// and rewrites single lines of its head.
class PageStyleDialog : public SecondaryWindow {
    Q_OBJECT
public:
    explicit PageStyleDialog(WindowContext& context);

    QGroupBox* frame = nullptr;
    QGroupBox* fontGroup = nullptr;
    QLabel* colourLabel = nullptr;
    QComboBox* fontColourBox = nullptr;
    QLabel* sizeLabel = nullptr;
    QComboBox* fontSizeBox = nullptr;
    QLabel* faceLabel = nullptr;
    QComboBox* fontFaceBox = nullptr;
    QCheckBox* noLinesBox = nullptr;
    QCheckBox* storeAsDefaultBox = nullptr;
    QCheckBox* pageBackgroundBox = nullptr;
    QComboBox* pageColourBox = nullptr;
    QCheckBox* tableBackgroundBox = nullptr;
    QComboBox* tableColourBox = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* previewButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QFrame* customSizePanel = nullptr; // the "Andere" size entry
    QLabel* customSizeLabel = nullptr;
    QLineEdit* customSizeEdit = nullptr;
    QPushButton* customSizeOkButton = nullptr;
    QPushButton* customSizeCancelButton = nullptr;

    // The copy of the HTML view the dialog restyles.
    LineList pageCopy;

    // Style state, kept between uses of the dialog.
    QString fontColorName;
    QString linkAttributes;
    QString bodyColorName;
    QString tableColorName;

    // Opens the dialog on a copy of the HTML view ("Quelltext bearbeiten").
    void open();
    // Restyles the HTML view from the stored default style (the options file's style lines).
    // Returns false, leaving the view as it was, when a line holds no number.
    bool applyStoredStyle();
    void applyTexts(const StyleDialogTexts& texts);

    void fontColourChosen();
    void fontSizeChosen();
    void customSizeKeyReleased();
    void acceptCustomSize();
    void cancelCustomSize();
    void fontFaceChosen();
    void noLinesToggled();
    void tableColourChosen();
    void tableBackgroundToggled();
    void pageBackgroundToggled();
    void pageColourChosen();
    void applyStyle();
    void previewStyle();
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void cancelWindow() override;
    void escape() override;

public:
    QPushButton* defaultButton() const override;

private:
    void writeTableLine();
    void writeBodyLine();
    void closePanel();
    void leave();
    // Sets the controls from the stored style lines; throws on a line that holds no number.
    void setControlsFromStoredStyle(bool runHandlers);

    WindowContext& context_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/ui/SecondaryWindow.h"
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct ChooserCaptions;

// Which of the three views to save. A borderless top-level window of its
// own, shown without being modal while the main window is disabled; hidden,
// never destroyed, so its boxes keep their state from one use to the next.
class SaveFormatChooser : public SecondaryWindow {
    Q_OBJECT
public:
    // mainWindow: the window it locks while shown and gives back when left.
    explicit SaveFormatChooser(QWidget* mainWindow);

    QGroupBox* frame = nullptr;
    QLabel* promptLabel = nullptr;
    QCheckBox* textFileBox = nullptr;
    QCheckBox* workbookBox = nullptr;
    QCheckBox* pageBox = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Saves the chosen views; false when a file could not be written.
    std::function<bool(bool text, bool workbook, bool page)> onSave;

    // Sets the captions of a language and fits the controls to them.
    void setCaptions(const ChooserCaptions& captions);

    // "Speichern": saves the chosen formats, then closes the chooser; when a
    // file could not be written the chooser stays.
    void saveChosen();
    // "Abbrechen": closes the chooser without saving.
    void cancel();

protected:
    void cancelWindow() override { cancel(); }

public:
    QPushButton* defaultButton() const override { return saveButton; }

private:
    void closeChooser();

    QWidget* mainWindow_;
};

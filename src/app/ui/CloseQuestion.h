// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/ui/SecondaryWindow.h"

#include <functional>

class QLabel;
class QPushButton;
class WindowContext;
struct CloseTexts;

// The close confirmation: save the list first, close without saving, or go
// back. A top-level window of its own, shown without being modal while the
// main window is disabled.
class CloseQuestion : public SecondaryWindow {
    Q_OBJECT
public:
    // saveList stores the list document; false when it was not stored.
    CloseQuestion(WindowContext& context, std::function<bool()> saveList);

    QLabel* germanQuestion = nullptr;    // the question in German
    QLabel* englishQuestion = nullptr;   // the question in English
    QPushButton* yesButton = nullptr;    // "Ja": save, then close
    QPushButton* noButton = nullptr;     // "Nein": close without saving
    QPushButton* cancelButton = nullptr; // "Abbrechen": back to the list

    // Shows the question in the language of the main window.
    void showGerman(bool german);

    void saveAndClose();
    void closeWithoutSaving();
    void goBack();

    void applyTexts(const CloseTexts& texts, bool german);

protected:
    void cancelWindow() override { goBack(); }

public:
    QPushButton* defaultButton() const override { return yesButton; }

private:
    WindowContext& context_;
    std::function<bool()> saveList_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/ui/SecondaryWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;
class WindowContext;
struct AboutTexts;

// The About window: who made the program, where to write, where to find it.
// Shown without being modal while the main window is disabled.
class AboutWindow : public SecondaryWindow {
    Q_OBJECT
public:
    explicit AboutWindow(WindowContext& context);

    QGroupBox* frame = nullptr;
    QLabel* authorLabel = nullptr; // "Von Tamsel"
    QLabel* versionLabel = nullptr;
    QLabel* criticismLabel = nullptr;
    QLabel* writeToLabel = nullptr;
    QLabel* mailLink = nullptr;
    QLabel* writeAfterLabel = nullptr;
    QLabel* myPagesLabel = nullptr;
    QLabel* homePageLink = nullptr;
    QLabel* clubPageLink = nullptr;
    QLabel* freewareLabel = nullptr;
    QLabel* noWarrantyLabel = nullptr; // no changes, no warranty
    QPushButton* okButton = nullptr;

    // "OK": hides the window and gives the main window back.
    void dismiss();
    void openHomePage();
    void openClubPage();
    void writeMail();

    void applyTexts(const AboutTexts& texts, bool german);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void cancelWindow() override { dismiss(); }

public:
    QPushButton* defaultButton() const override { return okButton; }

private:
    WindowContext& context_;
};

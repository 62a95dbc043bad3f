// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QPushButton;
class QWidget;
class SaveFormatChooser;
class WindowContext;
struct MainWindowTexts;

// "Als *.txt, *.xls oder *.htm speichern" on both pages of the left notebook:
// the chooser asks which views to save, then each is saved in the order text
// file, workbook, web page.
class ViewSaving : public QObject {
    Q_OBJECT
public:
    ViewSaving(WindowContext& context, SaveFormatChooser& chooser, QWidget* folderPage, QWidget* contentPage);

    QPushButton* saveFromFolderPageButton = nullptr;
    QPushButton* saveFromContentPageButton = nullptr;

    // Shows the chooser centred over the main window.
    void chooseViewsToSave();
    // Asks for a file for each chosen format, in the order text, workbook,
    // page, and writes it; a cancelled dialog skips only its own format.
    // A file that cannot be written is reported and skips the formats after
    // it: the result is then false.
    bool saveChosenViews(bool text, bool workbook, bool page);

    // Places the buttons for a notebook of this height.
    void placeControls(int notebookHeight);
    void applyTexts(const MainWindowTexts& texts);

private:
    WindowContext& context_;
    SaveFormatChooser& chooser_;
};

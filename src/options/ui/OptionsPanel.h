// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QWidget;
class WindowContext;
struct ListingOptions;
struct MenuTexts;
struct OptionsPanelTexts;

// "Optionen": a group box that lies hidden over the main window until called,
// with the listing options and "Einstellungen speichern" / "Abbrechen".
// While it is shown the menu bar and the notebooks are disabled.
class OptionsPanel : public QObject {
    Q_OBJECT
public:
    // Its menu entry is added to the menu bar; the panel lies on the window's client area.
    OptionsPanel(WindowContext& context, QMenuBar* menuBar, QWidget* client);

    QAction* optionsAction = nullptr;
    QGroupBox* panel = nullptr;
    QLabel* infoLabel = nullptr;     // "Info zeigen :"
    QLabel* showLabel = nullptr;     // "Anzeigen :"
    QLabel* linkNoteLabel = nullptr; // "(bei HTML-Datei)"
    QLabel* typeNoteLabel = nullptr; // the type is not shown with subfolders
    QCheckBox* infoWhenNoneFoundBox = nullptr;
    QCheckBox* infoCountAndTimeBox = nullptr;
    QCheckBox* hideExtensionBox = nullptr;
    QCheckBox* showFullPathBox = nullptr;
    QCheckBox* linkToFilesBox = nullptr;
    QCheckBox* showDetailsBox = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // The options the boxes hold now; the subfolder box is the folder page's.
    ListingOptions listingOptions() const;
    // The stored listing options set the four listing boxes; the link box follows.
    void applyListingOptionLines();
    // The info box names what is searched for.
    void setInfoBoxCaption(const QString& caption);

    // "Optionen": shows the panel in the middle of the window.
    void open();
    // The link box counts only with whole paths.
    void showFullPathToggled();
    // "Einstellungen speichern": the options become the working ones and are stored.
    void saveSettings();
    // "Abbrechen": the panel closes; the boxes keep what they show.
    void cancel();

    void applyTexts(const OptionsPanelTexts& texts, const MenuTexts& menu);

    // Told the details option as it is saved, after the header rows and
    // before the options are stored; false (a stored line it needed was
    // bad, and told so) leaves the options unstored and the panel open.
    std::function<bool(bool details)> detailsSaved;

Q_SIGNALS:
    // "Einstellungen speichern" took the boxes as the working options: the
    // header rows are laid out by them before the column widths follow.
    void listingOptionsSaved();

private:
    void close();

    WindowContext& context_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/ProgramState.h"
#include "common/RememberedState.h"
#include "common/ui/WindowContext.h"
#include "options/OptionsFile.h"
#include "views/RunningList.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class AboutWindow;
class CatalogueMenus;
class CloseQuestion;
class ColumnWidths;
class DocumentCommands;
class HelpMenu;
class LanguageSwitch;
class ListingCommands;
class OptionsPanel;
class PaneDivider;
class PageStyleDialog;
class QAction;
class QMenu;
class QProgressBar;
class SaveFormatChooser;
class TabbedNotebook;
class UserDialogs;
class ViewPages;
class ViewSaving;
struct LanguageTable;
struct StartupWindow;

// The main window: the folder notebook on the left, the three views of the
// running list on the right, the progress bar and the menus. It composes the
// parts that own their controls and commands, and is the context they reach
// the running list, the settings and each other through.
class MainWindow : public QMainWindow, public WindowContext {
    Q_OBJECT
public:
    // settingsDir: the folder of endungen.ini and optionen.ini, with a trailing '/';
    // the help pages are looked for there too (an installed program sets state().helpDir).
    MainWindow(const QString& settingsDir, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    ListingCommands& listing() { return *listing_; }
    ViewPages& viewPages() { return *viewPages_; }
    ColumnWidths& columnWidths() { return *columnWidths_; }
    ViewSaving& viewSaving() { return *viewSaving_; }
    OptionsPanel& optionsPanel() { return *optionsPanel_; }
    DocumentCommands& documents() { return *documents_; }
    CatalogueMenus& catalogueMenus() { return *catalogueMenus_; }
    LanguageSwitch& languageSwitch() { return *languageSwitch_; }
    HelpMenu& helpMenu() { return *helpMenu_; }

    SaveFormatChooser& saveFormatChooser() { return *saveFormatChooser_; }
    PageStyleDialog& pageStyleDialog() { return *pageStyleDialog_; }
    AboutWindow& aboutWindow() { return *aboutWindow_; }
    CloseQuestion& closeQuestion() { return *closeQuestion_; }

    // In the middle of the screen's free area at the window's size, and on it.
    void centreOnScreen();

    // Timer handlers.
    void enableNotebooksAndEndStartUp();
    void enableNotebooksOnce();
    void storeWindowGeometry();
    void maximizeIfAsked();
    // Writes the state file now (also when the window goes with a change unwritten).
    void writeRemembered();

    // WindowContext
    QWidget* window() override { return this; }
    ProgramState& state() override { return state_; }
    // The running list: text view, grid view and HTML view.
    RunningList& list() override { return list_; }
    OptionsFile& options() override { return options_; }
    UserDialogs& dialogs() override { return dialogs_; }
    const LanguageSlots& texts() const override;
    bool isGerman() const override;
    void showSearchCaptions(const QString& windowTitle, const QString& infoBoxCaption) override;
    void setNotebooksEnabled(bool enabled) override;
    void beginRun(QWidget* stopButton) override;
    void endRun() override;
    void enableNotebooksSoon() override;
    void setMenuBarEnabled(bool enabled) override;
    void reportFileError(const FileError& error) override;
    void reportBadOptionLine(int line, const QString& text) override;
    // The settings are read where they are installed, as the user's folder
    // could not be made: nothing is stored, and the window says so once its
    // start is done. Called before the window is shown.
    void storeNoSettings(const QString& folder);
    RememberedState& remembered() override { return remembered_; }
    void storeRemembered() override;
    // The state file beside the settings files.
    QString stateFilePath() const { return state_.appDir + kStateFileName; }
    // The header rows by the active language and the details box, as saving
    // the options lays them out.
    void layOutHeaderRows();
    // The folder notebook's width: the stored one once the window is laid out.
    int folderPaneWidth() const { return folderPaneWidth_; }
    void setFolderPaneWidth(int width);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A folder or files dropped from a file manager.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The frame's controls and timers; tests and tools find them by their
    // object names, which are these names without the trailing underscore.
    TabbedNotebook* folderNotebook_ = nullptr; // "Ordner wählen", "Inhalt des Ordners zeigen"
    TabbedNotebook* viewNotebook_ = nullptr;   // the three views
    PaneDivider* paneDivider_ = nullptr;       // between them: widens the folder notebook
    QProgressBar* progressBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* listAction_ = nullptr; // F5, Ctrl+Return: "Eintragen" of the page in front
    QMenu* fileTypesMenu_ = nullptr;

    QTimer enableTimer_;       // enables the notebooks after the start (ending it) and after a listing
    QTimer secondEnableTimer_; // enables the notebooks once more after the start
    QTimer geometryTimer_;     // records the window's size after a resize
    QTimer maximizeTimer_;     // maximizes the window shortly after the start when asked
    QTimer rememberTimer_;     // writes the state file shortly after a change

    void buildControls();
    void buildMenus();
    void nameControls();
    void setTabOrderAsLaidOut();
    // Checks that both settings files are there and loads the catalogue.
    void loadSettingsAtStart();
    // The parts the options file sets, at the start and on "Neu".
    StartupWindow optionParts();
    // Lays the controls out for the window's size and records it shortly after.
    void layOutControls();
    // The same without recording the size.
    void placeControls();
    void placeControlsForNewFrame();

    // The widget of this window that has the keyboard focus, to give it back.
    void rememberFocus();
    // "Datei", "Optionen", "Dateiarten" and the language menu.
    void setListCommandsEnabled(bool enabled);
    // Every window's captions in the table's language.
    void applyLanguageTable(const LanguageTable& table);
    // The language chosen from the menu, in the options file's language line.
    void storeLanguage(bool german);
    // What the state file holds, applied at the start.
    void restoreRemembered();
    // Follow the running list: its views, and the title, which names its
    // document and marks it when modified.
    void showViews();
    // Both notebooks on their first page.
    void showFirstPages();
    void showDocumentInTitle();
    // Saves the options; a failed write is reported once, naming the file.
    bool saveOptionsReporting();

    ProgramState state_;
    OptionsFile options_;
    RunningList list_;
    UserDialogs& dialogs_;
    QPointer<QWidget> focusBeforeDisabling_;
    // What a running listing disabled, and whether the list commands wait
    // for the notebooks to be enabled again.
    QList<QPointer<QWidget>> disabledForRun_;
    bool commandsWaitForNotebooks_ = false;
    bool enableWhenRunEnds_ = false;
    bool closeAfterRun_ = false;
    bool shown_ = false;
    int frameHeight_ = 0; // the desktop frame the last layout knew
    bool optionsWriteReported_ = false;
    QString unmadeSettingsFolder_; // told once after the start
    RememberedState remembered_;
    bool restoring_ = true; // the state is being applied: nothing is stored
    bool rememberedNotStored_ = false;
    int folderPaneWidth_ = 217; // the design's
    QString searchCaption_;     // the window title's first part

    std::unique_ptr<SaveFormatChooser> saveFormatChooser_;
    std::unique_ptr<PageStyleDialog> pageStyleDialog_;
    std::unique_ptr<AboutWindow> aboutWindow_;
    std::unique_ptr<CloseQuestion> closeQuestion_;
    ListingCommands* listing_ = nullptr;
    ViewPages* viewPages_ = nullptr;
    ColumnWidths* columnWidths_ = nullptr;
    ViewSaving* viewSaving_ = nullptr;
    OptionsPanel* optionsPanel_ = nullptr;
    DocumentCommands* documents_ = nullptr;
    CatalogueMenus* catalogueMenus_ = nullptr;
    LanguageSwitch* languageSwitch_ = nullptr;
    HelpMenu* helpMenu_ = nullptr;
};

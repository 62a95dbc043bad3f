#pragma once

#include "app/ProgramState.h"
#include "common/LineList.h"
#include "common/StringGrid.h"
#include "listing/FolderContent.h"
#include "listing/FolderScanner.h"
#include "listing/Lister.h"
#include "lang/LanguageSlots.h"
#include "views/ListViews.h"
#include "options/OptionsFile.h"

#include <QAbstractTableModel>
#include <QMainWindow>
#include <QTimer>

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QTreeView;
class GridView;
class MemoView;
class TabbedNotebook;
class UserDialogs;

// The files of the folder chosen in the folder tree, as the content page
// lists them. Filled at once whenever the folder changes, so a listing always
// sees every item.
class FolderContentModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }
    const std::vector<FolderItem>& items() const { return items_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString folder_;
    std::vector<FolderItem> items_;
};

// The main window.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // appDir: the folder of endungen.ini and optionen.ini, with a trailing '/'.
    TForm1(const QString& appDir, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    ProgramState state;
    OptionsFile options;

    // The running list: text view (Memo1), grid view (StringGrid1), HTML view (Memo2).
    ListViews views;
    // Appends files to it; holds the listing's hidden holders.
    Lister lister{state, views};
    // The texts of the active language.
    const LanguageSlots* slots = &LanguageSlots::German();

    // Hidden holders.
    LineList Memo9;  // catalogue lines
    LineList Memo10; // scratch line of the catalogue
    LineList Memo5;  // page copy for saving
    LineList Memo6;  // list document column

    // Visible components.
    TabbedNotebook* TabbedNotebook2 = nullptr;
    QTreeView* ShellTreeView1 = nullptr;
    QFileSystemModel* folderModel = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button6 = nullptr;
    QTableView* ShellListView1 = nullptr;
    FolderContentModel* shellListModel = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button2 = nullptr;
    TabbedNotebook* TabbedNotebook1 = nullptr;
    MemoView* Memo1 = nullptr;
    GridView* StringGrid1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* WidthLabels[5] = {};
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    MemoView* Memo2 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // Options panel, hidden until called.
    QGroupBox* GroupBox1 = nullptr;
    QLabel* PanelLabel1 = nullptr;
    QLabel* PanelLabel2 = nullptr;
    QLabel* PanelLabel3 = nullptr;
    QLabel* PanelLabel4 = nullptr;
    QCheckBox* InfozeigefalskeineMp3DateinenimOrdnersind1 = nullptr;
    QCheckBox* InfozeigenwievieleDateiengefundenwurden1 = nullptr;
    QCheckBox* Dateiendungenmitanzeigen1 = nullptr;
    QCheckBox* GanzenDateifahrtanzeigen1 = nullptr;
    QCheckBox* LinkzudenDateienbeiHTML1 = nullptr;
    QCheckBox* versuch1 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button12 = nullptr;

    // Main menu.
    QMenu* Datei1 = nullptr;
    QAction* Neu1 = nullptr;
    QAction* ffnen1 = nullptr;     // "Öffnen"
    QAction* Speichern2 = nullptr; // "Speichern"
    QAction* Speichern1 = nullptr; // "Speichern unter"
    QAction* Exit1 = nullptr;
    QAction* Optionen1 = nullptr;
    QMenu* Dateiarten1 = nullptr;
    QMenu* SpracheLanguage1 = nullptr;
    QAction* Deutsch1 = nullptr;
    QAction* English1 = nullptr;
    QMenu* Info1 = nullptr;          // the help menu
    QAction* Hilfe1 = nullptr;       // help page
    QAction* Info2 = nullptr;        // About window
    QMenu* DasProgrammgibtesbei1 = nullptr; // download sites
    QMenu* MeineInternetseiten1 = nullptr;  // web links
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

    QTimer Timer1, Timer2, Timer3, Timer4;

    // The listing options as the check boxes hold them now.
    ListingOptions listingOptions() const;
    // The folder chosen in the folder tree; empty when none is.
    QString selectedFolder() const;
    // Chooses a folder in the tree (and so in the content page).
    void selectFolder(const QString& path);
    // One progress step of a scan: +10, starting again from 0 past 100.
    void stepProgress();
    // Shows what the three views hold now.
    void refreshViews();
    // The content page's items, and those of them that are selected.
    const std::vector<FolderItem>& contentItems() const { return shellListModel->items(); }
    std::vector<FolderItem> selectedContentItems() const;
    void clearContentSelection();

    UserDialogs& dialogs() { return dialogs_; }
    bool isGerman() const;
    // Messages for a file that could not be read or written, and for an
    // options line that holds no number.
    void reportFileError(const class FileError& error);
    void reportBadOptionLine(int line, const QString& text);

    // "Aktualisieren" and "Quelltext bearbeiten" under the HTML view.
    void Button4Click();
    void Button3Click();

    // Saving the views (src/views/SaveViews.cpp). "Als *.txt, *.xls oder *.htm
    // speichern" on the folder page (Button6) and on the content page
    // (Button2) open the same chooser, centred over this window.
    void Button6Click();
    void Button2Click();
    // Asks for a file for each chosen format, in the order text, workbook,
    // page, and writes it; a cancelled dialog skips only its own format.
    // A file that cannot be written is reported and skips the formats after
    // it: the result is then false.
    bool SaveChosenViews(bool text, bool workbook, bool page);

    void FormCreate();
    void FormShow();
    void FormResize();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();

    // Listing commands.
    void Button1Click();
    void Button5Click();
    void ShellTreeView1KeyUp(int key);

    // Options panel.
    void Optionen1Click();
    void GanzenDateifahrtanzeigen1Click();
    void Button7Click();
    void Button12Click();
    // A change of width box n (1..5).
    void EditChange(int n);

    // Help menu.
    void Hilfe1Click();
    void Info2Click();

    // Language.
    void ApplyGermanTexts();
    void ApplyEnglishTexts();
    void Deutsch1Click();
    void English1Click();

    // List documents, a new list, closing.
    void ffnen1Click();
    // Both return whether the list document was written.
    bool Speichern2Click();
    bool Speichern1Click();
    void Neu1Click();
    void FormClose(QCloseEvent* event);

    // The window title and the info box caption name what is searched for.
    void ApplySearchCaptions();

    // Lays out the header rows by the active language (German: Deutsch1 checked).
    void ApplyHeaders(bool germanLettersDirect = false);

    // File-type catalogue (src/catalogue/CatalogueMenus.cpp): the three menus
    // built from Memo9, the choice of what to list and the editor's openers.
    // The three command entries of Dateiarten1 (positions 0, 1 and 3); they
    // are re-created by every rebuild.
    QAction* Oberverzeichnishinzufgenlschen1 = nullptr;
    QAction* Dateiartenhinzufgenlschen1 = nullptr;
    QAction* NachallenDateiensuchen1 = nullptr;
    // Builds PopupMenu1, PopupMenu2 and Dateiarten1 from Memo9. At start-up
    // the entries get their design captions, later those of the active language.
    void BuildCatalogueMenus(bool atStartUp);
    // A file-type entry chosen; its data is the index of its line in Memo9.
    void Button8Click(QAction* sender);
    void Button9Click();  // editor on its file-type pages
    void Button10Click(); // editor on its category pages
    void Button11Click(); // all files
    // After an edit: new menus, the selection checked, the editor closed and
    // endungen.ini written.
    void RebuildCatalogueMenus();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildComponents();
    void ApplyOptionsAtStartup();
    void applyLanguageTable(const struct LanguageTable& table);
    void switchLanguage(bool german);
    // Options lines 9..12 set the four listing boxes; the link box follows.
    void applyListingOptionLines();
    // Options line 13: German only if "0".
    void applyLanguageLine();
    void setUpWidthBoxes();
    void setMenuBarEnabled(bool enabled);
    void closeOptionsPanel();
    void buildMenus();
    void buildHelpMenu();
    void setNotebooksEnabled(bool enabled);
    // Saves the options; a failed write is reported naming the file.
    bool saveOptionsReporting();

    UserDialogs& dialogs_;
    bool shown_ = false;
    bool optionsWriteReported_ = false;
    QString documentDialogPath_; // the list document dialogs propose the last base path
};

extern TForm1* Form1;

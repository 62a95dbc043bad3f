// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class FindBar;
class GridView;
class LineListView;
class QAction;
class QMenu;
class QMenuBar;
class QPoint;
class QTabWidget;
class PageStyleDialog;
class QPushButton;
class QWidget;
class WindowContext;
struct MainWindowTexts;

// The three pages of the right notebook: the text view, the grid view and the
// HTML view with "Aktualisieren" (the page in the browser) and "Quelltext
// bearbeiten" (the style dialog). The grid page's width boxes are ColumnWidths'.
class ViewPages : public QObject {
    Q_OBJECT
public:
    ViewPages(WindowContext& context, PageStyleDialog& styleDialog, QWidget* textPage, QWidget* gridPage,
              QWidget* htmlPage);

    LineListView* textView = nullptr;
    GridView* gridView = nullptr;
    LineListView* htmlView = nullptr;
    QPushButton* previewButton = nullptr;    // "Aktualisieren"
    QPushButton* editSourceButton = nullptr; // "Quelltext bearbeiten"

    // Writes the page to vorschau.htm in the settings folder and opens it.
    void previewPage();
    // Opens the style dialog on a copy of the page.
    void editPageSource();

    // The find bar over the notebook and the "Bearbeiten" menu, put on
    // the menu bar before the given entry.
    void addFindBar(QTabWidget& notebook, QMenuBar& menuBar, QAction* before);
    FindBar* findBar = nullptr;
    QMenu* editMenu = nullptr;
    QAction* findAction = nullptr;         // Ctrl+F
    QAction* findNextAction = nullptr;     // F3
    QAction* findPreviousAction = nullptr; // Shift+F3

    // The context menu of the views and what it was opened for.
    QMenu* viewMenu = nullptr;
    QAction* copyAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* openAction = nullptr;
    QAction* openFolderAction = nullptr;
    QAction* copyPathAction = nullptr;
    // Shows the menu for an entry of a view (0: none).
    void showViewMenu(QWidget* view, const QPoint& globalPos, int entry);

    // The entry a line of the text or HTML view or a row of the grid shows; 0 for none.
    int entryOfTextLine(qsizetype line) const;
    int entryOfHtmlLine(qsizetype line) const;
    int entryOfGridRow(int row) const;
    // The file an entry lists, where the window knows it: listed in this
    // run, or linked by the page of an opened document. Empty otherwise.
    QString fileOfEntry(int entry) const;
    // Opens the entry's file with the desktop's program for it.
    void openEntry(int entry);
    void openFolderOfEntry(int entry);
    void copyPathOfEntry(int entry);

    // Shows what the three views hold now.
    void refresh();
    // Places the views and buttons for a notebook of this size.
    void placeControls(int notebookWidth, int notebookHeight);
    void applyTexts(const MainWindowTexts& texts);

private:
    void buildViewMenu();
    // A file that has gone since it was listed is told, not opened.
    bool fileStillThere(const QString& file);

    WindowContext& context_;
    QWidget* menuView_ = nullptr;
    int menuEntry_ = 0;
    QSize notebookSize_;
    QString fileGone_ = QStringLiteral("Die Datei %1 gibt es nicht mehr.");
    PageStyleDialog& styleDialog_;
};

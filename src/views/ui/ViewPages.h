#pragma once

#include <QObject>

class GridView;
class LineListView;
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

    // Shows what the three views hold now.
    void refresh();
    // Places the views and buttons for a notebook of this size.
    void placeControls(int notebookWidth, int notebookHeight);
    void applyTexts(const MainWindowTexts& texts);

private:
    WindowContext& context_;
    PageStyleDialog& styleDialog_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ViewPages.h"

#include "FindBar.h"
#include "PageStyleDialog.h"
#include "ViewWidgets.h"
#include "common/FileError.h"
#include "common/ProgramState.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "common/ui/ObjectNames.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"
#include "views/EntryFiles.h"
#include "views/EntryLines.h"
#include "views/RunningList.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

// Joins the three views of the running list to the user's commands. A line or row that is
// activated or right-clicked is first turned into an entry number, with 0 for none; fileOfEntry()
// turns the number into a path, and the open, folder and copy commands work from that path. One
// context menu serves all three views and remembers what it was opened for. The find bar is added
// separately by addFindBar(), so code shared with it checks findBar first. After the lists change,
// refresh() has to be called to show it.
ViewPages::ViewPages(WindowContext& context, PageStyleDialog& styleDialog, QWidget* textPage, QWidget* gridPage,
                     QWidget* htmlPage)
    : QObject(textPage), context_(context), styleDialog_(styleDialog)
{
    const LanguageTable& german = LanguageTable::german();
    ListViews& views = context.list().views();
    textView = new LineListView(views.text, textPage);
    textView->setGeometry(0, 4, 464, 370);
    gridView = new GridView(views.grid, gridPage);
    gridView->setGeometry(0, 4, 464, 331);
    htmlView = new LineListView(views.html, htmlPage);
    htmlView->setGeometry(0, 4, 463, 331);

    previewButton = new QPushButton(german.main.update, htmlPage);
    previewButton->setGeometry(64, 344, 130, 23);
    editSourceButton = new QPushButton(german.main.editSource, htmlPage);
    editSourceButton->setGeometry(271, 344, 130, 23);
    connect(editSourceButton, &QPushButton::clicked, this, &ViewPages::editPageSource);
    connect(previewButton, &QPushButton::clicked, this, &ViewPages::previewPage);

    // Enter (and in the grid a double-click) opens the entry's file.
    connect(textView, &LineListView::lineActivated, this, [this](qsizetype l) { openEntry(entryOfTextLine(l)); });
    connect(htmlView, &LineListView::lineActivated, this, [this](qsizetype l) { openEntry(entryOfHtmlLine(l)); });
    connect(gridView, &GridView::rowActivated, this, [this](int row) { openEntry(entryOfGridRow(row)); });
    buildViewMenu();
    connect(textView, &LineListView::menuRequested, this,
            [this](const QPoint& at, qsizetype l) { showViewMenu(textView, at, entryOfTextLine(l)); });
    connect(htmlView, &LineListView::menuRequested, this,
            [this](const QPoint& at, qsizetype l) { showViewMenu(htmlView, at, entryOfHtmlLine(l)); });
    connect(gridView, &GridView::menuRequested, this,
            [this](const QPoint& at, int row) { showViewMenu(gridView, at, entryOfGridRow(row)); });
    setObjectNames({
        {textView, "textView"},
        {gridView, "gridView"},
        {htmlView, "htmlView"},
        {previewButton, "previewButton"},
        {editSourceButton, "editSourceButton"},
    });
}

// The menu is built once for all views. Its actions carry no target of their own; they read
// menuView_ and menuEntry_ when triggered, which showViewMenu() sets each time.
void ViewPages::buildViewMenu()
{
    const LanguageTable& german = LanguageTable::german();
    viewMenu = new QMenu(textView);
    copyAction = viewMenu->addAction(german.main.views.copy);
    copyAction->setShortcut(QKeySequence::Copy); // shown; the views take the key themselves
    selectAllAction = viewMenu->addAction(german.main.views.selectAll);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    viewMenu->addSeparator();
    openAction = viewMenu->addAction(german.main.views.open);
    openFolderAction = viewMenu->addAction(german.main.views.openFolder);
    copyPathAction = viewMenu->addAction(german.main.views.copyPath);
    for (QAction* a : {copyAction, selectAllAction})
        a->setShortcutContext(Qt::WidgetShortcut); // no second owner of the keys
    connect(copyAction, &QAction::triggered, this, [this] {
        // The grid is of another class than the two line views, so it is tested first. With no
        // view recorded the cast gives null and nothing is copied.
        if (menuView_ == gridView)
            gridView->copy();
        else if (auto* view = qobject_cast<LineListView*>(menuView_))
            view->copy();
    });
    connect(selectAllAction, &QAction::triggered, this, [this] {
        if (menuView_ == gridView)
            gridView->selectAll();
        else if (auto* view = qobject_cast<LineListView*>(menuView_))
            view->selectAll();
    });
    connect(openAction, &QAction::triggered, this, [this] { openEntry(menuEntry_); });
    connect(openFolderAction, &QAction::triggered, this, [this] { openFolderOfEntry(menuEntry_); });
    connect(copyPathAction, &QAction::triggered, this, [this] { copyPathOfEntry(menuEntry_); });
}

// The target is recorded before the menu appears, because popup() returns at once and the chosen
// action runs later.
void ViewPages::showViewMenu(QWidget* view, const QPoint& globalPos, int entry)
{
    menuView_ = view;
    menuEntry_ = entry;
    bool selected = false;
    if (view == gridView)
        selected = gridView->selectionModel()->hasSelection();
    else if (auto* lines = qobject_cast<LineListView*>(view))
        selected = lines->hasSelection();
    copyAction->setEnabled(selected);
    // Entry 0 and entries without a known file give an empty path, which greys out the three file
    // commands together.
    const bool known = !fileOfEntry(entry).isEmpty();
    for (QAction* a : {openAction, openFolderAction, copyPathAction})
        a->setEnabled(known);
    viewMenu->popup(globalPos);
}

int ViewPages::entryOfTextLine(qsizetype line) const
{
    const LineList& text = context_.list().views().text;
    return line > 0 && line < text.size() ? EntryLines::numberAt(text.line(line)) : 0;
}

int ViewPages::entryOfHtmlLine(qsizetype line) const
{
    return line >= 0 ? EntryLines::entryAtHtmlLine(context_.list().views().html, line) : 0;
}

// Row 0 is left out, and the number is read from column 0. With 10 rows, rows 1 to 9 can give an
// entry.
int ViewPages::entryOfGridRow(int row) const
{
    const StringGrid& grid = context_.list().views().grid;
    return row > 0 && row < grid.rowCount() ? EntryLines::numberAt(grid.cell(0, row)) : 0;
}

// Valid entries run from 1 to lastEntry(): with 12 entries, 0 and 13 both give an empty path. The
// path recorded for the entry is preferred, and the link in the HTML page is read only when there
// is none.
QString ViewPages::fileOfEntry(int entry) const
{
    if (entry <= 0 || entry > context_.list().lastEntry())
        return QString();
    const ListViews& views = context_.list().views();
    const QString listed = views.files.path(entry);
    return listed.isEmpty() ? EntryLines::linkedFile(views.html, entry) : listed;
}

// Asked at the moment of use, since a file can be moved or deleted while its entry is still
// listed. The user gets a message here, so callers just stop on false.
bool ViewPages::fileStillThere(const QString& file)
{
    if (QFileInfo::exists(file))
        return true;
    context_.dialogs().showMessage(fileGone_.arg(QDir::toNativeSeparators(file)), UserDialogs::Icon::Information);
    return false;
}

// An entry without a known file is passed over silently. Enter and double-click can arrive here
// with 0, as they do not pass the menu's greying.
void ViewPages::openEntry(int entry)
{
    const QString file = fileOfEntry(entry);
    if (!file.isEmpty() && fileStillThere(file))
        context_.dialogs().openUrl(QUrl::fromLocalFile(file));
}

void ViewPages::openFolderOfEntry(int entry)
{
    const QString file = fileOfEntry(entry);
    if (!file.isEmpty() && fileStillThere(file))
        context_.dialogs().showFileInFolder(file);
}

// There is no check that the file still exists, so the path of a deleted file can be copied too.
void ViewPages::copyPathOfEntry(int entry)
{
    const QString file = fileOfEntry(entry);
    if (!file.isEmpty())
        QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(file));
}

// Meant to be called once, after the constructor, as the bar works on the three views made there.
// Until then findBar, the edit menu and its actions are null. The texts start in German, so
// applyTexts() has to run afterwards for another language.
void ViewPages::addFindBar(QTabWidget& notebook, QMenuBar& menuBar, QAction* before)
{
    const LanguageTable& german = LanguageTable::german();
    findBar = new FindBar(notebook, *textView, *gridView, *htmlView);
    // The bar takes room from the views, so showing or hiding it repeats the layout with the last
    // size. Before the first placeControls() that size is invalid and there is nothing to repeat.
    connect(findBar, &FindBar::shownChanged, this, [this] {
        if (notebookSize_.isValid())
            placeControls(notebookSize_.width(), notebookSize_.height());
    });
    editMenu = new QMenu(german.main.views.editMenu, &menuBar);
    menuBar.insertMenu(before, editMenu);
    findAction = editMenu->addAction(german.main.views.find);
    findAction->setShortcut(QKeySequence::Find);
    findNextAction = editMenu->addAction(german.main.views.findNext);
    findNextAction->setShortcut(QKeySequence(Qt::Key_F3));
    findPreviousAction = editMenu->addAction(german.main.views.findPrevious);
    findPreviousAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // The keys work while the menu bar is not open, but not while the
    // notebook waits for a listing.
    for (QAction* a : {findAction, findNextAction, findPreviousAction})
        notebook.window()->addAction(a);
    // The lambda keeps a reference to the notebook, which must therefore live as long as these
    // connections.
    auto usable = [&notebook] { return notebook.isEnabled() && notebook.isVisible(); };
    connect(findAction, &QAction::triggered, this, [this, usable] {
        if (usable())
            findBar->open();
    });
    connect(findNextAction, &QAction::triggered, this, [this, usable] {
        if (!usable())
            return;
        // Find next also works with the bar closed: it is opened first, then searched.
        if (!findBar->isVisible())
            findBar->open();
        findBar->findNext();
    });
    connect(findPreviousAction, &QAction::triggered, this, [this, usable] {
        if (!usable())
            return;
        if (!findBar->isVisible())
            findBar->open();
        findBar->findPrevious();
    });
}

// The find bar is told last, when the views already show the new contents.
void ViewPages::refresh()
{
    textView->refresh();
    gridView->refresh();
    htmlView->refresh();
    if (findBar)
        findBar->viewChanged();
}

// For a notebook of 600 by 500 without the bar, the text view is 591 by 467 at y 4 and the other
// two are 591 by 430. A bar 30 high moves them to y 34 and takes 30 off each height, so the lower
// edge stays at 434. The buttons stand below it at y 443, at x 127 and 334.
void ViewPages::placeControls(int notebookWidth, int notebookHeight)
{
    // Kept for the find bar, whose opening and closing changes the layout without a new notebook
    // size.
    notebookSize_ = QSize(notebookWidth, notebookHeight);
    // An open find bar takes the top of the pages; the views go below it.
    const int bar = findBar && findBar->isVisibleTo(findBar->parentWidget()) ? findBar->height() : 0;
    textView->setGeometry(0, 4 + bar, notebookWidth - 9, notebookHeight - 33 - bar);
    gridView->setGeometry(0, 4 + bar, notebookWidth - 9, notebookHeight - 70 - bar);
    htmlView->setGeometry(0, 4 + bar, notebookWidth - 9, notebookHeight - 70 - bar);
    previewButton->move(notebookWidth / 2 - 173, notebookHeight - 57);
    editSourceButton->move(previewButton->x() + 207, notebookHeight - 57);
}

void ViewPages::applyTexts(const MainWindowTexts& texts)
{
    editSourceButton->setText(texts.editSource);
    previewButton->setText(texts.update);
    const ViewCommandTexts& v = texts.views;
    copyAction->setText(v.copy);
    selectAllAction->setText(v.selectAll);
    openAction->setText(v.open);
    openFolderAction->setText(v.openFolder);
    copyPathAction->setText(v.copyPath);
    // Must keep its %1, where fileStillThere() puts the path.
    fileGone_ = v.fileGone;
    // The menu and its actions are created together with the bar, so this one test covers them
    // all.
    if (findBar) {
        editMenu->setTitle(v.editMenu);
        findAction->setText(v.find);
        findNextAction->setText(v.findNext);
        findPreviousAction->setText(v.findPrevious);
        findBar->applyTexts(v);
    }
}

// Writes the HTML view as it stands, to the same file the style dialog uses for its preview, so
// the last writer wins. If writing fails, no browser is opened.
void ViewPages::previewPage()
{
    const QString path = context_.state().appDir + QStringLiteral("vorschau.htm");
    try {
        TextFile::writeLines(path, context_.list().views().html);
    } catch (const FileError& e) {
        context_.reportFileError(e);
        return;
    }
    context_.dialogs().openUrl(QUrl::fromLocalFile(path));
}

void ViewPages::editPageSource()
{
    styleDialog_.setWindowTitle(editSourceButton->text()); // what opened it, in the active language
    styleDialog_.open();
}

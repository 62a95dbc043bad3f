// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"

#include <QObject>
#include <memory>

class CatalogueEditor;
class QAction;
class QMenu;
class WindowContext;
struct MenuTexts;

// The catalogue in the window: the "Dateiarten" menu and the right-click menu
// of the folder tree and the content page, both built from the lines of
// endungen.ini; the choice of what to list; and the catalogue editor.
class CatalogueMenus : public QObject {
    Q_OBJECT
public:
    // fileTypesMenu: the "Dateiarten" menu of the menu bar, filled here.
    CatalogueMenus(WindowContext& context, QMenu* fileTypesMenu);
    ~CatalogueMenus() override;

    // The lines of endungen.ini: categories, each followed by its file types.
    LineList catalogueLines;

    QMenu* fileTypesMenu = nullptr;
    QMenu* fileTypePopup = nullptr;
    // Never shown: its entries are the plain category names the editor offers.
    QMenu* hiddenCategoryMenu = nullptr;
    // The three command entries of "Dateiarten" (positions 0, 1 and 3); they
    // are made anew by every rebuild.
    QAction* editCategoriesAction = nullptr;
    QAction* editFileTypesAction = nullptr;
    QAction* searchAllFilesAction = nullptr;

    // The editor is a window of its own, made in its turn among the windows.
    void createEditor();
    CatalogueEditor& editor() { return *editor_; }

    // Builds the three menus from the catalogue lines. At start-up the
    // entries get their German captions, later those of the active language.
    void buildMenus(bool atStartUp);
    // A file-type entry chosen; its data is the index of its line.
    void chooseFileType(QAction* entry);
    // "Nach allen Dateien suchen".
    void searchAllFiles();
    // The editor on its category pages, and on its file-type pages.
    void openCategoryEditor();
    void openFileTypeEditor();
    // After an edit: new menus, the selection checked, the editor closed and
    // endungen.ini written.
    void rebuildAfterEdit();

    // The window title and the info box name what is searched for.
    void applySearchCaptions();
    void applyTexts(const MenuTexts& texts);

private:
    WindowContext& context_;
    std::unique_ptr<CatalogueEditor> editor_;
};

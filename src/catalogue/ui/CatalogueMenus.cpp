// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file-type menus built from the catalogue, the choice of what to list,
// and the window's side of the catalogue editor.
#include "CatalogueMenus.h"

#include "common/ui/CaptionFit.h"

#include "CatalogueEditor.h"
#include "catalogue/Catalogue.h"
#include "common/FileError.h"
#include "common/ProgramState.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/TabbedNotebook.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageSlots.h"
#include "lang/LanguageTables.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

namespace {

// Catalogue lines are shown as they are: '&' is no accelerator mark and a tab
// no shortcut column.
QString menuCaption(QString text)
{
    // "R&D" becomes "R&&D", which Qt draws as "R&D". The result is for display only and no longer
    // matches the catalogue line, so it must not be used to look anything up.
    text.replace(u'&', QStringLiteral("&&"));
    text.replace(u'\t', u' ');
    return text;
}

// QMenu::clear() removes the entries but leaves submenus made by addMenu() alive as children of
// the menu, so without the second step they would pile up with every rebuild. They are collected
// first and deleted once control is back in the event loop.
void clearMenu(QMenu* menu)
{
    const QList<QMenu*> submenus = menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    menu->clear();
    for (QMenu* submenu : submenus)
        submenu->deleteLater();
}

// The top-level captions of the hidden category menu: the category names in
// catalogue order.
QStringList topLevelCaptions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* entry : menu->actions())
        if (!entry->isSeparator())
            captions << entry->text();
    return captions;
}

} // namespace

// The two other menus belong to the main window and stay empty until buildMenus() runs, which
// needs catalogueLines to be filled.
CatalogueMenus::CatalogueMenus(WindowContext& context, QMenu* fileTypesMenu)
    : QObject(fileTypesMenu), fileTypesMenu(fileTypesMenu), context_(context)
{
    fileTypePopup = new QMenu(context.window());
    hiddenCategoryMenu = new QMenu(context.window());
}

// Defined here because the unique_ptr needs the complete CatalogueEditor to delete it, and the
// header only declares that class.
CatalogueMenus::~CatalogueMenus() = default;

// Must run before either editor is opened or a rebuild is done, as those use editor_ without a
// check. The editor refers to catalogueLines of this object, which is declared before editor_ and
// so is destroyed after it.
void CatalogueMenus::createEditor()
{
    editor_ = std::make_unique<CatalogueEditor>(context_, catalogueLines);
    editor_->onEdited = [this] { rebuildAfterEdit(); };
}

// Reads the choice from the program state, so callers change the state first.
void CatalogueMenus::applySearchCaptions()
{
    const ProgramState& state = context_.state();
    const LanguageSlots& texts = context_.texts();
    if (state.searchAllFiles)
        context_.showSearchCaptions(texts.searchTitleAll, texts.noFilesCheckAll);
    else
        context_.showSearchCaptions(texts.searchTitle.arg(state.selectedExtension),
                                    texts.noFilesCheck.arg(state.selectedExtension));
}

void CatalogueMenus::applyTexts(const MenuTexts& menu)
{
    fileTypesMenu->setTitle(menu.fileTypes);
    // Found by their places, so entries made anew after an edit are captioned too.
    const QList<QAction*> commands = fileTypesMenu->actions();
    // Position 2 is a separator, hence the step from 1 to 3. Before the first buildMenus() the
    // menu has no such entries and only its title is set.
    if (commands.size() > 3) {
        commands[0]->setText(menu.editCategories);
        commands[1]->setText(menu.editFileTypes);
        commands[3]->setText(menu.searchAll);
    }
}

// Each category becomes a submenu in all three menus, but only the two visible ones get working
// entries. The command entries come first in a fixed order, since applyTexts() finds them by
// position.
void CatalogueMenus::buildMenus(bool atStartUp)
{
    clearMenu(fileTypePopup);
    clearMenu(hiddenCategoryMenu);
    clearMenu(fileTypesMenu);

    const LanguageSlots& captions = atStartUp ? LanguageSlots::german() : context_.texts();
    editCategoriesAction = fileTypesMenu->addAction(captions.menuEditCategories);
    connect(editCategoriesAction, &QAction::triggered, this, &CatalogueMenus::openCategoryEditor);
    editFileTypesAction = fileTypesMenu->addAction(captions.menuEditFileTypes);
    connect(editFileTypesAction, &QAction::triggered, this, &CatalogueMenus::openFileTypeEditor);
    fileTypesMenu->addSeparator();
    searchAllFilesAction = fileTypesMenu->addAction(captions.menuSearchAll);
    connect(searchAllFilesAction, &QAction::triggered, this, &CatalogueMenus::searchAllFiles);
    fileTypesMenu->addSeparator();

    // Category k stands at position k + 5 of the "Dateiarten" menu.
    for (const Catalogue::CategoryEntry& category : Catalogue::menuCategories(catalogueLines)) {
        QMenu* popupEntry = fileTypePopup->addMenu(menuCaption(category.name));
        QMenu* mainEntry = fileTypesMenu->addMenu(menuCaption(category.name));
        // The hidden menu gets the name unchanged, because the editor passes it back to the
        // catalogue as the category to edit.
        QMenu* hiddenEntry = hiddenCategoryMenu->addMenu(category.name);
        for (const Catalogue::FileTypeEntry& fileType : category.fileTypes) {
            for (QMenu* menu : {popupEntry, mainEntry}) {
                QAction* entry = menu->addAction(menuCaption(fileType.text));
                entry->setData(fileType.line);
                connect(entry, &QAction::triggered, this, [this, entry] { chooseFileType(entry); });
            }
            hiddenEntry->addAction(fileType.text);
        }
    }

    fileTypePopup->addSeparator();
    // The start-up entry keeps its German caption until the first edit.
    QAction* all =
        fileTypePopup->addAction(atStartUp ? LanguageSlots::german().menuSearchAll : context_.texts().menuSearchAll);
    connect(all, &QAction::triggered, this, &CatalogueMenus::searchAllFiles);
    // This separator follows the last category, so the positions counted from the top are the same
    // with and without it.
    if (atStartUp)
        fileTypesMenu->addSeparator();
}

// Goes from the entry to its line and takes the extension from there, not from the entry's text,
// which menuCaption() may have changed.
void CatalogueMenus::chooseFileType(QAction* entry)
{
    ProgramState& state = context_.state();
    state.searchAllFiles = false;
    state.selectedExtension = Catalogue::extensionOfLine(catalogueLines.lineOrEmpty(entry->data().toInt()));
    applySearchCaptions();
}

void CatalogueMenus::searchAllFiles()
{
    // The chosen extension is kept for a later edit of the catalogue.
    context_.state().searchAllFiles = true;
    applySearchCaptions();
}

void CatalogueMenus::openCategoryEditor()
{
    CatalogueEditor& e = *editor_;
    QWidget* main = context_.window();
    e.setWindowTitle(shownCaption(context_.texts().menuEditCategories));
    e.fileTypePages->hide();
    e.categoryPages->show();
    e.categoryPages->setCurrentIndex(0);
    e.categoryToDeleteBox->clear();
    e.newCategoryEdit->clear();
    // The one editor window serves both tasks, so it may still have the 298 by 150 of the
    // file-type pages. It gets its size before it is centred.
    e.resize(300, 120);
    centreOver(&e, main);
    // Taken from the hidden menu because the visible ones hold doubled '&' marks, and such a name
    // would not be found in the catalogue.
    e.categoryToDeleteBox->addItems(topLevelCaptions(hiddenCategoryMenu));
    e.categoryToDeleteBox->setCurrentIndex(e.categoryToDeleteBox->count() > 0 ? 0 : -1);
    // Shown last, when notebook, page and boxes are set, since firstControl() and defaultButton()
    // depend on them.
    showOver(&e, main);
}

void CatalogueMenus::openFileTypeEditor()
{
    CatalogueEditor& e = *editor_;
    QWidget* main = context_.window();
    e.setWindowTitle(shownCaption(context_.texts().menuEditFileTypes));
    e.fileTypePages->show();
    e.categoryPages->hide();
    e.newFileTypeEdit->setText(QStringLiteral("."));
    e.newFileTypeCategoryBox->clear();
    e.fileTypeToDeleteBox->clear();
    e.deleteFileTypeCategoryBox->clear();
    e.resize(298, 150);
    centreOver(&e, main);
    const QStringList names = topLevelCaptions(hiddenCategoryMenu);
    for (QComboBox* box : {e.newFileTypeCategoryBox, e.deleteFileTypeCategoryBox}) {
        box->addItems(names);
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    }
    e.fileTypePages->setCurrentIndex(0);
    // Setting an index in code does not emit activated, so the file types of the first category
    // are loaded by this call. It needs the category box filled by the loop above.
    e.showFileTypesOfCategory();
    showOver(&e, main);
}

// Called through onEdited while the editor is still inside commit(), so the editor may be closed
// here but not destroyed.
void CatalogueMenus::rebuildAfterEdit()
{
    ProgramState& state = context_.state();
    const LanguageSlots& texts = context_.texts();
    const QString selected = state.selectedExtension;
    buildMenus(false);

    const Catalogue::SelectionAfterEdit after =
        Catalogue::selectionAfter(state.searchAllFiles, selected, editor_->removedExtension);
    // If the extension can still be shown, searchAllFiles stays as it is; otherwise the search
    // changes to all files. selectedExtension is kept in both cases.
    if (after.showExtension) {
        context_.showSearchCaptions(texts.searchTitle.arg(selected), texts.editedNoFilesCheck.arg(selected));
    } else {
        context_.showSearchCaptions(texts.searchTitleAll, texts.noFilesCheckAll);
        state.searchAllFiles = true;
    }

    // Closed before the file is written, so the editor goes away after a failed write as well.
    editor_->close();
    giveBack(context_.window());

    // The catalogue is replaced as a whole; a failed write leaves the old file
    // and the change holds until the program ends.
    const QString path = state.appDir + QStringLiteral("endungen.ini");
    // The path is joined without a separator, so appDir has to end with one. A FileError ends in a
    // message, and the menus keep the edited state.
    try {
        TextFile::writeLines(path, catalogueLines);
    } catch (const FileError& e) {
        const CatalogueEditorTexts& editorTexts =
            context_.isGerman() ? CatalogueEditorTexts::german() : CatalogueEditorTexts::english();
        // Path and reason are filled in together, so a '%' followed by a digit in the path is left
        // alone.
        context_.dialogs().showMessage(editorTexts.writeFailed.arg(QDir::toNativeSeparators(e.path()), e.reason()),
                                       UserDialogs::Icon::Error);
    }
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/Catalogue.h"

#include "common/ui/SecondaryWindow.h"
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TabbedNotebook;
class WindowContext;
struct CatalogueEditorTexts;

// The catalogue editor: a top-level window of its own, shown without being modal while the
// main window is disabled. Adds and deletes categories (categoryPages) and
// file types (fileTypePages) of the main window's catalogue; only one of
// the two notebooks is shown at a time.
class CatalogueEditor : public SecondaryWindow {
    Q_OBJECT
public:
    // catalogueLines: the lines of endungen.ini it edits.
    CatalogueEditor(WindowContext& context, LineList& catalogueLines);

    // After an edit was taken into the catalogue lines.
    std::function<void()> onEdited;

    // The last file type deleted, or the selected extension when a deleted
    // category held it. Kept from one edit to the next for the whole run.
    QString removedExtension;

    TabbedNotebook* categoryPages = nullptr;
    QLabel* newCategoryLabel = nullptr;
    QLineEdit* newCategoryEdit = nullptr;
    QPushButton* addCategoryButton = nullptr;
    QPushButton* newCategoryCancelButton = nullptr;
    QLabel* deleteCategoryLabel = nullptr;
    QComboBox* categoryToDeleteBox = nullptr;
    QPushButton* deleteCategoryButton = nullptr;
    QPushButton* deleteCategoryCancelButton = nullptr;

    TabbedNotebook* fileTypePages = nullptr;
    QLabel* newFileTypeCategoryLabel = nullptr;
    QComboBox* newFileTypeCategoryBox = nullptr;
    QLabel* newFileTypeLabel = nullptr;
    QLineEdit* newFileTypeEdit = nullptr;
    QPushButton* addFileTypeButton = nullptr;
    QPushButton* newFileTypeCancelButton = nullptr;
    QLabel* deleteFileTypeCategoryLabel = nullptr;
    QComboBox* deleteFileTypeCategoryBox = nullptr;
    QLabel* deleteFileTypeLabel = nullptr;
    QComboBox* fileTypeToDeleteBox = nullptr;
    QPushButton* deleteFileTypeButton = nullptr;
    QPushButton* deleteFileTypeCancelButton = nullptr;

    // Captions of one language, label places included.
    void applyTexts(const CatalogueEditorTexts& texts, bool german);

    void addCategory();
    void deleteCategory();
    void addFileType();
    void deleteFileType();
    void showFileTypesOfCategory();
    // Both cancel buttons of a notebook close the editor.
    void cancelCategoryEdit();
    void cancelFileTypeEdit();

    // The first control of the page in front, and its first button.
    QWidget* firstControl() const override;
    QPushButton* defaultButton() const override;

protected:
    void cancelWindow() override;

private:
    const CatalogueEditorTexts& texts() const;
    // Takes the edited lines into the catalogue unless the next start would
    // refuse them, then rebuilds the menus and writes the file.
    void commit(const Catalogue::EditResult& edit);

    WindowContext& context_;
    LineList& catalogueLines_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The captions of the catalogue editor and the catalogue's own messages, one
// table per language. Page titles keep their padding blanks.
struct CatalogueEditorTexts {
    QString newCategoryPage;
    QString deleteCategoryPage;
    QString newCategoryLabel;
    QString addCategoryButton;
    QString newCategoryCancelButton;
    QString deleteCategoryLabel;
    QString deleteCategoryButton;
    QString deleteCategoryCancelButton;
    QString newFileTypePage;
    QString deleteFileTypePage;
    QString newFileTypeCategoryLabel;
    QString newFileTypeLabel;
    QString addFileTypeButton;
    QString newFileTypeCancelButton;
    QString deleteFileTypeCategoryLabel;
    QString deleteFileTypeLabel;
    QString deleteFileTypeButton;
    QString deleteFileTypeCancelButton;
    int deleteFileTypeCategoryLabelLeft = 0;
    int newFileTypeCategoryLabelLeft = 0;
    int newFileTypeLabelLeft = 0;

    // An edit that would leave endungen.ini unusable at the next start.
    QString editRefused;
    // A name with a line break, which one catalogue line cannot hold.
    QString lineBreakRefused;
    // endungen.ini could not be written: %1 the file, %2 the reason.
    QString writeFailed;
    QString deleteCategoryQuestion; // %1 the category, %2 how many file types go with it
    // A new file type that is refused: blanks, a path separator, or one the
    // category holds already (%1 the category, %2 the type as it would be added).
    QString fileTypeBlankRefused;
    QString fileTypeSeparatorRefused;
    QString fileTypeThereAlready;
    // A category name with a leading full stop, which would read as a file type.
    QString categoryFullStopRefused;

    static const CatalogueEditorTexts& german();
    static const CatalogueEditorTexts& english();
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lang/LanguageSlots.h"

#include <QString>
#include <QStringList>

// Every caption that switches with the language, window by window, as data.
// The windows apply them; the texts keep their own spelling.

// The titles of the three save dialogs in one language: each names the file
// it saves.
struct SaveDialogTitles {
    QString text, workbook, page;

    static const SaveDialogTitles& german();
    static const SaveDialogTitles& english();
};

// The captions of the save-format chooser in one language.
struct ChooserCaptions {
    QString label, text, workbook, page, save, cancel;

    static const ChooserCaptions& german();
    static const ChooserCaptions& english();
};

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

// The views' own commands: copying, finding, opening what an entry lists.
struct ViewCommandTexts {
    QString editMenu, copy, selectAll, find, findNext, findPrevious;
    QString open, openFolder, copyPath;
    QString findLabel, matchCount, noMatch, counting; // matchCount: "%1 of %2"
    QString fileGone;                                 // %1: the file
    const char* numberLocale;                         // how counts are written: "1.204", "1,204"
};

struct MainWindowTexts {
    QString widthLabels[5]; // "Nr :", ...; the last heads the date column
    QString widthGroup;
    QString textPage, gridPage, htmlPage; // padded with blanks to widen their tabs
    QString editSource, update;           // under the HTML view
    QString folderPage, contentPage;
    QString listButton; // "Eintragen", both pages
    QString saveButton; // both pages
    QString subfolders;
    QString infoCheck;      // info box with a file type chosen: %1 the type
    QString folderPathHint; // the path field above the folder tree, while empty
    ViewCommandTexts views;
};

struct MenuTexts {
    QString file, newList, open, save, saveAs, exit, options;
    QString downloads, fileTypes, editCategories, editFileTypes, searchAll;
    QString help, helpMenu, info, links;
    QString recentDocuments, clearRecent; // "Datei": the documents last opened or saved
};

struct OptionsPanelTexts {
    QString hideExtensions, fullPath, link, infoLabel, showLabel, linkNote, cancel, save, details, group, typeNote,
        countAndTime;
};

struct StyleDialogTexts {
    QString apply, preview, cancel, sizeOk, sizeCancel, storeDefault, tableBackground, noLines, pageBackground;
    QStringList sizes;
    QString group, fontGroup, sizeEntryLabel, colour, size, face;
};

struct AboutTexts {
    QString from, criticism, writeTo, writeAfter, myPages, freeware, noWarranty, ok, title;
};

struct CloseTexts {
    QString yes, no, cancel;
};

struct LanguageTable {
    bool isGerman;
    const LanguageSlots& slots;
    MainWindowTexts main;
    MenuTexts menu;
    OptionsPanelTexts panel;
    const ChooserCaptions& chooser;
    StyleDialogTexts style;
    AboutTexts about;
    const CatalogueEditorTexts& editor;
    CloseTexts close;

    static const LanguageTable& german();
    static const LanguageTable& english();
};

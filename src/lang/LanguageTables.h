// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/CatalogueTexts.h"
#include "lang/LanguageSlots.h"
#include "views/SaveFormats.h"

#include <QString>
#include <QStringList>

// Every caption that switches with the language, window by window, as data.
// The windows apply them; the texts keep their own spelling.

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
    int mailLeft;
    bool writeAfterVisible;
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

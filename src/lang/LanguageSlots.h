// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The texts from which messages and captions are composed at the moment they
// are shown, in the active language.
struct LanguageSlots {
    // Messages of a listing that found nothing: %1 the chosen type.
    QString noFilesOfType;
    QString noFilesInFolder;
    QString noSelectedFilesOfType;
    QString noFilesSelected;
    // %1 the time as minutes.seconds, %2 the files found.
    QString timeUsedAndFilesFound;
    QString unsavedEntriesLost;
    QString continueQuestion;
    QString replaceFileQuestion;
    // The info box's caption and the window title: %1 the chosen type. The
    // box says more once the type menus were edited.
    QString noFilesCheck;
    QString editedNoFilesCheck;
    QString noFilesCheckAll;
    QString searchTitle;
    QString searchTitleAll;
    // Menu entries, with the letter that chooses them marked by '&'.
    QString menuEditCategories;
    QString menuEditFileTypes;
    QString menuSearchAll;
    // The close confirmation's question, also asked before "Öffnen" replaces a modified list.
    QString saveChangesQuestion;
    // While a listing runs: its button's caption, the files found so far, and
    // the message of a listing that was stopped.
    QString stopListing;
    QString filesFoundSoFar; // %1 the number
    QString listingStopped;
    // A line of the options file that holds no number: %1 the line's number
    // from 1, %2 its text. Settings are no longer stored in that run.
    QString badOptionLine;
    // Another program holds a list document: the question whether to wait
    // for it, and the message shown while waiting; %1 the document.
    QString documentBusyQuestion;
    QString waitingForDocument;
    // The message of a listing that ran out of memory, rolled back.
    QString listingOutOfMemory;
    // The user's settings folder (%1) could not be made: the installed
    // settings apply and nothing is stored.
    QString settingsNotStored;
    // A folder typed into the path field that is not there: %1 the folder.
    QString folderNotFound;
    // A file that could not be read or written: %1 the file, %2 the reason.
    QString fileNotReadOrWritten;

    static const LanguageSlots& german();
    static const LanguageSlots& english();
};

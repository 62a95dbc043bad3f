// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The seven check boxes that shape a listing, read when a run needs them.
struct ListingOptions {
    bool includeSubfolders = false;
    bool infoWhenNoneFound = false;
    bool hideExtension = false;
    bool showFullPath = false;
    bool linkToFiles = false; // only while showFullPath is on: see linkInEffect()
    bool showDetails = false;
    bool infoCountAndTime = false;

    // The link box counts only while it is enabled, which it is exactly while
    // showFullPath is checked.
    bool linkInEffect() const { return showFullPath && linkToFiles; }
};

// The values the main window's handlers share for as long as the program runs;
// the running list keeps its own (RunningList).
struct ProgramState {
    QString appDir;              // the settings folder, with a trailing '/'
    QString helpDir;             // the folder of the help pages, with a trailing '/'
    bool startupFailed = false;  // a settings file is missing or unusable
    bool searchAllFiles = false; // list every file instead of selectedExtension
    QString selectedExtension;   // with its leading dot, e.g. ".mp3"
    bool askOnClose = true;      // closing while Modified asks first
    bool startingUp = true;      // until the first tick of the re-enable timer
    bool startMaximized = false; // maximize shortly after the first show
    // The options panel's boxes as they are checked now; whether subfolders
    // are searched is the folder page's box, not kept here.
    ListingOptions listing;
};

// Values of one listing run, reset by each run.
struct RunValues {
    int foundCount = 0;
    bool foundAny = false;
    int stepCounter = 0;
    int progressDivisor = 1;
};

// Entries per progress position: foundCount / 100, rounded half to even, at least 1.
int progressDivisorFor(int foundCount);

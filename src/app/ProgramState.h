#pragma once

#include <QString>

// The values the main window's handlers share for as long as the program runs.
struct ProgramState {
    QString AppDir;              // the program's folder, with a trailing '/'
    bool StartupFailed = false;  // a settings file is missing or unusable
    bool SearchAllFiles = false; // list every file instead of SelectedExtension
    QString SelectedExtension;   // with its leading dot, e.g. ".mp3"
    int EntryCount = 0;          // number of the last entry; also its text view line
    bool Modified = false;       // the list may hold entries not stored in a list document
    bool Untitled = true;        // the list has no list document path yet
    QString DocumentPath;        // list document path without its extension
    bool AskOnClose = true;      // closing while Modified asks first
    bool StartingUp = true;      // until the first tick of the re-enable timer
    bool DetailsInList = false;  // a detail listing ran: header rows keep their detail form
    bool StartMaximized = false; // maximize shortly after the first show
};

// Values of one listing run, reset by each run.
struct RunValues {
    int FoundCount = 0;
    bool FoundAny = false;
    int StepCounter = 0;
    int ProgressDivisor = 1;
};

// Entries per progress position: FoundCount / 100, rounded half to even, at least 1.
int ProgressDivisorFor(int foundCount);

// The seven check boxes that shape a listing, read when a run needs them.
struct ListingOptions {
    bool IncludeSubfolders = false;
    bool InfoWhenNoneFound = false;
    bool HideExtension = false;
    bool ShowFullPath = false;
    bool LinkToFiles = false; // only while ShowFullPath is on: see linkInEffect()
    bool ShowDetails = false;
    bool InfoCountAndTime = false;

    // The link box counts only while it is enabled, which it is exactly while
    // ShowFullPath is checked.
    bool linkInEffect() const { return ShowFullPath && LinkToFiles; }
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class FileError;
class OptionsFile;
class QWidget;
class RunningList;
class UserDialogs;
struct LanguageSlots;
struct ProgramState;
struct RememberedState;

// What the window code of each part reaches of the main window: the running
// list, the program state, the options file, the dialogs, the
// active language and the reports of errors, and the few things of the frame
// that several parts change. The main window implements it and hands it to
// every part it composes.
class WindowContext {
public:
    virtual ~WindowContext() = default;

    // The main window: secondary windows are centred over it and give it back.
    virtual QWidget* window() = 0;

    virtual ProgramState& state() = 0;
    // The running list, which says when it changed; the window follows it.
    virtual RunningList& list() = 0;
    virtual OptionsFile& options() = 0;
    virtual UserDialogs& dialogs() = 0;

    // The texts of the active language, and whether it is German.
    virtual const LanguageSlots& texts() const = 0;
    virtual bool isGerman() const = 0;

    // The window title and the info box name what is searched for.
    virtual void showSearchCaptions(const QString& windowTitle, const QString& infoBoxCaption) = 0;

    // Both notebooks, which are disabled while a listing runs or a panel is open.
    virtual void setNotebooksEnabled(bool enabled) = 0;
    // Enables the notebooks again a moment after a listing.
    virtual void enableNotebooksSoon() = 0;
    virtual void setMenuBarEnabled(bool enabled) = 0;
    // While a listing runs, everything that could change the list, the
    // options, the catalogue or the language is disabled but its stop
    // button. When it ends the notebooks stay disabled, to be enabled as
    // after any listing.
    virtual void beginRun(QWidget* stopButton) = 0;
    virtual void endRun() = 0;
    // A file that could not be read or written, and an options line that holds no number.
    virtual void reportFileError(const FileError& error) = 0;
    virtual void reportBadOptionLine(int line, const QString& text) = 0;

    // What the window remembers from one start to the next (its state file),
    // and the writing of it after a change: where settings are stored, and
    // without a message when it fails, as it is no setting.
    virtual RememberedState& remembered() = 0;
    virtual void storeRemembered() = 0;
};

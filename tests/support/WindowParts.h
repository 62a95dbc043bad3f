// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window with every part it composes, as the window tests reach them.
#include "app/ui/AboutWindow.h"
#include "app/ui/CloseQuestion.h"
#include "app/ui/HelpMenu.h"
#include "app/ui/MainWindow.h"
#include "catalogue/ui/CatalogueEditor.h"
#include "catalogue/ui/CatalogueMenus.h"
#include "common/ui/TabbedNotebook.h"
#include "documents/ui/DocumentCommands.h"
#include "lang/ui/LanguageSwitch.h"
#include "listing/ui/FolderContentModel.h"
#include "listing/ui/FolderTreeModel.h"
#include "listing/ui/ListingCommands.h"
#include "options/ui/OptionsPanel.h"
#include "outputs/ui/SaveFormatChooser.h"
#include "outputs/ui/ViewSaving.h"
#include "views/ui/ColumnWidths.h"
#include "views/ui/PageStyleDialog.h"
#include "views/ui/ViewPages.h"
#include "views/ui/ViewWidgets.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// Waits until the run that a click on "Eintragen" (or a key) began has
// ended, its messages shown, as a user sees it end: a listing runs between
// the window's events and the command returns at once. Returns at once when
// no run was begun.
inline void waitForRunEnd(ListingCommands& listing)
{
    if (!listing.isRunning())
        return;
    QSignalSpy finished(&listing, &ListingCommands::runFinished);
    EXPECT_TRUE(finished.wait(120000)) << "the run did not end";
}

// A control or timer of the window by its object name, as a test or an
// accessibility tool finds it.
template <class T>
T* named(const QObject& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no " << name << " in the window";
    return found;
}

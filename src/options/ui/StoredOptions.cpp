// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredOptions.h"

#include "common/FileError.h"
#include "common/ui/WindowContext.h"
#include "options/OptionsFile.h"
#include "views/PageTemplate.h"
#include "views/RunningList.h"

// Loads the options file, then resets column 1 to 600, shows the first pages, adds the page head
// and applies style and listing options, in that order. A failed load returns before any view is
// touched. A refused style comes after the page head was added, so the views are told of the
// change before false is returned.
bool reloadStoredOptions(WindowContext& context)
{
    try {
        context.options().loadOptions();
    } catch (const FileError& e) {
        context.reportFileError(e);
        return false;
    }
    ListViews& views = context.list().views();
    views.grid.setColWidth(1, 600);
    context.showFirstPages();
    addPageHead(views.html);
    if (!context.applyStoredStyle()) {
        context.list().viewsChanged();
        return false;
    }
    context.applyStoredListingOptions();
    return true;
}

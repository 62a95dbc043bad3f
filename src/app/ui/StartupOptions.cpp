// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options file applied when the main window is first shown.
#include "StartupOptions.h"

#include "common/FileError.h"
#include "common/ProgramState.h"
#include "common/ui/WindowContext.h"
#include "lang/ui/LanguageSwitch.h"
#include "options/OptionsFile.h"
#include "options/ui/OptionsPanel.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/RunningList.h"
#include "views/ui/ColumnWidths.h"
#include "views/ui/PageStyleDialog.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Reads optionen.ini into both copies and applies its first part as the
// start and "Neu" do: the grid's name column, both notebooks on their first
// page, the page head in its stored style, the listing boxes and the
// language. False when it stopped: the file could not be read, or a style
// line holds no number; either is reported, and the views are shown as they
// are after a bad line.
bool reloadStoredOptions(const StartupWindow& window)
{
    WindowContext& context = window.context;
    try {
        context.options().loadOptions();
    } catch (const FileError& e) {
        context.reportFileError(e);
        return false;
    }
    ListViews& views = context.list().views();
    views.grid.setColWidth(1, 600);
    window.showFirstPages();
    addPageHead(views.html);
    if (!window.pageStyle.applyStoredStyle()) {
        context.list().viewsChanged();
        return false;
    }
    window.optionsPanel.applyListingOptionLines();
    window.languageSwitch.applyLanguage(OptionLines::isGerman(context.options().stored));
    return true;
}

} // namespace

void layOutHeaderRows(const StartupWindow& window)
{
    RunningList& list = window.context.list();
    ::applyHeaders(list.views(), {.language = window.context.isGerman() ? Language::German : Language::English,
                                  .details = window.optionsPanel.showDetailsBox->isChecked(),
                                  .listHasDetails = list.hasDetailEntries()});
    list.viewsChanged();
}

void applyOptionsToNewList(const StartupWindow& window)
{
    if (!reloadStoredOptions(window))
        return;
    OptionLines::setFlag(window.context.options().working, OptionLine::ShowDetails,
                         window.optionsPanel.showDetailsBox->isChecked());
    layOutHeaderRows(window);
}

void applyOptionsAtStartup(const StartupWindow& window, bool& writeReported)
{
    WindowContext& context = window.context;
    OptionsFile& options = context.options();
    ListViews& views = context.list().views();
    // 1.-6. Both copies from the file, the page head in its stored style,
    // the listing boxes and the language.
    if (!reloadStoredOptions(window))
        return;
    using namespace OptionLines;
    const LineList& o = options.stored;

    try {
        // 7. The details, then the header rows.
        const bool details = isOn(o, OptionLine::ShowDetails);
        window.optionsPanel.showDetailsBox->setChecked(details);
        ::applyHeaders(views, {.language = context.isGerman() ? Language::German : Language::English,
                               .details = details,
                               .listHasDetails = context.list().hasDetailEntries()});
        // 8.
        window.optionsPanel.infoCountAndTimeBox->setChecked(isOn(o, OptionLine::InfoCountAndTime));
        // The numbers the last steps read are checked before the file is
        // written, so a bad one leaves the user's file as it is.
        {
            const LineList completedLines(completed(o.toStringList()));
            QList<OptionLine> numbers = {columnWidth(0), columnWidth(1)};
            if (holdsOne(completedLines, OptionLine::ShowDetails))
                numbers << columnWidth(2) << columnWidth(3) << columnWidth(4);
            if (!isOn(completedLines, OptionLine::WindowNotNormal))
                numbers << OptionLine::WindowWidth << OptionLine::WindowHeight;
            for (OptionLine line : numbers)
                wholeNumber(completedLines, line);
        }
        // 9. Missing lines completed and written. A program folder that
        // cannot be written is reported once; the program goes on with the
        // completed lines in memory.
        try {
            options.completeOptionLines();
        } catch (const FileError& e) {
            context.reportFileError(e);
            writeReported = true;
            options.working.assign(options.stored);
        }
        // 10. Width boxes; the change handlers do nothing while starting up.
        const bool detailWidths = holdsOne(o, OptionLine::ShowDetails);
        const auto edits = window.columnWidths.edits();
        for (int i = 0; i < 5; ++i)
            edits[size_t(i)]->setText(text(o, columnWidth(i)));
        window.columnWidths.setDetailWidthsEnabled(detailWidths);
        // 11. Column widths.
        views.grid.setColWidth(0, wholeNumber(o, columnWidth(0)));
        views.grid.setColWidth(1, wholeNumber(o, columnWidth(1)));
        if (detailWidths)
            for (int c = 2; c < 5; ++c)
                views.grid.setColWidth(c, wholeNumber(o, columnWidth(c)));
        context.list().viewsChanged();
        // 12. The window's size, or maximized shortly after.
        if (!isOn(o, OptionLine::WindowNotNormal)) {
            const int w = wholeNumber(o, OptionLine::WindowWidth);
            const int h = wholeNumber(o, OptionLine::WindowHeight);
            window.showNormalSized(w, h);
        } else {
            context.state().startMaximized = true;
        }
    } catch (const BadLine& e) {
        // The window opens with what was applied so far; the report stops
        // the file from being written again in this run.
        context.reportBadOptionLine(e.line, e.text);
    } catch (const FileError& e) {
        context.reportFileError(e);
    }
    context.list().viewsChanged();
}

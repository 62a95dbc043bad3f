// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class ColumnWidths;
class LanguageSwitch;
class OptionsPanel;
class PageStyleDialog;
class WindowContext;

// What applying the options file reaches of the main window: the parts whose
// controls the file sets, and the frame's own steps.
struct StartupWindow {
    WindowContext& context;
    OptionsPanel& optionsPanel;
    ColumnWidths& columnWidths;
    PageStyleDialog& pageStyle;
    LanguageSwitch& languageSwitch;
    // Both notebooks on their first page.
    std::function<void()> showFirstPages;
    // The window in its normal state at the stored size, centred.
    std::function<void(int width, int height)> showNormalSized;
};

// Applies optionen.ini in its order when the main window is first shown:
// load, page head, stored style, listing boxes, language, details box and
// header rows, completion of the file, width boxes, column widths, window
// size. A line that must hold a number and does not is reported, and the
// start stops there; nothing is written for the rest of the run. A failed
// write of the file is reported once, and writeReported says so from then on.
void applyOptionsAtStartup(const StartupWindow& window, bool& writeReported);

// "Neu": the first part of the start again (not the window's size and
// widths), then the details line as the box holds it and the header rows.
void applyOptionsToNewList(const StartupWindow& window);

// The header rows by the active language and the details box.
void layOutHeaderRows(const StartupWindow& window);

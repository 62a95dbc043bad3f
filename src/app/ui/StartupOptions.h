// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class ColumnWidths;
class OptionsPanel;
class WindowContext;

// What applying the options file at the start reaches of the main window.
struct StartupWindow {
    WindowContext& context;
    OptionsPanel& optionsPanel;
    ColumnWidths& columnWidths;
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

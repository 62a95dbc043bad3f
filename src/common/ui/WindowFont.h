// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The one font of every window, menu and message, sized in pixels like the
// controls it is measured against, so a caption that fits on one desktop fits
// on every other whatever its dots per inch.
QFont windowFont();

// The text and HTML views: the desktop's fixed-width face at the window
// font's size, so padded numbers and the header line up as in an editor.
QFont fixedViewFont();

// Makes windowFont() the font of every widget, menus and dialogs included.
void useWindowFont();

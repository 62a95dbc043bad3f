// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the program shows on the desktop: its icon and the desktop entry it
// belongs to, so the desktop shows the right icon and groups its windows.
void setUpDesktopIdentity();

// Qt's own texts (standard buttons, file dialogs) in the language of the
// windows: German loads Qt's German catalogue, English goes without one.
// Returns whether the texts are in that language.
bool useQtTexts(bool german);

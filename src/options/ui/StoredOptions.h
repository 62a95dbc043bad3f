// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class WindowContext;

// Reads optionen.ini into both copies and applies its first part as the
// start and "Neu" do: the grid's name column, both notebooks on their first
// page, the page head in its stored style, the listing boxes and the
// language. False when it stopped: the file could not be read, or a style
// line holds no number; either is reported, and the views are shown as they
// are after a bad line.
bool reloadStoredOptions(WindowContext& context);

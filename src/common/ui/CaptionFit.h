// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// Controls keep the places and sizes of the window's design, and the window
// font is chosen so that every caption fits. Should a desktop lack that font,
// a caption that does not fit its control widens the control where its parent
// has room, and only otherwise gets a smaller font of its own. Word-wrapped
// labels grow downwards as far as needed.
void fitCaption(QWidget* control);
// Every control of a window.
void fitCaptions(QWidget* root);

// A menu caption as it shows: without the '&' that marks its accelerator
// letter, "&&" as one '&'.
QString shownCaption(const QString& caption);

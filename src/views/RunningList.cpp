// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunningList.h"

// Records how the list stands to its document, setting the fields before the first signal goes
// out, so that directly connected slots read the new state.
void RunningList::setModified(bool modified)
{
    // Setting the value it already has sends no signal, so repeated calls cost the listeners
    // nothing.
    if (modified_ == modified)
        return;
    modified_ = modified;
    Q_EMIT documentChanged();
}

void RunningList::openedFrom(const QString& documentPath, int lastEntry)
{
    untitled_ = false;
    documentPath_ = documentPath;
    lastEntry_ = lastEntry;
    Q_EMIT replaced();
    Q_EMIT contentChanged();
    Q_EMIT documentChanged();
}

void RunningList::storedAs(const QString& documentPath)
{
    untitled_ = false;
    documentPath_ = documentPath;
    modified_ = false;
    Q_EMIT documentChanged();
}

void RunningList::startAfresh()
{
    lastEntry_ = 0;
    untitled_ = true;
    Q_EMIT contentChanged();
    Q_EMIT documentChanged();
}

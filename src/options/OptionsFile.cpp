// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OptionsFile.h"

#include "common/SettingsFolder.h"
#include "common/TextFile.h"

// Moves option lines between the file and two copies in memory. Loading fills both alike; later
// writes go through saveOptions(), which writes the stored copy only, so working changes reach the
// file once commitWorkingOptions() has carried them over.
void OptionsFile::loadOptions()
{
    const QStringList lines = readSettingsFile(path_);
    stored.assign(lines);
    working.assign(lines);
    loaded = true;
}

void OptionsFile::completeOptionLines()
{
    stored.assign(OptionLines::completed(stored.toStringList()));
    saveOptions();
    working.assign(stored);
}

void OptionsFile::saveOptions()
{
    if (!loaded || writesStopped)
        return;
    TextFile::writeLines(path_, stored);
}

void OptionsFile::commitWorkingOptions()
{
    stored.assign(working);
    saveOptions();
}

void OptionsFile::commitStoredOptions()
{
    // Saving comes first: if the write throws, the working copy is left untouched.
    saveOptions();
    working.assign(stored);
}

void OptionsFile::setOptionLine(OptionLine line, const QString& text)
{
    OptionLines::setText(stored, line, text);
    OptionLines::setText(working, line, text);
}

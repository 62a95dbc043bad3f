// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TerminalProgress.h"

#include "views/EntryTexts.h"

#include <QTextStream>

#include <algorithm>

#include <sys/ioctl.h>

namespace {

// Draws the progress line: folder() sets the name, show() fits the line to the terminal's width
// and rewrites it, and clear() wipes it before other text.
int terminalWidth()
{
    struct winsize size;
    if (::ioctl(2, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

void TerminalProgress::folder(const QString& name)
{
    folder_ = visibleText(name);
    show(0);
}

void TerminalProgress::clear()
{
    if (on_ && shown_)
        err_ << "\r\033[K" << Qt::flush;
    shown_ = false;
}

void TerminalProgress::show(int percent)
{
    if (!on_)
        return;
    // A negative percent, as step() passes, means that no share is known yet.
    const QString tail =
        percent >= 0 ? QStringLiteral("  %1 %").arg(std::min(percent, 100)) : QStringLiteral("  reading folders...");
    QString line = QStringLiteral("quarnel: ") + folder_ + tail;
    const int width = terminalWidth();
    if (line.size() >= width) {
        // The folder's end tells most: cut from the front.
        const qsizetype keep = std::max<qsizetype>(0, width - 1 - 9 - 3 - tail.size());
        // With 80 columns and the tail "  42 %", 61 characters of the folder are kept: 9 + 3 + 61
        // + 6 = 79, one less than the width.
        line = QStringLiteral("quarnel: ...") + folder_.right(keep) + tail;
        line.truncate(std::max(0, width - 1));
    }
    err_ << "\r\033[K" << line << Qt::flush;
    shown_ = true;
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/Lister.h"

#include <QString>

class QTextStream;

// Progress on a terminal: one line, rewritten in place, never longer than
// the terminal is wide, so it never wraps.
class TerminalProgress : public ListingProgress {
public:
    TerminalProgress(QTextStream& err, bool on) : err_(err), on_(on) {}
    void folder(const QString& name);
    void setPosition(int position) override { show(position); }
    void step() override
    {
        if (on_ && ++steps_ % 50 == 0)
            show(-1);
    }
    // Clears the line, for a message or the end.
    void clear();

private:
    void show(int percent);

    QTextStream& err_;
    bool on_;
    bool shown_ = false;
    QString folder_;
    long steps_ = 0;
};

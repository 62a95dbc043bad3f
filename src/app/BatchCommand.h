// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "command/ExitStatus.h"
#include "command/ProgramArguments.h"

#include <QString>
#include <QStringList>

class QIODevice;
class QTextStream;

// "quarnel list ...": the listing of the window, run from a terminal or a
// scheduled job, with no display. Lists and help go to out (standard
// output), messages and progress to err. Returns the exit status, an
// ExitStatus. With endProcess the process ends
// as soon as the outputs are written and the messages shown, without taking
// the views apart piece by piece (a second or so for a million entries); the
// status is then the process's exit status.
int runBatchCommand(const QStringList& arguments, const QString& appDir, QIODevice& out, QTextStream& err,
                    bool progressToTerminal, bool endProcess = false);

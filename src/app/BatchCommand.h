#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// "quarnel list ...": the listing of the window, run from a terminal or a
// scheduled job, with no display. Returns the exit status: 0 success, 1 an
// output could not be written, 2 a usage error. With endProcess the process
// ends as soon as the outputs are written and the messages shown, without
// taking the views apart piece by piece (a second or so for a million
// entries); the status is then the process's exit status.
int runBatchCommand(const QStringList& arguments, const QString& appDir, QTextStream& out, QTextStream& err,
                    bool progressToTerminal, bool endProcess = false);

// Whether the arguments ask for the command line rather than the window.
bool isBatchCommand(const QStringList& arguments);

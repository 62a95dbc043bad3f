#pragma once

#include <QString>
#include <QStringList>

class QIODevice;
class QTextStream;

// "quarnel list ...": the listing of the window, run from a terminal or a
// scheduled job, with no display. Lists and help go to out (standard
// output), messages and progress to err. Returns the exit status: 0 success,
// 1 an output could not be written, 2 a usage error, 3 written but
// incomplete (a folder could not be read). With endProcess the process ends
// as soon as the outputs are written and the messages shown, without taking
// the views apart piece by piece (a second or so for a million entries); the
// status is then the process's exit status.
int runBatchCommand(const QStringList& arguments, const QString& appDir, QIODevice& out, QTextStream& err,
                    bool progressToTerminal, bool endProcess = false);

// Whether the arguments ask for the command line rather than the window:
// anything but no argument, the toolkit's own window options, or one list
// document to open.
bool isBatchCommand(const QStringList& arguments);
// The list document the window is to open ("quarnel music.mpl"), or empty.
QString documentToOpen(const QStringList& arguments);

// The program's version, from the build.
QString programVersion();

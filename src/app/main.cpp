// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BatchCommand.h"
#include "app/command/CommandPaths.h"
#include "app/ui/DesktopSetup.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WidgetDialogs.h"
#include "common/BuildInfo.h"
#include "common/FileNames.h"
#include "common/Heap.h"
#include "common/SettingsFolder.h"
#include "documents/ui/DocumentCommands.h"
#include "listing/ui/ListingCommands.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

namespace {

// The settings folder by the one rule for the window and the command; what
// could not be prepared is told on standard error (a missing settings file
// is then reported as always).
SettingsFolder settingsFolder(QTextStream& err, SettingsFolder::Access access)
{
    SettingsFolder folder = SettingsFolder::forProgram(QCoreApplication::applicationDirPath(), access);
    for (const QString& problem : folder.problems)
        err << "quarnel: " << problem << "\n";
    err.flush();
    return folder;
}

// Whether a window can be shown at all: without a display the toolkit
// would abort.
bool displayAvailable(const QStringList& arguments)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (arguments.contains(QStringLiteral("-platform")) || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    (void)arguments;
    return true;
#endif
}

// "quarnel list ...", help and version: no display needed, so the command
// runs over ssh or from cron.
int runCommandLine(int argc, char* argv[], const QStringList& arguments)
{
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarnel"));
    QCoreApplication::setApplicationVersion(BuildInfo::kVersion);
    // A reader that stops early ("| head") is told by the write's error,
    // not by a signal that ends the program before the other outputs.
    std::signal(SIGPIPE, SIG_IGN);
    QFile out;
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    QTextStream err(stderr);
    const char* term = std::getenv("TERM");
    const bool progress = isatty(STDERR_FILENO) != 0 && !(term && std::strcmp(term, "dumb") == 0);
    // Only a listing reads the settings, and creates nothing to do so;
    // --help and --version touch no folder.
    QString settingsDir;
    if (arguments.first() == QLatin1String("list"))
        settingsDir = settingsFolder(err, SettingsFolder::Access::ReadOnly).settingsDir;
    return runBatchCommand(arguments, settingsDir, out, err, progress, true);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << decodeFileName(argv[i], qsizetype(std::strlen(argv[i]))); // names are bytes
    const bool batch = isBatchCommand(arguments);
    // One heap for all threads keeps a large list small. Huge pages make the
    // command faster, but the window would stall while the system makes them.
    prepareHeapForLargeLists(batch ? std::size_t(512) << 20 : 0);
    if (batch) {
        try {
            return runCommandLine(argc, argv, arguments);
        } catch (const std::bad_alloc&) {
            // Before the command itself could tell it.
            std::fputs("quarnel: out of memory\n", stderr);
            return 1;
        }
    }
    if (!displayAvailable(arguments)) {
        std::fputs("quarnel: no display to show the window on; 'quarnel list' works without one.\n"
                   "Try 'quarnel --help'.\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationVersion(BuildInfo::kVersion);
    setUpDesktopIdentity();

    QTextStream err(stderr);
    const SettingsFolder folder = settingsFolder(err, SettingsFolder::Access::ReadAndWrite);
    WidgetDialogs dialogs;
    MainWindow window(folder.settingsDir, dialogs);
    window.state().helpDir = folder.helpDir;
    if (folder.notStored)
        window.storeNoSettings(folder.notStoredReason);
    window.show();
    // A document named on the command line (a file manager's "open with")
    // opens once the start-up is done, as "Öffnen" would open it.
    const QString document = documentToOpen(arguments);
    if (!document.isEmpty() && !window.state().startupFailed)
        QTimer::singleShot(0, &window, [&window, document] { window.documents().openDocumentFile(document); });
    // A folder named so is chosen in the tree, as if the user had opened it.
    const QString startFolder = folderToOpen(arguments);
    if (!startFolder.isEmpty() && !window.state().startupFailed)
        QTimer::singleShot(0, &window,
                           [&window, path = absolutePath(startFolder)] { window.listing().selectFolder(path); });
    const int rc = app.exec();
    return window.state().startupFailed ? 1 : rc;
}

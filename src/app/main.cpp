// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BatchCommand.h"
#include "common/BuildInfo.h"
#include "common/FileNames.h"
#include "common/Heap.h"
#include "common/SettingsFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

namespace {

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
    if (arguments.first() == QLatin1String("list")) {
        const SettingsFolder folder =
            SettingsFolder::forProgram(QCoreApplication::applicationDirPath(), SettingsFolder::Access::ReadOnly);
        for (const QString& problem : folder.problems)
            err << "quarnel: " << problem << "\n";
        err.flush();
        settingsDir = folder.settingsDir;
    }
    return runBatchCommand(arguments, settingsDir, out, err, progress, true);
}

// The window is a program of its own, so that the command loads no window
// library: started in this process's place, with the same arguments. It
// lies beside this program in a build or a portable copy, in the folder
// for helper programs once installed.
int startWindow(char* argv[])
{
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = length > 0 ? std::string(self, size_t(length)) : std::string(argv[0]);
    dir = dir.find('/') == std::string::npos ? std::string(".") : dir.substr(0, dir.rfind('/'));
    const std::string beside = dir + "/" + BuildInfo::kWindowProgramName;
    const std::string installed = dir + "/" + BuildInfo::kWindowFromProgram + "/" + BuildInfo::kWindowProgramName;
    const std::string& window = ::access(beside.c_str(), X_OK) == 0 ? beside : installed;
    ::execv(window.c_str(), argv);
    std::fprintf(stderr, "quarnel: cannot start the window (%s): %s\n", window.c_str(), std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << decodeFileName(argv[i], qsizetype(std::strlen(argv[i]))); // names are bytes
    if (!isBatchCommand(arguments)) {
        if (!displayAvailable(arguments)) {
            std::fputs("quarnel: no display to show the window on; 'quarnel list' works without one.\n"
                       "Try 'quarnel --help'.\n",
                       stderr);
            return 1;
        }
        return startWindow(argv);
    }
    // Two heaps for all threads keep a large list small without making the
    // readers wait on one lock; huge pages make the command faster.
    prepareHeapForLargeLists(std::size_t(512) << 20);
    try {
        return runCommandLine(argc, argv, arguments);
    } catch (const std::bad_alloc&) {
        // Before the command itself could tell it.
        std::fputs("quarnel: out of memory\n", stderr);
        return 1;
    }
}

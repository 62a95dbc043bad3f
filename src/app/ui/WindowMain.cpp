// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window: started by "quarnel" without "list", with its arguments.
#include "app/command/CommandPaths.h"
#include "app/command/ProgramArguments.h"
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
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <cstring>

namespace {

// Where "quarnel" lies: beside this program in a build or a portable copy,
// else where the installation put it. The settings are found from there,
// as the command finds them.
QString programDir()
{
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo(own + QStringLiteral("/quarnel")).isExecutable())
        return own;
    return QDir::cleanPath(own + u'/' + QString::fromLatin1(BuildInfo::kProgramFromWindow));
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << decodeFileName(argv[i], qsizetype(std::strlen(argv[i]))); // names are bytes
    // No huge pages: the window would stall while the system makes them.
    prepareHeapForLargeLists(0);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationVersion(BuildInfo::kVersion);
    setUpDesktopIdentity();

    QTextStream err(stderr);
    const SettingsFolder folder = SettingsFolder::forProgram(programDir(), SettingsFolder::Access::ReadAndWrite);
    for (const QString& problem : folder.problems)
        err << "quarnel: " << problem << "\n";
    err.flush();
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

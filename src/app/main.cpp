#include "BatchCommand.h"
#include "common/Heap.h"
#include "common/BuildInfo.h"
#include "common/FileNames.h"
#include "common/SettingsFolder.h"
#include "app/ui/DesktopSetup.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WidgetDialogs.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>
#include <unistd.h>

namespace {

// The settings folder by the one rule for the window and the command; what
// could not be prepared is told on standard error (a missing settings file
// is then reported as always).
SettingsFolder settingsFolder(QTextStream& err)
{
    SettingsFolder folder = SettingsFolder::forProgram(QCoreApplication::applicationDirPath());
    for (const QString& problem : folder.problems)
        err << "quarnel: " << problem << "\n";
    err.flush();
    return folder;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << decodeFileName(argv[i], qsizetype(std::strlen(argv[i]))); // folder names are bytes
    const bool batch = isBatchCommand(arguments);
    // One heap for all threads keeps a large list small. Huge pages make the
    // command faster, but the window would stall while the system makes them.
    prepareHeapForLargeLists(batch ? std::size_t(512) << 20 : 0);
    if (batch) {
        // No display needed: the command runs over ssh or from cron.
        QCoreApplication core(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        // Only a listing reads the settings; --help and --version touch no folder.
        QString settingsDir;
        if (arguments.first() == QLatin1String("list"))
            settingsDir = settingsFolder(err).settingsDir;
        return runBatchCommand(arguments, settingsDir, out, err, isatty(2) != 0, true);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationVersion(BuildInfo::kVersion);
    setUpDesktopIdentity();

    QTextStream err(stderr);
    const SettingsFolder folder = settingsFolder(err);
    WidgetDialogs dialogs;
    MainWindow window(folder.settingsDir, dialogs);
    window.state().helpDir = folder.helpDir;
    window.show();
    const int rc = app.exec();
    return window.state().startupFailed ? 1 : rc;
}

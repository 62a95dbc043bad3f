#include "BatchCommand.h"
#include "common/Heap.h"
#include "common/FileNames.h"
#include "app/ui/DesktopSetup.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WidgetDialogs.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>
#include <unistd.h>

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
        return runBatchCommand(arguments, QCoreApplication::applicationDirPath() + u'/', out, err, isatty(2) != 0,
                               true);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationVersion(QStringLiteral("1.4"));
    setUpDesktopIdentity();

    WidgetDialogs dialogs;
    MainWindow window(QApplication::applicationDirPath() + u'/', dialogs);
    window.show();
    const int rc = app.exec();
    return window.state().startupFailed ? 1 : rc;
}

#include "BatchCommand.h"
#include "common/Heap.h"
#include "common/FileNames.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WidgetDialogs.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[])
{
    prepareHeapForLargeLists(std::size_t(512) << 20);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << decodeFileName(argv[i], qsizetype(std::strlen(argv[i]))); // folder names are bytes
    if (isBatchCommand(arguments)) {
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

    WidgetDialogs dialogs;
    MainWindow window(QApplication::applicationDirPath() + u'/', dialogs);
    window.show();
    const int rc = app.exec();
    return window.state().startupFailed ? 1 : rc;
}

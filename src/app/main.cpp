#include "BatchCommand.h"
#include "common/Heap.h"
#include "common/FileNames.h"
#include "Texts.h"
#include "Unit1.h"
#include "Unit4.h"
#include "Unit6.h"
#include "WidgetDialogs.h"
#include "catalogue/Unit5.h"
#include "views/Unit2.h"
#include "views/Unit3.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[])
{
    PrepareHeapForLargeLists(std::size_t(512) << 20);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i], qsizetype(std::strlen(argv[i]))); // folder names are bytes
    if (IsBatchCommand(arguments)) {
        // No display needed: the command runs over ssh or from cron.
        QCoreApplication core(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return RunBatchCommand(arguments, QCoreApplication::applicationDirPath() + u'/', out, err, isatty(2) != 0,
                               true);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationVersion(QStringLiteral("1.4"));

    WidgetDialogs dialogs;
    TForm1 form1(QApplication::applicationDirPath() + u'/', dialogs);
    TForm2 form2;
    TForm3 form3;
    TForm4 form4;
    TForm5 form5;
    TForm6 form6;

    form1.show();
    const int rc = app.exec();
    return form1.state.StartupFailed ? 1 : rc;
}

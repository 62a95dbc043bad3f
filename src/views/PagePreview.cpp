// The two buttons under the HTML view.
#include "app/Unit1.h"
#include "common/FileError.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "views/Unit3.h"

#include <QUrl>

void TForm1::Button4Click()
{
    const QString path = state.AppDir + QStringLiteral("vorschau.htm");
    try {
        // The page goes to disk before the browser is asked to open it. If writing fails, the
        // error is reported and nothing opens, so an earlier vorschau.htm cannot pass for the
        // current list.
        TextFile::writeLines(path, views.html.lines());
    } catch (const FileError& e) {
        reportFileError(e);
        return;
    }
    dialogs_.openUrl(QUrl::fromLocalFile(path));
}

void TForm1::Button3Click()
{
    if (Form3)
        Form3->Open();
}

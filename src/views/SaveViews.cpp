// "Als *.txt, *.xls oder *.htm speichern": the text view, the grid view and
// the HTML view saved as a text file, a workbook and a web page.
#include "app/SecondaryWindow.h"
#include "app/Unit1.h"
#include "common/FileError.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "views/PageTemplate.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"
#include "views/Unit2.h"

#include <QApplication>
#include <QWindow>

namespace {

// The save dialog of one format: no title, no start folder, no question
// before replacing a file. Empty when cancelled; a name typed without an
// extension gets the format's one.
QString askFileName(UserDialogs& dialogs, const SaveFormat& format)
{
    const QString name = dialogs.saveFileName(QString(), QString(), format.filter, format.suffix);
    return name.isEmpty() ? name : WithDefaultSuffix(name, format.suffix);
}

// A long list takes a moment to write.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TForm1::Button6Click()
{
    if (!Form2)
        return;
    ShowOver(Form2, this);
    Form2->activateWindow();
}

void TForm1::Button2Click()
{
    Button6Click();
}

bool TForm1::SaveChosenViews(bool text, bool workbook, bool page)
{
    try {
        if (text) {
            const QString file = askFileName(dialogs_, SaveFormats::Text);
            if (!file.isEmpty()) {
                BusyCursor busy;
                TextFile::writeLines(file, views.text.lines());
            }
        }
        if (workbook) {
            const QString file = askFileName(dialogs_, SaveFormats::Workbook);
            if (!file.isEmpty()) {
                BusyCursor busy;
                SaveGridAsWorkbook(views.grid, kSavedSheetName, file);
            }
        }
        if (page) {
            const QString file = askFileName(dialogs_, SaveFormats::Page);
            if (!file.isEmpty()) {
                BusyCursor busy;
                // The closing lines go to the copy only; the view never holds them.
                Memo5.clear();
                Memo5.assign(views.html);
                for (const QString& line : PageClosingLines())
                    Memo5.append(line);
                TextFile::writeLines(file, Memo5.lines());
            }
        }
    } catch (const FileError& e) {
        reportFileError(e);
        return false;
    }
    return true;
}

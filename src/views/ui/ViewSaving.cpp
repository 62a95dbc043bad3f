// The text view, the grid view and the HTML view saved as a text file, a
// workbook and a web page.
#include "ViewSaving.h"

#include "SaveFormatChooser.h"
#include "common/FileError.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"
#include "views/ListViews.h"
#include "views/PageTemplate.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"
#include "views/XlsxWorkbook.h"

#include <QApplication>
#include <QPushButton>

namespace {

// The save dialog of one format: a title that names the file, no start
// folder, no question before replacing a file. Empty when cancelled; a name
// typed without an extension gets the format's one.
QString askFileName(UserDialogs& dialogs, const QString& title, const SaveFormat& format)
{
    const QString name = dialogs.saveFileName(title, QString(), format.filter, format.suffix);
    return name.isEmpty() ? name : withDefaultSuffix(name, format.suffix);
}

// A long list takes a moment to write.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

QPushButton* makeSaveButton(QWidget* page)
{
    auto* b = new QPushButton(QStringLiteral("Als *.txt, *.xls oder *.htm speichern"), page);
    b->setGeometry(8, 344, 193, 23);
    return b;
}

} // namespace

ViewSaving::ViewSaving(WindowContext& context, SaveFormatChooser& chooser, QWidget* folderPage,
                       QWidget* contentPage)
    : QObject(folderPage), context_(context), chooser_(chooser)
{
    saveFromFolderPageButton = makeSaveButton(folderPage);
    saveFromContentPageButton = makeSaveButton(contentPage);
    connect(saveFromFolderPageButton, &QPushButton::clicked, this, &ViewSaving::chooseViewsToSave);
    connect(saveFromContentPageButton, &QPushButton::clicked, this, &ViewSaving::chooseViewsToSave);
    chooser_.onSave = [this](bool text, bool workbook, bool page) { return saveChosenViews(text, workbook, page); };
}

void ViewSaving::chooseViewsToSave()
{
    showOver(&chooser_, context_.window());
    chooser_.activateWindow();
}

bool ViewSaving::saveChosenViews(bool text, bool workbook, bool page)
{
    UserDialogs& dialogs = context_.dialogs();
    const ListViews& views = context_.views();
    const SaveDialogTitles& titles = context_.isGerman() ? SaveDialogTitles::german() : SaveDialogTitles::english();
    try {
        if (text) {
            const QString file = askFileName(dialogs, titles.text, SaveFormats::Text);
            if (!file.isEmpty()) {
                BusyCursor busy;
                TextFile::writeLines(file, views.text.lines());
            }
        }
        if (workbook) {
            const QString file = askFileName(dialogs, titles.workbook, SaveFormats::Workbook);
            if (!file.isEmpty()) {
                BusyCursor busy;
                if (file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
                    saveGridAsXlsx(views.grid, kSavedSheetName, file, {});
                else
                    saveGridAsWorkbook(views.grid, kSavedSheetName, file);
            }
        }
        if (page) {
            const QString file = askFileName(dialogs, titles.page, SaveFormats::Page);
            if (!file.isEmpty()) {
                BusyCursor busy;
                // The closing lines go to the copy only; the view never holds them.
                LineList pageCopy(views.html);
                for (const QString& line : pageClosingLines())
                    pageCopy.append(line);
                TextFile::writeLines(file, pageCopy.lines());
            }
        }
    } catch (const FileError& e) {
        context_.reportFileError(e);
        return false;
    }
    return true;
}

void ViewSaving::placeControls(int notebookHeight)
{
    saveFromFolderPageButton->move(saveFromFolderPageButton->x(), notebookHeight - 57);
    saveFromContentPageButton->move(saveFromContentPageButton->x(), notebookHeight - 57);
}

void ViewSaving::applyTexts(const MainWindowTexts& texts)
{
    saveFromContentPageButton->setText(texts.saveButton);
    saveFromFolderPageButton->setText(texts.saveButton);
}

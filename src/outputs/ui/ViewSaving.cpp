// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text view, the grid view and the HTML view saved as a text file, a
// workbook and a web page.
#include "ViewSaving.h"

#include "SaveFormatChooser.h"
#include "common/FileError.h"
#include "common/RememberedState.h"
#include "common/UserDialogs.h"
#include "common/ui/ObjectNames.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"
#include "outputs/OutputFormats.h"
#include "views/RunningList.h"
#include "views/SaveFormats.h"

#include <QApplication>
#include <QPushButton>

namespace {

// The save dialog of one choice: a title that names the file, the folder
// this choice was last saved to (else the home folder), the dialog's question
// before a file is replaced, a filter for each format of the choice. Empty
// when cancelled; a name typed without an extension gets the first format's
// one.
QString askFileName(UserDialogs& dialogs, const QString& title, const QString& folder,
                    const std::vector<const OutputFormat*>& formats)
{
    QStringList filters;
    for (const OutputFormat* format : formats)
        filters << format->dialogFilter();
    const QString suffix = formats.front()->suffix();
    const QString name = dialogs.saveFileName(title, folder, filters.join(QStringLiteral(";;")), suffix);
    return name.isEmpty() ? name : withDefaultSuffix(name, suffix);
}

// The format a chosen name is written in: the one its extension names, or
// the choice's first (a workbook named x.xlsx is an .xlsx workbook).
const OutputFormat* formatOf(const QString& file, const std::vector<const OutputFormat*>& formats)
{
    for (const OutputFormat* format : formats)
        if (file.endsWith(u'.' + format->suffix(), Qt::CaseInsensitive))
            return format;
    return formats.front();
}

// A long list takes a moment to write.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

QPushButton* makeSaveButton(QWidget* page)
{
    const LanguageTable& german = LanguageTable::german();
    auto* b = new QPushButton(german.main.saveButton, page);
    b->setGeometry(8, 344, 193, 23);
    return b;
}

} // namespace

ViewSaving::ViewSaving(WindowContext& context, SaveFormatChooser& chooser, QWidget* folderPage, QWidget* contentPage)
    : QObject(folderPage), context_(context), chooser_(chooser)
{
    saveFromFolderPageButton = makeSaveButton(folderPage);
    saveFromContentPageButton = makeSaveButton(contentPage);
    connect(saveFromFolderPageButton, &QPushButton::clicked, this, &ViewSaving::chooseViewsToSave);
    connect(saveFromContentPageButton, &QPushButton::clicked, this, &ViewSaving::chooseViewsToSave);
    chooser_.onSave = [this](bool text, bool workbook, bool page) { return saveChosenViews(text, workbook, page); };
    setObjectNames({
        {saveFromFolderPageButton, "saveFromFolderPageButton"},
        {saveFromContentPageButton, "saveFromContentPageButton"},
    });
}

void ViewSaving::chooseViewsToSave()
{
    showOver(&chooser_, context_.window());
    chooser_.activateWindow();
}

bool ViewSaving::saveChosenViews(bool text, bool workbook, bool page)
{
    UserDialogs& dialogs = context_.dialogs();
    const ListViews& views = context_.list().views();
    const SaveDialogTitles& titles = context_.isGerman() ? SaveDialogTitles::german() : SaveDialogTitles::english();
    // The window's save writes what its views hold; no records are kept.
    const FileRecords noRecords;
    const OutputSources sources{views, noRecords};
    using Choice = OutputFormat::SaveChoice;
    using Dialog = RememberedState::Dialog;
    const struct {
        bool chosen;
        Choice choice;
        const QString& title;
        Dialog dialog;
    } choices[] = {{text, Choice::Text, titles.text, Dialog::Text},
                   {workbook, Choice::Workbook, titles.workbook, Dialog::Workbook},
                   {page, Choice::Page, titles.page, Dialog::Page}};
    RememberedState& remembered = context_.remembered();
    remembered.saveChoices = std::array<bool, 3>{text, workbook, page};
    context_.storeRemembered();
    try {
        for (const auto& c : choices) {
            if (!c.chosen)
                continue;
            const std::vector<const OutputFormat*> formats = OutputFormats::ofSaveChoice(c.choice);
            const QString file = askFileName(dialogs, c.title, remembered.dialogFolder(c.dialog), formats);
            if (!file.isEmpty()) {
                remembered.rememberDialogFile(c.dialog, file);
                context_.storeRemembered();
                BusyCursor busy;
                formatOf(file, formats)->write(file, sources);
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

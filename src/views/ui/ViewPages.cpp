#include "ViewPages.h"

#include "PageStyleDialog.h"
#include "ViewWidgets.h"
#include "common/ProgramState.h"
#include "common/FileError.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"
#include "views/ListViews.h"

#include <QPushButton>
#include <QUrl>

ViewPages::ViewPages(WindowContext& context, PageStyleDialog& styleDialog, QWidget* textPage, QWidget* gridPage,
                     QWidget* htmlPage)
    : QObject(textPage), context_(context), styleDialog_(styleDialog)
{
    ListViews& views = context.views();
    textView = new LineListView(views.text, textPage);
    textView->setGeometry(0, 4, 464, 370);
    gridView = new GridView(views.grid, gridPage);
    gridView->setGeometry(0, 4, 464, 331);
    htmlView = new LineListView(views.html, htmlPage);
    htmlView->setGeometry(0, 4, 463, 331);

    previewButton = new QPushButton(QStringLiteral("Aktualisieren"), htmlPage);
    previewButton->setGeometry(64, 344, 130, 23);
    editSourceButton = new QPushButton(QStringLiteral("Quelltext bearbeiten"), htmlPage);
    editSourceButton->setGeometry(271, 344, 130, 23);
    connect(editSourceButton, &QPushButton::clicked, this, &ViewPages::editPageSource);
    connect(previewButton, &QPushButton::clicked, this, &ViewPages::previewPage);
}

void ViewPages::refresh()
{
    textView->refresh();
    gridView->refresh();
    htmlView->refresh();
}

void ViewPages::placeControls(int notebookWidth, int notebookHeight)
{
    textView->resize(notebookWidth - 9, notebookHeight - 33);
    gridView->resize(notebookWidth - 9, notebookHeight - 70);
    htmlView->resize(notebookWidth - 9, notebookHeight - 70);
    previewButton->move(notebookWidth / 2 - 173, notebookHeight - 57);
    editSourceButton->move(previewButton->x() + 207, notebookHeight - 57);
}

void ViewPages::applyTexts(const MainWindowTexts& texts)
{
    editSourceButton->setText(texts.editSource);
    previewButton->setText(texts.update);
}

void ViewPages::previewPage()
{
    const QString path = context_.state().appDir + QStringLiteral("vorschau.htm");
    try {
        TextFile::writeLines(path, context_.views().html.lines());
    } catch (const FileError& e) {
        context_.reportFileError(e);
        return;
    }
    context_.dialogs().openUrl(QUrl::fromLocalFile(path));
}

void ViewPages::editPageSource()
{
    styleDialog_.setWindowTitle(editSourceButton->text()); // what opened it, in the active language
    styleDialog_.open();
}

// The file-type menus built from the catalogue, the choice of what to list,
// and the main window's side of the catalogue editor.
#include "CatalogueTexts.h"
#include "Unit5.h"
#include "app/TabbedNotebook.h"
#include "app/SecondaryWindow.h"
#include "app/Unit1.h"
#include "catalogue/Catalogue.h"
#include "common/FileError.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>

namespace {

// Catalogue lines are shown as they are: '&' is no accelerator mark and a tab
// no shortcut column.
QString MenuCaption(QString text)
{
    text.replace(u'&', QStringLiteral("&&"));
    text.replace(u'\t', u' ');
    return text;
}

void ClearMenu(QMenu* menu)
{
    const QList<QMenu*> submenus = menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    menu->clear();
    for (QMenu* submenu : submenus)
        submenu->deleteLater();
}

// The top-level captions of the never-shown PopupMenu2: the category names
// in catalogue order.
QStringList TopLevelCaptions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* entry : menu->actions())
        if (!entry->isSeparator())
            captions << entry->text();
    return captions;
}

} // namespace

void TForm1::BuildCatalogueMenus(bool atStartUp)
{
    ClearMenu(PopupMenu1);
    ClearMenu(PopupMenu2);
    ClearMenu(Dateiarten1);

    const LanguageSlots& captions = atStartUp ? LanguageSlots::German() : *slots;
    Oberverzeichnishinzufgenlschen1 = Dateiarten1->addAction(captions.MenuEditCategories);
    connect(Oberverzeichnishinzufgenlschen1, &QAction::triggered, this, &TForm1::Button10Click);
    Dateiartenhinzufgenlschen1 = Dateiarten1->addAction(captions.MenuEditFileTypes);
    connect(Dateiartenhinzufgenlschen1, &QAction::triggered, this, &TForm1::Button9Click);
    Dateiarten1->addSeparator();
    NachallenDateiensuchen1 = Dateiarten1->addAction(captions.MenuSearchAll);
    connect(NachallenDateiensuchen1, &QAction::triggered, this, &TForm1::Button11Click);
    Dateiarten1->addSeparator();

    // Category k stands at position k + 5 of Dateiarten1.
    for (const Catalogue::CategoryEntry& category : Catalogue::MenuCategories(Memo9)) {
        QMenu* popupEntry = PopupMenu1->addMenu(MenuCaption(category.name));
        QMenu* mainEntry = Dateiarten1->addMenu(MenuCaption(category.name));
        // Never shown: its captions are the plain names the editor offers.
        QMenu* shadowEntry = PopupMenu2->addMenu(category.name);
        for (const Catalogue::FileTypeEntry& fileType : category.fileTypes) {
            for (QMenu* menu : {popupEntry, mainEntry}) {
                QAction* entry = menu->addAction(MenuCaption(fileType.text));
                entry->setData(fileType.line);
                connect(entry, &QAction::triggered, this, [this, entry] { Button8Click(entry); });
            }
            shadowEntry->addAction(fileType.text);
        }
    }

    PopupMenu1->addSeparator();
    // The start-up entry keeps its German caption until the first edit.
    QAction* all = PopupMenu1->addAction(atStartUp ? LanguageSlots::German().MenuSearchAll : slots->MenuSearchAll);
    connect(all, &QAction::triggered, this, &TForm1::Button11Click);
    if (atStartUp)
        Dateiarten1->addSeparator();
}

void TForm1::Button8Click(QAction* sender)
{
    state.SearchAllFiles = false;
    state.SelectedExtension = Catalogue::ExtensionOfLine(Memo9.lineOrEmpty(sender->data().toInt()));
    ApplySearchCaptions();
}

void TForm1::Button11Click()
{
    // The chosen extension is kept for a later edit of the catalogue.
    state.SearchAllFiles = true;
    ApplySearchCaptions();
}

void TForm1::Button10Click()
{
    TForm5* editor = Form5;
    if (!editor)
        return;
    editor->TabbedNotebook2->hide();
    editor->TabbedNotebook1->show();
    editor->TabbedNotebook1->setCurrentIndex(0);
    editor->ComboBox2->clear();
    editor->Edit1->clear();
    editor->resize(300, 120);
    CentreOver(editor, this);
    editor->ComboBox2->addItems(TopLevelCaptions(PopupMenu2));
    editor->ComboBox2->setCurrentIndex(editor->ComboBox2->count() > 0 ? 0 : -1);
    ShowOver(editor, this);
}

void TForm1::Button9Click()
{
    TForm5* editor = Form5;
    if (!editor)
        return;
    editor->TabbedNotebook2->show();
    editor->TabbedNotebook1->hide();
    editor->Edit2->setText(QStringLiteral("."));
    editor->ComboBox1->clear();
    editor->ComboBox3->clear();
    editor->ComboBox4->clear();
    editor->resize(298, 150);
    CentreOver(editor, this);
    const QStringList names = TopLevelCaptions(PopupMenu2);
    for (QComboBox* box : {editor->ComboBox1, editor->ComboBox4}) {
        box->addItems(names);
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    }
    editor->TabbedNotebook2->setCurrentIndex(0);
    editor->ComboBox4Change();
    ShowOver(editor, this);
}

void TForm1::RebuildCatalogueMenus()
{
    const QString selected = state.SelectedExtension;
    BuildCatalogueMenus(false);

    const QString removed = Form5 ? Form5->RemovedExtension : QString();
    const Catalogue::SelectionAfterEdit after = Catalogue::SelectionAfter(state.SearchAllFiles, selected, removed);
    if (after.showExtension) {
        InfozeigefalskeineMp3DateinenimOrdnersind1->setText(slots->EditedNoFilesCheckPrefix + selected
                                                            + slots->NoFilesCheckSuffix);
        setWindowTitle(slots->SearchTitlePrefix + selected + slots->SearchTitleSuffix);
    } else {
        InfozeigefalskeineMp3DateinenimOrdnersind1->setText(slots->NoFilesCheckAll);
        setWindowTitle(slots->SearchTitleAll);
        state.SearchAllFiles = true;
    }

    if (Form5)
        Form5->close();
    setEnabled(true);
    activateWindow();
    setFocus();

    // The catalogue is replaced as a whole; a failed write leaves the old file
    // and the change holds until the program ends.
    const QString path = state.AppDir + QStringLiteral("endungen.ini");
    try {
        TextFile::writeLines(path, Memo9.lines());
    } catch (const FileError& e) {
        const CatalogueEditorTexts& texts =
            Deutsch1->isChecked() ? CatalogueEditorTexts::German() : CatalogueEditorTexts::English();
        dialogs().showMessage(texts.WriteFailed.arg(QDir::toNativeSeparators(e.path()), e.reason()),
                              UserDialogs::Icon::Error);
    }
}

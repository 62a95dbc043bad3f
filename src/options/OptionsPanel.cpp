// The options panel: a group box over the main window that edits the listing
// options and stores them.
#include "app/TabbedNotebook.h"
#include "app/Unit1.h"
#include "common/FileError.h"
#include "common/UserDialogs.h"
#include "views/ViewWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

// Runs the options group box as an overlay: opening it disables the menu entries and the
// notebooks, closing it enables them again. Saving writes the check marks into the lines of
// options.Memo7, rebuilds the header rows, sets the detail column widths and commits last, so a
// bad width line or a failed write returns early with the box still open. Cancelling closes it
// without writing.
void TForm1::setMenuBarEnabled(bool enabled)
{
    for (QAction* entry : {Datei1->menuAction(), Optionen1, Dateiarten1->menuAction(), SpracheLanguage1->menuAction(),
                           Info1->menuAction()})
        entry->setEnabled(enabled);
}

void TForm1::Optionen1Click()
{
    setMenuBarEnabled(false);
    GroupBox1->move(width() / 2 - GroupBox1->width() / 2, height() / 2 - GroupBox1->height() / 2 - 50);
    GroupBox1->show();
    GroupBox1->raise();
    setNotebooksEnabled(false);
    InfozeigefalskeineMp3DateinenimOrdnersind1->setFocus();
}

void TForm1::GanzenDateifahrtanzeigen1Click()
{
    LinkzudenDateienbeiHTML1->setEnabled(GanzenDateifahrtanzeigen1->isChecked());
    PanelLabel3->setEnabled(GanzenDateifahrtanzeigen1->isChecked());
}

void TForm1::closeOptionsPanel()
{
    setNotebooksEnabled(true);
    setMenuBarEnabled(true);
    GroupBox1->hide();
}

void TForm1::Button7Click()
{
    auto flag = [](const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    LineList& working = options.Memo7;
    working.setLine(9, flag(InfozeigefalskeineMp3DateinenimOrdnersind1));
    working.setLine(15, flag(InfozeigenwievieleDateiengefundenwurden1));
    working.setLine(12, flag(LinkzudenDateienbeiHTML1)); // its check mark, enabled or not
    working.setLine(10, flag(Dateiendungenmitanzeigen1));
    working.setLine(11, flag(GanzenDateifahrtanzeigen1));
    working.setLine(14, flag(versuch1));

    ApplyHeaders();

    if (!state.DetailsInList) {
        const bool details = versuch1->isChecked();
        if (details) {
            int widths[3];
            for (int i = 0; i < 3; ++i) {
                bool ok = false;
                widths[i] = options.Memo3.lineOrEmpty(21 + i).trimmed().toInt(&ok);
                if (!ok) {
                    reportBadOptionLine(21 + i, options.Memo3.lineOrEmpty(21 + i));
                    return;
                }
            }
            for (int i = 0; i < 3; ++i)
                views.grid.setColWidth(2 + i, widths[i]);
            StringGrid1->refresh();
        }
        for (QLineEdit* edit : {Edit3, Edit4, Edit5})
            edit->setEnabled(details);
    }

    try {
        // A failed write leaves the panel open with its boxes as set, and the user can save again.
        options.CommitWorkingOptions();
    } catch (const FileError& e) {
        reportFileError(e);
        return;
    }
    closeOptionsPanel();
}

void TForm1::Button12Click()
{
    closeOptionsPanel();
}

void TForm1::reportBadOptionLine(int line, const QString& text)
{
    dialogs_.showMessage(QStringLiteral("Die Datei optionen.ini enthält in Zeile %1 keine ganze Zahl: \"%2\"")
                             .arg(line + 1)
                             .arg(text),
                         UserDialogs::Icon::Error);
}

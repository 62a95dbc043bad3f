// "Neu", "Öffnen", "Speichern" and "Speichern unter" of the "Datei" menu.
#include "app/TabbedNotebook.h"
#include "app/Unit1.h"
#include "common/FileError.h"
#include "common/Heap.h"
#include "common/UserDialogs.h"
#include "documents/ListDocument.h"
#include "views/PageTemplate.h"
#include "views/Unit3.h"

#include <QCheckBox>

namespace {
const QString kDocumentFilter = QStringLiteral("VE3-Zadoz (*.mpl)");
}

// The document is read whole into a local before anything is touched, so a cancelled dialog or a
// failed read leaves the views, the state and the remembered dialog path as they were.
void TForm1::ffnen1Click()
{
    const QString chosen = dialogs_.openFileName(QString(), documentDialogPath_, kDocumentFilter);
    if (chosen.isEmpty())
        return;
    const QString base = ListDocument::BasePathOf(chosen);
    ListDocument::Content content;
    try {
        content = ListDocument::ReadListDocument(base);
    } catch (const FileError& e) {
        reportFileError(e); // the current list stays as it was
        return;
    }
    state.Untitled = false;
    state.DocumentPath = base;
    documentDialogPath_ = base;
    ListDocument::Apply(views, content, isGerman());
    TabbedNotebook1->setCurrentIndex(0);
    TabbedNotebook2->setCurrentIndex(0);
    if (Form3)
        Form3->Memo1.assign(views.html);
    // Counted after the views are replaced. The text view's first line is its header, so four
    // lines make three entries.
    state.EntryCount = int(views.text.size()) - 1;
    refreshViews();
}

// Returns true only once the document is written; a cancelled dialog and a failed write both give
// false. Declining to replace existing files opens the dialog again instead of giving up.
bool TForm1::Speichern1Click()
{
    for (;;) {
        const QString chosen = dialogs_.saveFileName(QString(), documentDialogPath_, kDocumentFilter, QString());
        if (chosen.isEmpty())
            return false;
        const QString base = ListDocument::BasePathOf(chosen);
        if (ListDocument::AnyFileExists(base) && dialogs_.ask(slots->ReplaceFileQuestion) != UserDialogs::Answer::Yes)
            continue;
        // Set before writing, so after a failed write the next dialog starts from this choice
        // while state.DocumentPath still names the earlier document.
        documentDialogPath_ = base;
        try {
            ListDocument::WriteListDocument(base, views);
        } catch (const FileError& e) {
            reportFileError(e);
            return false;
        }
        state.Untitled = false;
        state.DocumentPath = base;
        state.Modified = false;
        return true;
    }
}

// A document that has a path is written there without a question. On failure Modified keeps its
// value.
bool TForm1::Speichern2Click()
{
    if (state.Untitled)
        return Speichern1Click();
    try {
        ListDocument::WriteListDocument(state.DocumentPath, views);
    } catch (const FileError& e) {
        reportFileError(e);
        return false;
    }
    state.Modified = false;
    return true;
}

void TForm1::Neu1Click()
{
    if (dialogs_.ask(slots->UnsavedEntriesLost + u'\n' + slots->ContinueQuestion) != UserDialogs::Answer::Yes)
        return;
    // Taken before the clearing, after which the size would be 0.
    const bool large = views.text.size() > kLargeList;
    views.text.clear();
    views.html.clear();
    // Row 0 stays as the header row, with its first two cells blanked.
    views.grid.setRowCount(1);
    views.grid.setCell(0, 0, QString());
    views.grid.setCell(1, 0, QString());
    if (large)
        ReturnFreedMemory(); // the heap keeps freed memory otherwise
    state.EntryCount = 0;
    state.Untitled = true;
    refreshViews();
    try {
        options.LoadOptions();
    } catch (const FileError& e) {
        reportFileError(e);
        return;
    }
    views.grid.setColWidth(1, 600);
    TabbedNotebook1->setCurrentIndex(0);
    TabbedNotebook2->setCurrentIndex(0);
    AddPageHead(views.html);
    // Without a Form3 the setup simply goes on; a false result ends it here, before the option
    // lines and headers.
    if (Form3 && !Form3->ApplyStoredStyle()) {
        refreshViews();
        return;
    }
    applyListingOptionLines();
    applyLanguageLine();
    options.Memo7.setLine(14, versuch1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ApplyHeaders();
}

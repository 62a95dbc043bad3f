// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentCommands.h"

#include "common/FileError.h"
#include "common/Heap.h"
#include "common/ProgramState.h"
#include "common/RememberedState.h"
#include "common/UserDialogs.h"
#include "common/ui/StandardKeys.h"
#include "common/ui/WindowContext.h"
#include "documents/ListDocument.h"
#include "lang/LanguageTables.h"
#include "options/OptionsFile.h"
#include "views/RunningList.h"

#include <QDir>
#include <QMenu>

#include <optional>

namespace {
// The dialogs offer only the .mpl file. The other two files of a document are never chosen there:
// their names come from the base path that basePathOf() takes from the chosen name.
const QString kDocumentFilter = QStringLiteral("VE3-Zadoz (*.mpl)");
}

// The menu is the Qt parent and deletes this object with itself. Captions start in German, and
// applyTexts() puts another language's texts into the same actions, so shortcuts and connections
// stay as they are.
DocumentCommands::DocumentCommands(WindowContext& context, QMenu* fileMenu) : QObject(fileMenu), context_(context)
{
    const LanguageTable& german = LanguageTable::german();
    newListAction = fileMenu->addAction(german.menu.newList);
    openAction = fileMenu->addAction(german.menu.open);
    saveAction = fileMenu->addAction(german.menu.save);
    saveAsAction = fileMenu->addAction(german.menu.saveAs);
    recentMenu = fileMenu->addMenu(german.menu.recentDocuments);
    // Owned by this object, not by the submenu: QMenu::clear() deletes the actions a menu owns,
    // and fillRecentMenu() clears the submenu even while this action's own triggered signal is
    // being handled.
    clearRecentAction = new QAction(german.menu.clearRecent, this);
    // Filled anew at each opening, so documents deleted or saved meanwhile are taken into account.
    connect(recentMenu, &QMenu::aboutToShow, this, &DocumentCommands::fillRecentMenu);
    connect(clearRecentAction, &QAction::triggered, this, &DocumentCommands::clearRecentDocuments);
    // The desktop's usual keys.
    newListAction->setShortcuts(standardKeys(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)));
    openAction->setShortcuts(standardKeys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    saveAction->setShortcuts(standardKeys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    saveAsAction->setShortcuts(standardKeys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    connect(newListAction, &QAction::triggered, this, &DocumentCommands::newList);
    connect(openAction, &QAction::triggered, this, &DocumentCommands::openDocument);
    connect(saveAction, &QAction::triggered, this, &DocumentCommands::saveDocument);
    connect(saveAsAction, &QAction::triggered, this, &DocumentCommands::saveDocumentAs);
}

void DocumentCommands::applyTexts(const MenuTexts& menu)
{
    newListAction->setText(menu.newList);
    openAction->setText(menu.open);
    saveAction->setText(menu.save);
    saveAsAction->setText(menu.saveAs);
    recentMenu->setTitle(menu.recentDocuments);
    clearRecentAction->setText(menu.clearRecent);
}

void DocumentCommands::fillRecentMenu()
{
    recentMenu->clear();
    const QStringList documents = context_.remembered().existingRecentDocuments();
    for (qsizetype i = 0; i < documents.size(); ++i) {
        QString caption = QDir::toNativeSeparators(documents[i]);
        // A single & in a caption marks the access key and is not shown. Doubled it is shown as
        // one: "a&b.mpl" becomes "a&&b.mpl".
        caption.replace(u'&', QLatin1String("&&"));
        // The caption goes in last, so a "%1" or "%2" inside a path is not taken for a
        // placeholder. The first entry reads "&1 " and its path, with the digit 1 as access key.
        QAction* entry = recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        // The path is copied into the handler, as the local list is gone by the time the entry is
        // chosen.
        connect(entry, &QAction::triggered, this, [this, document = documents[i]] { openDocumentFile(document); });
    }
    if (!documents.isEmpty())
        recentMenu->addSeparator();
    recentMenu->addAction(clearRecentAction);
    // Asks the full remembered list, not the filtered one above: when none of the remembered files
    // exists at the moment, the submenu shows no entry but the list can still be cleared.
    clearRecentAction->setEnabled(!context_.remembered().recentDocuments.isEmpty());
}

void DocumentCommands::clearRecentDocuments()
{
    context_.remembered().recentDocuments.clear();
    context_.storeRemembered();
    fillRecentMenu();
}

// Call only after a successful read or write. The path is stored with ".mpl", which basePathOf()
// takes off again when the entry is opened.
void DocumentCommands::documentTaken(const QString& base)
{
    context_.remembered().addRecentDocument(base + QStringLiteral(".mpl"));
    context_.storeRemembered();
}

namespace {

// Opening replaces the list: a modified one is offered for saving first, as
// on closing. Returns whether to go on.
bool mayReplaceList(WindowContext& context, DocumentCommands& commands)
{
    if (!context.list().isModified())
        return true;
    // After Yes the list may go only if it was really written: a cancelled file dialog, a given-up
    // wait or a failed write returns false and keeps it. Every answer but Yes and No also stops
    // the opening.
    switch (context.dialogs().ask(context.texts().saveChangesQuestion, true)) {
    case UserDialogs::Answer::Yes: return commands.saveDocument();
    case UserDialogs::Answer::No: return true;
    default: return false;
    }
}

} // namespace

void DocumentCommands::openDocument()
{
    if (!mayReplaceList(context_, *this))
        return;
    RememberedState& remembered = context_.remembered();
    const QString proposed =
        openDialogPath_.isEmpty() ? remembered.dialogFolder(RememberedState::Dialog::OpenDocument) : openDialogPath_;
    const QString chosen = context_.dialogs().openFileName(QString(), proposed, kDocumentFilter);
    if (chosen.isEmpty())
        return;
    // Remembered before the document is read, so the folder is proposed again even if reading
    // fails.
    remembered.rememberDialogFile(RememberedState::Dialog::OpenDocument, chosen);
    context_.storeRemembered();
    openChosen(chosen);
}

bool DocumentCommands::openDocumentFile(const QString& fileName)
{
    if (!mayReplaceList(context_, *this))
        return false;
    return openChosen(fileName);
}

std::unique_ptr<ListDocument::Lock> DocumentCommands::holdDocument(const QString& base, bool forWriting)
{
    using ListDocument::Lock;
    auto lock = std::make_unique<Lock>(base, forWriting ? Lock::Kind::Exclusive : Lock::Kind::Shared, Lock::Wait::No);
    // Not busy is not the same as held: where no lock file can be made, the lock returned holds
    // nothing, yet it is not null. Null is left to mean that the user gave up.
    if (!lock->busy())
        return lock;
    UserDialogs& dialogs = context_.dialogs();
    const QString name = QDir::toNativeSeparators(base + QStringLiteral(".mpl"));
    if (dialogs.ask(context_.texts().documentBusyQuestion.arg(name)) != UserDialogs::Answer::Yes)
        return nullptr;
    // The lock file can turn into one that is refused while the window waits.
    std::optional<FileError> refused;
    const bool free = dialogs.waitUntil(context_.texts().waitingForDocument.arg(name), [&] {
        try {
            return lock->tryAgain();
        } catch (const FileError& e) {
            // The error is kept and true ends the wait, so that no exception passes through the
            // dialog's own code. It is thrown again once waitUntil() has returned.
            refused = e;
            return true;
        }
    });
    // Comes before the result is used, since true also stands for a refused lock file.
    if (refused)
        throw *refused;
    return free ? std::move(lock) : nullptr;
}

bool DocumentCommands::openChosen(const QString& chosen)
{
    const QString base = ListDocument::basePathOf(chosen);
    // Declared outside the try block: the lock ends with that block, so the files are held only
    // while they are read, not while the views are rebuilt.
    ListDocument::Content content;
    try {
        const std::unique_ptr<ListDocument::Lock> lock = holdDocument(base, false);
        if (!lock)
            return false;
        // Passing the lock tells the function that the document is held already, so it takes none
        // itself.
        content = ListDocument::readListDocument(base, lock.get());
    } catch (const FileError& e) {
        context_.reportFileError(e); // the current list stays as it was
        return false;
    }
    RunningList& list = context_.list();
    openDialogPath_ = base + QStringLiteral(".mpl");
    // apply() runs first, being an argument: the views hold the new content before the list learns
    // its path and last entry number.
    list.openedFrom(base, ListDocument::apply(list.views(), std::move(content), context_.isGerman()));
    documentTaken(base);
    return true;
}

bool DocumentCommands::saveDocumentAs()
{
    UserDialogs& dialogs = context_.dialogs();
    for (;;) {
        // The question below covers the document's three files, so the
        // dialog asks none of its own.
        RememberedState& remembered = context_.remembered();
        const QString proposed = saveDialogPath_.isEmpty()
                                   ? remembered.dialogFolder(RememberedState::Dialog::SaveDocument)
                                   : saveDialogPath_;
        const QString chosen =
            dialogs.saveFileName(QString(), proposed, kDocumentFilter, QString(), UserDialogs::Replace::CallerAsks);
        if (chosen.isEmpty())
            return false;
        remembered.rememberDialogFile(RememberedState::Dialog::SaveDocument, chosen);
        context_.storeRemembered();
        const QString base = ListDocument::basePathOf(chosen);
        // Any one of the three files is enough to ask. For a chosen "B.mpl2" the base is "B", and
        // an existing B.mpl3 alone brings the question. Unless the answer is Yes, the file dialog
        // opens again.
        if (ListDocument::anyFileExists(base)
            && dialogs.ask(context_.texts().replaceFileQuestion) != UserDialogs::Answer::Yes)
            continue;
        // Set before writing, so after a failed write the next dialog proposes the same name.
        saveDialogPath_ = base + QStringLiteral(".mpl");
        if (!writeDocument(base))
            return false;
        context_.list().storedAs(base);
        documentTaken(base);
        return true;
    }
}

bool DocumentCommands::saveDocument()
{
    RunningList& list = context_.list();
    if (list.isUntitled())
        return saveDocumentAs();
    const QString base = list.documentPath();
    if (!writeDocument(base))
        return false;
    list.storedAs(base);
    documentTaken(base);
    return true;
}

// False means that nothing was replaced or that an error was reported; a given-up wait brings no
// message. The callers then leave the list's path and state alone.
bool DocumentCommands::writeDocument(const QString& base)
{
    try {
        const std::unique_ptr<ListDocument::Lock> lock = holdDocument(base, true);
        if (!lock)
            return false;
        ListDocument::writeListDocument(base, context_.list().views(), lock.get());
    } catch (const FileError& e) {
        context_.reportFileError(e);
        return false;
    }
    return true;
}

void DocumentCommands::newList()
{
    const LanguageSlots& texts = context_.texts();
    if (context_.dialogs().ask(texts.unsavedEntriesLost + u'\n' + texts.continueQuestion) != UserDialogs::Answer::Yes)
        return;
    RunningList& list = context_.list();
    ListViews& views = list.views();
    // Read before clearing, when the size is still known.
    const bool large = views.text.size() > kLargeList;
    views.text.clear();
    views.html.clear();
    views.files.clear();
    views.grid.setRowCount(1);
    views.grid.setCell(0, 0, QString());
    views.grid.setCell(1, 0, QString());
    if (large)
        returnFreedMemory(); // the heap keeps freed memory otherwise
    list.startAfresh();
    // Sent last, so that receivers find the views empty and the list already started afresh.
    Q_EMIT newListStarted();
}

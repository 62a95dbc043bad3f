// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class WindowContext;
struct MenuTexts;
namespace ListDocument {
class Lock;
}

// "Neu", "Öffnen", "Speichern" and "Speichern unter" of the "Datei" menu: the
// running list stored as a list document (base path + .mpl, .mpl2, .mpl3),
// opened again, or replaced by a new, empty list.
class DocumentCommands : public QObject {
    Q_OBJECT
public:
    // Its four entries are added to the file menu.
    DocumentCommands(WindowContext& context, QMenu* fileMenu);

    QAction* newListAction = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QMenu* recentMenu = nullptr; // "Zuletzt geöffnet": the documents last opened or saved
    QAction* clearRecentAction = nullptr;

    void newList();
    void openDocument();
    // Opens the document of one of its files (a .mpl named on the command
    // line), asking first about a modified list as openDocument() does.
    // Returns whether it was opened.
    bool openDocumentFile(const QString& fileName);
    // Both return whether the list document was written.
    bool saveDocument();
    bool saveDocumentAs();

    // The recent documents that are still there, numbered, then "Liste leeren".
    void fillRecentMenu();
    void clearRecentDocuments();

    void applyTexts(const MenuTexts& texts);

Q_SIGNALS:
    // "Neu" emptied the list; the stored options are to be applied to it.
    void newListStarted();

private:
    bool openChosen(const QString& chosen);
    bool writeDocument(const QString& base);
    // An opened or saved document: first of the recent ones, and in the title.
    void documentTaken(const QString& base);
    // The document held for reading, or alone for writing, without ever
    // blocking the window: while another program holds it, the user chooses
    // to wait (and may cancel the wait) or to give up. Null when the user
    // gave up. Throws FileError.
    std::unique_ptr<ListDocument::Lock> holdDocument(const QString& base, bool forWriting);

    WindowContext& context_;
    // Each dialog proposes the document it last opened or saved, under a name
    // that works when accepted as it stands.
    QString openDialogPath_;
    QString saveDialogPath_;
};

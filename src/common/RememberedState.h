// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the window remembers from one start to the next: the folder chosen,
// the file type, the subfolder box, the save chooser's ticks, the width of
// the folder pane, the folder each file dialog last used and the list
// documents last opened or saved. It lives in a file of its own beside the
// settings (zustand.ini), so optionen.ini keeps its fixed lines; a value that
// is missing or cannot be read leaves the window as a first start would.
struct RememberedState {
    // The file dialogs each remember their own folder.
    enum class Dialog { OpenDocument, SaveDocument, Text, Workbook, Page };
    static constexpr int kRecentCount = 8;

    QString folder;                                 // the folder last chosen in the tree
    std::optional<bool> allFiles;                   // all files, or extension
    QString extension;                              // with its leading dot
    std::optional<bool> includeSubfolders;          // the subfolder box
    std::optional<std::array<bool, 3>> saveChoices; // the chooser: text, workbook, page
    int folderPaneWidth = 0;                        // 0: the window's own
    QMap<Dialog, QString> dialogFolders;            // by dialog
    QStringList recentDocuments;                    // .mpl paths, newest first

    // The document goes to the top; at most kRecentCount are kept.
    void addRecentDocument(const QString& path);
    // The recent documents that are still there.
    QStringList existingRecentDocuments() const;
    // Where a dialog starts: its folder while it exists, else the home folder.
    QString dialogFolder(Dialog dialog) const;
    // Records the folder of a file a dialog chose.
    void rememberDialogFile(Dialog dialog, const QString& file);

    bool operator==(const RememberedState&) const = default;
};

inline const QString kStateFileName = QStringLiteral("zustand.ini");

// The file's text: a first line naming it, then one "key=value" line each,
// values percent-encoded so that any name (a line break, odd bytes) survives.
QByteArray stateFileText(const RememberedState& state);
// What a file's text holds; a text without the first line gives nothing, a
// line or value that is not understood is passed over.
RememberedState parseStateFile(const QByteArray& text);

// Read from and written to a file: a file that is missing, too large or
// unreadable reads as nothing; a write that fails leaves the old file and
// returns false. Neither throws.
RememberedState readStateFile(const QString& path);
bool writeStateFile(const QString& path, const RememberedState& state);

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RememberedState.h"

#include "FileError.h"
#include "ReplacingFile.h"
#include "SettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <new>

#include <cstdio>

namespace {

// parseStateFile gives an empty state unless a text opens with this line, so changing it makes
// every state file already written read as a first start.
const QByteArray kFirstLine = "[Quarnel state 1]";

// Both stateFileText and parseStateFile go through this table, so a dialog's key is spelled the
// same in both directions. A dialog without a row here would be neither saved nor read.
const struct {
    RememberedState::Dialog dialog;
    const char* key;
} kDialogKeys[] = {
    {RememberedState::Dialog::OpenDocument, "dialog.open"}, {RememberedState::Dialog::SaveDocument, "dialog.save"},
    {RememberedState::Dialog::Text, "dialog.text"},         {RememberedState::Dialog::Workbook, "dialog.workbook"},
    {RememberedState::Dialog::Page, "dialog.page"},
};

// The listed characters stay readable; a percent sign, a line break and bytes outside ASCII are
// escaped, so a value stays on its line. "/a%b" becomes "/a%25b".
QByteArray encoded(const QString& value)
{
    return QUrl::toPercentEncoding(value, "/~ .:,()[]+@!$&'*;");
}

QString decoded(const QByteArray& value)
{
    return QUrl::fromPercentEncoding(value);
}

// Anything but a lone "1" or "0" counts as unset, the same as a missing line, rather than as
// false.
std::optional<bool> flag(const QByteArray& value)
{
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return std::nullopt;
}

QByteArray flagText(bool on)
{
    return on ? "1" : "0";
}

// A path the state can hold: absolute, of one line's worth.
bool usablePath(const QString& path)
{
    return path.startsWith(u'/') && path.size() < 4096;
}

} // namespace

void RememberedState::addRecentDocument(const QString& path)
{
    // Removed before it is put in front, so a document opened again moves to the top instead of
    // standing there twice.
    recentDocuments.removeAll(path);
    recentDocuments.prepend(path);
    while (recentDocuments.size() > kRecentCount)
        recentDocuments.removeLast();
}

QStringList RememberedState::existingRecentDocuments() const
{
    // The stored list is left as it is, so a document on a drive that is away now shows up again
    // once the drive is back.
    QStringList existing;
    for (const QString& path : recentDocuments)
        if (QFileInfo(path).isFile())
            existing << path;
    return existing;
}

QString RememberedState::dialogFolder(Dialog dialog) const
{
    const QString folder = dialogFolders.value(dialog);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void RememberedState::rememberDialogFile(Dialog dialog, const QString& file)
{
    // A relative file name is made absolute first, since usablePath accepts nothing else. A folder
    // that fails the test leaves the one remembered before.
    const QString folder = QFileInfo(file).absolutePath();
    if (usablePath(folder))
        dialogFolders[dialog] = folder;
}

QByteArray stateFileText(const RememberedState& state)
{
    QByteArray text = kFirstLine + '\n';
    // The brackets matter: '=' + value makes a QByteArray first, while key + '=' would only move
    // the char pointer.
    auto line = [&text](const char* key, const QByteArray& value) { text += key + ('=' + value) + '\n'; };
    if (!state.folder.isEmpty())
        line("folder", encoded(state.folder));
    // An unset choice writes no line, which keeps "never chosen" apart from a saved "0".
    if (state.allFiles)
        line("allfiles", flagText(*state.allFiles));
    if (!state.extension.isEmpty())
        line("type", encoded(state.extension));
    if (state.includeSubfolders)
        line("subfolders", flagText(*state.includeSubfolders));
    // One digit for each tick in the order text, workbook, page: text and page without workbook
    // give "save=101".
    if (state.saveChoices) {
        const std::array<bool, 3>& c = *state.saveChoices;
        line("save", flagText(c[0]) + flagText(c[1]) + flagText(c[2]));
    }
    if (state.folderPaneWidth > 0)
        line("folderpane", QByteArray::number(state.folderPaneWidth));
    for (const auto& d : kDialogKeys)
        if (state.dialogFolders.contains(d.dialog))
            line(d.key, encoded(state.dialogFolders.value(d.dialog)));
    for (const QString& path : state.recentDocuments)
        line("recent", encoded(path));
    return text;
}

RememberedState parseStateFile(const QByteArray& text)
{
    RememberedState state;
    QList<QByteArray> lines = text.split('\n');
    // An empty text splits into one empty line and fails here too. Trimming lets the line end in a
    // carriage return.
    if (lines.isEmpty() || lines.first().trimmed() != kFirstLine)
        return state;
    lines.removeFirst();
    for (const QByteArray& raw : std::as_const(lines)) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const qsizetype eq = line.indexOf('=');
        // Skips lines without '=' (-1) or with nothing before it (0), among them the empty piece
        // after the last line break.
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        // An unusable path falls through to the last branch, where "folder" matches no dialog key,
        // so the line is passed over.
        if (key == "folder" && usablePath(decoded(value))) {
            state.folder = decoded(value);
        } else if (key == "allfiles") {
            state.allFiles = flag(value);
        } else if (key == "type") {
            const QString extension = decoded(value);
            if (extension.startsWith(u'.') && extension.size() > 1 && !extension.contains(u'\n'))
                state.extension = extension;
        } else if (key == "subfolders") {
            state.includeSubfolders = flag(value);
        } else if (key == "save" && value.size() == 3) {
            // All three digits must be readable: "1x1" leaves the choices unset rather than half
            // taken over.
            std::array<bool, 3> choices{};
            bool ok = true;
            for (int i = 0; i < 3; ++i) {
                const std::optional<bool> on = flag(value.mid(i, 1));
                ok = ok && on;
                choices[size_t(i)] = on.value_or(false);
            }
            if (ok)
                state.saveChoices = choices;
        } else if (key == "folderpane") {
            bool ok = false;
            const int width = value.toInt(&ok);
            if (ok && width > 0 && width < 100000)
                state.folderPaneWidth = width;
        } else if (key == "recent") {
            const QString path = decoded(value);
            // The lines come newest first, so a repeated path keeps its newer place and whatever
            // exceeds the count is the oldest.
            if (usablePath(path) && state.recentDocuments.size() < RememberedState::kRecentCount
                && !state.recentDocuments.contains(path))
                state.recentDocuments << path;
        } else {
            for (const auto& d : kDialogKeys)
                if (key == d.key && usablePath(decoded(value)))
                    state.dialogFolders[d.dialog] = decoded(value);
        }
    }
    return state;
}

RememberedState readStateFile(const QString& path)
{
    QFile file(path);
    // A missing file has size 0 and is caught by the failing open. The read below has the same
    // limit, in case the file grows after this check.
    if (file.size() > kMaxSettingsFileSize || !file.open(QIODevice::ReadOnly))
        return {};
    try {
        return parseStateFile(file.read(kMaxSettingsFileSize));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool writeStateFile(const QString& path, const RememberedState& state)
{
    // Written beside and renamed into place, so a reader never sees half a
    // file. The write does not wait for the disk: a state lost in a crash
    // reads as a first start, and the window does not stall on a slow disk.
    try {
        const QByteArray target = QFile::encodeName(path);
        // Clears what writers that have since ended left beside the file, before this process adds
        // a temporary of its own.
        removeStaleTemporaries(target);
        const QByteArray temporary = temporaryNameFor(target);
        const QByteArray text = stateFileText(state);
        QFile file(QFile::decodeName(temporary));
        // NewOnly refuses a name that already exists. The size comparison catches a short write,
        // and flush hands Qt's buffer to the system so that its failure is seen before the rename.
        const bool written =
            file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(text) == text.size() && file.flush();
        file.close();
        if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
            // Only the temporary goes; the target still holds the earlier state.
            file.remove();
            return false;
        }
        return true;
    } catch (const FileError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

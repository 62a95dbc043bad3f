// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// endungen.ini: a line whose first character is '.' is a file type, any other
// line (an empty one included) the name of a category. The file types below a
// category line belong to it.
namespace Catalogue {

inline bool isFileTypeLine(const QString& line)
{
    return line.startsWith(u'.');
}

// Usable when it has at least two lines and begins with a category.
inline bool isUsable(const LineList& lines)
{
    return lines.size() >= 2 && !isFileTypeLine(lines.line(0));
}

// The menus as data: each category in catalogue order with its file types;
// `line` is the index of the entry's line in the catalogue, the tag of its
// menu entry.
struct FileTypeEntry {
    QString text;
    int line = 0;
};
struct CategoryEntry {
    QString name;
    int line = 0;
    std::vector<FileTypeEntry> fileTypes;
};
// File-type lines above the first category belong to no category and are
// left out (a usable catalogue has none).
std::vector<CategoryEntry> menuCategories(const LineList& lines);

// The category names in catalogue order, repeated names included.
QStringList categoryNames(const LineList& lines);

// The file types that follow the first line equal to `category`, in their
// order; empty when there is no such line.
QStringList fileTypesOf(const LineList& lines, const QString& category);

// Ascending by the default locale's collation, letter case ignored. Items
// that compare equal keep their order, as in a sorted list that takes them
// one by one.
QStringList sortedNames(QStringList names);

// The chosen extension of a file-type line: ".htm/.html" stands for ".htm".
QString extensionOfLine(const QString& line);

// A text with a line break cannot be stored as one catalogue line.
bool holdsLineBreak(const QString& text);

// The outcome of one edit: the catalogue afterwards and the new value of the
// remembered removed extension.
struct EditResult {
    LineList lines;
    QString removedExtension;
};

// A new category, placed before the category whose name follows it in sorted
// order, or last; it never splits another category's block. Nothing happens
// for an empty name, nor for one with a leading full stop, which would read as
// a file type of the category above it.
std::optional<EditResult> addCategory(const LineList& lines, const QString& name, const QString& removedExtension);

// The catalogue line of a file type as the user typed it: a name typed
// without its leading full stop gets one, so it can never read as a category.
QString fileTypeLine(const QString& typed);

// Why a typed file type is not added to `category`. Nothing typed (an empty
// name or the full stop alone) is no edit at all. Blanks and path separators
// cannot be part of an extension; a type the category holds already (as the
// listing compares extensions: letter case ignored, ".htm/.html" standing
// for ".htm") would only be listed twice.
enum class FileTypeRefusal { None, NothingTyped, LineBreak, Blank, PathSeparator, AlreadyThere };
FileTypeRefusal fileTypeRefusal(const LineList& lines, const QString& category, const QString& typed);

// A new file type, its line made by fileTypeLine, at the end of the block of
// the first category line equal to `category`. The block is then sorted,
// unless `category` is the last of the sorted category names. Nothing happens
// when there is no such category or fileTypeRefusal refuses the name.
std::optional<EditResult> addFileType(const LineList& lines, const QString& category, const QString& fileType,
                                      const QString& removedExtension);

// Deletes the first category line equal to `category` and its file types.
// When one of them equals the selected extension, that becomes the removed
// extension. Without such a line nothing is deleted.
EditResult deleteCategory(const LineList& lines, const QString& category, const QString& selectedExtension,
                          const QString& removedExtension);

// Deletes the first line equal to `fileType` in the block of the first
// category line equal to `category`; it becomes the removed extension.
// Nothing happens when the block holds no such line.
std::optional<EditResult> deleteFileType(const LineList& lines, const QString& category, const QString& fileType);

// What the window title and the info box say after an edit.
struct SelectionAfterEdit {
    bool searchAllFiles = true;
    bool showExtension = false; // false: the all-files captions
};
// The selected extension stays when it was not removed; otherwise (or when
// nothing was ever selected) the selection becomes all files. While all files
// are searched, the captions keep saying so.
SelectionAfterEdit selectionAfter(bool searchAllFiles, const QString& selectedExtension,
                                  const QString& removedExtension);

} // namespace Catalogue

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Catalogue.h"

#include "common/NameOrder.h"
#include <QLocale>
#include <algorithm>

namespace Catalogue {

namespace {

// An exact match, letter case included, or -1 when there is none. Where a category name is
// repeated the first line wins, so the edits below work on the first block of that name.
qsizetype firstLineEqual(const QStringList& lines, const QString& text, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i] == text)
            return i;
    return -1;
}

// The first category line after the given one, or the number of lines when
// none follows: the end of that category's block.
qsizetype endOfBlock(const QStringList& lines, qsizetype categoryLine)
{
    qsizetype i = categoryLine + 1;
    while (i < lines.size() && isFileTypeLine(lines[i]))
        ++i;
    return i;
}

} // namespace

std::vector<CategoryEntry> menuCategories(const LineList& lines)
{
    std::vector<CategoryEntry> categories;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.line(i);
        // Each file type joins the category pushed last, so one pass in line order is enough. The
        // test for an empty list keeps back() from being called before there is a category.
        if (!isFileTypeLine(line))
            categories.push_back({line, int(i), {}});
        else if (!categories.empty())
            categories.back().fileTypes.push_back({line, int(i)});
    }
    return categories;
}

QStringList categoryNames(const LineList& lines)
{
    QStringList names;
    for (const QString& line : lines.toStringList())
        if (!isFileTypeLine(line))
            names << line;
    return names;
}

QStringList fileTypesOf(const LineList& lines, const QString& category)
{
    const QStringList all = lines.toStringList();
    const qsizetype at = firstLineEqual(all, category);
    if (at < 0)
        return {};
    return all.mid(at + 1, endOfBlock(all, at) - at - 1);
}

QStringList sortedNames(QStringList names)
{
    const NameOrder order;
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    return names;
}

QString extensionOfLine(const QString& line)
{
    return line == QLatin1String(".htm/.html") ? QStringLiteral(".htm") : line;
}

bool holdsLineBreak(const QString& text)
{
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

std::optional<EditResult> addCategory(const LineList& lines, const QString& name, const QString& removedExtension)
{
    if (name.isEmpty() || isFileTypeLine(name))
        return std::nullopt;
    // The new name takes its place among the sorted names after those equal
    // to it; the name that follows it there is the category it goes before.
    QStringList sorted = sortedNames(categoryNames(lines));
    const NameOrder order;
    // The binary search needs a list sorted by the same comparison, so this one must stay in step
    // with sortedNames.
    const auto place = std::upper_bound(sorted.begin(), sorted.end(), name,
                                        [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    sorted.insert(place, name);
    // The insertion makes the iterator invalid, so the place is looked up again by name.
    const qsizetype own = sorted.indexOf(name);

    QStringList result = lines.toStringList();
    // The catalogue need not be in sorted order, so the neighbour's position is found by its name,
    // not by its sorted index. With "Bilder" and "Texte" held, a new "Musik" goes directly before
    // the line "Texte", which is below the whole block of "Bilder". Without a neighbour the name
    // goes to the very end, after the last block.
    const qsizetype before = own + 1 < sorted.size() ? firstLineEqual(result, sorted[own + 1]) : -1;
    if (before >= 0)
        result.insert(before, name);
    else
        result.append(name);
    return EditResult{LineList(result), removedExtension};
}

QString fileTypeLine(const QString& typed)
{
    return isFileTypeLine(typed) ? typed : u'.' + typed;
}

FileTypeRefusal fileTypeRefusal(const LineList& lines, const QString& category, const QString& typed)
{
    const QString line = fileTypeLine(typed);
    // fileTypeLine turns both an empty text and a lone full stop into ".", so one length test
    // covers both.
    if (line.size() == 1)
        return FileTypeRefusal::NothingTyped;
    // This must come before the loop: a line break is a space character as well and would be
    // reported as a blank there.
    if (holdsLineBreak(line))
        return FileTypeRefusal::LineBreak;
    for (const QChar c : line) {
        if (c.isSpace())
            return FileTypeRefusal::Blank;
        // A backslash too: catalogues move between platforms.
        if (c == u'/' || c == u'\\')
            return FileTypeRefusal::PathSeparator;
    }
    // Both sides go through extensionOfLine, so a typed ".HTM" is refused where ".htm/.html" is
    // held.
    const QString extension = extensionOfLine(line);
    for (const QString& held : fileTypesOf(lines, category))
        if (extensionOfLine(held).compare(extension, Qt::CaseInsensitive) == 0)
            return FileTypeRefusal::AlreadyThere;
    return FileTypeRefusal::None;
}

std::optional<EditResult> addFileType(const LineList& lines, const QString& category, const QString& fileType,
                                      const QString& removedExtension)
{
    QStringList result = lines.toStringList();
    const qsizetype categoryLine = firstLineEqual(result, category);
    // The category is tested by itself because fileTypeRefusal does not notice a missing one: it
    // finds no held types there and may return None.
    if (categoryLine < 0 || fileTypeRefusal(lines, category, fileType) != FileTypeRefusal::None)
        return std::nullopt;
    const qsizetype end = endOfBlock(result, categoryLine);
    result.insert(end, fileTypeLine(fileType));

    // The last category in sorted order keeps its new type last.
    const QStringList sorted = sortedNames(categoryNames(lines));
    // Adding a file type changes no category name, so the names from before the edit serve here.
    if (sorted.indexOf(category) != sorted.size() - 1) {
        // The end was taken before the insertion, so this length counts the new line too: with the
        // category at 2 and the end at 5, the 3 lines from 3 to 5 are sorted and written back in
        // place.
        const QStringList block = sortedNames(result.mid(categoryLine + 1, end - categoryLine));
        for (qsizetype i = 0; i < block.size(); ++i)
            result[categoryLine + 1 + i] = block[i];
    }
    return EditResult{LineList(result), removedExtension};
}

EditResult deleteCategory(const LineList& lines, const QString& category, const QString& selectedExtension,
                          const QString& removedExtension)
{
    // Starts as "nothing changed", which is what the caller gets when the category is not found.
    EditResult edit{lines, removedExtension};
    QStringList result = lines.toStringList();
    const qsizetype at = firstLineEqual(result, category);
    if (at < 0)
        return edit;
    result.removeAt(at);
    // The index stays put, as each removal moves the next line up to it. The loop stops at the
    // next category or at the end of the list.
    while (at < result.size() && isFileTypeLine(result[at])) {
        if (result[at] == selectedExtension)
            edit.removedExtension = result[at];
        result.removeAt(at);
    }
    edit.lines = LineList(result);
    return edit;
}

std::optional<EditResult> deleteFileType(const LineList& lines, const QString& category, const QString& fileType)
{
    QStringList result = lines.toStringList();
    const qsizetype categoryLine = firstLineEqual(result, category);
    if (categoryLine < 0)
        return std::nullopt;
    const qsizetype end = endOfBlock(result, categoryLine);
    // The search stays inside the block, so the same file type in another category is left alone.
    for (qsizetype i = categoryLine + 1; i < end; ++i) {
        if (result[i] == fileType) {
            result.removeAt(i);
            return EditResult{LineList(result), fileType};
        }
    }
    return std::nullopt;
}

SelectionAfterEdit selectionAfter(bool searchAllFiles, const QString& selectedExtension,
                                  const QString& removedExtension)
{
    if (selectedExtension == removedExtension || searchAllFiles)
        return {true, false};
    return {false, true};
}

} // namespace Catalogue

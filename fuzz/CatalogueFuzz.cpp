// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue load: endungen.ini as the program reads it, the menus built
// from it as data, and the editor's edits on it.
//
// Input: byte 0 picks the edit, bytes 1..3 pick a category, a file type and
// the selected extension by index; the rest is the file. For the two edits
// that add, the file's last line is the new name.
#include "FuzzSupport.h"

#include "catalogue/Catalogue.h"

#include <QCollator>
#include <algorithm>

using namespace Catalogue;

namespace {

QString pick(const QStringList& items, uint8_t index)
{
    return items.isEmpty() ? QString() : items[index % items.size()];
}

// The catalogue written as the editor writes it and read at the next start.
QStringList afterRestart(const LineList& lines)
{
    return Fuzz::linesOf(TextFile::encode(TextFile::joinLines(lines.toStringList())));
}

void checkMenus(const LineList& lines)
{
    const std::vector<CategoryEntry> menus = menuCategories(lines);
    const QStringList names = categoryNames(lines);
    FUZZ_CHECK(qsizetype(menus.size()) == names.size());
    qsizetype fileTypes = 0;
    int previous = -1;
    for (size_t i = 0; i < menus.size(); ++i) {
        const CategoryEntry& c = menus[i];
        FUZZ_CHECK(c.line > previous && c.line < lines.size());
        FUZZ_CHECK_EQ(lines.line(c.line), c.name);
        FUZZ_CHECK_EQ(names[qsizetype(i)], c.name);
        FUZZ_CHECK(!isFileTypeLine(c.name));
        previous = c.line;
        for (const FileTypeEntry& t : c.fileTypes) {
            FUZZ_CHECK(t.line > previous && t.line < lines.size());
            FUZZ_CHECK_EQ(lines.line(t.line), t.text);
            FUZZ_CHECK(isFileTypeLine(t.text));
            previous = t.line;
        }
        fileTypes += qsizetype(c.fileTypes.size());
    }
    // Only file types above the first category are left out.
    qsizetype typesAbove = 0;
    while (typesAbove < lines.size() && isFileTypeLine(lines.line(typesAbove)))
        ++typesAbove;
    FUZZ_CHECK(names.size() + fileTypes + typesAbove == lines.size());
    if (isUsable(lines))
        FUZZ_CHECK(typesAbove == 0);
}

void checkSorted(const QStringList& names)
{
    const QStringList sorted = sortedNames(names);
    FUZZ_CHECK(std::is_permutation(sorted.begin(), sorted.end(), names.begin(), names.end()));
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (qsizetype i = 1; i < sorted.size(); ++i)
        FUZZ_CHECK(collator.compare(sorted[i - 1], sorted[i]) <= 0);
    FUZZ_CHECK_EQ(sortedNames(sorted), sorted);
}

// `result` is `before` with the category `name` inserted where it starts a
// block of its own: before another category or at the end. With equal names
// around it the place is not unique; one such place must exist.
void checkCategoryInserted(const QStringList& before, const QStringList& result, const QString& name)
{
    FUZZ_CHECK(result.size() == before.size() + 1);
    qsizetype at = 0;
    while (at < before.size() && before[at] == result[at])
        ++at;
    QStringList without = result;
    without.removeAt(at);
    FUZZ_CHECK_EQ(without, before);
    FUZZ_CHECK_EQ(result[at], name);
    if (isFileTypeLine(name))
        return;
    // Equal lines before `at` are equally good places.
    for (qsizetype i = at; i >= 0 && result[i] == name; --i)
        if (i + 1 == result.size() || !isFileTypeLine(result[i + 1]))
            return;
    Fuzz::fail("the new category splits another one's block", __FILE__, __LINE__);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::useGermanLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const uint8_t edit = data[0];
    QStringList fileLines = Fuzz::linesOf(Fuzz::bytesOf(data + 4, size - 4));
    QString newName;
    if (edit % 5 < 2 && !fileLines.isEmpty())
        newName = fileLines.takeLast();
    const LineList lines(fileLines);

    checkMenus(lines);
    checkSorted(categoryNames(lines));
    FUZZ_CHECK_EQ(afterRestart(lines), lines.toStringList());

    const QString category = pick(categoryNames(lines), data[1]);
    const QStringList types = fileTypesOf(lines, category);
    const QString fileType = pick(types, data[2]);
    const QString selected = pick(types, data[3]);
    const QString removedBefore = QStringLiteral(".alt");
    if (!categoryNames(lines).isEmpty()) {
        // The block of the first line equal to the category.
        const qsizetype at = lines.toStringList().indexOf(category);
        FUZZ_CHECK(at >= 0);
        FUZZ_CHECK_EQ(types, lines.toStringList().mid(at + 1, types.size()));
        FUZZ_CHECK(at + 1 + types.size() == lines.size() || !isFileTypeLine(lines.line(at + 1 + types.size())));
    }

    std::optional<EditResult> result;
    switch (edit % 5) {
    case 0: {
        result = addCategory(lines, newName, removedBefore);
        FUZZ_CHECK(result.has_value() == (!newName.isEmpty() && !isFileTypeLine(newName)));
        if (result)
            checkCategoryInserted(lines.toStringList(), result->lines.toStringList(), newName);
        break;
    }
    case 1: {
        result = addFileType(lines, category, newName, removedBefore);
        const FileTypeRefusal refusal = fileTypeRefusal(lines, category, newName);
        FUZZ_CHECK(result.has_value() == (lines.toStringList().contains(category) && refusal == FileTypeRefusal::None));
        if (result) {
            // The new line is a file type: the categories stay as they were.
            FUZZ_CHECK_EQ(categoryNames(result->lines), categoryNames(lines));
            // Only the category's block changes, by the one new line.
            const qsizetype at = lines.toStringList().indexOf(category);
            const qsizetype end = at + 1 + types.size();
            const QStringList after = result->lines.toStringList();
            FUZZ_CHECK(after.size() == lines.size() + 1);
            FUZZ_CHECK_EQ(after.mid(0, at + 1), lines.toStringList().mid(0, at + 1));
            FUZZ_CHECK_EQ(after.mid(end + 1), lines.toStringList().mid(end));
            QStringList block = types;
            block.append(fileTypeLine(newName));
            const QStringList newBlock = after.mid(at + 1, block.size());
            FUZZ_CHECK(std::is_permutation(newBlock.begin(), newBlock.end(), block.begin(), block.end()));
        }
        break;
    }
    case 2: {
        const EditResult r = deleteCategory(lines, category, selected, removedBefore);
        const bool found = lines.toStringList().contains(category);
        FUZZ_CHECK(r.lines.size() == (found ? lines.size() - 1 - types.size() : lines.size()));
        FUZZ_CHECK(r.removedExtension == removedBefore || (found && r.removedExtension == selected));
        result = r;
        break;
    }
    case 3: {
        result = deleteFileType(lines, category, fileType);
        FUZZ_CHECK(result.has_value() == (!types.isEmpty() && lines.toStringList().contains(category)));
        if (result) {
            FUZZ_CHECK(result->lines.size() == lines.size() - 1);
            FUZZ_CHECK_EQ(result->removedExtension, fileType);
        }
        break;
    }
    default: {
        checkSorted(lines.toStringList());
        const SelectionAfterEdit s = selectionAfter(data[1] & 1, selected, fileType);
        FUZZ_CHECK(s.searchAllFiles != s.showExtension);
        FUZZ_CHECK_EQ(extensionOfLine(fileType).isEmpty(), fileType.isEmpty());
        break;
    }
    }

    // An edit the window takes is written and must come back at the next start.
    if (result && isUsable(result->lines) && !holdsLineBreak(newName)) {
        checkMenus(result->lines);
        FUZZ_CHECK_EQ(afterRestart(result->lines), result->lines.toStringList());
    }
    return 0;
}

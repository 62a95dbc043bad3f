// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/Catalogue.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Catalogue;

namespace {

// These tests pin down how a flat list of lines is read and edited as a catalogue: a line that
// begins with a full stop is a file type, any other line opens a category, and a category's block
// runs to the next such line. Each test builds a small list through this helper, passes it to the
// catalogue functions and compares the resulting lines, names or flags. The edit functions hand
// back a new list together with the extension to report as removed, which the selection test then
// takes as its input. The last test applies the same reading to the shipped configuration file.
LineList lines(QStringList l)
{
    return LineList(std::move(l));
}

} // namespace

// Two conditions must hold together: at least two lines, and a first line that opens a category. A
// file type in front would belong to no category, so three lines starting with "." are still
// refused. The second line may be either kind.
TEST(CatalogueFile, UsableOnlyWithTwoLinesBeginningWithACategory)
{
    struct Case {
        QStringList lines;
        bool usable;
    };
    const Case cases[] = {
        {{"Audio", ".mp3"}, true},  {{"Audio", "Texte"}, true},
        {{" .mp3", "."}, true}, // a blank first makes a category
        {{"", ".txt"}, true},   // an empty line is a category too
        {{"Audio"}, false},         {{}, false},
        {{".mp3", "Audio"}, false}, {{".", "Audio", ".mp3"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUsable(lines(c.lines)), c.usable) << c.lines.join('|').toStdString();
}

TEST(CatalogueFile, MenuCategoriesTagFileTypesWithTheirLineIndex)
{
    const auto categories = menuCategories(lines({"Audio", ".mp3", " .mp3", ".", "", ".txt", ".htm/.html", "R&B"}));
    // An assertion that ends the test is needed here, as the indexing below would run past the end
    // if fewer categories came back.
    ASSERT_EQ(categories.size(), 4u);
    EXPECT_EQ(categories[0].name, "Audio");
    ASSERT_EQ(categories[0].fileTypes.size(), 1u);
    EXPECT_EQ(categories[0].fileTypes[0].text, ".mp3");
    EXPECT_EQ(categories[0].fileTypes[0].line, 1);
    EXPECT_EQ(categories[1].name, " .mp3");
    ASSERT_EQ(categories[1].fileTypes.size(), 1u);
    EXPECT_EQ(categories[1].fileTypes[0].text, ".");
    EXPECT_EQ(categories[1].fileTypes[0].line, 3);
    EXPECT_EQ(categories[2].name, "");
    EXPECT_EQ(categories[2].line, 4);
    ASSERT_EQ(categories[2].fileTypes.size(), 2u);
    EXPECT_EQ(categories[2].fileTypes[1].line, 6);
    EXPECT_EQ(categories[3].name, "R&B");
    EXPECT_TRUE(categories[3].fileTypes.empty());

    // Names come back in file order with duplicates and empty ones kept, one entry per category
    // line.
    EXPECT_EQ(categoryNames(lines({"Audio", ".mp3", "Audio", "", ".txt"})), QStringList({"Audio", "Audio", ""}));
}

TEST(CatalogueFile, FileTypesOfTheFirstCategoryOfThatName)
{
    // The second "Audio" block is not merged into the first, so ".ogg" stays out. An empty
    // category and an unknown one both give an empty list, so the result alone cannot tell them
    // apart.
    const LineList catalogue = lines({"Audio", ".mp3", ".wav", "Texte", "Audio", ".ogg"});
    EXPECT_EQ(fileTypesOf(catalogue, "Audio"), QStringList({".mp3", ".wav"}));
    EXPECT_EQ(fileTypesOf(catalogue, "Texte"), QStringList());
    EXPECT_EQ(fileTypesOf(catalogue, "Bilder"), QStringList());
}

// Only the exact lower-case pair is mapped to ".htm"; the same pair in capitals passes through
// unchanged, as does a plain extension.
TEST(CatalogueFile, HtmlPairStandsForHtm)
{
    EXPECT_EQ(extensionOfLine(".htm/.html"), ".htm");
    EXPECT_EQ(extensionOfLine(".html"), ".html");
    EXPECT_EQ(extensionOfLine(".HTM/.HTML"), ".HTM/.HTML");
}

TEST(CatalogueSort, LocaleOrderIgnoringCaseAndKeepingEqualsInOrder)
{
    // Ordinal order would put every capital first and "Ärger" last.
    EXPECT_EQ(sortedNames({"texte", "Bilder", "Ärger", "audio", "Zip"}),
              QStringList({"Ärger", "audio", "Bilder", "texte", "Zip"}));
    // "A" and "a" compare equal, so they keep their input order, and so do "b" and "B". An
    // unstable sort could swap them.
    EXPECT_EQ(sortedNames({"b", "A", "a", "B"}), QStringList({"A", "a", "b", "B"}));
}

TEST(CatalogueEdit, AddCategoryGoesBeforeTheNameThatFollowsIt)
{
    struct Case {
        const char* what;
        QStringList before;
        QString name;
        QStringList after;
    };
    const Case cases[] = {
        {"between two", {"Audio", ".mp3", "Texte", ".txt"}, "Bilder", {"Audio", ".mp3", "Bilder", "Texte", ".txt"}},
        {"sorts last: appended", {"Audio", ".mp3", "Texte", ".txt"}, "Zip", {"Audio", ".mp3", "Texte", ".txt", "Zip"}},
        {"sorts first", {"Audio", ".mp3"}, "Ärger", {"Ärger", "Audio", ".mp3"}},
        {"letter case ignored", {"Audio", "bilder", ".png"}, "Chor", {"Audio", "bilder", ".png", "Chor"}},
        {"same name again", {"Audio", ".mp3", "Texte"}, "Audio", {"Audio", "Audio", ".mp3", "Texte"}},
        {"unsorted file: before the line of the following name",
         {"Texte", ".txt", "Audio", ".mp3"},
         "Bilder",
         {"Bilder", "Texte", ".txt", "Audio", ".mp3"}},
    };
    for (const Case& c : cases) {
        // Adding removes nothing, so the extension passed in must come back untouched.
        const auto edit = addCategory(lines(c.before), c.name, ".wav");
        ASSERT_TRUE(edit.has_value()) << c.what;
        EXPECT_EQ(edit->lines.toStringList(), c.after) << c.what;
        EXPECT_EQ(edit->removedExtension, ".wav") << c.what;
    }
    // An empty name is refused, although an empty line already in a file is read as a category.
    EXPECT_FALSE(addCategory(lines({"Audio", ".mp3"}), "", "").has_value());
}

// Whether the block is sorted depends on the category's rank by name. "Texte" ranks last, so
// ".ogg" is put after ".txt" and ".doc" as they stand, even when "Audio" follows in the file.
// "Audio" ranks first, so ".wav", ".mp3" plus ".ogg" become ".mp3", ".ogg", ".wav".
TEST(CatalogueEdit, AddFileTypeSortsTheBlockUnlessItIsTheLastCategory)
{
    struct Case {
        const char* what;
        QStringList before;
        QString category;
        QString fileType;
        QStringList after;
    };
    const Case cases[] = {
        {"sorted into a middle category",
         {"Audio", ".wav", ".mp3", "Texte", ".txt"},
         "Audio",
         ".ogg",
         {"Audio", ".mp3", ".ogg", ".wav", "Texte", ".txt"}},
        {"last category: stays last, unsorted",
         {"Audio", ".wav", ".mp3", "Texte", ".txt", ".doc"},
         "Texte",
         ".ogg",
         {"Audio", ".wav", ".mp3", "Texte", ".txt", ".doc", ".ogg"}},
        {"letter case ignored",
         {"Audio", ".WAV", ".mp3", "Texte"},
         "Audio",
         ".ogg",
         {"Audio", ".mp3", ".ogg", ".WAV", "Texte"}},
        {"last by name, not by place in the file",
         {"Texte", ".txt", ".doc", "Audio", ".wav"},
         "Texte",
         ".ogg",
         {"Texte", ".txt", ".doc", ".ogg", "Audio", ".wav"}},
        {"first by name, last in the file",
         {"Texte", ".txt", "Audio", ".wav", ".mp3"},
         "Audio",
         ".ogg",
         {"Texte", ".txt", "Audio", ".mp3", ".ogg", ".wav"}},
        {"empty category in the middle",
         {"Audio", ".mp3", "Bilder", "Texte", ".txt"},
         "Bilder",
         ".png",
         {"Audio", ".mp3", "Bilder", ".png", "Texte", ".txt"}},
        {"typed without its full stop", {"Audio", ".mp3", "Texte"}, "Audio", "ogg", {"Audio", ".mp3", ".ogg", "Texte"}},
        {"there in another category only",
         {"Audio", ".mp3", "Podcasts", ".ogg", "Texte"},
         "Audio",
         ".ogg",
         {"Audio", ".mp3", ".ogg", "Podcasts", ".ogg", "Texte"}},
    };
    for (const Case& c : cases) {
        const auto edit = addFileType(lines(c.before), c.category, c.fileType, "");
        // Dereferencing an empty optional is undefined, so a refused edit has to stop the test
        // before the next line.
        ASSERT_TRUE(edit.has_value()) << c.what;
        EXPECT_EQ(edit->lines.toStringList(), c.after) << c.what;
    }
    EXPECT_FALSE(addFileType(lines({"Audio", ".mp3"}), "Bilder", ".png", "").has_value());
}

// A typed name that would corrupt the catalogue: without its full stop it
// would read as a category, with a blank or a slash it names no extension,
// and a type the category holds already would only be listed twice.
TEST(CatalogueEdit, AddFileTypeRefusesWhatWouldCorruptTheCatalogue)
{
    const LineList catalogue = lines({"Audio", ".mp3", ".htm/.html", "Texte", ".txt"});
    struct Case {
        QString typed;
        FileTypeRefusal refusal;
        QString line; // as added when it is taken
    };
    // A lone full stop counts as nothing typed. A newline is white space too, yet must be reported
    // as a line break and not as a blank. One leading full stop is enough, so "..ogg" is kept as
    // typed, while "tar.gz" gains one in front.
    const Case cases[] = {
        {".ogg", FileTypeRefusal::None, ".ogg"},
        {"ogg", FileTypeRefusal::None, ".ogg"},
        {"tar.gz", FileTypeRefusal::None, ".tar.gz"},
        {"..ogg", FileTypeRefusal::None, "..ogg"},
        {".txt", FileTypeRefusal::None, ".txt"}, // held by another category only
        {"", FileTypeRefusal::NothingTyped, ""},
        {".", FileTypeRefusal::NothingTyped, ""},
        {"ogg vorbis", FileTypeRefusal::Blank, ""},
        {".ogg ", FileTypeRefusal::Blank, ""},
        {" ogg", FileTypeRefusal::Blank, ""},
        {QString(".o") + QChar(0x00A0) + "gg", FileTypeRefusal::Blank, ""},
        {".ogg\tvorbis", FileTypeRefusal::Blank, ""},
        {"ogg\nvorbis", FileTypeRefusal::LineBreak, ""},
        {"musik/ogg", FileTypeRefusal::PathSeparator, ""},
        {".ogg/.oga", FileTypeRefusal::PathSeparator, ""},
        {"musik\\ogg", FileTypeRefusal::PathSeparator, ""},
        {".mp3", FileTypeRefusal::AlreadyThere, ""},
        {"mp3", FileTypeRefusal::AlreadyThere, ""},
        {".MP3", FileTypeRefusal::AlreadyThere, ""}, // the listing ignores letter case
        {".htm", FileTypeRefusal::AlreadyThere, ""}, // ".htm/.html" stands for it
        {"HTM", FileTypeRefusal::AlreadyThere, ""},
        {".html", FileTypeRefusal::None, ".html"},
    };
    for (const Case& c : cases) {
        const std::string what = c.typed.toStdString();
        EXPECT_EQ(fileTypeRefusal(catalogue, "Audio", c.typed), c.refusal) << what;
        const auto edit = addFileType(catalogue, "Audio", c.typed, "");
        // Both functions must agree: an edit comes back exactly when the refusal is None.
        ASSERT_EQ(edit.has_value(), c.refusal == FileTypeRefusal::None) << what;
        if (edit) {
            EXPECT_TRUE(fileTypesOf(edit->lines, "Audio").contains(c.line)) << what;
            // Had the new line been stored without its full stop, it would show up here as a third
            // category.
            EXPECT_EQ(categoryNames(edit->lines), QStringList({"Audio", "Texte"})) << what;
        }
    }
}

TEST(CatalogueEdit, ACategoryNameWithALeadingFullStopIsNoCategory)
{
    // It would read as a file type of the category above it.
    EXPECT_FALSE(addCategory(lines({"Audio", ".mp3", "Texte"}), ".neu", "").has_value());
    EXPECT_FALSE(addCategory(lines({"Audio", ".mp3", "Texte"}), ".", "").has_value());
    // Only the first character decides, so a full stop at the end of a name does no harm.
    EXPECT_TRUE(addCategory(lines({"Audio", ".mp3", "Texte"}), "Neu.", "").has_value());
}

TEST(CatalogueEdit, DeleteFileTypeOnlyFromTheChosenCategory)
{
    const LineList catalogue = lines({"Audio", ".mp3", ".ogg", "Podcasts", ".ogg", ".mp3"});
    // ".mp3" stands in both blocks, and the one under "Audio" comes first in the file. A search
    // over the whole list would delete the wrong line.
    const auto edit = deleteFileType(catalogue, "Podcasts", ".mp3");
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->lines.toStringList(), QStringList({"Audio", ".mp3", ".ogg", "Podcasts", ".ogg"}));
    EXPECT_EQ(edit->removedExtension, ".mp3");

    // A type of another block is not looked for beyond the chosen one.
    EXPECT_FALSE(deleteFileType(lines({"Audio", ".mp3", "Texte", ".txt"}), "Audio", ".txt").has_value());
    EXPECT_FALSE(deleteFileType(catalogue, "Bilder", ".mp3").has_value());
}

TEST(CatalogueEdit, DeleteCategoryTakesItsBlockAndNotesTheSelectedExtension)
{
    const LineList catalogue = lines({"Audio", ".mp3", ".wav", "Texte", ".txt", "Audio", ".ogg"});

    // The third argument is the selected extension, the fourth the one noted earlier. ".wav" lies
    // in the deleted block and so replaces ".old". Only the first "Audio" block goes.
    EditResult edit = deleteCategory(catalogue, "Audio", ".wav", ".old");
    EXPECT_EQ(edit.lines.toStringList(), QStringList({"Texte", ".txt", "Audio", ".ogg"}));
    EXPECT_EQ(edit.removedExtension, ".wav");

    edit = deleteCategory(catalogue, "Audio", ".txt", ".old");
    EXPECT_EQ(edit.removedExtension, ".old") << "the selection was not in the deleted block";

    // An unknown category is no failure here: the result holds the same lines and the earlier
    // extension, where the other edits return no value.
    edit = deleteCategory(catalogue, "Bilder", ".wav", ".old");
    EXPECT_EQ(edit.lines, catalogue);
    EXPECT_EQ(edit.removedExtension, ".old");

    // Deleting the sole category is allowed and leaves an empty list, which no longer counts as
    // usable.
    edit = deleteCategory(lines({"Audio", ".mp3"}), "Audio", "", "");
    EXPECT_TRUE(edit.lines.isEmpty());
    EXPECT_FALSE(isUsable(edit.lines));
}

// Searching all files is never switched off by an edit. It is switched on when the removed
// extension equals the selected one, and the extension is shown just when it stays off.
TEST(CatalogueEdit, SelectionAfterAnEdit)
{
    struct Case {
        bool searchAll;
        QString selected;
        QString removed;
        bool searchAllAfter;
        bool showExtension;
    };
    const Case cases[] = {
        {false, ".mp3", "", false, true},     // the selection stays
        {false, ".mp3", ".wav", false, true}, // another type was removed
        {false, ".mp3", ".mp3", true, false}, // the selected type was removed
        {true, "", "", true, false},          // nothing was ever selected
        {true, ".mp3", "", true, false},      // all files chosen after a type: the captions keep saying so
        {true, "", ".wav", true, false},      // never "*-Dateien"
    };
    for (const Case& c : cases) {
        const SelectionAfterEdit after = selectionAfter(c.searchAll, c.selected, c.removed);
        EXPECT_EQ(after.searchAllFiles, c.searchAllAfter) << c.selected.toStdString() << '/' << c.removed.toStdString();
        EXPECT_EQ(after.showExtension, c.showExtension) << c.selected.toStdString() << '/' << c.removed.toStdString();
    }
}

// A lone carriage return and the Unicode line separator count as breaks as well as a newline.
TEST(CatalogueEdit, LineBreaksCannotBeOneLine)
{
    EXPECT_FALSE(holdsLineBreak("R&B / Soul"));
    EXPECT_TRUE(holdsLineBreak("a\nb"));
    EXPECT_TRUE(holdsLineBreak("a\r"));
    EXPECT_TRUE(holdsLineBreak(QString("a") + QChar::LineSeparator));
}

// An extension is compared whole, so every file type the program ships names
// one extension: ".htm" and ".html" are two entries.
TEST(Catalogue, ShippedFileTypesAreOneExtensionEach)
{
    // Splitting needs CR LF endings; with bare newlines the whole text would stay one line and the
    // checks for ".htm" and ".html" would fail.
    const LineList shipped(QString::fromLatin1(configFile("endungen.ini")).split("\r\n", Qt::SkipEmptyParts));
    QStringList fileTypes;
    for (const QString& line : shipped.toStringList())
        if (isFileTypeLine(line))
            fileTypes << line;
    // These two checks also keep the loop below from passing on an empty list.
    EXPECT_TRUE(fileTypes.contains(".htm"));
    EXPECT_TRUE(fileTypes.contains(".html"));
    for (const QString& type : fileTypes)
        EXPECT_FALSE(type.contains(u'/') || type.contains(u' ')) << type.toStdString();
}

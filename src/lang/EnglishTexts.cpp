// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of the program in English: its messages, the captions of its
// windows and menus, and the catalogue editor's.
#include "lang/LanguageSlots.h"
#include "lang/LanguageTables.h"

namespace {

// A tab caption widened by blanks on both sides.
QString padded(int before, const char* text, int after)
{
    // Gives the blanks as part of the text: padded(12, "Text-file (*.txt)", 12) makes 12 + 17 + 12
    // = 41 characters. The text is a plain char string and is decoded as UTF-8, so the source file
    // has to stay in that encoding if a caption ever gets a letter outside ASCII.
    return QString(before, u' ') + QString::fromUtf8(text) + QString(after, u' ');
}

} // namespace

// The texts are built at the first call and stay until the program ends, so callers may keep the
// reference. Being a local static, the object is also ready for a caller that runs while other
// static objects are still being set up.
const LanguageSlots& LanguageSlots::english()
{
    // The strings are matched to the members by position alone. All are of one type, so two
    // swapped lines compile and show the wrong message; a new text has to go in at the same place
    // as in LanguageSlots::german(). The two equal "if no *%1-files are in the folder" lines fill
    // two slots whose German texts differ, so neither may be dropped. "All not saved entries will
    // be lost !" and "Continue ?" carry no line break, since DocumentCommands::newList() puts one
    // between them.
    static const LanguageSlots s{
        QStringLiteral("There are no *%1-files in this folder"),
        QStringLiteral("There are no files in this folder"),
        QStringLiteral("There are no *%1-files by the selected ones"),
        QStringLiteral("Ther are no files selected in this folder"),
        QStringLiteral("Used time : %1 minutes\nFound files : %2"),
        QStringLiteral("All not saved entries will be lost !"),
        QStringLiteral("Continue ?"),
        QStringLiteral("Should this file rally be replaced ?"),
        QStringLiteral("if no *%1-files are in the folder"),
        QStringLiteral("if no *%1-files are in the folder"),
        QStringLiteral("if no file is in the folder"),
        QStringLiteral("Search for : *%1-files"),
        QStringLiteral("Search for : all files"),
        QStringLiteral("&Create / erase upper listing"),
        QStringLiteral("Create / erase &file type"),
        QStringLiteral("Search for &all files"),
        QStringLiteral("Save changes of the file?"),
        QStringLiteral("Cancel"),
        QStringLiteral("%1 files found"),
        QStringLiteral("The listing was stopped. The list is unchanged."),
        QStringLiteral("Line %1 of optionen.ini holds no whole number: \"%2\"\n"
                       "Changes to the settings are not saved until the line is corrected."),
        QStringLiteral("The list %1 is being read or written by another program.\nWait until it is done ?"),
        QStringLiteral("Waiting for the other program to let go of the list %1 ..."),
        QStringLiteral("There is not enough memory for this list. The list is unchanged."),
        QStringLiteral("The settings folder (%1) cannot be created. The shipped settings apply; changes are not "
                       "stored."),
        QStringLiteral("The folder %1 does not exist."),
        QStringLiteral("The file %1 could not be read or written:\n%2"),
    };
    return s;
}

// Read by position as well: text file, workbook, web page, the order in which ChooserCaptions
// lists the three formats too.
const SaveDialogTitles& SaveDialogTitles::english()
{
    static const SaveDialogTitles t{QStringLiteral("Save the list as a text file"),
                                    QStringLiteral("Save the list as a workbook (Excel file)"),
                                    QStringLiteral("Save the list as a web page (HTML file)")};
    return t;
}

// LanguageTable::english() calls this while it is being built, so these captions are made then at
// the latest, whichever of the two is asked for first.
const ChooserCaptions& ChooserCaptions::english()
{
    // First the heading, then the three formats, then the two buttons. The formats' names also
    // stand in the tab captions of LanguageTable::english(), as separate strings: a changed
    // wording has to be changed in both places.
    static const ChooserCaptions c{QStringLiteral("Save registers as :"),
                                   QStringLiteral("Text-file (*.txt)"),
                                   QStringLiteral("Excel-file (*.xls)"),
                                   QStringLiteral("HTML-file (*.htm)"),
                                   QStringLiteral("Save"),
                                   QStringLiteral("Cancel")};
    return c;
}

// Holds the editor's captions and its messages in one run of strings. The messages only describe
// the rules for names and lines; rewording one changes no check, and a changed check needs its
// message changed here and in the German table.
const CatalogueEditorTexts& CatalogueEditorTexts::english()
{
    // Eight strings for adding and erasing an upper listing come first, then ten for file types,
    // then the messages. Repeated captions such as "Add" and "Erase" fill slots of their own and
    // cannot be merged. The blanks around the four titles are part of the text. In the question
    // about deleting, %1 is the name and %2 the number of file types: with "Images" and 4 it
    // reads: Should the upper listing "Images" with its 4 file types be deleted ? The doubled
    // backslash in the message about slashes shows as one.
    static const CatalogueEditorTexts t{
        QStringLiteral("       New upper listing :        "),
        QStringLiteral("        Erase upper listing :        "),
        QStringLiteral("Name :"),
        QStringLiteral("Add"),
        QStringLiteral("Chancel"),
        QStringLiteral("Upper listing :"),
        QStringLiteral("Erase"),
        QStringLiteral("Chancel"),
        QStringLiteral("          New file type :           "),
        QStringLiteral("           Erase file type :           "),
        QStringLiteral("In upper listing :"),
        QStringLiteral("Name (e.g. .txt) :"),
        QStringLiteral("Add"),
        QStringLiteral("Chancel"),
        QStringLiteral("Out of upper listing :"),
        QStringLiteral("File type :"),
        QStringLiteral("Erase"),
        QStringLiteral("Cancel"),
        QStringLiteral("This change is not made: it would leave the file endungen.ini unusable, "
                       "and the program would not start next time.\n"
                       "The file needs at least two lines and must begin with an upper listing."),
        QStringLiteral("The name must not contain a line break."),
        QStringLiteral("The file %1 could not be written:\n%2\n"
                       "The change holds only until the program ends."),
        QStringLiteral("Should the upper listing \"%1\" with its %2 file types be deleted ?"),
        QStringLiteral("The name of a file type must not contain blanks."),
        QStringLiteral("The name of a file type must not contain a slash (/ or \\)."),
        QStringLiteral("The upper listing \"%1\" already holds the file type %2."),
        QStringLiteral("The name of an upper listing must not begin with a full stop: "
                       "such a line is a file type."),
    };
    return t;
}

// Joins the smaller tables and the texts that stand only here into the one table of the language.
// The leading false tells it from the German table, which starts with true.
const LanguageTable& LanguageTable::english()
{
    // Nested braces follow the nested structs, so a text left out shifts those after it within its
    // own group; the QString() in AboutTexts keeps its place for that reason. The tab captions
    // come to 41, 42 and 42 characters: the extra blank after the HTML text makes up for its being
    // one shorter than the Excel text. "en_US" is a locale name, not a caption to be reworded. The
    // & in MenuTexts marks the access key: the five file menu entries that DocumentCommands adds
    // use N, O, S, A and R, so a new wording must not take a letter twice.
    static const LanguageTable t{
        false,
        LanguageSlots::english(),
        MainWindowTexts{
            {QStringLiteral("Nr :"), QStringLiteral("File :"), QStringLiteral("Size :"), QStringLiteral("Typ :"),
             QStringLiteral("Date :")},
            QStringLiteral("Width :"),
            padded(12, "Text-file (*.txt)", 12),
            padded(12, "Excel-file (*.xls)", 12),
            padded(12, "HTML-file (*.htm)", 13),
            QStringLiteral("Edit source text"),
            QStringLiteral("Update"),
            QStringLiteral("Select folder "),
            QStringLiteral("Show content of the folder "),
            QStringLiteral("Enter"),
            QStringLiteral("Save as *.txt, *.xls oder *.htm"),
            QStringLiteral("Also scan in under folder"),
            QStringLiteral("if no *%1-file is in the folder"),
            QStringLiteral("Type or paste a folder"),
            ViewCommandTexts{
                QStringLiteral("&Edit"),
                QStringLiteral("Copy"),
                QStringLiteral("Select all"),
                QStringLiteral("Find …"),
                QStringLiteral("Find next"),
                QStringLiteral("Find previous"),
                QStringLiteral("Open"),
                QStringLiteral("Open folder"),
                QStringLiteral("Copy path"),
                QStringLiteral("Find :"),
                QStringLiteral("%1 of %2"),
                QStringLiteral("Not found"),
                QStringLiteral("Counting …"),
                QStringLiteral("The file %1 no longer exists."),
                "en_US",
            },
        },
        MenuTexts{
            QStringLiteral("&File"),
            QStringLiteral("&New"),
            QStringLiteral("&Open"),
            QStringLiteral("&Save"),
            QStringLiteral("Save &as"),
            QStringLiteral("E&xit"),
            QStringLiteral("&Options"),
            QStringLiteral("&You can get the programm here :"),
            QStringLiteral("File &type"),
            QStringLiteral("&Create / erase upper listing"),
            QStringLiteral("Create / erase &file type"),
            QStringLiteral("Search for &all files"),
            QStringLiteral("&Help"),
            QStringLiteral("&Help"),
            QStringLiteral("&Info"),
            QStringLiteral("&Different links"),
            QStringLiteral("&Recent documents"),
            QStringLiteral("&Clear list"),
        },
        OptionsPanelTexts{
            QStringLiteral("Don`t  show file ending of found files"),
            QStringLiteral("Show the whole file travel"),
            QStringLiteral("Create a link to listed files"),
            QStringLiteral("Show info :"),
            QStringLiteral("Show :"),
            QStringLiteral("(in HTML files)"),
            QStringLiteral("Cancel"),
            QStringLiteral("Save"),
            QStringLiteral("Also show size, type and date of file"),
            QStringLiteral("Options"),
            QStringLiteral("(With \"Also scan in under folder\" cannot the type of the file be indicated)"),
            QStringLiteral("how many files were found and how long it lasted"),
        },
        ChooserCaptions::english(),
        StyleDialogTexts{
            QStringLiteral("OK"),
            QStringLiteral("Preview"),
            QStringLiteral("Cancel"),
            QStringLiteral("OK"),
            QStringLiteral("Cancel"),
            QStringLiteral("Save as main setting"),
            QStringLiteral("Table with backgroundcolour :"),
            QStringLiteral("Show table without lines"),
            QStringLiteral("Backgoundcolour :"),
            {QStringLiteral("Big"), QStringLiteral("Middle"), QStringLiteral("Small"), QStringLiteral("Others")},
            QStringLiteral("Options"),
            QStringLiteral("Textfonts of the registers"),
            QStringLiteral("Text size :"),
            QStringLiteral("Colour :"),
            QStringLiteral("Text size :"),
            QStringLiteral("Text type :"),
        },
        AboutTexts{
            QStringLiteral("From Tamsel"),
            QStringLiteral("When you have criticism or other things"),
            QStringLiteral("write to :"),
            QString(),
            QStringLiteral("My homepage :"),
            QStringLiteral("This program is freeware. You may pass it on to others free of charge."),
            QStringLiteral("The program must not be changed. It comes without any warranty: the author can`t be "
                           "held liable for damage caused by its use."),
            QStringLiteral("OK"),
            QStringLiteral("Info"),
        },
        CatalogueEditorTexts::english(),
        CloseTexts{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Chancel")},
    };
    // Each call returns this same object. It is const, so a change of language means using the
    // other table, not altering this one.
    return t;
}

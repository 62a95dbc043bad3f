/*
 * Holds the captions of the main window and the dialogs as two constant tables, one per language,
 * each built on its first request and then shared. A table owns the texts of the main window,
 * menus, options panel, style dialog, about box and close dialog, while the slots, chooser
 * captions and editor texts are references to objects supplied by their own german() and english()
 * functions. TForm1::applyLanguageTable copies the captions into the widgets but keeps a pointer
 * to the slots, so a table has to outlive the windows that use it. Values are matched to struct
 * members by position, which makes the order of the entries part of their meaning.
 */
#include "LanguageTables.h"

namespace {

// Puts the given numbers of blanks around a tab title; a count of 0 adds none. padded(10,
// "Text-Datei (*.txt)", 10) turns 18 characters into 38, and the English padded(12, "Text-file
// (*.txt)", 12) turns 17 into 41. The counts are set title by title, so rewording a title changes
// the tab's width unless its counts are changed too.
QString padded(int before, const char* text, int after)
{
    // The text arrives as a plain char pointer, so it is decoded at run time; QStringLiteral
    // accepts only a literal written in place. fromUtf8 expects the source file's bytes to be
    // UTF-8, which matters once a title contains an umlaut.
    return QString(before, u' ') + QString::fromUtf8(text) + QString(after, u' ');
}

} // namespace

// The leading true is more than a label: applyLanguageTable uses it to choose the language of the
// header rows, to decide whether they wait for the caller and to tell the close dialog which
// language to show. It must therefore agree with the german() calls further down. A table mixing
// the two languages would compile without complaint.
const LanguageTable& LanguageTable::german()
{
    // The five width captions and the two rows of numbers after them run in parallel: the third
    // caption, "Größe :", goes with 155 for the label and 193 for its field, which leaves 38
    // pixels for the text and the gap. A longer caption needs a larger second number, and the
    // columns after it may have to move as well. In the menu texts a single '&' marks the letter
    // that follows, so "Ö&ffnen" is chosen with F. Letters within one menu should differ;
    // "Speichern &unter" takes U because "&Speichern" already has S.
    static const LanguageTable t{
        true,
        LanguageSlots::german(),
        MainWindowTexts{
            {QStringLiteral("Nr :"), QStringLiteral("Datei :"), QStringLiteral("Größe :"), QStringLiteral("Typ :"),
             QStringLiteral("Dateiart :")},
            {24, 78, 155, 236, 306},
            {44, 112, 193, 263, 352},
            QStringLiteral("Breite :"),
            padded(10, "Text-Datei (*.txt)", 10),
            padded(10, "Excel-Datei (*.xls)", 10),
            padded(11, "HTML-Datei (*.htm)", 10),
            QStringLiteral("Quelltext bearbeiten"),
            QStringLiteral("Aktualisieren"),
            QStringLiteral("Ordner wählen"),
            QStringLiteral("Inhalt des Ordners zeigen"),
            QStringLiteral("Eintragen"),
            QStringLiteral("Als *.txt, *.xls oder *.htm speichern"),
            QStringLiteral("Auch Unterordner durchsuchen"),
            QStringLiteral("wenn keine *%1-Dateien im Ordner sind"),
            ViewCommandTexts{
                QStringLiteral("&Bearbeiten"), QStringLiteral("Kopieren"), QStringLiteral("Alles auswählen"),
                QStringLiteral("Suchen …"), QStringLiteral("Weitersuchen"), QStringLiteral("Rückwärts suchen"),
                QStringLiteral("Öffnen"), QStringLiteral("Ordner öffnen"), QStringLiteral("Pfad kopieren"),
                QStringLiteral("Suchen :"), QStringLiteral("%1 von %2"), QStringLiteral("Nicht gefunden"),
                QStringLiteral("Zählt …"), QStringLiteral("Die Datei %1 gibt es nicht mehr."), "de_DE",
            },
        },
        MenuTexts{
            QStringLiteral("&Datei"), QStringLiteral("&Neu"), QStringLiteral("Ö&ffnen"), QStringLiteral("&Speichern"),
            QStringLiteral("Speichern &unter"), QStringLiteral("E&xit"), QStringLiteral("&Optionen"),
            QStringLiteral("Das &Programm gibt es bei :"), QStringLiteral("Datei&arten"),
            QStringLiteral("&Oberverzeichnis hinzufügen / löschen"), QStringLiteral("&Dateiarten hinzufügen / löschen"),
            QStringLiteral("Nach &allen Dateien suchen"), QStringLiteral("&Hilfe"), QStringLiteral("&Hilfe"),
            QStringLiteral("&Info"), QStringLiteral("&Verschiedene Links :"),
        },
        OptionsPanelTexts{
            QStringLiteral("Dateiendungen von gesuchten Dateien nicht anzeigen"),
            QStringLiteral("Ganzen Dateifahrt anzeigen"),
            QStringLiteral("Link zu aufgelisteten Dateien"),
            QStringLiteral("Info zeigen :"),
            QStringLiteral("Anzeigen :"),
            QStringLiteral("(bei HTML-Datei)"),
            QStringLiteral("Abbrechen"),
            QStringLiteral("Einstellungen speichern"),
            QStringLiteral("Auch Größe, Typ und Datum der Datei anzeigen"),
            QStringLiteral("Optionen"),
            QStringLiteral("(Bei \"Auch Unterordner durchsuchen\", kann leider der Typ der Datei nicht angezeigt werden)"),
            QStringLiteral("wie viele Dateien gefunden wurden und wie lange es dauerte"),
        },
        ChooserCaptions::german(),
        StyleDialogTexts{
            QStringLiteral("Übernehmen"), QStringLiteral("Vorschau"), QStringLiteral("Abbrechen"), QStringLiteral("OK"),
            QStringLiteral("Abbrechen"), QStringLiteral("Als Grundeinstellungen speichern"),
            QStringLiteral("Tabelle mit Hintergrundfarbe :"), QStringLiteral("Tabelle ohne Striche anzeigen"),
            QStringLiteral("Hintergrundfarbe :"),
            {QStringLiteral("Groß"), QStringLiteral("Mittel"), QStringLiteral("Klein"), QStringLiteral("Andere")},
            QStringLiteral("Optionen"), QStringLiteral("Schriftart der Einträge"), QStringLiteral("Schriftgröße :"),
            QStringLiteral("Farbe :"), QStringLiteral("Schriftgröße :"), QStringLiteral("Schriftart :"),
        },
        AboutTexts{
            QStringLiteral("Von Tamsel"),
            QStringLiteral("Bei Kritik, Anregung oder Sonstigem bitte"),
            QStringLiteral("an :"),
            QStringLiteral("schreiben"),
            QStringLiteral("Internetseiten von mir :"),
            QStringLiteral("Dieses Programm ist Freeware und darf kostenlos weitergegeben werden."),
            QStringLiteral("Das Programm darf nicht verändert werden. Für Schäden, die durch seine Benutzung "
                           "entstehen, wird keine Haftung übernommen."),
            QStringLiteral("OK"),
            QStringLiteral("Info"),
            38,
            true,
        },
        CatalogueEditorTexts::german(),
        CloseTexts{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")},
    };
    // LanguageSlots::german() finished building its object while this table was being initialised.
    // Static objects are destroyed in reverse order of completion, so the slots outlive the table
    // that refers to them.
    return t;
}

// Built only when English is first asked for, independently of the German table. Both then stay in
// memory, so switching back and forth rebuilds nothing and a slots pointer taken from either one
// remains good.
const LanguageTable& LanguageTable::english()
{
    // Entry for entry this follows the German table, and places matter inside the lists too. The
    // style dialog's sizes are assigned by index, so "Big" must stand where "Groß" does and
    // "Others" where "Andere" does; swapping two would rename a size without changing which one is
    // selected. The numbers are fitted to the English words: "File :" is shorter than "Datei :",
    // so its field starts at 103 instead of 112, and the later columns move left with it. The
    // locale name "en_US" is a plain pointer to a literal, which exists for the whole run and
    // needs no owner.
    static const LanguageTable t{
        false,
        LanguageSlots::english(),
        MainWindowTexts{
            {QStringLiteral("Nr :"), QStringLiteral("File :"), QStringLiteral("Size :"), QStringLiteral("Typ :"),
             QStringLiteral("Date :")},
            {24, 78, 146, 218, 288},
            {44, 103, 175, 245, 320},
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
            ViewCommandTexts{
                QStringLiteral("&Edit"), QStringLiteral("Copy"), QStringLiteral("Select all"),
                QStringLiteral("Find …"), QStringLiteral("Find next"), QStringLiteral("Find previous"),
                QStringLiteral("Open"), QStringLiteral("Open folder"), QStringLiteral("Copy path"),
                QStringLiteral("Find :"), QStringLiteral("%1 of %2"), QStringLiteral("Not found"),
                QStringLiteral("Counting …"), QStringLiteral("The file %1 no longer exists."), "en_US",
            },
        },
        MenuTexts{
            QStringLiteral("&File"), QStringLiteral("&New"), QStringLiteral("&Open"), QStringLiteral("&Save"),
            QStringLiteral("Save &as"), QStringLiteral("E&xit"), QStringLiteral("&Options"),
            QStringLiteral("&You can get the programm here :"), QStringLiteral("File &type"),
            QStringLiteral("&Create / erase upper listing"), QStringLiteral("Create / erase &file type"),
            QStringLiteral("Search for &all files"), QStringLiteral("&Help"), QStringLiteral("&Help"),
            QStringLiteral("&Info"), QStringLiteral("&Different links"),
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
            QStringLiteral("OK"), QStringLiteral("Preview"), QStringLiteral("Cancel"), QStringLiteral("OK"),
            QStringLiteral("Cancel"), QStringLiteral("Save as main setting"),
            QStringLiteral("Table with backgroundcolour :"), QStringLiteral("Show table without lines"),
            QStringLiteral("Backgoundcolour :"),
            {QStringLiteral("Big"), QStringLiteral("Middle"), QStringLiteral("Small"), QStringLiteral("Others")},
            QStringLiteral("Options"), QStringLiteral("Textfonts of the registers"), QStringLiteral("Text size :"),
            QStringLiteral("Colour :"), QStringLiteral("Text size :"), QStringLiteral("Text type :"),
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
            59,
            false,
        },
        CatalogueEditorTexts::english(),
        CloseTexts{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Chancel")},
    };
    // Callers get a const reference, so a caption cannot be adjusted through it at run time; a
    // wording that depends on the program's state has to be composed by the caller from a text
    // with markers.
    return t;
}

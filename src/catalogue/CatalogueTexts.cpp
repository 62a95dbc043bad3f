// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueTexts.h"

// The table is filled by position, not by name: the values must stand in the order in which the
// header declares the fields. Two swapped strings would still compile and merely show up in the
// wrong place, so a new field needs its value at the same place in both tables.
const CatalogueEditorTexts& CatalogueEditorTexts::german()
{
    // The three numbers after the captions are the left edges of labels: 7 for the category label
    // of the delete page, 16 and 32 for the category and name labels of the page for new file
    // types. The text about an unusable file states in words what isUsable tests, at least two
    // lines with a category first, so a change of that rule must be made here as well.
    static const CatalogueEditorTexts t{
        QStringLiteral("   Neues Oberverzeichnis :   "),
        QStringLiteral("  Oberverzeichnis löschen :   "),
        QStringLiteral("Name :"),
        QStringLiteral("Hinzufügen"),
        QStringLiteral("Abbrechen"),
        QStringLiteral("Oberverzeichnis :"),
        QStringLiteral("Löschen"),
        QStringLiteral("Abbrechen"),
        QStringLiteral("         Neue Dateiart :          "),
        QStringLiteral("         Dateiart löschen :          "),
        QStringLiteral("In Oberverzeichnis :"),
        QStringLiteral("Name (z.B. .txt) :"),
        QStringLiteral("Hinzufügen"),
        QStringLiteral("Abbrechen"),
        QStringLiteral("Aus Oberverzeichnis :"),
        QStringLiteral("Dateiart :"),
        QStringLiteral("Löschen"),
        QStringLiteral("Abbrechen"),
        7,
        16,
        32,
        QStringLiteral("Diese Änderung wird nicht ausgeführt: Danach wäre die Datei endungen.ini unbrauchbar, "
                       "und das Programm würde beim nächsten Start nicht mehr starten.\n"
                       "Die Datei braucht mindestens zwei Zeilen und muss mit einem Oberverzeichnis beginnen."),
        QStringLiteral("Der Name darf keinen Zeilenumbruch enthalten."),
        QStringLiteral("Die Datei %1 konnte nicht geschrieben werden:\n%2\n"
                       "Die Änderung gilt nur, bis das Programm beendet wird."),
        QStringLiteral("Soll das Oberverzeichnis \"%1\" mit seinen %2 Dateiarten gelöscht werden ?"),
        QStringLiteral("Der Name einer Dateiart darf keine Leerzeichen enthalten."),
        QStringLiteral("Der Name einer Dateiart darf keinen Schrägstrich (/ oder \\) enthalten."),
        QStringLiteral("Das Oberverzeichnis \"%1\" enthält die Dateiart %2 schon."),
        QStringLiteral("Der Name eines Oberverzeichnisses darf nicht mit einem Punkt beginnen: "
                       "Eine solche Zeile ist eine Dateiart."),
    };
    // The table is built on the first call and lives until the program ends, so callers may hold
    // on to the reference.
    return t;
}

// The same fields in the same order as the German table. The placeholders keep their numbers
// whatever the word order, as %1 and %2 are filled by number.
const CatalogueEditorTexts& CatalogueEditorTexts::english()
{
    // The label positions belong to the language, as the captions differ in width: the category
    // label for a new file type starts at 38 here, at 16 in German.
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
        18,
        38,
        34,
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

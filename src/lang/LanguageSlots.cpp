// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanguageSlots.h"

// The table is built the first time control passes through the static declaration, and later calls
// hand back the same object. Texts reach the struct's members purely by position: the fifth text
// lands in timeUsedAndFilesFound because that is the fifth member. Leaving one out in the middle
// still compiles and shifts each later text by one member, so a new member needs its text at the
// same place in both languages.
const LanguageSlots& LanguageSlots::german()
{
    // QString::arg fills the lowest-numbered marker first, so a wording may move %1 and %2 within
    // the sentence but must keep their numbers. With "2.05" and "17" the time message becomes
    // "Benötigte Zeit : 2.05 Minuten", then "Gefundene Dateien : 17" on the next line. The star
    // before %1 belongs to the text: a type passed as ".mp3" gives "*.mp3-Dateien". The three
    // entries with '&' are written out again in the MenuTexts of each language, so a new wording
    // needs both places.
    static const LanguageSlots s{
        QStringLiteral("Es wurden keine *%1-Dateien in diesem Ordner gefunden"),
        QStringLiteral("Es wurden keine Dateien in diesem Ordner gefunden"),
        QStringLiteral("Unter den gewählten Dateien befinden sich keine *%1-Dateien"),
        QStringLiteral("Es wurden keine Dateien in diesem Ordner ausgewählt"),
        QStringLiteral("Benötigte Zeit : %1 Minuten\nGefundene Dateien : %2"),
        QStringLiteral("Alle nicht gespeicherten Einträge werden hierdurch verloren gehen !"),
        QStringLiteral("Weiter ?"),
        QStringLiteral("Soll die Datei wirklich überschrieben werden ?"),
        QStringLiteral("wenn keine *%1-Dateien im Ordner sind"),
        QStringLiteral("Info zeigen, falls keine *%1-Dateien im Ordner sind"),
        QStringLiteral("wenn keine Dateien im Ordner sind"),
        QStringLiteral("Suchen nach : *%1-Dateien"),
        QStringLiteral("Suchen nach : allen Dateien"),
        QStringLiteral("&Oberverzeichnis hinzufügen / löschen"),
        QStringLiteral("&Dateiarten hinzufügen / löschen"),
        QStringLiteral("Nach &allen Dateien suchen"),
        QStringLiteral("Sollen die Änderungen in der Datei gespeichert werden ?"),
        QStringLiteral("Abbrechen"),
        QStringLiteral("%1 Dateien gefunden"),
        QStringLiteral("Die Suche wurde abgebrochen. Die Liste ist unverändert."),
        QStringLiteral("Die Datei optionen.ini enthält in Zeile %1 keine ganze Zahl: \"%2\"\n"
                       "Bis die Zeile berichtigt ist, werden Änderungen der Einstellungen nicht gespeichert."),
        QStringLiteral("Die Liste %1 wird gerade von einem anderen Programm gelesen oder geschrieben.\n"
                       "Warten, bis es fertig ist ?"),
        QStringLiteral("Es wird gewartet, bis das andere Programm die Liste %1 freigibt ..."),
        QStringLiteral("Für diese Liste reicht der Arbeitsspeicher nicht. Die Liste ist unverändert."),
        QStringLiteral("Der Ordner für die Einstellungen (%1) lässt sich nicht anlegen. Es gelten die "
                       "mitgelieferten Einstellungen; Änderungen werden nicht gespeichert."),
        QStringLiteral("Den Ordner %1 gibt es nicht."),
        QStringLiteral("Die Datei %1 konnte nicht gelesen oder geschrieben werden:\n%2"),
    };
    // The object lives until static objects are destroyed at exit, which lets LanguageTable hold a
    // reference to it instead of a copy.
    return s;
}

// Each text carries the same markers as its German counterpart, so a caller can pass the same
// values whichever table is active.
const LanguageSlots& LanguageSlots::english()
{
    // noFilesCheck and editedNoFilesCheck share one wording here, while the German pair differs.
    // Both entries have to stay, because dropping one would move the texts after it up by a
    // member.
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

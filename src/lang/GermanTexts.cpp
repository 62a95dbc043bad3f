// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of the program in German: its messages, the captions of its
// windows and menus, and the catalogue editor's.
#include "lang/LanguageSlots.h"
#include "lang/LanguageTables.h"

namespace {

// A tab caption widened by blanks on both sides.
QString padded(int before, const char* text, int after)
{
    // The same helper stands in the English file. Both are in unnamed namespaces, so they do not
    // clash when linked, but a change to one does not reach the other. Here padded(11, "HTML-Datei
    // (*.htm)", 10) gives 11 + 18 + 10 = 39 characters.
    return QString(before, u' ') + QString::fromUtf8(text) + QString(after, u' ');
}

} // namespace

// Built once, at the first call, and never changed after that, so the reference stays good for the
// rest of the run. LanguageTable::german() makes that call if nothing else did before.
const LanguageSlots& LanguageSlots::german()
{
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
    return s;
}

// Titles for saving the list in a foreign format. Saving as a list document does not use them:
// DocumentCommands::saveDocumentAs() passes an empty title.
const SaveDialogTitles& SaveDialogTitles::german()
{
    static const SaveDialogTitles t{QStringLiteral("Liste als Text-Datei speichern"),
                                    QStringLiteral("Liste als Arbeitsmappe (Excel-Datei) speichern"),
                                    QStringLiteral("Liste als Webseite (HTML-Datei) speichern")};
    return t;
}

// Kept apart from the large table, so a caller can have the captions without building the rest of
// the language's texts.
const ChooserCaptions& ChooserCaptions::german()
{
    // The texts may be of any length, but their order is fixed: the "(*.txt)", "(*.xls)" and
    // "(*.htm)" lines have to stay second, third and fourth, as in the English captions, or a
    // choice would be shown under another format's name.
    static const ChooserCaptions c{QStringLiteral("Einträge speichern als :"),
                                   QStringLiteral("Text-Datei (*.txt)"),
                                   QStringLiteral("Excel-Datei (*.xls)"),
                                   QStringLiteral("HTML-Datei (*.htm)"),
                                   QStringLiteral("Speichern"),
                                   QStringLiteral("Abbrechen")};
    return c;
}

// Must hold as many strings as the English counterpart and in the same order, also where two
// neighbours read alike in one language: both fill the same members.
const CatalogueEditorTexts& CatalogueEditorTexts::german()
{
    // The blanks around the titles are counted for the German words and differ from the English
    // ones: "Neues Oberverzeichnis :" has 23 characters and 3 blanks on each side, 29 in all, so a
    // reworded title needs its blanks looked at again. In the message about a failed write %1 is
    // the file and %2 the reason, which stands on a line of its own. In the one about a file type
    // that is already there, %1 is the upper listing and %2 the type: with "Bilder" and .png it
    // reads: Das Oberverzeichnis "Bilder" enthält die Dateiart .png schon.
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
    return t;
}

// Needed whatever language is chosen: the DocumentCommands constructor takes its first captions
// from here, and applyTexts() replaces them later. So the whole table is built even when the
// program then shows English.
const LanguageTable& LanguageTable::german()
{
    // The tab captions come to 38, 39 and 39 characters, the HTML one getting its extra blank in
    // front. Access keys need care in German: "Ö&ffnen" marks the f, not the umlaut, and
    // "Speichern &unter" marks the u because "&Speichern" has the S. With N and Z the entries
    // DocumentCommands adds to the file menu stay distinct, while "Liste &leeren" sits in the
    // submenu beside numbered entries. "schreiben" has a slot of its own, as the German sentence
    // ends with its verb after "an :". In "%1 von %2", 3 and 12 give "3 von 12".
    static const LanguageTable t{
        true,
        LanguageSlots::german(),
        MainWindowTexts{
            {QStringLiteral("Nr :"), QStringLiteral("Datei :"), QStringLiteral("Größe :"), QStringLiteral("Typ :"),
             QStringLiteral("Dateiart :")},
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
            QStringLiteral("Ordner eingeben oder einfügen"),
            ViewCommandTexts{
                QStringLiteral("&Bearbeiten"),
                QStringLiteral("Kopieren"),
                QStringLiteral("Alles auswählen"),
                QStringLiteral("Suchen …"),
                QStringLiteral("Weitersuchen"),
                QStringLiteral("Rückwärts suchen"),
                QStringLiteral("Öffnen"),
                QStringLiteral("Ordner öffnen"),
                QStringLiteral("Pfad kopieren"),
                QStringLiteral("Suchen :"),
                QStringLiteral("%1 von %2"),
                QStringLiteral("Nicht gefunden"),
                QStringLiteral("Zählt …"),
                QStringLiteral("Die Datei %1 gibt es nicht mehr."),
                "de_DE",
            },
        },
        MenuTexts{
            QStringLiteral("&Datei"),
            QStringLiteral("&Neu"),
            QStringLiteral("Ö&ffnen"),
            QStringLiteral("&Speichern"),
            QStringLiteral("Speichern &unter"),
            QStringLiteral("E&xit"),
            QStringLiteral("&Optionen"),
            QStringLiteral("Das &Programm gibt es bei :"),
            QStringLiteral("Datei&arten"),
            QStringLiteral("&Oberverzeichnis hinzufügen / löschen"),
            QStringLiteral("&Dateiarten hinzufügen / löschen"),
            QStringLiteral("Nach &allen Dateien suchen"),
            QStringLiteral("&Hilfe"),
            QStringLiteral("&Hilfe"),
            QStringLiteral("&Info"),
            QStringLiteral("&Verschiedene Links :"),
            QStringLiteral("&Zuletzt geöffnet"),
            QStringLiteral("Liste &leeren"),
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
            QStringLiteral(
                "(Bei \"Auch Unterordner durchsuchen\", kann leider der Typ der Datei nicht angezeigt werden)"),
            QStringLiteral("wie viele Dateien gefunden wurden und wie lange es dauerte"),
        },
        ChooserCaptions::german(),
        StyleDialogTexts{
            QStringLiteral("Übernehmen"),
            QStringLiteral("Vorschau"),
            QStringLiteral("Abbrechen"),
            QStringLiteral("OK"),
            QStringLiteral("Abbrechen"),
            QStringLiteral("Als Grundeinstellungen speichern"),
            QStringLiteral("Tabelle mit Hintergrundfarbe :"),
            QStringLiteral("Tabelle ohne Striche anzeigen"),
            QStringLiteral("Hintergrundfarbe :"),
            {QStringLiteral("Groß"), QStringLiteral("Mittel"), QStringLiteral("Klein"), QStringLiteral("Andere")},
            QStringLiteral("Optionen"),
            QStringLiteral("Schriftart der Einträge"),
            QStringLiteral("Schriftgröße :"),
            QStringLiteral("Farbe :"),
            QStringLiteral("Schriftgröße :"),
            QStringLiteral("Schriftart :"),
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
        },
        CatalogueEditorTexts::german(),
        CloseTexts{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")},
    };
    // The reference stays valid, so menu texts may be read straight from it, as the
    // DocumentCommands constructor does, without a copy of the table.
    return t;
}

#pragma once

#include <QString>

// Texts of the program that do not switch with the language, and the
// addresses it points to, kept in one place.
namespace Texts {

inline const QString kApplicationTitle = QStringLiteral("Quarnel 1.4");

// Shown in German whatever the language, before any language is applied.
inline const QString kMissingConfigFile =
    QStringLiteral("Es fehlt die Datei endungen.ini oder optionen.ini, wodurch das Programm nicht mehr funktioniert");
inline const QString kUnusableCataloguePrefix = QStringLiteral("Die Datei : endungen.ini wurde unbrauchbar gemacht !");
inline const QString kUnusableCatalogueMiddle =
    QStringLiteral("Bitte schreiben sie die Datei wieder um oder holen sie sie bei ");
inline const QString kUnusableCatalogueSuffix = QStringLiteral(" erneut.");

inline const QString kHomePage = QStringLiteral("https://www.example.org/quarnel/");

} // namespace Texts

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/BuildInfo.h"

#include <QString>

// Texts of the program that do not switch with the language, and every
// address it points to, kept in one place.
namespace Texts {

inline const QString kApplicationTitle = QStringLiteral("Quarnel ") + BuildInfo::kVersion;

// Shown in German whatever the language, before any language is applied.
inline const QString kMissingConfigFile =
    QStringLiteral("Es fehlt die Datei endungen.ini oder optionen.ini, wodurch das Programm nicht mehr funktioniert");
// %1 the home page.
inline const QString kUnusableCatalogue =
    QStringLiteral("Die Datei : endungen.ini wurde unbrauchbar gemacht !\n"
                   "Bitte schreiben sie die Datei wieder um oder holen sie sie bei %1 erneut.");

// Addresses.
inline const QString kHomePage = QStringLiteral("https://www.example.org/quarnel/");
inline const QString kClubPage = QStringLiteral("https://club.example.org/");
inline const QString kWebSite3 = QStringLiteral("https://www.example.org/software/");
inline const QString kWebSite4 = QStringLiteral("https://www.example.org/music-tools/");
inline const QString kOnlineHelpGerman = kHomePage + QStringLiteral("hilfe.htm");
inline const QString kOnlineHelpEnglish = kHomePage + QStringLiteral("help.htm");
inline const QString kMailAddress = QStringLiteral("quarnel@example.org");

struct DownloadSite {
    const char* caption;
    const char* address;
};
inline constexpr DownloadSite kDownloadSites[7] = {
    {"Software-Archiv", "https://downloads.example.org/quarnel"},
    {"Freeware-Seiten", "https://freeware.example.org/quarnel"},
    {"Shareware-Welt", "https://shareware.example.org/quarnel"},
    {"Programm-Ecke", "https://programme.example.org/quarnel"},
    {"PC-Magazin", "https://pc-magazin.example.org/downloads/quarnel"},
    {"Computer-Zeitschrift", "https://zeitschrift.example.org/software/quarnel"},
    {"Tools-Sammlung", "https://tools.example.org/quarnel"},
};

} // namespace Texts

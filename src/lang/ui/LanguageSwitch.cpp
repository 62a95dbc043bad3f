// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanguageSwitch.h"

#include "lang/LanguageTables.h"

#include <QMenu>
#include <QMenuBar>

// Builds a two-entry language menu and keeps three things in step: the check marks, the slots that
// texts() returns, and the captions of the windows. Menu clicks run through switchTo, which also
// emits languageChosen; applyLanguage sets the same state without the signal. The slots start out
// German, so texts() is valid before a table is applied, but neither entry is checked yet.
LanguageSwitch::LanguageSwitch(QMenuBar* menuBar, std::function<void(const LanguageTable&)> applyToWindows)
    : QObject(menuBar), applyToWindows_(std::move(applyToWindows)), texts_(&LanguageSlots::german())
{
    languageMenu = menuBar->addMenu(QStringLiteral("&Sprache / Language"));
    germanAction = languageMenu->addAction(QStringLiteral("&Deutsch"));
    germanAction->setCheckable(true);
    englishAction = languageMenu->addAction(QStringLiteral("&English"));
    englishAction->setCheckable(true);
    // Connected to triggered, which setChecked does not emit, so setting marks from code cannot
    // start another switch.
    connect(germanAction, &QAction::triggered, this, &LanguageSwitch::chooseGerman);
    connect(englishAction, &QAction::triggered, this, &LanguageSwitch::chooseEnglish);
}

bool LanguageSwitch::isGerman() const
{
    return germanAction->isChecked();
}

void LanguageSwitch::applyGermanTexts()
{
    applyTable(LanguageTable::german());
}

void LanguageSwitch::applyEnglishTexts()
{
    applyTable(LanguageTable::english());
}

void LanguageSwitch::applyTable(const LanguageTable& table)
{
    // The slots first: captions and messages are composed from them.
    texts_ = &table.slots;
    if (applyToWindows_)
        applyToWindows_(table);
}

void LanguageSwitch::applyLanguage(bool german)
{
    if (german)
        applyGermanTexts();
    else
        applyEnglishTexts();
    germanAction->setChecked(german);
    englishAction->setChecked(!german);
}

void LanguageSwitch::switchTo(bool german)
{
    // A click has already toggled the entry's own mark, so choosing the active language again
    // would leave it unchecked; setting both restores exactly one.
    germanAction->setChecked(german);
    englishAction->setChecked(!german);
    if (german)
        applyGermanTexts();
    else
        applyEnglishTexts();
    Q_EMIT languageChosen(german);
}

void LanguageSwitch::chooseGerman()
{
    switchTo(true);
}

void LanguageSwitch::chooseEnglish()
{
    switchTo(false);
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
struct LanguageSlots;
struct LanguageTable;

// "Sprache / Language": German or English for every window. The check mark
// on "Deutsch" is the active language; a choice from the menu is announced
// (languageChosen) for the window to remember.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    // applyToWindows lays a table's captions on every window, in order.
    LanguageSwitch(QMenuBar* menuBar, std::function<void(const LanguageTable&)> applyToWindows);

    QMenu* languageMenu = nullptr;
    QAction* germanAction = nullptr;
    QAction* englishAction = nullptr;

    bool isGerman() const;
    // The texts messages are composed from, in the active language.
    const LanguageSlots& texts() const { return *texts_; }

    // The tables applied to every window; the check marks stay as they are.
    void applyGermanTexts();
    void applyEnglishTexts();
    // A language with its check marks, as the options file keeps it.
    void applyLanguage(bool german);

    // The menu entries: switch, and announce the choice.
    void chooseGerman();
    void chooseEnglish();

Q_SIGNALS:
    void languageChosen(bool german);

private:
    void applyTable(const LanguageTable& table);
    void switchTo(bool german);

    std::function<void(const LanguageTable&)> applyToWindows_;
    const LanguageSlots* texts_;
};

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class WindowContext;
struct LanguageSlots;
struct LanguageTable;

// "Sprache / Language": German or English for every window, remembered in
// the options file's language line. The check mark on "Deutsch" is the active language.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    // applyToWindows lays a table's captions on every window, in order.
    LanguageSwitch(WindowContext& context, QMenuBar* menuBar, std::function<void(const LanguageTable&)> applyToWindows);

    QMenu* languageMenu = nullptr;
    QAction* germanAction = nullptr;
    QAction* englishAction = nullptr;

    bool isGerman() const;
    // The texts messages are composed from, in the active language.
    const LanguageSlots& texts() const { return *texts_; }

    // The tables applied to every window; the check marks stay as they are.
    void applyGermanTexts();
    void applyEnglishTexts();
    // The stored language line: German only if "0".
    void applyLanguageLine();

    // The menu entries: switch, and remember the choice.
    void chooseGerman();
    void chooseEnglish();

private:
    void applyTable(const LanguageTable& table);
    void switchTo(bool german);

    WindowContext& context_;
    std::function<void(const LanguageTable&)> applyToWindows_;
    const LanguageSlots* texts_;
};

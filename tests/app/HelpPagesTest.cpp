// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help pages describe the window as it is: every command of its menus,
// every key it answers to, the questions it asks, the stop of a listing and
// every option of the command line are named on the page of each language,
// in that language's own words.
#include "common/ui/CaptionFit.h"
#include "lang/LanguageSlots.h"
#include "lang/LanguageTables.h"
#include "support/ConfigFiles.h"
#include "support/GroupProcess.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextDocument>

namespace {

// The page as its reader sees it: markup and entities resolved, every run of
// blanks and line breaks one blank.
QString pageText(const char* name)
{
    QTextDocument page;
    page.setHtml(QString::fromLatin1(configFile(name)));
    return page.toPlainText().replace(QChar::Nbsp, u' ').simplified();
}

// A key as the window's menus show it in the active language ("Strg+N").
QString keyText(const QKeySequence& key)
{
    return key.toString(QKeySequence::NativeText);
}

// The letter after the caption's '&', upper case; none without one.
QString acceleratorLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&' && caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        if (caption[i] == u'&')
            ++i;
    }
    return {};
}

// Every option that quarnel --help explains: each line of its tables that
// begins with an option ("  -q, --quiet   ...").
QStringList commandOptions()
{
    GroupProcess help;
    help.start(QStringLiteral(QUARNEL_PROGRAM), {QStringLiteral("--help")});
    if (!help.waitForFinished(60000))
        return {};
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    QStringList options;
    const QRegularExpression option(QStringLiteral("^  (?:(-[a-zA-Z]), )?(--[a-z][a-z0-9-]*)"),
                                    QRegularExpression::MultilineOption);
    for (auto it = option.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        options << m.captured(2);
        if (m.hasCaptured(1))
            options << m.captured(1);
    }
    return options;
}

} // namespace

TEST(HelpPages, NameEveryCommandKeyAndQuestionOfTheWindow)
{
    TempTree program;
    program.file("endungen.ini", configFile("endungen.ini"));
    program.file("optionen.ini", configFile("optionen.ini"));
    ScriptedDialogs dialogs;
    MainWindow window(program.path() + "/", dialogs);
    window.show();
    window.enableNotebooksAndEndStartUp();

    for (const bool german : {true, false}) {
        german ? window.languageSwitch().chooseGerman() : window.languageSwitch().chooseEnglish();
        const char* name = german ? "hilfe.htm" : "help.htm";
        const QString page = pageText(name);
        ASSERT_GT(page.size(), 1000) << name;
        QStringList named; // what the window names, for the message
        QStringList missing;
        const auto expect = [&](const QString& text) {
            named << text;
            if (!page.contains(text))
                missing << text;
        };

        // The menu bar's entries with the keys that open them, and each
        // entry of their menus; a submenu by its title, except the
        // catalogue's categories, which are the user's own.
        for (QAction* top : window.menuBar()->actions()) {
            expect(shownCaption(top->text()));
            if (const QString letter = acceleratorLetter(top->text()); !letter.isEmpty())
                expect(QStringLiteral("Alt+") + letter);
            const QMenu* menu = top->menu();
            if (!menu)
                continue;
            for (const QAction* entry : menu->actions()) {
                if (entry->isSeparator() || (menu == ::named<QMenu>(window, "fileTypesMenu") && entry->menu()))
                    continue;
                expect(shownCaption(entry->text()));
            }
        }
        // Every key of the window: the menus' and the window's own actions,
        // and the shortcuts of its parts (Esc stops a listing).
        for (const QAction* action : window.findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts())
                expect(keyText(key));
        for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
            for (const QKeySequence& key : shortcut->keys())
                expect(keyText(key));

        // The questions and the stop of a listing, in the window's words.
        const LanguageSlots& texts = german ? LanguageSlots::german() : LanguageSlots::english();
        const CatalogueEditorTexts& editorTexts =
            german ? CatalogueEditorTexts::german() : CatalogueEditorTexts::english();
        expect(texts.saveChangesQuestion);
        expect(texts.stopListing);
        expect(texts.listingStopped);
        expect(editorTexts.deleteCategoryQuestion.section(QStringLiteral("%1"), 0, 0));
        expect(editorTexts.deleteCategoryQuestion.section(QStringLiteral("%2"), 1));

        EXPECT_TRUE(missing.isEmpty()) << name << " does not name: " << missing.join(" | ").toStdString();
        // The walk found the commands it is meant to find.
        EXPECT_TRUE(named.contains(german ? "Speichern unter" : "Save as")) << named.join(" | ").toStdString();
        EXPECT_TRUE(named.contains("Esc")) << named.join(" | ").toStdString();
        EXPECT_TRUE(named.contains("F5")) << named.join(" | ").toStdString();
    }
}

TEST(HelpPages, NameEveryOptionOfTheCommandLine)
{
    const QStringList options = commandOptions();
    ASSERT_TRUE(options.contains("--append") && options.contains("-q")) << options.join(' ').toStdString();
    for (const char* name : {"hilfe.htm", "help.htm"}) {
        const QString page = pageText(name);
        QStringList missing;
        for (const QString& option : options)
            if (!page.contains(option))
                missing << option;
        EXPECT_TRUE(missing.isEmpty()) << name << " does not name: " << missing.join(' ').toStdString();
        for (const char* use : {"quarnel list", ".mpl", "~/.config/quarnel/"})
            EXPECT_TRUE(page.contains(QLatin1String(use))) << name << ": " << use;
    }
}

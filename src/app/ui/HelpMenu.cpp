// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpMenu.h"

#include "common/ui/StandardKeys.h"

#include "AboutWindow.h"
#include "app/Texts.h"
#include "common/ProgramState.h"
#include "common/UserDialogs.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QUrl>

// The menu bar is the parent and so deletes this object. The context and the About window are held
// by reference and must outlive it.
HelpMenu::HelpMenu(WindowContext& context, AboutWindow& about, QMenuBar* menuBar)
    : QObject(menuBar), context_(context), about_(about)
{
    const LanguageTable& german = LanguageTable::german();
    helpMenu = menuBar->addMenu(german.menu.helpMenu);
    QStyle* style = QApplication::style();
    helpAction = helpMenu->addAction(style->standardIcon(QStyle::SP_DialogHelpButton), german.menu.help);
    helpAction->setShortcuts(standardKeys(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
    connect(helpAction, &QAction::triggered, this, &HelpMenu::openHelp);
    helpMenu->addSeparator();
    aboutAction = helpMenu->addAction(style->standardIcon(QStyle::SP_MessageBoxInformation), german.menu.info);
    connect(aboutAction, &QAction::triggered, this, &HelpMenu::showAbout);
    helpMenu->addSeparator();
    downloadsMenu = helpMenu->addMenu(german.menu.downloads);
    for (const Texts::DownloadSite& site : Texts::kDownloadSites) {
        // Captured by value below, since the action fires long after this loop's variables are
        // gone.
        const QString address = QString::fromLatin1(site.address);
        QAction* entry = downloadsMenu->addAction(QString::fromUtf8(site.caption));
        connect(entry, &QAction::triggered, this, [this, address] { context_.dialogs().openUrl(QUrl(address)); });
    }
    helpMenu->addSeparator();
    linksMenu = helpMenu->addMenu(german.menu.links);
    // The address serves both as the entry's caption and as its target, so these entries need no
    // translation.
    for (const QString& address : {Texts::kHomePage, Texts::kClubPage, Texts::kWebSite3, Texts::kWebSite4}) {
        QAction* entry = linksMenu->addAction(address);
        connect(entry, &QAction::triggered, this, [this, address] { context_.dialogs().openUrl(QUrl(address)); });
    }
}

void HelpMenu::openHelp()
{
    // Asked on each call, so the page follows a language switched while the program runs.
    const bool german = context_.isGerman();
    // The name is appended as it is, so helpDir must end with a slash, as MainWindow sets it:
    // "/a/b/" gives "/a/b/hilfe.htm" in German.
    const QString local =
        context_.state().helpDir + (german ? QStringLiteral("hilfe.htm") : QStringLiteral("help.htm"));
    // Only the active language's page is looked for; if it is absent, the online page in that
    // language opens, even where the other language's file exists. fromLocalFile() keeps
    // characters such as "#" in the path from being read as URL syntax.
    if (QFileInfo::exists(local))
        context_.dialogs().openUrl(QUrl::fromLocalFile(local));
    else
        context_.dialogs().openUrl(QUrl(german ? Texts::kOnlineHelpGerman : Texts::kOnlineHelpEnglish));
}

void HelpMenu::showAbout()
{
    // The same About window is shown each time; its texts are kept current by
    // MainWindow::applyLanguageTable().
    showOver(&about_, context_.window());
}

// The entries inside the two submenus are left alone: their captions are site names and addresses,
// the same in both languages.
void HelpMenu::applyTexts(const MenuTexts& menu)
{
    downloadsMenu->setTitle(menu.downloads);
    helpMenu->setTitle(menu.helpMenu);
    helpAction->setText(menu.help);
    aboutAction->setText(menu.info);
    linksMenu->setTitle(menu.links);
}

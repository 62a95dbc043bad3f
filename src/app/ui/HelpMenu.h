// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class AboutWindow;
class QAction;
class QMenu;
class QMenuBar;
class WindowContext;
struct MenuTexts;

// The help menu: the help page, the About window, where the program can be
// had, and the author's web pages.
class HelpMenu : public QObject {
    Q_OBJECT
public:
    HelpMenu(WindowContext& context, AboutWindow& about, QMenuBar* menuBar);

    QMenu* helpMenu = nullptr;
    QAction* helpAction = nullptr;
    QAction* aboutAction = nullptr;
    QMenu* downloadsMenu = nullptr;
    QMenu* linksMenu = nullptr;

    // The local help page of the active language beside the settings, or the online one.
    void openHelp();
    void showAbout();

    void applyTexts(const MenuTexts& texts);

private:
    WindowContext& context_;
    AboutWindow& about_;
};

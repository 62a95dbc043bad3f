// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopSetup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
// The desktop entry's file name without ".desktop", and the icon it names.
const QString kDesktopEntry = QStringLiteral("quarnel");
} // namespace

void setUpDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(kDesktopEntry);
    // The icon the installation ships, built in; the desktop's theme may have
    // a better size of it.
    QApplication::setWindowIcon(QIcon::fromTheme(kDesktopEntry, QIcon(QStringLiteral(":/quarnel.svg"))));
}

bool useQtTexts(bool german)
{
    static std::unique_ptr<QTranslator> installed;
    if (!german) {
        if (installed) {
            QCoreApplication::removeTranslator(installed.get());
            installed.reset();
        }
        return true;
    }
    if (installed)
        return true;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_de"), folder) && !translator->load(QStringLiteral("qt_de"), folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

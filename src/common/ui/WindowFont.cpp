// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace {
// Every caption of both languages fits its control at this size (checked
// by the window tests for every window).
constexpr int kWindowFontPixels = 10;
} // namespace

QFont windowFont()
{
    QFont f;
    // Arial's metrics are the ones the captions were laid out for; Liberation
    // Sans shares them.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(kWindowFontPixels);
    return f;
}

QFont fixedViewFont()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(kWindowFontPixels + 1);
    return f;
}

void useWindowFont()
{
    // A desktop theme gives some classes fonts of their own, which would
    // win over the application's: those classes get the window font too.
    const QFont f = windowFont();
    QApplication::setFont(f);
    for (const char* className : {"QMenu",
                                  "QMenuBar",
                                  "QMenuItem",
                                  "QMessageBox",
                                  "QLabel",
                                  "QTipLabel",
                                  "QStatusBar",
                                  "QPushButton",
                                  "QCheckBox",
                                  "QRadioButton",
                                  "QToolButton",
                                  "QAbstractItemView",
                                  "QListView",
                                  "QHeaderView",
                                  "QListBox",
                                  "QComboMenuItem",
                                  "QComboLineEdit",
                                  "QGroupBox",
                                  "QTabBar",
                                  "QTabButton",
                                  "QAbstractSpinBox",
                                  "QLineEdit",
                                  "QTextEdit",
                                  "QPlainTextEdit",
                                  "QDockWidgetTitle",
                                  "QMdiSubWindowTitleBar",
                                  "QSmallFont",
                                  "QMiniFont"})
        QApplication::setFont(f, className);
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the tests of one folder under fixed surroundings: a German locale,
// both Qt's and the C library's (so dates and the numbers that file formats
// write meet a decimal comma), the Berlin time zone and, for windows, the
// offscreen platform. Programs the tests start keep the locale of ctest's
// environment unless a test gives them another.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifdef QUARNEL_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setenv("LOCPATH", QUARNEL_TEST_LOCALES, 0);
    TestApplication app(argc, argv);
    // After the application, which takes the environment's locale.
    if (!setlocale(LC_ALL, "de_DE.UTF-8")) {
        std::fprintf(stderr, "The de_DE.UTF-8 locale is missing from %s\n", QUARNEL_TEST_LOCALES);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TempTree.h"
#include "views/EntryTexts.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include <QFileInfo>
#include <unistd.h>

TEST(SizeText, RoundsUpToWholeKilobytesInGroupsOfThree)
{
    struct Case {
        quint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 KB"},
        {1, "1 KB"},
        {1024, "1 KB"},
        {1025, "2 KB"},
        {512 * 1024, "512 KB"},
        {1024ull * 1024, "1.024 KB"},
        {4005ull * 1024, "4.005 KB"},
        {4095ull * 1024 + 1, "4.096 KB"},
        {4096ull * 1024 + 1, "4.097 KB"},
        {1048576000ull, "1.024.000 KB"},
        {1050007ull * 1024, "1.050.007 KB"},
        {4294967295ull, "4.194.304 KB"},
        {5ull << 30, "5.242.880 KB"}, // 5 GiB: its true size, not modulo 4 GiB
        {1000000000ull * 1024, "1.000.000.000 KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeText(c.bytes), c.text) << c.bytes;
    // Files of one size in kilobytes share a text; the first asks, the
    // second finds it.
    DetailTextCache cache;
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases)
            EXPECT_EQ(cache.size(c.bytes), c.text) << c.bytes << " from the cache, pass " << pass;
}

TEST(SizeText, SparseFileOverFourGigabytesGetsItsTrueSize)
{
    TempTree t;
    const QString p = t.file("big.bin");
    ASSERT_EQ(truncate(p.toLocal8Bit().constData(), (4ll << 30) + 1), 0);
    EXPECT_EQ(sizeText(quint64(QFileInfo(p).size())), "4.194.305 KB");
}

// The system's short date and long time formats are the C library's, so the
// year has its four digits under German (Qt's own German short format has two).
TEST(DateText, SystemShortDateAndTimeWithoutSeconds)
{
    // Tests run in Europe/Berlin: 19 June 1992 20:22:59 UTC is 22:22 summer time.
    const QDateTime utc(QDate(1992, 6, 19), QTime(20, 22, 59), Qt::UTC);
    EXPECT_EQ(fileTimeToLocalDate(utc.toSecsSinceEpoch()).time(), QTime(22, 22, 59));
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"de_DE.UTF-8", "19.06.1992 22:22"},
        {"en_US.UTF-8", "06/19/1992 10:22 PM"},
        {"C", "06/19/92 22:22"},
    };
    const std::string before = setlocale(LC_TIME, nullptr);
    for (const auto& c : cases) {
        ASSERT_TRUE(setlocale(LC_TIME, c.locale)) << c.locale;
        EXPECT_EQ(dateText(utc), c.text) << c.locale;
        EXPECT_EQ(DateTextCache().text(utc.toSecsSinceEpoch()), c.text) << c.locale;
    }
    setlocale(LC_TIME, before.c_str());
}

TEST(DateText, TextsSharedByMinuteMatchEachFilesOwnAcrossOffsetChanges)
{
    // Europe/Berlin: summer time begins and ends, and in 1893 the local mean
    // time (+0:53:28) gave way to CET at a moment that is no whole UTC minute.
    const qint64 moments[] = {QDateTime(QDate(2024, 3, 31), QTime(1, 0), Qt::UTC).toSecsSinceEpoch(),
                              QDateTime(QDate(2024, 10, 27), QTime(1, 0), Qt::UTC).toSecsSinceEpoch(),
                              QDateTime(QDate(1893, 3, 31), QTime(23, 6, 32), Qt::UTC).toSecsSinceEpoch(), 0};
    DateTextCache cache;
    for (int pass = 0; pass < 2; ++pass)
        for (const qint64 moment : moments)
            for (qint64 t = moment - 150; t <= moment + 150; t += 7)
                ASSERT_EQ(cache.text(t), dateText(fileTimeToLocalDate(t))) << "at " << t << ", pass " << pass;
}

TEST(VisibleText, ControlCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(visibleText("a\nb\tc\rd"), "a?b?c?d");
    const QString plain = "Größe & <b>.mp3";
    EXPECT_EQ(visibleText(plain), plain);
    EXPECT_TRUE(visibleText(plain).isSharedWith(plain)); // ordinary names are not copied
}

// U+FFFE and U+FFFF may stand in a name but in no XML document (an .xlsx):
// they show as '?'. What XML takes stays: the other noncharacters, those
// beyond the first plane, and the replacement for bytes that are no text.
TEST(VisibleText, CharactersNoXmlMayHoldBecomeQuestionMarks)
{
    EXPECT_EQ(visibleText(QStringLiteral("a\uFFFEb\uFFFFc.mp3")), "a?b?c.mp3");
    const QString allowed = QStringLiteral("\uFDD0\uFDEF\uFFFD\U0001FFFE\U0010FFFF\uE000.mp3");
    EXPECT_EQ(visibleText(allowed), allowed);
}

// The format characters that reorder text show like control characters, so
// "photo<U+202E>gpj.exe" cannot show as "photoexe.jpg".
TEST(VisibleText, CharactersThatReorderTextAreMadeVisible)
{
    for (char16_t c : {u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E', u'\u2066', u'\u2067', u'\u2068',
                       u'\u2069', u'\u200E', u'\u200F', u'\u061C'}) {
        const QString name = QStringLiteral("photo") + QChar(c) + QStringLiteral("gpj.exe");
        EXPECT_EQ(visibleText(name), "photo?gpj.exe") << int(c);
    }
    EXPECT_EQ(visibleText(QStringLiteral("Müßiggang – \u05E9\u05DC\u05D5\u05DD.mp3")),
              QStringLiteral("Müßiggang – \u05E9\u05DC\u05D5\u05DD.mp3"))
        << "right-to-left letters themselves stay";
}

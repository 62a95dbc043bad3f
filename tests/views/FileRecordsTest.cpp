// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/FileRecords.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

// The data outputs' times against Qt's own conversion, across the changes
// to and from summer time and before 1970 (tests run in Europe/Berlin).
TEST(FileRecords, IsoLocalTimeAgreesWithTheTimeZone)
{
    const qint64 times[] = {0,          -1,
                            -86401,     951782400 /* 2000-02-29 */,
                            1711846799, 1711846800 /* 2024-03-31 03:00 CEST */,
                            1729990799, 1729990800 /* 2024-10-27 02:00 CET again */,
                            1729987200, 4102444800LL,
                            1700000000};
    for (const qint64 t : times) {
        const QDateTime expected = QDateTime::fromSecsSinceEpoch(t);
        const QString text = QString::fromLatin1(isoLocalTime(t));
        EXPECT_EQ(text, expected.toOffsetFromUtc(expected.offsetFromUtc()).toString(Qt::ISODate)) << t;
    }
    // The same quarter hour asked twice, then another, then the first again.
    EXPECT_EQ(isoLocalTime(1729990800), isoLocalTime(1729990800));
    EXPECT_EQ(QString::fromLatin1(isoLocalTime(1729987200)), "2024-10-27T02:00:00+02:00");
    EXPECT_EQ(QString::fromLatin1(isoLocalTime(1729990800)), "2024-10-27T02:00:00+01:00");
    // Quarters 64 apart share a place among those kept: 16 hours before the
    // clocks went forward, at the moment they did, and before again.
    const qint64 forward = 1711846800;
    for (const qint64 t : {forward - 64 * 900, forward, forward - 64 * 900 + 60}) {
        const QDateTime expected = QDateTime::fromSecsSinceEpoch(t);
        EXPECT_EQ(QString::fromLatin1(isoLocalTime(t)),
                  expected.toOffsetFromUtc(expected.offsetFromUtc()).toString(Qt::ISODate))
            << t;
    }
    // Years beyond four digits and before 1 BC (the year 0) keep their sign
    // and four digits at least; the zone's offset was +00:53:28 then.
    EXPECT_EQ(QString::fromLatin1(isoLocalTime(253402300800LL)), "10000-01-01T01:00:00+01:00");
    EXPECT_EQ(QString::fromLatin1(isoLocalTime(-62167219200LL)), "0000-01-01T00:53:28+00:53");
    EXPECT_EQ(QString::fromLatin1(isoLocalTime(-62167219200LL - 86400 * 365)), "-0001-01-01T00:53:28+00:53");
}

TEST(FileRecords, TypeIsTheExtensionOfTheNameOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b.mp3", ".mp3"}, {"/a.d/b", ""}, {"/a/.hidden", ""}, {"/a/x.tar.GZ", ".GZ"}, {"/a/x.", "."}};
    for (const auto& [path, type] : cases)
        EXPECT_EQ(fileTypeOf(QString::fromUtf8(path)), QString::fromUtf8(type)) << path;
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/EntryFiles.h"
#include "views/EntryLines.h"
#include "views/Renderings.h"

#include "common/FileNames.h"

#include <gtest/gtest.h>

TEST(EntryFiles, KeepsEachEntrysFileAndSharesFolders)
{
    EntryFiles files;
    // Names long enough to fill several blocks, in folders that come back.
    const int n = 70000;
    for (int i = 1; i <= n; ++i)
        files.add(i, QStringLiteral("/data/folder %1/").arg(i % 7) + QString(40 + i % 30, u'n') + QString::number(i));
    EXPECT_EQ(files.count(), n);
    for (int i : {1, 2, 6999, 65536, 65537, n})
        EXPECT_EQ(files.path(i),
                  QStringLiteral("/data/folder %1/").arg(i % 7) + QString(40 + i % 30, u'n') + QString::number(i))
            << i;
    EXPECT_TRUE(files.path(0).isEmpty());
    EXPECT_TRUE(files.path(n + 1).isEmpty());
    EXPECT_LT(files.memoryUsed(), size_t(n) * 90) << "a folder's path is kept once";
}

TEST(EntryFiles, StoppedRunsAndReplacedListsLeaveNoWrongFile)
{
    EntryFiles files;
    for (int i = 1; i <= 10; ++i)
        files.add(i, QStringLiteral("/a/f%1").arg(i));
    files.truncate(4); // a run stopped after entry 4
    EXPECT_TRUE(files.path(5).isEmpty());
    files.add(5, QStringLiteral("/b/g5"));
    EXPECT_EQ(files.path(4), QStringLiteral("/a/f4"));
    EXPECT_EQ(files.path(5), QStringLiteral("/b/g5"));

    // A document of 20 entries came in between: the next listed entry is 21.
    files.clear();
    files.add(21, QStringLiteral("/c/h21"));
    EXPECT_TRUE(files.path(5).isEmpty()) << "the document's entries are not these files";
    EXPECT_EQ(files.path(21), QStringLiteral("/c/h21"));
    EXPECT_EQ(files.firstNumber(), 21);

    // An entry that does not follow on starts afresh.
    files.add(30, QStringLiteral("/d/x30"));
    EXPECT_TRUE(files.path(21).isEmpty());
    EXPECT_EQ(files.path(30), QStringLiteral("/d/x30"));

    // A name that is no UTF-8 comes back as its bytes.
    const QString odd = decodeFileName(QByteArray("/e/\xff\xfe.txt"));
    files.add(31, odd);
    EXPECT_EQ(encodeFileName(files.path(31)), QByteArray("/e/\xff\xfe.txt"));
}

TEST(EntryLines, FindsEntriesInTheViewsLines)
{
    EXPECT_EQ(EntryLines::numberAt(QStringLiteral("        1. a.mp3")), 1);
    EXPECT_EQ(EntryLines::numberAt(QStringLiteral("12345. x")), 12345);
    EXPECT_EQ(EntryLines::numberAt(QStringLiteral("12. ")), 12);
    for (const char* none : {"Nr. Datei", "", "   ", "12 x", "-3. x", "x1. y"})
        EXPECT_EQ(EntryLines::numberAt(QString::fromUtf8(none)), 0) << none;

    // A page of mixed blocks (with and without details, with and without
    // links), as lists appended to each other make.
    LineList html;
    for (int i = 0; i < 21; ++i)
        html.append(QStringLiteral("<head line %1>").arg(i));
    html.append(QStringLiteral("<tr><th>Nr.</th><th>Datei</th></tr>"));
    for (int n = 1; n <= 300; ++n) {
        Entry e;
        e.number = n;
        e.name = QStringLiteral("name %1").arg(n);
        e.details = n % 3 == 0;
        e.size = QStringLiteral("1 KB");
        e.link = n % 2 == 0;
        e.linkTarget = QStringLiteral("/music/a b/%1 ä&.mp3").arg(n);
        renderHtmlBlock(html, e);
    }
    html.append(QStringLiteral("</table>"));
    qsizetype line = 22;
    for (int n = 1; n <= 300; ++n) {
        ASSERT_EQ(EntryLines::htmlBlockOf(html, n), line) << n;
        const int length = n % 3 == 0 ? 12 : 6;
        EXPECT_EQ(EntryLines::entryAtHtmlLine(html, line), n);
        EXPECT_EQ(EntryLines::entryAtHtmlLine(html, line + length - 1), n);
        EXPECT_EQ(EntryLines::linkedFile(html, n),
                  n % 2 == 0 ? QStringLiteral("/music/a b/%1 ä&.mp3").arg(n) : QString());
        line += length;
    }
    EXPECT_EQ(EntryLines::htmlBlockOf(html, 301), -1);
    EXPECT_EQ(EntryLines::htmlBlockOf(html, 0), -1);
    EXPECT_EQ(EntryLines::entryAtHtmlLine(html, 3), 0) << "the page head";
    EXPECT_EQ(EntryLines::entryAtHtmlLine(html, 21), 0) << "the header row";
    EXPECT_EQ(EntryLines::entryAtHtmlLine(html, html.size() - 1), 0) << "the page's end";
}

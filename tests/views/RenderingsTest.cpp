// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FileNames.h"
#include "support/GroupProcess.h"
#include "support/QtPrinters.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks how a list entry turns into a line of text, a block of HTML lines and a row of the grid,
// and how the header row and the page head before them come out. Entry n belongs at text line n
// and grid row n, because index 0 holds the header, so several tests first fill a view up to the
// entry they render. HTML has no such fixed place: entry blocks of 6 or 12 lines follow one
// another. Link targets are tested first by decoding them with Qt, then with real files that a
// headless browser has to find again byte for byte.
TEST(NumberPad, BlanksShrinkByTwoPerDigit)
{
    // The cases sit on both sides of each change of length: one digit gets 8 blanks, two get 6,
    // and so on to none at five digits. 123456 shows that the count stays at 0 and does not go
    // negative.
    const std::pair<int, int> cases[] = {{1, 8},    {9, 8},    {10, 6},    {99, 6},    {100, 4},
                                         {1000, 2}, {9999, 2}, {10000, 0}, {123456, 0}};
    for (auto [n, blanks] : cases)
        EXPECT_EQ(numberPad(n), QString(blanks, u' ')) << n;
}

TEST(Renderings, TextLineWithAndWithoutDetails)
{
    LineList text(QStringList{"header"});
    // Header plus six lines fill indexes 0 to 6, so entry 7 is due at index 7.
    for (int i = 1; i <= 6; ++i)
        text.append("old");
    Entry e{7, "Song.mp3"};
    renderTextLine(text, e);
    EXPECT_EQ(text.line(7), "        7. Song.mp3");

    Entry d{12, "a.mp3", true, "3.456 KB", "   -", "19.06.92 22:22"};
    LineList t2;
    for (int i = 0; i < 12; ++i)
        t2.append("x");
    renderTextLine(t2, d);
    // The parts are joined by a dash with two blanks on each side. The type brings three blanks of
    // its own, which are kept, hence the five blanks in front of its dash.
    EXPECT_EQ(t2.line(12), "      12. a.mp3  -  3.456 KB  -     -  -  19.06.92 22:22");
    EXPECT_EQ(t2.size(), 13);
}

TEST(Renderings, HtmlBlockLinesWithAndWithoutLinkAndDetails)
{
    struct Case {
        bool link, details;
        QStringList lines;
    } cases[] = {
        {false, false, {"<tr><td align=\"right\">", "3.", "</td><td>", "a b.mp3", "</td>", "</tr>"}},
        {false,
         true,
         {"<tr><td align=\"right\">", "3.", "</td><td>", "a b.mp3", "</td><td>", "1 KB", "</td><td>", "   -",
          "</td><td>", "01.02.03 04:05", "</td>", "</tr>"}},
        {true,
         false,
         {"<tr><td align=\"right\">", "3.", "</td><td><a href=\"/m/a%20b.mp3\" target=\"_blank\">", "a b.mp3",
          "</a></td>", "</tr>"}},
        {true,
         true,
         {"<tr><td align=\"right\">", "3.", "</td><td><a href=\"/m/a%20b.mp3\" target=\"_blank\">", "a b.mp3",
          "</a></td><td>", "1 KB", "</td><td>", "   -", "</td><td>", "01.02.03 04:05", "</td>", "</tr>"}},
    };
    for (const Case& c : cases) {
        LineList html;
        Entry e{3, "a b.mp3", c.details, "1 KB", "   -", "01.02.03 04:05", c.link, "/m/a b.mp3"};
        renderHtmlBlock(html, e);
        EXPECT_EQ(html.toStringList(), c.lines) << "link " << c.link << " details " << c.details;
    }
}

TEST(Renderings, NamesAndLinksCannotInjectMarkupOrBreakLines)
{
    LineList html;
    // Name and target need different escapes: the name is shown as text and gets entities, the
    // target sits in an attribute and is percent-encoded. Left as they are, the # would start a
    // fragment, the ? a query, and the quote would end the attribute.
    Entry e{1, "<b>x&y<b>.mp3", false, {}, {}, {}, true, "/m/\"<b>x&y<b>\" #1 100%?.mp3"};
    renderHtmlBlock(html, e);
    EXPECT_EQ(html.line(2),
              "</td><td><a href=\"/m/%22%3Cb%3Ex%26y%3Cb%3E%22%20%231%20100%25%3F.mp3\" target=\"_blank\">");
    EXPECT_EQ(html.line(3), "&lt;b&gt;x&amp;y&lt;b&gt;.mp3");

    ListViews v;
    // The line break shows as a question mark in text and grid, while the link keeps it as %0A and
    // so still names the real file.
    Entry nl{1, "a\nb.mp3", true, "1 KB", "   -", "d", true, "/m/a\nb.mp3"};
    renderEntry(v, nl, false);
    EXPECT_EQ(v.text.size(), 2);
    EXPECT_EQ(v.text.line(1), "        1. a?b.mp3  -  1 KB  -     -  -  d");
    EXPECT_EQ(v.grid.cell(1, 0), "a?b.mp3");
    // The HTML view starts out empty here, so 12 lines are exactly one block with details.
    EXPECT_EQ(v.html.size(), 12);
    EXPECT_EQ(v.html.line(2), "</td><td><a href=\"/m/a%0Ab.mp3\" target=\"_blank\">");
    for (const QString& l : v.html.toStringList())
        EXPECT_FALSE(l.contains(u'\n'));
}

// Each link resolves to its own file: names that differ only in a byte a
// browser would read otherwise ("back\\slash" and "back/slash", "trail " and
// "trail") get links of their own, and every link comes back to its path.
TEST(Renderings, EveryLinkResolvesToItsOwnFile)
{
    const QStringList paths = {"/t1/back\\slash.txt",
                               "/t1/back/slash.txt",
                               "/t3/\"trail \"",
                               "/t3/trail",
                               "/m/a b.mp3",
                               "/m/Müßiggang – Übung.mp3",
                               "/m/100%.mp3",
                               "/m/#1?.mp3",
                               "/m/<i>&amp;.mp3",
                               "/m/\U0001F3B5.mp3",
                               "/m/a\tb",
                               "/m/'quote'.mp3",
                               decodeFileName(QByteArray("/m/bad\xff.mp3"))};
    QStringList links;
    for (const QString& path : paths) {
        const QString link = htmlLinkTarget(path);
        links << link;
        // The allowed set is plain ASCII, so a backslash, which browsers read as a slash in file
        // URLs, must come out encoded.
        for (const QChar c : link)
            EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128 || QStringLiteral("-._~/%").contains(c))
                << path.toStdString() << " -> " << link.toStdString();
        // Compared as bytes, so that the name that is no UTF-8 is checked too.
        EXPECT_EQ(QByteArray::fromPercentEncoding(link.toLatin1()), encodeFileName(path)) << link.toStdString();
        // The link starts with a slash and therefore replaces the whole path of the base page.
        // Strict mode refuses a malformed link where tolerant parsing would quietly repair it.
        const QUrl resolved = QUrl(QStringLiteral("file:///pages/list.htm")).resolved(QUrl(link, QUrl::StrictMode));
        // A lone surrogate stands for the byte that is no text. Such a path is left to the byte
        // comparison above, as a URL's local file is made from text.
        if (!path.contains(QChar(0xDCFF)))
            EXPECT_EQ(resolved.toLocalFile(), path) << link.toStdString();
    }
    // A set drops duplicates, so equal sizes mean that no two paths share a link.
    EXPECT_EQ(QSet<QString>(links.begin(), links.end()).size(), links.size());
    EXPECT_EQ(htmlLinkTarget("/m/plain-name_1.0~x.mp3"), "/m/plain-name_1.0~x.mp3");
}

// The same in a real browser: a page of links to files that differ only in a
// byte a browser could read otherwise; every link the browser resolves names
// its own file, byte for byte, and that file exists.
TEST(Renderings, ABrowserOpensEveryLinkAsItsOwnFile)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    QTemporaryDir tree;
    // Paths are put together as bytes, since some of the names are no UTF-8.
    const QByteArray root = QFile::encodeName(tree.path());
    // The folder "back" must come before "back/slash.txt", which is created inside it.
    // "100%25.mp3" would open "100%.mp3" if its percent sign were not encoded, and the last name
    // is one plain file name that must not be decoded into a path.
    const QList<QByteArray> names = {"back\\slash.txt",
                                     "back",
                                     "back/slash.txt",
                                     "\"trail \"",
                                     "trail",
                                     "a b.mp3",
                                     "100%.mp3",
                                     "100%25.mp3",
                                     "#1?.mp3",
                                     "#1",
                                     "x;y=z.mp3",
                                     "<i>&amp;.mp3",
                                     "M\xc3\xbc\xc3\x9fig.mp3",
                                     "bad\xff.mp3",
                                     "\xf0\x9f\x8e\xb5",
                                     "a\tb",
                                     "'q'",
                                     "..%2F..%2Fetc"};
    QString page = QStringLiteral("<html><body>\n");
    QList<QByteArray> files;
    for (const QByteArray& name : names) {
        const QByteArray path = root + '/' + name;
        // The folder gets neither a link nor a place in files, so 18 names give 17 links and both
        // lists keep the same order.
        if (name == "back") {
            ASSERT_EQ(::mkdir(path.constData(), 0755), 0);
            continue;
        }
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name.toStdString();
        ::close(fd);
        files << path;
        page += QStringLiteral("<a href=\"") + htmlLinkTarget(decodeFileName(path)) + QStringLiteral("\">x</a>\n");
    }
    // The script writes each href as the browser resolved it, between double angle brackets. In
    // the dumped page that text has its brackets as entities, while script source keeps them raw,
    // so the search below does not hit the script itself.
    page += QStringLiteral("<pre id=\"out\"></pre><script>"
                           "document.getElementById('out').textContent = "
                           "Array.from(document.links, a => '<<' + a.href + '>>').join('\\n');"
                           "</script></body></html>\n");
    QFile pageFile(tree.path() + QStringLiteral("/links.htm"));
    ASSERT_TRUE(pageFile.open(QIODevice::WriteOnly));
    pageFile.write(page.toUtf8());
    // Closing writes out what is still buffered before the browser reads the page.
    pageFile.close();

    // A fresh profile keeps the run apart from any browser profile of the user.
    QTemporaryDir profile;
    GroupProcess browser; // with the helpers it starts
    browser.start(chromium,
                  {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile.path(), "--dump-dom",
                   QUrl::fromLocalFile(pageFile.fileName()).toString()});
    ASSERT_TRUE(browser.waitForFinished(60000));
    const QByteArray dom = browser.readAllStandardOutput();
    QList<QByteArray> resolved;
    // The opening mark is 8 characters long in its escaped form, which is what the offset of 8
    // skips.
    for (qsizetype at = dom.indexOf("&lt;&lt;"); at >= 0; at = dom.indexOf("&lt;&lt;", at + 1)) {
        const qsizetype end = dom.indexOf("&gt;&gt;", at);
        ASSERT_GT(end, at);
        resolved << dom.mid(at + 8, end - at - 8);
    }
    // The loop pairs links and files by index, so the counts must agree first.
    ASSERT_EQ(resolved.size(), files.size()) << dom.toStdString();
    for (qsizetype i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(resolved[i].startsWith("file://")) << resolved[i].toStdString();
        const QByteArray opened = QByteArray::fromPercentEncoding(resolved[i].mid(7));
        EXPECT_EQ(opened, files[i]) << resolved[i].toStdString();
        EXPECT_EQ(::access(opened.constData(), F_OK), 0) << resolved[i].toStdString();
    }
    // Names that are no text can't be removed by name through Qt.
    for (const QByteArray& path : files)
        ::unlink(path.constData());
    ::rmdir((root + "/back").constData());
}

TEST(Renderings, GridNumberCellsOfBothListingKinds)
{
    // Five columns and rows 0 to 12: row 12 is already there and gets filled in place. This kind
    // writes the number with a blank after the dot.
    StringGrid tree(5, 13);
    tree.setCell(0, 0, "Nr.");
    renderGridRowAtRow(tree, 12, Entry{12, "x", true, "1 KB", "   -", "d"});
    EXPECT_EQ(tree.cell(0, 12), "12. ");
    EXPECT_EQ(tree.cell(4, 12), "d");

    // Rows 0 to 11 only, so entry 12 has to add its own row. Here the number has no blank after
    // the dot.
    StringGrid items(2, 12);
    items.setCell(0, 0, "Nr.");
    for (int r = 1; r < 12; ++r)
        items.setCell(0, r, QString::number(r) + ".");
    renderGridRowAppended(items, Entry{12, "y"});
    EXPECT_EQ(items.rowCount(), 13);
    EXPECT_EQ(items.cell(0, 12), "12.");
    EXPECT_EQ(items.cell(1, 12), "y");
}

namespace {
ListViews startedViews()
{
    ListViews v;
    addPageHead(v.html);
    return v;
}
} // namespace

TEST(HeaderRule, BothLanguagesWithAndWithoutDetails)
{
    // The gap between two headings: 13 blanks, a dash and 13 blanks.
    const QString gap = QString(13, u' ') + "-" + QString(13, u' ');
    struct Case {
        Language lang;
        bool details, direct;
        QString text, html;
        QStringList grid;
    } cases[] = {
        {Language::German,
         false,
         false,
         "Nr.        Datei",
         "<tr><td align=\"right\">Nr.</td><td>Datei</td></tr>",
         {"Nr.", "Datei"}},
        {Language::English,
         false,
         false,
         "Nr.        File",
         "<tr><td align=\"right\">Nr.</td><td>File</td></tr>",
         {"Nr.", "File"}},
        {Language::German,
         true,
         false,
         "Nr.        Datei" + gap + "Größe" + gap + "Typ" + gap + "Geändert" + QString(13, u' '),
         "<tr><td align=\"right\">Nr.</td><td>Datei</td><td>Gr&ouml;ße</td><td>Typ</td><td>Ge&auml;ndert</td></tr>",
         {"Nr.", "Datei", "Größe", "Typ", "Geändert"}},
        {Language::German,
         true,
         true,
         "Nr.        Datei" + gap + "Größe" + gap + "Typ" + gap + "Geändert" + QString(13, u' '),
         "<tr><td align=\"right\">Nr.</td><td>Datei</td><td>Größe</td><td>Typ</td><td>Geändert</td></tr>",
         {"Nr.", "Datei", "Größe", "Typ", "Geändert"}},
        {Language::English,
         true,
         false,
         "Nr.        File" + gap + "Size" + gap + "Type" + gap + "Date" + QString(13, u' '),
         "<tr><td align=\"right\">Nr.</td><td>File</td><td>Size</td><td>Type</td><td>Date</td></tr>",
         {"Nr.", "File", "Size", "Type", "Date"}},
    };
    for (const Case& c : cases) {
        ListViews v = startedViews();
        // The switch for direct letters affects the HTML alone: without it ö and ä become entities
        // while ß stays a letter. Text and grid have the letters either way.
        applyHeaders(v, {.language = c.lang, .details = c.details, .germanLettersDirect = c.direct});
        EXPECT_EQ(v.text.line(0), c.text);
        ASSERT_EQ(v.html.size(), 22);
        EXPECT_EQ(v.html.line(21), c.html);
        // Has to hold before the loop, which uses the column as index into the expected cells.
        ASSERT_EQ(v.grid.colCount(), c.grid.size());
        for (int col = 0; col < v.grid.colCount(); ++col)
            EXPECT_EQ(v.grid.cell(col, 0), c.grid[col]);
        if (c.details) {
            EXPECT_EQ(v.grid.colWidth(2), 80);
            EXPECT_EQ(v.grid.colWidth(3), 190);
            EXPECT_EQ(v.grid.colWidth(4), 120);
        }
    }
}

TEST(HeaderRule, DetailHeadersStayOnceADetailListingRan)
{
    ListViews v = startedViews();
    applyHeaders(v, {.language = Language::German, .details = true, .listHasDetails = true});
    const QString text = v.text.line(0);
    const QString html = v.html.line(21);
    // Details switched off, in either language: only the grid's two header cells follow.
    applyHeaders(v, {.language = Language::English, .listHasDetails = true});
    EXPECT_EQ(v.grid.colCount(), 5);
    EXPECT_EQ(v.grid.cell(1, 0), "File");
    EXPECT_EQ(v.grid.cell(2, 0), "Größe");
    EXPECT_EQ(v.text.line(0), text);
    EXPECT_EQ(v.html.line(21), html);
    // Still the 21 head lines and one header row: the second call added no other.
    EXPECT_EQ(v.html.size(), 22);
}

TEST(PageTemplate, HeadLinesKeepTheirBlanks)
{
    // The lines are compared whole, so the blank after the title and the indent of the style rule
    // count. The 21 lines also fix where the header row goes.
    const QStringList& head = pageHeadLines();
    ASSERT_EQ(head.size(), 21);
    EXPECT_EQ(head[2], "<title>VE 3-Zadoz</title> ");
    EXPECT_EQ(head[8], "    color : black;");
    EXPECT_EQ(pageClosingLines(), QStringList({"</table>", "</body>", "</html>"}));
}

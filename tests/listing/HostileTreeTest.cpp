// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FileNames.h"
#include "listing/Lister.h"
#include "support/QtPrinters.h"
#include "support/TempTree.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Creates a file from raw bytes inside dir.
void rawFile(const QString& dir, const QByteArray& name)
{
    // Only the folder goes through encodeName. The name is appended as raw bytes, so bytes that
    // are not valid UTF-8 reach the disk unchanged.
    const QByteArray path = QFile::encodeName(dir) + '/' + name;
    const int fd = open(path.constData(), O_CREAT | O_WRONLY, 0644);
    // A fatal assertion leaves this helper only; the calling test goes on.
    ASSERT_GE(fd, 0) << path.constData();
    close(fd);
}

// The file an HTML link names, as bytes.
QByteArray linkedPath(const QString& anchorLine)
{
    // Takes the text between the first and second double quote, which is the value of href.
    QString href = anchorLine.section('"', 1, 1);
    // The HTML escapes come off before the percent encoding. The other way round, a decoded "&"
    // could join the text after it and be read as an entity.
    href = htmlUnescape(href);
    // The result stays a byte array, because a decoded name need not be valid UTF-8.
    return QByteArray::fromPercentEncoding(href.toUtf8());
}

// The order of the members matters: views and lister refer to running, and lister also to state,
// so both must be constructed first.
struct Listing {
    ProgramState state;
    RunningList running;
    ListViews& views = running.views();
    Lister lister{state, running};
    ListingProgress progress;
    ListingOptions options;
    Listing()
    {
        // The page head and header row take 22 HTML lines together, so the first entry starts at
        // index 22. The text view and the grid get one header line each, at index 0.
        addPageHead(views.html);
        applyHeaders(views, {.language = Language::German});
        // Turns the extension filter off, so files of any type are listed.
        state.searchAllFiles = true;
        options.showFullPath = true;
        options.linkToFiles = true;
    }
    void tree(const QString& folder)
    {
        lister.list({.kind = ListingRun::Kind::FolderTree, .folder = folder, .options = options}, progress);
    }
};

} // namespace

TEST(HostileTree, NamesThatAreNoPlainTextAreListedOnceAndLinkToTheirFiles)
{
    TempTree t;
    // Bytes that are never valid UTF-8, a stray continuation byte, control characters, HTML and
    // URL syntax, and a name of 251 + 4 = 255 bytes, the usual limit for one name. A hex escape
    // runs on while hex digits follow, so the character after one must not be such a digit.
    const QList<QByteArray> names = {"\xff\xfe.mp3",    "bad\x80name.mp3", "new\nline.mp3",
                                     "tab\there.mp3",   "-rf.mp3",         "<b>x&y<b>.mp3",
                                     "say \"hi\".mp3",  "100% #1?.mp3",    QByteArray(251, 'a') + ".mp3",
                                     "\xc3\xa4rger.mp3"};
    for (const QByteArray& n : names)
        rawFile(t.path(), n);
    Listing l;
    l.tree(t.path());
    // These checks are fatal because the loop below reads lines by index.
    ASSERT_EQ(l.running.lastEntry(), names.size());
    ASSERT_EQ(l.views.text.size(), names.size() + 1);
    ASSERT_EQ(l.views.html.size(), 22 + 6 * names.size());
    QList<QByteArray> linked;
    for (int k = 0; k < names.size(); ++k) {
        const QString anchor = l.views.html.line(22 + 6 * k + 2);
        const QByteArray target = linkedPath(anchor);
        struct stat st;
        // The decoded bytes must name a file on disk; a single wrongly decoded byte makes lstat
        // fail.
        EXPECT_EQ(lstat(target.constData(), &st), 0) << "the link misses its file: " << anchor.toStdString();
        linked << target.mid(target.lastIndexOf('/') + 1);
        for (const QString& line : {l.views.text.line(k + 1), l.views.html.line(22 + 6 * k + 3)})
            for (QChar c : line)
                EXPECT_GE(c.unicode(), 0x20) << "a control character in a view";
    }
    // Both lists are sorted, so the comparison ignores the listing order but still notices a
    // missing or doubled file.
    std::sort(linked.begin(), linked.end());
    QList<QByteArray> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(linked, expected) << "one entry per file";
    const QString all = l.views.text.toStringList().join('\n');
    EXPECT_TRUE(all.contains(QChar(0xFFFD))) << "bytes that are no text show a replacement";
    EXPECT_TRUE(all.contains("new?line.mp3"));
    EXPECT_TRUE(all.contains(QString::fromUtf8("ärger.mp3")));
}

TEST(HostileTree, FileNamesRoundTripAsBytes)
{
    // Plain ASCII, bytes never valid in UTF-8, an encoded lone surrogate (ED A0 80), a valid
    // character followed by a stray continuation byte, and a valid four-byte character.
    for (const QByteArray& bytes : {QByteArray("plain"), QByteArray("\xff\xfe"), QByteArray("a\xed\xa0\x80z"),
                                    QByteArray("\xc3\xa4\x80"), QByteArray("\xf0\x9f\x8e\xb5.mp3")}) {
        EXPECT_EQ(encodeFileName(decodeFileName(bytes)), bytes);
    }
    // Valid text must decode to the ordinary QString, not to some private form that merely
    // survives the round trip.
    EXPECT_EQ(decodeFileName(QByteArray("\xf0\x9f\x8e\xb5")), QString::fromUtf8("\xf0\x9f\x8e\xb5"));
}

TEST(HostileTree, PathsDeeperThanTheSystemLimit)
{
    TempTree t;
    int fd = open(QFile::encodeName(t.path()).constData(), O_RDONLY | O_DIRECTORY);
    const QByteArray part(200, 'd');
    // Folders are made relative to the open parent, since a full path this long would exceed
    // PATH_MAX: 25 * (200 + 1) = 5025 bytes.
    for (int level = 0; level < 25; ++level) { // about 5,000 bytes deep
        ASSERT_EQ(mkdirat(fd, part.constData(), 0755), 0);
        // The child is opened before its parent is closed, so one descriptor carries the walk
        // down.
        const int next = openat(fd, part.constData(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
    }
    const int file = openat(fd, "deep.mp3", O_CREAT | O_WRONLY, 0644);
    close(file);
    close(fd);
    Listing l;
    l.options.showDetails = true;
    l.tree(t.path());
    ASSERT_EQ(l.running.lastEntry(), 1);
    EXPECT_GT(l.views.grid.cell(1, 1).size(), 4096);
    EXPECT_TRUE(l.views.grid.cell(1, 1).endsWith("/deep.mp3"));
}

TEST(HostileTree, LinksFifosAndSocketsAreListedNeverOpened)
{
    TempTree t;
    // l1 and l2 point at each other, so neither can be resolved. "dangling" has no target, and
    // "here" points back at its own folder, which would recurse without end if followed.
    symlink("l2.mp3", QFile::encodeName(t.path("l1.mp3")).constData());
    symlink("l1.mp3", QFile::encodeName(t.path("l2.mp3")).constData());
    symlink("missing.mp3", QFile::encodeName(t.path("dangling.mp3")).constData());
    symlink(".", QFile::encodeName(t.path("here")).constData());
    ASSERT_EQ(mkfifo(QFile::encodeName(t.path("pipe.mp3")).constData(), 0644), 0);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(t.path("sock.mp3"));
    // Strictly less, so that a zero byte of the cleared structure remains after the copied path.
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    Listing l;
    l.options.showDetails = true;
    l.tree(t.path()); // opening the FIFO would block here
    close(s);
    // Six entries were made, but "here" leads to a folder and is not listed as a file.
    EXPECT_EQ(l.running.lastEntry(), 5);
    QStringList listed;
    for (int r = 1; r < l.views.grid.rowCount(); ++r)
        listed << l.views.grid.cell(1, r).section('/', -1);
    EXPECT_EQ(listed, QStringList({"dangling.mp3", "l1.mp3", "l2.mp3", "pipe.mp3", "sock.mp3"}));
}

TEST(HostileTree, AFolderGoneBeforeTheListingGivesNothing)
{
    TempTree t;
    t.file("gone/a.mp3");
    // The items are read while the folder exists, then the folder is removed before either run.
    const std::vector<FolderItem> items = readFolderFiles(t.path("gone"));
    QDir(t.path("gone")).removeRecursively();
    Listing l;
    l.tree(t.path("gone"));
    EXPECT_EQ(l.running.lastEntry(), 0);
    // The content list still shows what it read; its items are listed as shown.
    l.lister.list({.kind = ListingRun::Kind::FolderItems, .items = items, .options = l.options}, l.progress);
    EXPECT_EQ(l.running.lastEntry(), 1);
}

TEST(HostileTree, AHundredThousandFilesInOneFolder)
{
    TempTree t;
    const QByteArray dir = QFile::encodeName(t.path());
    const int fd = open(dir.constData(), O_RDONLY | O_DIRECTORY);
    // Multiples of 3 get ".mp3": 0, 3, ... 99999, which is 33334 files. The others get ".txt" and
    // must be filtered out.
    for (int i = 0; i < 100000; ++i) {
        const QByteArray name = "f" + QByteArray::number(i) + (i % 3 ? ".txt" : ".mp3");
        close(openat(fd, name.constData(), O_CREAT | O_WRONLY, 0644));
    }
    close(fd);
    Listing l;
    l.state.searchAllFiles = false;
    l.state.selectedExtension = ".mp3";
    l.options.showDetails = true;
    l.tree(t.path());
    EXPECT_EQ(l.running.lastEntry(), 33334);
    EXPECT_EQ(l.views.grid.rowCount(), 33335);
    // With details an entry takes twelve HTML lines instead of six.
    EXPECT_EQ(l.views.html.size(), 22 + 12 * 33334);
}

TEST(HostileTree, DetailTextsOfTheContentListStayOneLine)
{
    TempTree t;
    // The line break comes after the last dot, so it is part of the extension and could slip into
    // a text built from it.
    rawFile(t.path(), "a.x\ny");
    const std::vector<FolderItem> items = readFolderFiles(t.path());
    ASSERT_EQ(items.size(), 1u);
    for (const QString& text : {items[0].sizeText, items[0].typeText, items[0].dateText})
        EXPECT_FALSE(text.contains(u'\n')) << text.toStdString();
}

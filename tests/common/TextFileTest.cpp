// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FileError.h"
#include "common/LineList.h"
#include "common/OutputFile.h"
#include "common/TextFile.h"
#include "support/FailingDisk.h"
#include "support/TempTree.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(TextFile, SplitsOnEveryLineEndAndAFinalEndStartsNoLine)
{
    struct Case {
        const char* bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"a\n\rb", {"a", "", "b"}}, // LF then CR are two line ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFile::splitLines(TextFile::decode(c.bytes)), c.lines) << c.bytes;
}

TEST(TextFile, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = TextFile::fromWindows1252(all);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC)); // euro sign
    EXPECT_EQ(text.at(0xE4), QChar(0xE4));   // ä
    EXPECT_TRUE(TextFile::fitsWindows1252(text));
    EXPECT_EQ(TextFile::toWindows1252(text), all);
}

TEST(TextFile, WritesCrLfInWindows1252OrUtf8WithMarkWhenNeeded)
{
    TempTree t;
    const QString p = t.path("x.txt");
    TextFile::writeLines(p, {"Größe", "€"});
    EXPECT_EQ(t.read("x.txt"), QByteArray("Gr\xF6\xDF"
                                          "e\r\n\x80\r\n"));
    EXPECT_EQ(TextFile::readLines(p), QStringList({"Größe", "€"}));

    // A character Windows-1252 cannot hold: the whole file becomes UTF-8 with a mark.
    TextFile::writeLines(p, {"Größe", "日本"});
    EXPECT_EQ(t.read("x.txt"), QByteArray("\xEF\xBB\xBF") + QString("Größe\r\n日本\r\n").toUtf8());
    EXPECT_EQ(TextFile::readLines(p), QStringList({"Größe", "日本"}));
}

// Found by fuzz/TextFileFuzz.cpp: a text that begins like the byte-order mark
// lost its first characters on the way through a file.
TEST(TextFile, TextsThatBeginLikeTheMarkComeBackWhole)
{
    const QString mark(QChar(0xFEFF)); // fromUtf8 would drop it from a literal
    const QString texts[] = {
        QString::fromUtf8("\u00EF\u00BB\u00BFAudio"), // the mark's bytes read as Windows-1252
        mark + "Audio",                               // a zero-width no-break space typed first
        mark,
        mark + mark + QString::fromUtf8("\u00EF\u00BB\u00BF"),
    };
    TempTree t;
    for (const QString& text : texts) {
        EXPECT_EQ(TextFile::decode(TextFile::encode(text)), text) << text.toStdString();
        TextFile::writeLines(t.path("x.ini"), {text, "Bilder"});
        EXPECT_EQ(TextFile::readLines(t.path("x.ini")), QStringList({text, "Bilder"}));
    }
    // Text without such a start keeps its Windows-1252 bytes.
    EXPECT_EQ(TextFile::encode(QString::fromUtf8("Audio \u00EF\u00BB\u00BF")), QByteArray("Audio \xEF\xBB\xBF"));

    // The fuzzer's input: the file's own mark goes, a second one is text.
    EXPECT_EQ(TextFile::decode(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\r\n")), mark + "\r\n");
    // A character cut off at the end still shows as a replacement.
    EXPECT_EQ(TextFile::decode(QByteArray("\xEF\xBB\xBF"
                                          "a\xC3")),
              QString::fromUtf8("a\uFFFD"));
}

TEST(TextFile, FailuresNameTheFileAndLeaveTheOldFileIntact)
{
    TempTree t;
    EXPECT_THROW(TextFile::readLines(t.path("missing.ini")), FileError);
    try {
        TextFile::readLines(t.path("missing.ini"));
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), t.path("missing.ini"));
        EXPECT_FALSE(e.reason().isEmpty());
    }

    EXPECT_THROW(TextFile::writeLines(t.path("no-such-folder/x.ini"), {"x"}), FileError);
    // A folder where the file should go cannot be replaced.
    t.mkdir("dir.txt");
    EXPECT_THROW(TextFile::writeLines(t.path("dir.txt"), {"x"}), FileError);

    // A folder without write permission: the old file stays byte for byte.
    t.file("ro/keep.ini", "old\r\n");
    chmod(t.path("ro").toLocal8Bit().constData(), 0555);
    if (geteuid() != 0) {
        EXPECT_THROW(TextFile::writeLines(t.path("ro/keep.ini"), {"new"}), FileError);
        EXPECT_EQ(t.read("ro/keep.ini"), QByteArray("old\r\n"));
    }
    chmod(t.path("ro").toLocal8Bit().constData(), 0755);
}

// A FIFO (or a device) under a settings file's name would block the program
// on opening it; it is refused at once, naming the file.
TEST(TextFile, OnlyARegularFileIsRead)
{
    TempTree t;
    const QString fifo = t.path("optionen.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    try {
        TextFile::readLines(fifo);
        FAIL() << "a FIFO was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), fifo);
        EXPECT_EQ(e.reason(), "not a regular file");
    }
}

// Lines passed to a stream as they come make the very file writeLines makes
// of them all at once: Windows-1252 while they fit, else UTF-8 with its mark
// from the first byte, the lines before converted (also past a megabyte,
// read back in pieces), a first line that begins like the mark, a line that
// does not fit among the closing lines, plain UTF-8, LF ends.
TEST(TextFile, StreamedLinesMakeTheFileWriteLinesMakes)
{
    TempTree t;
    QStringList many, manyAscii;
    for (int i = 0; i < 40000; ++i) {
        many << QString("%1. Über-Eintrag mit Länge %2").arg(i).arg(i * 7);
        manyAscii << QString("%1. Eintrag %2").arg(i).arg(i * 7);
    }
    const QString omega = QString::fromUtf8("m \xCE\xA9 \xF0\x9F\x98\x80.mp3"); // no Windows-1252 for either
    const QString markLike = QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBF"
                                               "first");
    struct Case {
        const char* what;
        QStringList lines, more;
        TextFile::TextFormat format;
    } cases[] = {
        {"nothing", {}, {}, {}},
        {"all fit", {"Nr.", "1. café", "2. x"}, {"</html>"}, {}},
        {"one in the middle does not fit", {"Nr.", "1. a", omega, "3. z"}, {"</html>"}, {}},
        {"past a megabyte before it", many + QStringList{omega} + many.mid(0, 10), {"end"}, {}},
        {"plain ASCII past a megabyte before it", manyAscii + QStringList{omega, "z"}, {"end"}, {}},
        {"first line like the mark", {markLike, "2. b"}, {}, {}},
        {"mark-like line later", {"a", markLike}, {}, {}},
        {"closing line does not fit", {"a", "b"}, {omega}, {}},
        {"only closing lines, the first like the mark", {}, {markLike, "x"}, {}},
        {"plain UTF-8 with LF", {"Nr.", omega, "é"}, {"end"}, {true, false}},
        {"Windows-1252 with LF", {"Nr.", "é", omega}, {}, {false, false}},
    };
    for (const Case& c : cases) {
        TextFile::writeLines(t.path("whole"), c.lines, c.more, c.format);
        TextFile::LineStream stream([&] { return std::make_unique<OutputFile>(t.path("streamed")); }, c.format);
        LineList list;
        if (!c.lines.isEmpty())
            list.append(c.lines.first()); // kept until the list is streamed
        list.streamTo(&stream);
        for (qsizetype i = 1; i < c.lines.size(); ++i)
            list.append(c.lines[i]);
        EXPECT_EQ(list.size(), c.lines.size()) << c.what;
        stream.finish(c.more);
        EXPECT_EQ(t.read("streamed"), t.read("whole")) << c.what;
        // The same lines in blocks of three, as the page takes an entry's.
        TextFile::LineStream blocks([&] { return std::make_unique<OutputFile>(t.path("blocks")); }, c.format);
        LineList blockList;
        blockList.streamTo(&blocks);
        blockList.append(std::span<const QStringView>()); // an empty block is no first line
        const std::vector<QStringView> views(c.lines.begin(), c.lines.end());
        for (size_t i = 0; i < views.size(); i += 3)
            blockList.append(std::span(views).subspan(i, std::min<size_t>(3, views.size() - i)));
        EXPECT_EQ(blockList.size(), c.lines.size()) << c.what;
        blocks.finish(c.more);
        EXPECT_EQ(t.read("blocks"), t.read("whole")) << c.what << ": in blocks";
        EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"blocks", "streamed", "whole"}))
            << c.what << ": no file left beside them";
    }
}

// A list keeps most lines as Latin-1 bytes and writes them as they are: the
// file must be the one its texts make.
TEST(TextFile, KeptLinesMakeTheFileTheirTextsMake)
{
    TempTree t;
    const QString undefinedByte(QChar(0x81)); // a byte Windows-1252 leaves undefined: kept as itself
    const QString noByte(QChar(0x80));        // a C1 control Windows-1252 has no byte for
    const QString markLike = QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBF"
                                               "first");
    struct Case {
        const char* what;
        QStringList lines, more;
        TextFile::TextFormat format;
    } cases[] = {
        {"Latin-1 from 0xA0 on", {"Nr.", QString::fromUtf8("1. Größe ÿ"), ""}, {"</html>"}, {}},
        {"Windows-1252 beyond Latin-1", {"a", QString::fromUtf8("€ Œ ™")}, {}, {}},
        {"the undefined bytes", {"a" + undefinedByte, QString(QChar(0x9D))}, {}, {}},
        {"a C1 control without a byte", {"a", "b" + noByte}, {}, {}},
        {"a line beyond Windows-1252",
         {QString::fromUtf8("Größe"), QString::fromUtf8("日本 \xF0\x9F\x8E\xB5")},
         {},
         {}},
        {"closing line beyond it", {QString::fromUtf8("Größe")}, {QString::fromUtf8("日本")}, {}},
        {"first line like the mark", {markLike, "b"}, {}, {}},
        {"plain UTF-8 with LF", {QString::fromUtf8("Größe ÿ"), "x" + undefinedByte}, {"end"}, {true, false}},
    };
    for (const Case& c : cases) {
        TextFile::writeLines(t.path("texts"), c.lines, c.more, c.format);
        TextFile::writeLines(t.path("kept"), LineList(c.lines), c.more, c.format);
        EXPECT_EQ(t.read("kept"), t.read("texts")) << c.what;
    }
}

// A stream that cannot write keeps its failure for finish, so the listing
// that passes it lines goes on.
TEST(TextFile, AStreamThatCannotWriteThrowsAtItsEnd)
{
    TempTree t;
    TextFile::LineStream missing([&] { return std::make_unique<OutputFile>(t.path("no/such/folder/a.txt")); }, {});
    missing.put(u"a");
    missing.put(QString::fromUtf8("\xCE\xA9"));
    EXPECT_THROW(missing.finish({"end"}), FileError);

    TextFile::LineStream device([&] { return std::make_unique<OutputFile>("/dev/null"); }, {});
    device.put(u"a");
    device.put(QString::fromUtf8("\xCE\xA9")); // a device cannot be turned into UTF-8
    try {
        device.finish({});
        ADD_FAILURE() << "no failure";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), "/dev/null");
    }
}

namespace {

constexpr uid_t kNobody = 65534;

QByteArray systemName(const QString& path)
{
    return QFile::encodeName(path);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// In a sticky folder everyone may write to, a write follows a link only when
// the link is the user's own or the folder owner's, as the kernel does when
// it opens one (protected_symlinks); elsewhere every link is followed.
TEST(TextFile, LinksInASharedFolderAreFollowedOnlyWhenTheyAreTrusted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making another user's link needs root";
    struct Case {
        const char* name;
        const char* folder; // where the link lies
        uid_t folderOwner;
        std::vector<uid_t> chain; // the owners of the links, the first the name written
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared folder", "shared", 0, {kNobody}, false},
        {"the user's own link there", "shared", 0, {0}, true},
        {"the folder owner's link there", "shared", kNobody, {kNobody}, true},
        {"another user's link in a folder that is not sticky", "open", 0, {kNobody}, true},
        {"the user's link to another user's link", "shared", 0, {0, kNobody}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree t;
        t.mkdir(c.folder);
        ::chmod(systemName(t.path(c.folder)), std::strcmp(c.folder, "shared") == 0 ? 01777 : 0777);
        ::chown(systemName(t.path(c.folder)), c.folderOwner, c.folderOwner);
        t.file("private/secret", "secret\r\n");
        ::chmod(systemName(t.path("private/secret")), 0600);
        ::chmod(systemName(t.path("private")), 0700);
        QString target = t.path("private/secret");
        QString name;
        for (size_t i = c.chain.size(); i-- > 0;) {
            name = t.path(QString("%1/link%2").arg(c.folder).arg(i));
            ASSERT_EQ(::symlink(systemName(target), systemName(name)), 0);
            ASSERT_EQ(::lchown(systemName(name), c.chain[i], c.chain[i]), 0);
            target = name;
        }
        try {
            TextFile::writeLines(name, {"new"});
            EXPECT_TRUE(c.followed) << "written through the link";
        } catch (const FileError& e) {
            EXPECT_FALSE(c.followed) << e.reason().toStdString();
            EXPECT_EQ(e.path(), name);
            EXPECT_EQ(e.reason(), "a symbolic link of another user in a folder everyone may write to is not followed");
        }
        EXPECT_EQ(t.read("private/secret"), c.followed ? QByteArray("new\r\n") : QByteArray("secret\r\n"));
        EXPECT_TRUE(QFileInfo(name).isSymLink()) << "the link stays a link";
        EXPECT_EQ(filesIn(t.path(c.folder)).size(), c.chain.size()) << "no temporary file is left";
        EXPECT_EQ(filesIn(t.path("private")), QStringList({"secret"}));
    }
}

// A writer killed while it writes leaves its temporary file; the next writer
// of the same file removes the ones whose writers have gone, and leaves those
// of a writer still at work and those of other files.
TEST(TextFile, TemporaryFilesOfKilledWritersGoWithTheNextWriteOfTheFile)
{
    TempTree t;
    // Each writer makes its temporary file, tells so, and is killed or waits.
    auto writer = [&](const QString& name, bool killed) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            OutputFile file(t.path(name));
            file.write(QByteArray(2 << 20, 'x'));
            if (killed)
                ::kill(::getpid(), SIGKILL);
            (void)::write(ready[1], "r", 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char c;
        if (!killed) {
            EXPECT_EQ(::read(ready[0], &c, 1), 1);
        }
        ::close(ready[0]);
        if (killed)
            ::waitpid(child, nullptr, 0);
        return child;
    };
    auto temporaries = [&](const QString& of) {
        QStringList found;
        for (const QString& f : filesIn(t.path()))
            if (f != of && f.contains(of))
                found << f;
        return found;
    };
    t.file("out.txt", "old\r\n");
    const pid_t first = writer("out.txt", true);
    ASSERT_EQ(temporaries("out.txt").size(), 1);
    EXPECT_TRUE(temporaries("out.txt").value(0).contains(QString::number(first)));
    const pid_t second = writer("out.txt", true);
    ASSERT_EQ(temporaries("out.txt").size(), 1) << "the second writer removed the first one's";
    EXPECT_TRUE(temporaries("out.txt").value(0).contains(QString::number(second)));
    writer("other.txt", true);
    // Ended however the test ends.
    struct Working {
        pid_t pid;
        void end()
        {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
            pid = 0;
        }
        ~Working() { end(); }
    } working{writer("out.txt", false)};
    ASSERT_EQ(temporaries("out.txt").size(), 1);
    EXPECT_TRUE(temporaries("out.txt").value(0).contains(QString::number(working.pid)));

    TextFile::writeLines(t.path("out.txt"), {"new"});
    EXPECT_EQ(temporaries("out.txt").size(), 1) << "the working writer's stays";
    EXPECT_EQ(t.read("out.txt"), QByteArray("new\r\n"));
    EXPECT_EQ(temporaries("other.txt").size(), 1) << "another file's stays";

    working.end();
    TextFile::writeLines(t.path("out.txt"), {"newer"});
    EXPECT_EQ(temporaries("out.txt"), QStringList());
    EXPECT_EQ(t.read("out.txt"), QByteArray("newer\r\n"));
}

// Past its first megabyte a file is written while the next one is gathered.
// Its bytes come out in the order given, whatever the sizes of the writes;
// reading back sees all of them; a write that fails out there is thrown,
// by a later write or by commit, and the old file stays as it was.
TEST(OutputFile, ManyMegabytesComeOutInOrderAndAFailureLeavesTheOldFile)
{
    TempTree t;
    QByteArray expected;
    {
        OutputFile out(t.path("big.bin"));
        for (int i = 0; i < 4000; ++i) {
            // Mostly small pieces, every thousandth larger than the buffer.
            const qsizetype size = i % 1000 == 999 ? (qsizetype(3) << 19) : 1 + (i * 7919) % 3000;
            const QByteArray piece(size, char('a' + i % 26));
            expected += piece;
            out.write(piece);
        }
        QByteArray back;
        out.readBack([&](const char* bytes, qsizetype n) { back.append(bytes, n); });
        EXPECT_TRUE(back == expected) << back.size() << " bytes read back of " << expected.size();
        out.commit();
    }
    EXPECT_TRUE(t.read("big.bin") == expected);

    t.file("old.bin", "old");
    bool thrown = false;
    {
        FileSizeLimit limit(rlim_t(3) << 20);
        try {
            OutputFile out(t.path("old.bin"));
            for (int i = 0; i < 8 * 1024; ++i)
                out.write(QByteArray(1000, 'x'));
            out.commit();
        } catch (const FileError& e) {
            thrown = true;
            EXPECT_EQ(e.path(), t.path("old.bin"));
        }
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(t.read("old.bin"), QByteArray("old"));
    EXPECT_EQ(filesIn(t.path()), QStringList({"big.bin", "old.bin"})) << "no temporary file is left";
}

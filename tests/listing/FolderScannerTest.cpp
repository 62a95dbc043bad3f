// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/Catalogue.h"
#include "listing/FolderContent.h"
#include "listing/FolderScanner.h"
#include "support/TempTree.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray local(const QString& s)
{
    return s.toLocal8Bit();
}

// The scan as a user with only the given rights to the locked folder sees it.
// Root reads every folder, so as root the scan runs in a child that gives its
// rights up.
QString scanAsUnprivileged(const QString& lockedFolder, const std::function<QString()>& scan, mode_t mode = 0)
{
    chmod(local(lockedFolder).constData(), mode);
    if (geteuid() != 0) {
        const QString out = scan();
        chmod(local(lockedFolder).constData(), 0755);
        return out;
    }
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const QByteArray out = scan().toUtf8();
        ssize_t ignored = write(fds[1], out.constData(), size_t(out.size()));
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    QByteArray out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    chmod(local(lockedFolder).constData(), 0755);
    return QString::fromUtf8(out);
}

// The names the list shows of the files found.
QStringList listedNamesOf(const ScannedFiles& files, const ListingOptions& options)
{
    QStringList out;
    for (const ScannedFile& file : files)
        out << listedName(file, options);
    return out;
}

// The files' own names.
QStringList foundNamesOf(const ScannedFiles& files)
{
    QStringList out;
    for (const ScannedFile& file : files)
        out << file.foundName().toString();
    return out;
}

// A file of a folder, as a scan keeps it.
ScannedFile scannedFile(const QString& folder, const QString& name)
{
    QExplicitlySharedDataPointer<ScannedFolder> shared(new ScannedFolder);
    shared->path = folder;
    shared->names = name;
    return {shared, 0, quint32(name.size()), {}};
}

// The paths of the files found.
QStringList pathsOf(const ScannedFiles& files)
{
    QStringList out;
    for (size_t i = 0; i < files.size(); ++i)
        out << files[i].path();
    return out;
}

class FolderScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chmod(local(t.path()).constData(), 0755);
        t.file("Song.MP3", QByteArray(1025, 'x'));
        t.file("b.mp3");
        t.file("c.txt");
        t.file(".hidden.mp3"); // hidden file: taken
        t.file("sub/x.mp3", QByteArray(2048, 'x'));
        t.file("sub/deeper/a.mp3.mp3");
        t.file(".hid/z.mp3");        // hidden folder: not entered
        t.file("locked/secret.mp3"); // unreadable folder: skipped
        t.mkdir("empty");
        symlink(".", local(t.path("loop")).constData());        // link to a folder
        symlink("l2.mp3", local(t.path("l1.mp3")).constData()); // a link loop
        symlink("l1.mp3", local(t.path("l2.mp3")).constData());
        symlink("sub/x.mp3", local(t.path("link.mp3")).constData()); // link to a file
        symlink("missing.mp3", local(t.path("dangling.mp3")).constData());
        chmod(local(t.path("sub")).constData(), 0755);
        chmod(local(t.path("sub/deeper")).constData(), 0755);
    }

    TempTree t;
    ListingOptions options;
    RunValues run;
};

} // namespace

TEST_F(FolderScannerTest, DetailScanTakesEveryMatchLetterCaseIgnoredAndSortsByPath)
{
    ScannedFiles table;
    FolderScanner scanner(options, run);
    scanner.scanFolderDetails(t.path(), "*.mp3", true, table);
    sortByFoundPath(table);

    const QString root = t.path() + u'/';
    EXPECT_EQ(pathsOf(table),
              QStringList({root + ".hidden.mp3", root + "Song.MP3", root + "b.mp3", root + "dangling.mp3",
                           root + "l1.mp3", root + "l2.mp3", root + "link.mp3", root + "locked/secret.mp3",
                           root + "sub/deeper/a.mp3.mp3", root + "sub/x.mp3"}));
    EXPECT_EQ(listedNamesOf(table, options), QStringList({".hidden.mp3", "Song.MP3", "b.mp3", "dangling.mp3", "l1.mp3",
                                                          "l2.mp3", "link.mp3", "secret.mp3", "a.mp3.mp3", "x.mp3"}));
    // The files of one folder share its path and names.
    EXPECT_EQ(table[1].folderPath(), root);
    EXPECT_EQ(table[0].folder, table[1].folder);
    EXPECT_EQ(table[1].facts.size, 1025);
    EXPECT_EQ(table[2].facts.size, 0);
    EXPECT_EQ(table[6].facts.size, 2048); // a link gives its file's size
    EXPECT_GT(table[0].facts.mtime, 0);
    EXPECT_EQ(run.foundCount, 10);
    EXPECT_TRUE(run.foundAny);
}

TEST_F(FolderScannerTest, UnreadableFolderIsSkippedWithoutAMessage)
{
    const QString out = scanAsUnprivileged(t.path("locked"), [&] {
        ScannedFiles table;
        RunValues r;
        FolderScanner(options, r).scanFolderDetails(t.path(), "*.mp3", true, table);
        return listedNamesOf(table, options).join(u'|');
    });
    EXPECT_FALSE(out.contains("secret.mp3")) << out.toStdString();
    EXPECT_TRUE(out.contains("x.mp3")) << out.toStdString();
}

// A folder that can be read but not entered: its names could be listed, but
// no file of it looked at, so both kinds of scan skip it as unreadable.
TEST_F(FolderScannerTest, FolderReadableButNotEnterableIsSkippedByEveryScan)
{
    const struct {
        const char* scan;
        std::function<QString()> run;
    } cases[] = {
        {"details",
         [&] {
             ScannedFiles table;
             RunValues r;
             FolderScanner(options, r).scanFolderDetails(t.path(), "*.mp3", true, table);
             return pathsOf(table).join(u'|') + QString("|count=%1").arg(r.foundCount);
         }},
        {"names",
         [&] {
             ScannedFiles names;
             RunValues r;
             FolderScanner(options, r).scanFolderNames(t.path(), "*.mp3", names, true);
             QStringList paths;
             for (const ScannedFile& np : names)
                 paths << np.path();
             return paths.join(u'|') + QString("|count=%1").arg(r.foundCount);
         }},
        {"content page",
         [&] {
             QStringList paths;
             for (const FolderItem& item : readFolderFiles(t.path("locked")))
                 paths << item.path;
             return paths.join(u'|');
         }},
    };
    for (const auto& c : cases) {
        const QString out = scanAsUnprivileged(t.path("locked"), c.run, 0444);
        EXPECT_FALSE(out.contains("secret.mp3")) << c.scan << ": " << out.toStdString();
        if (QLatin1String(c.scan) != QLatin1String("content page")) {
            EXPECT_TRUE(out.contains("sub/x.mp3")) << c.scan << ": " << out.toStdString();
            EXPECT_TRUE(out.endsWith("|count=9")) << c.scan << ": " << out.toStdString();
        }
    }
}

TEST_F(FolderScannerTest, HiddenExtensionsAndFullPaths)
{
    options.hideExtension = true;
    options.showFullPath = true;
    ScannedFiles table;
    FolderScanner(options, run).scanFolderDetails(t.path("sub"), "*.mp3", true, table);
    sortByListedPath(table, options);
    const QString sub = t.path("sub") + u'/';
    // Every occurrence of the extension goes, letter case ignored.
    EXPECT_EQ(listedNamesOf(table, options), QStringList({sub + "deeper/a", sub + "x"}));
    EXPECT_EQ(foundNamesOf(table), QStringList({"a.mp3.mp3", "x.mp3"}));
    // The link still points at the file itself.
    EXPECT_EQ(pathsOf(table), QStringList({sub + "deeper/a.mp3.mp3", sub + "x.mp3"}));

    ScannedFiles upper;
    RunValues r;
    ListingOptions hide;
    hide.hideExtension = true;
    FolderScanner(hide, r).scanFolderDetails(t.path(), "*.mp3", false, upper);
    EXPECT_TRUE(listedNamesOf(upper, hide).contains("Song"));
}

TEST_F(FolderScannerTest, NameScanKeepsEachNameWithItsOwnPath)
{
    t.file("sub/B.mp3");
    ScannedFiles names;
    FolderScanner(options, run).scanFolderNames(t.path(), "*.mp3", names, true);
    sortByListedName(names, options);
    QStringList listed, paths;
    for (const ScannedFile& np : names) {
        const QString name = listedName(np, options);
        listed << name;
        paths << np.path();
        EXPECT_TRUE(np.path().endsWith(u'/' + name)) << name.toStdString() << " -> " << np.path().toStdString();
    }
    // Sorted by name alone, letter case ignored, so the folders mix.
    EXPECT_EQ(listed, QStringList({".hidden.mp3", "a.mp3.mp3", "b.mp3", "B.mp3", "dangling.mp3", "l1.mp3", "l2.mp3",
                                   "link.mp3", "secret.mp3", "Song.MP3", "x.mp3"}));
    EXPECT_EQ(run.foundCount, 11);
}

TEST_F(FolderScannerTest, AllFilesPatternAndEmptyFolder)
{
    ScannedFiles table;
    FolderScanner(options, run).scanFolderDetails(t.path("sub"), "*", true, table);
    EXPECT_EQ(run.foundCount, 2);

    ScannedFiles none;
    RunValues r;
    FolderScanner(options, r).scanFolderDetails(t.path("empty"), "*.mp3", true, none);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(r.foundAny);
    EXPECT_EQ(r.foundCount, 0);
}

TEST(FolderScanner, FortyFiveEmptyFoldersStepTheProgressTwice)
{
    TempTree t;
    for (int i = 0; i < 44; ++i)
        t.mkdir(QString("f%1").arg(i));
    ListingOptions options;
    RunValues run;
    int steps = 0;
    ScannedFiles table;
    FolderScanner(options, run, [&] { ++steps; }).scanFolderDetails(t.path(), "*.mp3", true, table);
    EXPECT_EQ(steps, 2); // at the 20th and the 40th folder
    EXPECT_EQ(run.stepCounter, 5);

    int nameSteps = 0;
    RunValues r2;
    ScannedFiles names;
    FolderScanner(options, r2, [&] { ++nameSteps; }).scanFolderNames(t.path(), "*.mp3", names, true);
    EXPECT_EQ(nameSteps, 2);
}

TEST(FolderScanner, NamesThatAreNotPlainText)
{
    TempTree t;
    t.file("a\nb.mp3");
    t.file("<b>x&y<b>.mp3");
    t.file(".mp3"); // hidden, and empty once the extension is hidden
    t.file("z.mp3");
    ListingOptions options;
    options.hideExtension = true;
    RunValues run;
    ScannedFiles table;
    FolderScanner(options, run).scanFolderDetails(t.path(), "*.mp3", false, table);
    sortByFoundPath(table);
    EXPECT_EQ(run.foundCount, 4);
    ASSERT_EQ(table.size(), 4u); // the file with an empty listed name is kept
    EXPECT_EQ(listedNamesOf(table, options), QStringList({"", "<b>x&y<b>", "a\nb", "z"}));
    EXPECT_EQ(table[2].path(), t.path() + "/a\nb.mp3");
}

namespace {

// The walk as the user sees it, one folder at a time: files in the order the
// folder lists them, then the visible subfolders in that order; the step
// counter as the detail scan keeps it.
void referenceWalk(const std::string& folder, QStringList& paths, int& counter, int& steps)
{
    auto count = [&] {
        if (++counter >= 20) {
            ++steps;
            counter = 0;
        }
    };
    count();
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* de = readdir(dir)) {
        const std::string n = de->d_name;
        if (n != "." && n != "..")
            entries.emplace_back(n, de->d_type == DT_DIR);
    }
    closedir(dir);
    for (const auto& [n, isFolder] : entries)
        if (!isFolder && QString::fromStdString(n).endsWith(".mp3", Qt::CaseInsensitive)) {
            paths << QString::fromStdString(folder + '/' + n);
            ++counter;
        }
    for (const auto& [n, isFolder] : entries) {
        if (n[0] == '.')
            continue;
        if (isFolder)
            referenceWalk(folder + '/' + n, paths, counter, steps);
        else
            count();
    }
}

} // namespace

TEST(FolderScanner, FoldersReadAheadKeepTheWalksOrderAndSteps)
{
    // Wide and deep enough that the readers run ahead of the walk.
    TempTree t;
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 12; ++b) {
            const QString folder = QString("f%1/g%2").arg(a).arg(b);
            t.mkdir(folder + "/h");
            t.mkdir(folder + "/.hidden");
            t.file(folder + "/.hidden/never.mp3");
            for (int k = 0; k < 5; ++k) {
                t.file(QString("%1/s%2.mp3").arg(folder).arg(k));
                t.file(QString("%1/n%2.txt").arg(folder).arg(k));
            }
            t.file(folder + "/h/deep.MP3");
        }
        t.file(QString("f%1/top.mp3").arg(a));
    }
    QStringList expected;
    int counter = 0, expectedSteps = 0;
    referenceWalk(t.path().toStdString(), expected, counter, expectedSteps);
    ASSERT_EQ(expected.size(), 12 * (12 * 6 + 1));

    for (int round = 0; round < 3; ++round) {
        ListingOptions options;
        RunValues run;
        int steps = 0;
        ScannedFiles table;
        FolderScanner(options, run, [&] { ++steps; }).scanFolderDetails(t.path(), "*.mp3", true, table);
        EXPECT_EQ(pathsOf(table), expected) << "round " << round;
        EXPECT_EQ(steps, expectedSteps);
        EXPECT_EQ(run.stepCounter, counter);
        EXPECT_EQ(run.foundCount, expected.size());

        RunValues r;
        ScannedFiles names;
        FolderScanner(options, r).scanFolderNames(t.path(), "*.mp3", names, true);
        QStringList namePaths;
        for (const ScannedFile& np : names)
            namePaths << np.path();
        EXPECT_EQ(namePaths, expected);
    }
}

namespace {

// Exchanges a folder and a link to a folder outside the tree, over and over,
// until told to stop.
class Swapper {
public:
    Swapper(const QString& folder, const QString& link) : a_(local(folder)), b_(local(link))
    {
        thread_ = std::thread([this] {
            while (!stop_.load()) {
                if (renameat2(AT_FDCWD, a_.constData(), AT_FDCWD, b_.constData(), RENAME_EXCHANGE) == 0) {
                    ++swaps_;
                    continue;
                }
                // No exchange on this file system: the folder steps aside for the link and back.
                const QByteArray aside = a_ + ".aside";
                if (rename(a_.constData(), aside.constData()) == 0) {
                    if (rename(b_.constData(), a_.constData()) == 0) {
                        ++swaps_;
                        rename(a_.constData(), b_.constData());
                    }
                    rename(aside.constData(), a_.constData());
                }
            }
        });
    }
    ~Swapper()
    {
        stop_ = true;
        thread_.join();
    }
    int swaps() const { return swaps_.load(); }

private:
    QByteArray a_, b_;
    std::atomic<bool> stop_{false};
    std::atomic<int> swaps_{0};
    std::thread thread_;
};

} // namespace

// A subfolder exchanged for a link to a folder outside the tree while the
// scan runs: whatever the scan meets, it never lists a file from outside.
TEST(FolderScanner, SubfolderSwappedForALinkLeadsNowhereOutsideTheTree)
{
    TempTree t;
    t.file("outside/OUTSIDE_SECRET.txt");
    for (int k = 0; k < 20; ++k) {
        t.file(QString("tree/big/f%1.txt").arg(k));
        t.file(QString("tree/big/sub/s%1.txt").arg(k));
        t.file(QString("tree/big/sub/deeper/d%1.txt").arg(k));
    }
    symlink(local(t.path("outside")).constData(), local(t.path("tree/big/sub.link")).constData());

    int runs = 0;
    {
        Swapper swapper(t.path("tree/big/sub"), t.path("tree/big/sub.link"));
        for (; runs < 60 || swapper.swaps() < 20; ++runs) {
            ListingOptions options;
            RunValues run;
            QStringList paths;
            if (runs % 2) {
                ScannedFiles table;
                FolderScanner(options, run).scanFolderDetails(t.path("tree"), "*", true, table);
                paths = pathsOf(table);
            } else {
                ScannedFiles names;
                FolderScanner(options, run).scanFolderNames(t.path("tree"), "*", names, true);
                for (const ScannedFile& np : names)
                    paths << np.path();
            }
            for (const QString& p : paths)
                ASSERT_FALSE(p.contains("OUTSIDE")) << "run " << runs << ": " << p.toStdString();
            ASSERT_LT(runs, 2000) << "the swapper hardly ran";
        }
    }
}

namespace {

// A chain of folders deeper than a path may be long, built and removed a
// level at a time: each folder "d" holds the next one and maybe a file.
void makeChain(const QString& top, int depth, const std::function<bool(int)>& fileAt)
{
    int fd = open(local(top).constData(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < depth && fd >= 0; ++level) {
        mkdirat(fd, "d", 0755);
        const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        if (fd >= 0 && fileAt(level))
            close(openat(fd, QString("at%1.mp3").arg(level).toLatin1().constData(), O_CREAT | O_WRONLY, 0644));
    }
    if (fd >= 0)
        close(fd);
}

void removeChain(const QString& top)
{
    // Down to the deepest level, then up by "..", each level emptied and removed.
    int fd = open(local(top).constData(), O_RDONLY | O_DIRECTORY);
    int depth = 0;
    for (int next; fd >= 0 && (next = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_NOFOLLOW)) >= 0; ++depth) {
        close(fd);
        fd = next;
    }
    for (; fd >= 0; --depth) {
        if (DIR* dir = fdopendir(dup(fd))) {
            while (const dirent* de = readdir(dir))
                unlinkat(fd, de->d_name, 0);
            closedir(dir);
        }
        if (depth == 0)
            break;
        const int up = openat(fd, "..", O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = up;
        if (fd >= 0)
            unlinkat(fd, "d", AT_REMOVEDIR);
    }
    if (fd >= 0)
        close(fd);
}

struct DeepScan {
    QString top;
    bool names = false;
    QStringList paths;
};

void* deepScanInThread(void* arg)
{
    DeepScan& s = *static_cast<DeepScan*>(arg);
    ListingOptions options;
    RunValues run;
    if (s.names) {
        ScannedFiles names;
        FolderScanner(options, run).scanFolderNames(s.top, "*.mp3", names, true);
        for (const ScannedFile& np : names)
            s.paths << np.path();
    } else {
        ScannedFiles table;
        FolderScanner(options, run).scanFolderDetails(s.top, "*.mp3", true, table);
        s.paths = pathsOf(table);
    }
    return nullptr;
}

// 0 when a scan in a thread with a 256 KB stack finds what is expected.
int scanOnSmallStack(const QString& top, bool names, const QStringList& expected)
{
    DeepScan s;
    s.top = top;
    s.names = names;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    if (pthread_create(&thread, &attr, deepScanInThread, &s) != 0)
        return 3;
    pthread_join(thread, nullptr);
    return s.paths == expected ? 0 : 2;
}

} // namespace

// A chain of folders far deeper than a path may be long: walked without a
// stack frame per level, and each file found with its whole path.
TEST(FolderScanner, DeepChainNeedsNoDeepStack)
{
    TempTree t{TempTree::InMemory{}};
    const int depth = 3000;
    makeChain(t.path(), depth, [](int level) { return level == 1500 || level == depth - 1; });
    QString deepest = t.path();
    for (int level = 0; level < depth; ++level)
        deepest += "/d";
    const QStringList expected = {deepest.left(t.path().size() + 2 * 1501) + "/at1500.mp3",
                                  deepest + QString("/at%1.mp3").arg(depth - 1)};
    for (bool names : {false, true}) {
        // In a child, so that an overflow ends the child, not the test.
        const pid_t pid = fork();
        if (pid == 0)
            _exit(scanOnSmallStack(t.path(), names, expected));
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (names ? "names" : "details") << ": status " << status;
    }
    removeChain(t.path());
}

// Trees deeper and wider than the folders the scan holds open: parents it
// let go are reached again, and the walk's order and steps stay those of a
// walk that holds every folder.
TEST(FolderScanner, TreesBeyondTheOpenFoldersKeepTheWalksOrder)
{
    TempTree t{TempTree::InMemory{}};
    QString level = "top";
    for (int k = 0; k < 200; ++k) {
        // A side folder at every level, whose file is found on the way back up.
        t.file(level + "/side/s.mp3");
        t.file(level + "/f.mp3");
        level += "/d";
    }
    // Many long chains side by side: their parent is let go while one chain
    // is read and reached again for the next.
    QString chain;
    for (int k = 0; k < 150; ++k)
        chain += "/c";
    for (int w = 0; w < 20; ++w)
        t.file(QString("top/d/d/d/wide/w%1%2/w.mp3").arg(w).arg(chain));
    QStringList expected;
    int counter = 0, expectedSteps = 0;
    referenceWalk(t.path("top").toStdString(), expected, counter, expectedSteps);
    ASSERT_EQ(expected.size(), 200 * 2 + 20);

    ListingOptions options;
    RunValues run;
    int steps = 0;
    ScannedFiles table;
    FolderScanner(options, run, [&] { ++steps; }).scanFolderDetails(t.path("top"), "*.mp3", true, table);
    EXPECT_EQ(pathsOf(table), expected);
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_EQ(run.stepCounter, counter);
}

// Names are ordered with letter case ignored under every locale, also the C
// and POSIX locales of cron jobs, ssh sessions and containers, whose
// collation would keep upper case first.
TEST(NameOrder, LetterCaseIsIgnoredUnderEveryLocale)
{
    TempTree t;
    for (const char* name : {"Song.mp3", "a.mp3", "c.mp3", ".f.mp3", "B.MP3"})
        t.file(name);
    const QStringList expected = {".f.mp3", "a.mp3", "B.MP3", "c.mp3", "Song.mp3"};
    const QLocale before;
    for (const char* locale : {"C", "C.UTF-8", "de_DE.UTF-8"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        QStringList content;
        for (const FolderItem& item : readFolderFiles(t.path()))
            content << item.name;
        EXPECT_EQ(content, expected) << "content page, " << locale;

        ScannedFiles names;
        for (const QString& name : QStringList{"Song.mp3", "B.MP3", "c.mp3", "a.mp3", ".f.mp3"})
            names.push_back(scannedFile(t.path() + u'/', name));
        sortByListedName(names, ListingOptions{});
        QStringList sorted;
        for (const ScannedFile& n : names)
            sorted << n.foundName().toString();
        EXPECT_EQ(sorted, expected) << "names of a subfolder listing, " << locale;

        EXPECT_EQ(Catalogue::sortedNames({"Texte", "audio", "Bilder"}), QStringList({"audio", "Bilder", "Texte"}))
            << "catalogue, " << locale;
    }
    QLocale::setDefault(before);
}

// A detail scan can give its files in the order of their paths itself: each
// reader sorts its folder, the walk merges them. That order must be exactly
// the one the sort of the whole paths gives, where a folder's name is the
// start of a file's ("a" and "a.mp3", "a-b", "a0"), with names beyond the
// basic plane, bytes that are no text, and a deep chain.
TEST(FolderScannerOrder, PathOrderFromTheScanEqualsTheSortedPaths)
{
    TempTree t;
    const QByteArray top = QFile::encodeName(t.path());
    const QList<QByteArray> folders = {"a",       "a/b",          "a-b", "a0", "A", "\xf0\x9f\x98\x80", "\xef\xbc\x81",
                                       "bad\x80", "a/b/c/d/e/f/g"};
    // No file has the name of a folder beside it.
    const QList<QByteArray> names = {"a.mp3", "a-c", "a1", "b.txt", "\xf0\x9f\x98\x80.mp3", "\xef\xbc\x81x", "x\xff"};
    for (const QByteArray& f : folders) // each part in turn: the names are bytes, not text
        for (qsizetype slash = f.indexOf('/');; slash = f.indexOf('/', slash + 1)) {
            ::mkdir((top + '/' + (slash < 0 ? f : f.left(slash))).constData(), 0755);
            if (slash < 0)
                break;
        }
    for (const QByteArray& f : QList<QByteArray>{""} + folders)
        for (const QByteArray& n : names) {
            const int fd = ::open((top + '/' + f + '/' + n).constData(), O_CREAT | O_WRONLY, 0644);
            ASSERT_GE(fd, 0) << n.constData();
            ::close(fd);
        }
    for (const bool fullPath : {false, true}) {
        ListingOptions options;
        options.showFullPath = fullPath;
        RunValues r1, r2;
        ScannedFiles sorted, merged;
        FolderScanner(options, r1).scanFolderDetails(t.path(), "*", true, sorted);
        if (fullPath)
            sortByListedPath(sorted, options);
        else
            sortByFoundPath(sorted);
        FolderScanner(options, r2).scanFolderDetails(t.path(), "*", true, merged, true);
        ASSERT_EQ(sorted.size(), size_t((folders.size() + 1) * names.size())) << fullPath;
        EXPECT_EQ(pathsOf(merged), pathsOf(sorted)) << fullPath;
        EXPECT_EQ(listedNamesOf(merged, options), listedNamesOf(sorted, options)) << fullPath;
        EXPECT_EQ(r1.foundCount, r2.foundCount);
    }
}

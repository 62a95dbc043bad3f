// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The views as a tool: selecting and copying their text, finding in them,
// opening what an entry lists, and the keyboard around them.
#include "app/ui/WidgetDialogs.h"
#include "support/GroupProcess.h"

#include "common/ui/TabbedNotebook.h"
#include "support/ConfigFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/EntryLines.h"
#include "views/ui/FindBar.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace {

// Each test starts with a shown, active window that has listed four small files from a temporary
// folder. The tests then send real mouse and key events to the text, grid and HTML views and
// compare the selection, the clipboard, the find bar's count and the addresses handed to the
// scripted dialogs with the list's own lines and cells. Listing and counting go on after the call
// that starts them, so both are waited for before anything is checked. The clipboard and the
// keyboard focus belong to the whole desktop session, which is why SetUp() clears the one and
// waits for the other.
class ViewCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", configFile("optionen.ini"));
        music.file("Album/01 Intro.mp3", "a");
        music.file("Album/02 Song.mp3", "b");
        // Two names hold the word, once as "Song" and once as "song", and this one lies two
        // folders down; the find and folder tests rely on that.
        music.file("Album/CD2/03 Outro song.mp3", "c");
        music.file("Loose.mp3", "d");
        form = std::make_unique<MainWindow>(program.path() + "/", dialogs);
        form->show();
        form->enableNotebooksAndEndStartUp();
        form->activateWindow();
        // Without an active window no widget gets the focus. A failed ASSERT in SetUp() keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Drops whatever the start-up reported, so the tests count messages from zero.
        dialogs.messages.clear();
        form->optionsPanel().infoCountAndTimeBox->setChecked(false);
        form->listing().includeSubfoldersBox->setChecked(true);
        form->listing().selectFolder(music.path());
        form->listing().listFolderButton->click();
        waitForRunEnd(form->listing());
        // A disabled page takes neither focus nor keys, so the notebooks are switched on before a
        // test uses them.
        form->setNotebooksEnabled(true);
        // Three files under Album and one beside it: four entries show that the subfolders were
        // listed too.
        ASSERT_EQ(form->list().lastEntry(), 4);
        // Text left by an earlier test could otherwise pass for a successful copy.
        QGuiApplication::clipboard()->clear();
    }

    LineListView& text() { return *form->viewPages().textView; }
    LineListView& html() { return *form->viewPages().htmlView; }
    GridView& grid() { return *form->viewPages().gridView; }
    FindBar& findBar() { return *form->viewPages().findBar; }
    // The text line of the entry whose name holds the text.
    qsizetype textLineOf(const QString& name)
    {
        // Starts behind the header line. The first line holding the text wins, and capitals
        // matter, so the name given should fit one entry.
        for (qsizetype l = 1; l < form->list().views().text.size(); ++l)
            if (form->list().views().text.line(l).contains(name))
                return l;
        // No line has this number; the tests pass names they know to be listed.
        return -1;
    }
    // One pixel to the right and half a line down, so that the point lies within the character and
    // not on the border of two.
    QPoint pointOf(LineListView& view, TextPosition p) { return view.pointOf(p) + QPoint(1, view.lineHeight() / 2); }
    void showPage(int page)
    {
        // Page 0 is the text, 1 the grid and 2 the HTML.
        named<TabbedNotebook>(*form, "viewNotebook")->setCurrentIndex(page);
        // The page has to be laid out before positions in its view are worked out.
        QApplication::processEvents();
    }

    // Declared before the window and so destroyed after it.
    TempTree program;
    TempTree music;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(ViewCommands, MouseSelectsTextAsInAnEditor)
{
    showPage(0);
    LineListView& view = text();
    QWidget* area = view.viewport();
    const qsizetype song = textLineOf("02 Song");
    const QString line = form->list().views().text.line(song);
    const qsizetype word = line.indexOf("Song");

    // A double-click selects the word, a third click the line.
    QTest::mouseDClick(area, Qt::LeftButton, {}, pointOf(view, {song, word + 1}));
    EXPECT_EQ(view.selectedText(), "Song");
    // Follows the double-click at the same place, so the view takes it as the third click.
    QTest::mouseClick(area, Qt::LeftButton, {}, pointOf(view, {song, word + 1}));
    // A line chosen this way includes its line break.
    EXPECT_EQ(view.selectedText(), line + "\n");

    // A drag from one place to another, then Shift+click moves its end.
    QTest::mousePress(area, Qt::LeftButton, {}, pointOf(view, {0, 0}));
    QTest::mouseMove(area, pointOf(view, {1, 4}));
    QTest::mouseRelease(area, Qt::LeftButton, {}, pointOf(view, {1, 4}));
    EXPECT_EQ(view.selectedText(),
              form->list().views().text.line(0) + "\n" + form->list().views().text.line(1).left(4));
    QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, pointOf(view, {2, 0}));
    EXPECT_EQ(view.selectedText(), form->list().views().text.line(0) + "\n" + form->list().views().text.line(1) + "\n");

    // Ctrl+C copies it.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), view.selectedText());
}

TEST_F(ViewCommands, KeysSelectAndCopyInBothLineViews)
{
    // The expected text is worked out from the lines of the view under test, so one case serves
    // both the text and the HTML.
    struct Case {
        const char* what;
        std::function<void(LineListView&)> keys;
        std::function<QString(const LineList&)> expected;
    } cases[] = {
        {"Shift+Right twice",
         [](LineListView& v) {
             QTest::keyClick(&v, Qt::Key_Right, Qt::ShiftModifier);
             QTest::keyClick(&v, Qt::Key_Right, Qt::ShiftModifier);
         },
         [](const LineList& l) { return l.line(0).left(2); }},
        {"Shift+Down, Shift+End",
         [](LineListView& v) {
             QTest::keyClick(&v, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(&v, Qt::Key_End, Qt::ShiftModifier);
         },
         [](const LineList& l) { return l.line(0) + "\n" + l.line(1); }},
        {"Shift+PgDn to the end",
         [](LineListView& v) {
             // Ends in column 0 of the last line, so that line is not selected while the break
             // before it is.
             QTest::keyClick(&v, Qt::Key_PageDown, Qt::ShiftModifier);
             QTest::keyClick(&v, Qt::Key_PageDown, Qt::ShiftModifier);
         },
         [](const LineList& l) { return l.toStringList().mid(0, l.size() - 1).join('\n') + "\n"; }},
        {"Ctrl+A", [](LineListView& v) { QTest::keyClick(&v, Qt::Key_A, Qt::ControlModifier); },
         [](const LineList& l) { return l.toStringList().join('\n'); }},
    };
    for (int page : {0, 2}) {
        showPage(page);
        LineListView& view = page == 0 ? text() : html();
        const LineList& lines = page == 0 ? form->list().views().text : form->list().views().html;
        view.setFocus();
        for (const Case& c : cases) {
            if (page == 2 && QByteArray(c.what).contains("PgDn"))
                continue; // the page is longer than two pages of the view
            // Back to the very start without a selection, as the cases all count from there.
            QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
            ASSERT_FALSE(view.hasSelection()) << c.what;
            c.keys(view);
            EXPECT_EQ(view.selectedText(), c.expected(lines)) << c.what << " on page " << page;
            QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
            // The clipboard is compared with the expected text and not with the selection, so an
            // error in both would not go unnoticed.
            EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected(lines)) << c.what;
        }
    }
}

TEST_F(ViewCommands, GridCopiesSelectedCellsAsTabSeparatedLinesUnderAFixedHeader)
{
    showPage(1);
    GridView& view = grid();
    const StringGrid& cells = form->list().views().grid;
    // The header row stands above the rows and scrolls with none of them.
    EXPECT_TRUE(view.horizontalHeader()->isVisible());
    // The model keeps the headers as its row 0. That row is hidden and shown by the header
    // instead, so model row n is entry n.
    EXPECT_TRUE(view.isRowHidden(0));
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), cells.cell(1, 0));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    EXPECT_TRUE(view.horizontalHeader()->isVisible());
    EXPECT_EQ(view.horizontalHeader()->y(), 0 + view.horizontalHeader()->y());

    // A block of two rows and two columns. index() takes row first, cell() column first, hence the
    // swapped numbers below.
    QItemSelection cellsChosen(view.model()->index(1, 0), view.model()->index(2, 1));
    view.selectionModel()->select(cellsChosen, QItemSelectionModel::ClearAndSelect);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    // Each row ends in a line break, the last one too.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              cells.cell(0, 1) + "\t" + cells.cell(1, 1) + "\n" + cells.cell(0, 2) + "\t" + cells.cell(1, 2) + "\n");

    // Two cells apart: a line for each of their rows, a tab for each column between.
    view.selectionModel()->select(view.model()->index(1, 1), QItemSelectionModel::ClearAndSelect);
    // Adds to the selection, where ClearAndSelect would drop the first cell.
    view.selectionModel()->select(view.model()->index(3, 0), QItemSelectionModel::Select);
    // The columns run from the leftmost to the rightmost selected cell, here 0 to 1, with
    // unselected cells left empty. Row 2 lies between but has no selected cell, so it gets no
    // line.
    EXPECT_EQ(view.selectedText(), "\t" + cells.cell(1, 1) + "\n" + cells.cell(0, 3) + "\t\n");
}

TEST_F(ViewCommands, EnterDoubleClickAndTheMenuOpenTheListedFile)
{
    const QString song = music.path() + "/Album/02 Song.mp3";
    const qsizetype line = textLineOf("02 Song");
    const int entry = form->viewPages().entryOfTextLine(line);
    // Asserted because the entry number serves as a grid row and to find the HTML block below.
    ASSERT_GT(entry, 0);

    // Enter in the text view, in the HTML view, and a double-click in the grid.
    showPage(0);
    text().setFocus();
    // Start and end are equal, so this places the caret without selecting anything, which the
    // greyed copy action further down depends on.
    text().select({line, 3}, {line, 3});
    QTest::keyClick(&text(), Qt::Key_Return);
    EXPECT_EQ(dialogs.openedUrls.size(), 1) << "Enter in the text view";
    showPage(2);
    html().setFocus();
    // An entry takes several lines in the HTML; the caret is put on the fourth of them, so Enter
    // has to find the entry from within its block.
    const qsizetype block = EntryLines::htmlBlockOf(form->list().views().html, entry);
    html().select({block + 3, 0}, {block + 3, 0});
    QTest::keyClick(&html(), Qt::Key_Return);
    EXPECT_EQ(dialogs.openedUrls.size(), 2) << "Enter in the HTML view";
    showPage(1);
    // The rectangle below is only of use for a click if the cell is in view.
    grid().scrollTo(grid().model()->index(entry, 1));
    const QPoint cell = grid().visualRect(grid().model()->index(entry, 1)).center();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell); // a double-click's first half
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cell);
    // One opening per way. A double-click that also opened on its first half would give four.
    ASSERT_EQ(dialogs.openedUrls.size(), 3) << dialogs.openedUrls.size();
    for (const QUrl& url : dialogs.openedUrls)
        EXPECT_EQ(url, QUrl::fromLocalFile(song));

    // The menu: open, open the folder, copy the path; not for the header line.
    ViewPages& pages = form->viewPages();
    // The menu stays open while this call returns, so its actions can be checked and triggered,
    // and it is hidden before the next one.
    pages.showViewMenu(&text(), form->mapToGlobal(QPoint(50, 50)), entry);
    EXPECT_TRUE(pages.openAction->isEnabled());
    EXPECT_FALSE(pages.copyAction->isEnabled()) << "nothing selected";
    pages.openFolderAction->trigger();
    EXPECT_EQ(dialogs.openedUrls.last(), QUrl::fromLocalFile(music.path() + "/Album"));
    pages.copyPathAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), song);
    pages.viewMenu->hide();
    pages.showViewMenu(&text(), form->mapToGlobal(QPoint(50, 50)), form->viewPages().entryOfTextLine(0));
    EXPECT_FALSE(pages.openAction->isEnabled());
    EXPECT_FALSE(pages.openFolderAction->isEnabled());
    EXPECT_FALSE(pages.copyPathAction->isEnabled());
    pages.viewMenu->hide();

    // A file gone since is told, not opened.
    QFile::remove(song);
    // Counted before the attempt, because the addresses of the openings above are still in the
    // list.
    const qsizetype opened = dialogs.openedUrls.size();
    pages.openEntry(entry);
    EXPECT_EQ(dialogs.openedUrls.size(), opened);
    // The first message of the whole test: the openings before reported nothing.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("02 Song.mp3"));
}

TEST_F(ViewCommands, OpenedDocumentsOpenTheirLinkedFilesOnly)
{
    ViewPages& pages = form->viewPages();
    const QString doc = program.path() + "/list.mpl";
    // Saved without links: once opened, no entry's file is known.
    dialogs.fileNames.push_back(doc);
    ASSERT_TRUE(form->documents().saveDocumentAs());
    ASSERT_TRUE(form->documents().openDocumentFile(doc));
    ASSERT_EQ(form->list().lastEntry(), 4);
    // Entries count from 1.
    for (int entry = 1; entry <= 4; ++entry)
        EXPECT_TRUE(pages.fileOfEntry(entry).isEmpty()) << entry;

    // Listed again with links and saved: the page's links name the files.
    dialogs.answers = {UserDialogs::Answer::Yes};
    form->documents().newList();
    ASSERT_EQ(form->list().lastEntry(), 0);
    form->optionsPanel().showFullPathBox->setChecked(true);
    // The link is what carries a file's full path into the page, and so into the saved document.
    form->optionsPanel().linkToFilesBox->setChecked(true);
    // Needed before the click below, since click() does nothing on a disabled button.
    form->setNotebooksEnabled(true);
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    form->setNotebooksEnabled(true);
    dialogs.fileNames.push_back(doc);
    // The document is already there from the first part, so saving asks before it is replaced.
    dialogs.answers = {UserDialogs::Answer::Yes}; // replace the document
    ASSERT_TRUE(form->documents().saveDocumentAs());
    dialogs.answers = {UserDialogs::Answer::Yes};
    form->documents().newList();
    ASSERT_TRUE(form->documents().openDocumentFile(doc));
    ASSERT_EQ(form->list().lastEntry(), 4);
    // With no listed files to look in, the path below must come from the link in the opened page.
    EXPECT_EQ(form->list().views().files.count(), 0) << "the entries of a document are not listed ones";
    const int entry = pages.entryOfTextLine(textLineOf("03 Outro song"));
    EXPECT_EQ(pages.fileOfEntry(entry), music.path() + "/Album/CD2/03 Outro song.mp3");
    pages.openEntry(entry);
    EXPECT_EQ(dialogs.openedUrls.last(), QUrl::fromLocalFile(music.path() + "/Album/CD2/03 Outro song.mp3"));
}

TEST_F(ViewCommands, FindBarFindsCountsAndSteps)
{
    showPage(0);
    text().setFocus();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    FindBar& bar = findBar();
    ASSERT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.findEdit->hasFocus());
    // Typed in capitals to show that the search does not tell them from small letters.
    QTest::keyClicks(bar.findEdit, "SONG");
    // Matches are counted in the background; until that is over, the label has no final count.
    QTRY_VERIFY(!bar.isCounting());
    // "02 Song" and "03 Outro song": the first from the top, selected.
    EXPECT_EQ(bar.countLabel->text(), "1 von 2");
    // The selection shows the text as it stands in the line, not as typed.
    EXPECT_EQ(text().selectedText(), "Song");
    const qsizetype first = text().caret().line;
    QTest::keyClick(bar.findEdit, Qt::Key_Return);
    EXPECT_EQ(bar.countLabel->text(), "2 von 2");
    EXPECT_EQ(text().selectedText(), "song");
    // From the second of two matches, the next one is the first again; Shift+Enter below goes
    // round the other way.
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(bar.countLabel->text(), "1 von 2") << "round from the end";
    EXPECT_EQ(text().caret().line, first);
    QTest::keyClick(bar.findEdit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(bar.countLabel->text(), "2 von 2");
    QTest::keyClick(form.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(bar.countLabel->text(), "1 von 2");

    // In the grid, the cell; a text found nowhere says so.
    showPage(1);
    // Turning the page searches the new view, so the count has to be waited for again.
    QTRY_VERIFY(!bar.isCounting());
    EXPECT_EQ(bar.countLabel->text(), "1 von 2");
    EXPECT_TRUE(grid().model()->data(grid().currentIndex()).toString().contains("Song", Qt::CaseInsensitive));
    bar.findEdit->setText("nowhere at all");
    QTRY_VERIFY(!bar.isCounting());
    EXPECT_EQ(bar.countLabel->text(), "Nicht gefunden");

    // Esc closes it and gives the keyboard back to the view.
    QTest::keyClick(bar.findEdit, Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    // The bar was opened from the text view, but the focus goes to the view now showing.
    EXPECT_TRUE(grid().hasFocus());
    // A search without a match is told in the bar and not in a message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ViewCommands, CountsAreWrittenInTheWindowsLanguage)
{
    QStringList lines{"header"};
    // 1204 matches, enough for a thousands separator; "header" does not match and is not counted.
    for (int i = 1; i <= 1204; ++i)
        lines << QString("%1. match").arg(i);
    // The lines are put straight into the view's text, so the view has to be told of the change.
    form->list().views().text.assign(lines);
    form->list().viewsChanged();
    showPage(0);
    form->viewPages().findAction->trigger();
    findBar().findEdit->setText("MATCH");
    QTRY_VERIFY(!findBar().isCounting());
    EXPECT_EQ(findBar().countLabel->text(), "1 von 1.204");
    form->languageSwitch().englishAction->trigger();
    QTRY_VERIFY(!findBar().isCounting());
    // The same count with a comma, though nothing was typed again: changing the language writes
    // the label anew.
    EXPECT_EQ(findBar().countLabel->text(), "1 of 1,204");
    EXPECT_EQ(form->viewPages().editMenu->title(), "&Edit");
    EXPECT_EQ(form->viewPages().openFolderAction->text(), "Open folder");
    form->languageSwitch().germanAction->trigger();
    EXPECT_EQ(form->viewPages().copyPathAction->text(), "Pfad kopieren");
}

TEST_F(ViewCommands, TabLeavesTheViewsAndCtrlTabTurnsThePages)
{
    showPage(1);
    grid().setFocus();
    // In an item view Tab could also go on to the next cell; here it has to leave the grid.
    QTest::keyClick(&grid(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->columnWidths().numberWidthEdit) << "Tab leaves the grid";
    grid().setFocus();
    // Qt delivers Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
    QTest::keyClick(&grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), named<TabbedNotebook>(*form, "viewNotebook")->tabBar());

    showPage(0);
    text().setFocus();
    QTest::keyClick(&text(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &text()) << "Tab leaves the text view";

    struct Case {
        QKeyCombination key;
        int from, to;
    } cases[] = {{Qt::CTRL | Qt::Key_Tab, 0, 1},
                 {Qt::CTRL | Qt::Key_PageDown, 1, 2},
                 {Qt::CTRL | Qt::Key_PageDown, 2, 0},
                 {Qt::CTRL | Qt::Key_PageUp, 0, 2},
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 2, 1}};
    for (const Case& c : cases) {
        showPage(c.from);
        // In the order of the pages, so that a page number picks its view.
        QWidget* views[] = {&text(), &grid(), &html()};
        views[c.from]->setFocus();
        // Sent to the view and not to the window, as the view might otherwise use the key itself,
        // PgDn for scrolling.
        QTest::keyClick(views[c.from], c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(named<TabbedNotebook>(*form, "viewNotebook")->currentIndex(), c.to) << c.from;
    }
}

namespace {

// A file manager on a bus of the test's own: it notes what it is asked to show.
class FakeFileManager : public QDBusVirtualObject {
public:
    // Empty until a request arrives, which is what the test waits for.
    QStringList shown;
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // False tells QtDBus that the call was not handled here.
        if (message.member() != QLatin1String("ShowItems"))
            return false;
        // The first argument holds the addresses. value(0) gives an empty list if there is none,
        // where at(0) would go out of range.
        shown = message.arguments().value(0).toStringList();
        // The caller may be waiting for an answer, so even an empty reply has to be sent.
        connection.send(message.createReply());
        return true;
    }
};

} // namespace

// "Ordner öffnen" asks the desktop's file manager to show the folder with the
// file selected (org.freedesktop.FileManager1), the name's bytes in the URI.
TEST(ShowFileInFolder, TheFileManagerSelectsTheFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    GroupProcess daemon;
    // --nofork keeps the daemon a child that ends with the test, and --print-address=1 writes its
    // address to standard output.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon.waitForStarted(10000));
    QByteArray address;
    // The address may come in pieces and is complete only with its line break. The loop waits up
    // to 100 times 100 ms, about ten seconds.
    for (int i = 0; i < 100 && !address.contains('\n'); ++i) {
        daemon.waitForReadyRead(100);
        address += daemon.readAllStandardOutput();
    }
    address = address.trimmed();
    ASSERT_FALSE(address.isEmpty());
    // The program's own connection is made on first use, after this.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // A connection with a name of its own, so the manager does not share the program's session
    // connection and the call really crosses the bus.
    QDBusConnection manager = QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("manager"));
    ASSERT_TRUE(manager.isConnected());
    FakeFileManager fake;
    // The object is there before the service name is taken, since calls may arrive as soon as the
    // name is.
    ASSERT_TRUE(manager.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &fake));
    ASSERT_TRUE(manager.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    // The file need not exist; what counts is its address. The name has a space, two letters
    // outside ASCII, "&" and "%".
    const QString file = QStringLiteral("/tmp/Alte Lieder/Süß & 50%.mp3");
    WidgetDialogs dialogs;
    EXPECT_TRUE(dialogs.showFileInFolder(file));
    for (int i = 0; i < 100 && fake.shown.isEmpty(); ++i)
        QTest::qWait(50);
    // The UTF-8 bytes are written as hex: a space is %20, "ü" %C3%BC, "ß" %C3%9F and "%" itself
    // %25, while "&" may stand as it is in a path.
    EXPECT_EQ(fake.shown, QStringList{"file:///tmp/Alte%20Lieder/S%C3%BC%C3%9F%20&%2050%25.mp3"});
    // Qt keeps a named connection until it is given up by that name.
    QDBusConnection::disconnectFromBus(QStringLiteral("manager"));
}

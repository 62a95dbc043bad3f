// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/ui/TabbedNotebook.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/ui/ViewWidgets.h"

#include "common/FileNames.h"
#include "lang/LanguageSlots.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A started main window over a program folder with the delivered settings,
// and a folder of music to list.
class ListingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", configFile("optionen.ini"));
        music.file("Album/01 Intro.mp3", QByteArray(2000, 'x'));
        music.file("Album/02 Song.MP3", QByteArray(5000, 'x'));
        music.file("Album/cover.jpg");
        music.file("Album/CD2/03 Outro.mp3");
        music.file("Loose.mp3");
        form = std::make_unique<MainWindow>(program.path() + "/", dialogs);
        form->show();
        // The start-up's own timers wait for the test: a slow start (the
        // sanitizers, a loaded machine) must not let them fire into a run.
        named<QTimer>(*form, "enableTimer")->stop();
        named<QTimer>(*form, "secondEnableTimer")->stop();
        dialogs.messages.clear();
        form->optionsPanel().infoCountAndTimeBox->setChecked(false);
        form->state().searchAllFiles = false;
        form->state().selectedExtension = ".mp3";
    }

    TempTree program;
    TempTree music;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(ListingWindow, FolderWithSubfoldersFillsAllThreeViewsAndTidiesUp)
{
    form->listing().includeSubfoldersBox->setChecked(true);
    form->optionsPanel().showDetailsBox->setChecked(true);
    form->layOutHeaderRows();
    form->listing().selectFolder(music.path());
    QTimer* enableTimer = named<QTimer>(*form, "enableTimer");
    QSignalSpy enabledByTimer(enableTimer, &QTimer::timeout);
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());

    EXPECT_EQ(form->list().lastEntry(), 4);
    EXPECT_TRUE(form->list().hasDetailEntries());
    EXPECT_EQ(form->list().views().text.size(), 5);
    EXPECT_EQ(form->list().views().grid.rowCount(), 5);
    EXPECT_EQ(form->list().views().html.size(), 22 + 4 * 12);
    EXPECT_EQ(form->viewPages().gridView->model()->rowCount(), 5) << "the grid view shows the new rows";
    EXPECT_EQ(form->viewPages().htmlView->lineCount(), 22 + 4 * 12);
    EXPECT_EQ(form->list().views().grid.cell(1, 2), "02 Song.MP3");
    EXPECT_EQ(named<QProgressBar>(*form, "progressBar")->value(), 0);
    EXPECT_TRUE(form->listing().listFolderButton->isEnabledTo(named<TabbedNotebook>(*form, "folderNotebook")))
        << "the button is back, its notebook follows";
    // The notebooks come back with the timer, which a slow machine may have
    // seen fire while the run's end was waited for.
    EXPECT_TRUE(enableTimer->isActive() || !enabledByTimer.isEmpty()) << "the notebooks come back with the timer";
    EXPECT_EQ(named<TabbedNotebook>(*form, "viewNotebook")->isEnabled(), !enabledByTimer.isEmpty());
    form->enableNotebooksAndEndStartUp();
    EXPECT_TRUE(named<TabbedNotebook>(*form, "viewNotebook")->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ListingWindow, EnterInTheFolderTreeListsLikeTheButton)
{
    form->listing().selectFolder(music.path("Album"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form->listing().folderTree, &press);
    QApplication::sendEvent(form->listing().folderTree, &release);
    waitForRunEnd(form->listing());
    // Without subfolders: the content page's items in its order.
    EXPECT_EQ(form->list().lastEntry(), 2);
    EXPECT_EQ(form->list().views().text.line(1), "        1. 01 Intro.mp3");
    EXPECT_EQ(form->list().views().text.line(2), "        2. 02 Song.MP3");
    EXPECT_TRUE(named<TabbedNotebook>(*form, "viewNotebook")->isEnabled());

    QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(form->listing().folderTree, &other);
    EXPECT_EQ(form->list().lastEntry(), 2);
}

// An Enter pressed elsewhere (confirming "Speichern unter", choosing from the
// tree's right-click menu) is released over the tree: that lists nothing.
TEST_F(ListingWindow, EnterPressedElsewhereAndReleasedInTheTreeListsNothing)
{
    form->listing().selectFolder(music.path("Album"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form->listing().folderTree, &release);
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().lastEntry(), 0);
    EXPECT_FALSE(form->list().isModified());

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QKeyEvent keypadRelease(QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::sendEvent(form->listing().folderTree, &press);
    QApplication::sendEvent(form->listing().folderTree, &keypadRelease);
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().lastEntry(), 2);
    QApplication::sendEvent(form->listing().folderTree, &keypadRelease);
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().lastEntry(), 2) << "one press, one listing";
}

// Disabling the notebooks during a run takes the keyboard focus out of the
// tree; it comes back, so a second Enter lists again.
TEST_F(ListingWindow, TheFolderTreeKeepsTheFocusAcrossARun)
{
    form->activateWindow();
    QTreeView* tree = form->listing().folderTree;
    tree->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != tree)
        GTEST_SKIP() << "this platform gives no window the focus";
    form->listing().selectFolder(music.path("Album"));
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    EXPECT_EQ(QApplication::focusWidget(), tree) << "without subfolders";

    form->listing().includeSubfoldersBox->setChecked(true);
    tree->setFocus();
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    form->enableNotebooksAndEndStartUp(); // the notebooks come back a moment later
    EXPECT_EQ(QApplication::focusWidget(), tree) << "with subfolders";
}

// Details chosen in the options panel and left with "Abbrechen" still shape
// the next listing: the grid gets detail columns under its plain header, so
// all three views (and the workbook) hold the same entries.
TEST_F(ListingWindow, DetailsOfARunReachTheGridToo)
{
    form->optionsPanel().open();
    form->optionsPanel().showDetailsBox->setChecked(true);
    form->optionsPanel().cancelButton->click();
    form->listing().selectFolder(music.path("Album"));
    form->listing().listFolder();
    waitForRunEnd(form->listing());

    const StringGrid& grid = form->list().views().grid;
    ASSERT_EQ(grid.colCount(), 5);
    EXPECT_EQ(grid.cell(1, 0), "Datei");
    EXPECT_EQ(grid.cell(2, 0), "") << "the header stays plain";
    const auto& items = form->listing().contentItems();
    ASSERT_EQ(form->list().lastEntry(), 2);
    for (int r = 1; r <= 2; ++r) {
        const FolderItem& item = items[size_t(r - 1)];
        EXPECT_EQ(grid.cell(2, r), item.sizeText) << r;
        EXPECT_EQ(grid.cell(3, r), item.typeText) << r;
        EXPECT_EQ(grid.cell(4, r), item.dateText) << r;
        EXPECT_TRUE(form->list().views().text.line(r).contains(item.sizeText)) << r;
    }
}

// A folder whose name is no valid UTF-8 shows in the folder tree, its odd
// byte made visible, and can be chosen and listed like any other.
TEST_F(ListingWindow, AFolderWhoseNameIsNoTextCanBeChosen)
{
    const QByteArray odd = encodeFileName(music.path())
                         + "/bad\xff"
                           "dir";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    const int fd = ::open((odd + "/inside.mp3").constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);

    FolderTreeModel* model = form->listing().folderModel;
    const QModelIndex parent = model->index(music.path());
    ASSERT_TRUE(parent.isValid());
    model->fetchMore(parent);
    QModelIndex shown;
    for (int row = 0; row < model->rowCount(parent); ++row)
        if (model->index(row, 0, parent).data().toString() == QStringLiteral("bad\uFFFDdir"))
            shown = model->index(row, 0, parent);
    ASSERT_TRUE(shown.isValid()) << "the folder is in the tree";
    const QString path = model->filePath(shown);
    EXPECT_EQ(encodeFileName(path), odd);

    form->listing().folderTree->setCurrentIndex(shown);
    EXPECT_EQ(form->listing().selectedFolder(), path);
    ASSERT_EQ(form->listing().contentItems().size(), 1u);
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().lastEntry(), 1);
    EXPECT_EQ(form->list().views().grid.cell(1, 1), "inside.mp3");
}

// A listing stopped halfway leaves the list, its numbering, Modified and
// every view exactly as they were, whichever way it runs, and says so.
TEST_F(ListingWindow, AStoppedRunChangesNothing)
{
    form->listing().selectFolder(music.path());
    form->listing().includeSubfoldersBox->setChecked(true);
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    form->enableNotebooksAndEndStartUp();
    form->list().setModified(false);
    const ListViews before = form->list().views();
    const int entries = form->list().lastEntry();

    struct Case {
        const char* what;
        bool subfolders, details;
        std::function<void()> start;
    } cases[] = {
        {"folder tree", true, false, [&] { form->listing().listFolder(); }},
        {"folder tree with details", true, true, [&] { form->listing().listFolder(); }},
        {"folder", false, true, [&] { form->listing().listFolder(); }},
        {"selected files", false, false,
         [&] {
             form->listing().contentView->selectAll();
             form->listing().listSelectedFiles();
         }},
    };
    for (const Case& c : cases) {
        form->listing().includeSubfoldersBox->setChecked(c.subfolders);
        form->optionsPanel().showDetailsBox->setChecked(c.details);
        dialogs.messages.clear();
        QTimer::singleShot(0, form.get(), [&] { form->listing().stopRun(); });
        c.start();
        waitForRunEnd(form->listing());
        form->enableNotebooksAndEndStartUp();
        EXPECT_EQ(form->list().views().text, before.text) << c.what;
        EXPECT_EQ(form->list().views().html, before.html) << c.what;
        EXPECT_EQ(form->list().views().grid.rowCount(), before.grid.rowCount()) << c.what;
        EXPECT_EQ(form->list().views().grid.colCount(), before.grid.colCount()) << c.what;
        for (int r = 0; r < before.grid.rowCount(); ++r)
            for (int col = 0; col < before.grid.colCount(); ++col)
                EXPECT_EQ(form->list().views().grid.cell(col, r), before.grid.cell(col, r)) << c.what;
        EXPECT_EQ(form->list().lastEntry(), entries) << c.what;
        EXPECT_FALSE(form->list().isModified()) << c.what;
        EXPECT_FALSE(form->list().hasDetailEntries()) << c.what;
        EXPECT_EQ(dialogs.messages, QStringList("Die Suche wurde abgebrochen. Die Liste ist unverändert.")) << c.what;
        EXPECT_FALSE(form->listing().isRunning());
    }
    // Stopping takes nothing away from the next run.
    form->listing().includeSubfoldersBox->setChecked(false);
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().lastEntry(), entries + 1); // Loose.mp3
}

// While a listing runs, only its stop button answers among the commands that
// change the list, the options, the catalogue or the language; Esc stops it
// too. Afterwards they come back with the notebooks.
TEST_F(ListingWindow, CommandsWaitWhileAListingRuns)
{
    form->listing().includeSubfoldersBox->setChecked(true);
    form->listing().selectFolder(music.path());
    bool checked = false;
    QTimer::singleShot(0, form.get(), [&] {
        checked = true;
        QPushButton* stop = form->listing().listFolderButton;
        EXPECT_TRUE(form->listing().isRunning());
        EXPECT_EQ(stop->text(), "Abbrechen");
        EXPECT_TRUE(stop->isEnabled());
        EXPECT_FALSE(named<TabbedNotebook>(*form, "viewNotebook")->isEnabled());
        EXPECT_FALSE(form->listing().folderTree->isEnabled());
        EXPECT_FALSE(form->listing().includeSubfoldersBox->isEnabled());
        EXPECT_FALSE(form->viewSaving().saveFromFolderPageButton->isEnabled());
        EXPECT_FALSE(named<TabbedNotebook>(*form, "folderNotebook")->tabBar()->isEnabled());
        for (QAction* a :
             {named<QMenu>(*form, "fileMenu")->menuAction(), form->optionsPanel().optionsAction,
              named<QMenu>(*form, "fileTypesMenu")->menuAction(), form->languageSwitch().languageMenu->menuAction()})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_TRUE(form->helpMenu().helpMenu->menuAction()->isEnabled());
        stop->click();
    });
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    ASSERT_TRUE(checked);
    EXPECT_EQ(form->list().lastEntry(), 0) << "its button stopped it";
    EXPECT_EQ(form->listing().listFolderButton->text(), "Eintragen");
    EXPECT_FALSE(named<QMenu>(*form, "fileMenu")->menuAction()->isEnabled()) << "back with the notebooks";
    form->enableNotebooksAndEndStartUp();
    for (QAction* a :
         {named<QMenu>(*form, "fileMenu")->menuAction(), form->optionsPanel().optionsAction,
          named<QMenu>(*form, "fileTypesMenu")->menuAction(), form->languageSwitch().languageMenu->menuAction()})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(form->listing().folderTree->isEnabled());
    EXPECT_TRUE(named<TabbedNotebook>(*form, "viewNotebook")->isEnabled());

    // Esc, as a key the window gets.
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        GTEST_SKIP() << "this platform activates no window, so no key reaches it";
    QTimer::singleShot(0, form.get(), [&] { QTest::keyClick(form.get(), Qt::Key_Escape); });
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().lastEntry(), 0) << "Esc stopped it";
}

// A timer that enables the notebooks (the start's, or a former run's) and
// fires while a listing runs leaves them to the run's end.
TEST_F(ListingWindow, TheEnableTimerWaitsForARunningListing)
{
    form->listing().includeSubfoldersBox->setChecked(true);
    form->listing().selectFolder(music.path());
    bool checked = false;
    QTimer::singleShot(0, form.get(), [&] {
        form->enableNotebooksAndEndStartUp();
        form->enableNotebooksOnce();
        EXPECT_FALSE(named<TabbedNotebook>(*form, "viewNotebook")->isEnabled());
        EXPECT_FALSE(form->listing().folderTree->isEnabled());
        EXPECT_FALSE(named<QMenu>(*form, "fileMenu")->menuAction()->isEnabled());
        checked = true;
    });
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    EXPECT_TRUE(checked);
    EXPECT_EQ(form->list().lastEntry(), 4);
}

// Closing the window while a listing runs stops it first, then asks the
// unsaved-list question as any close does; nothing of the list is lost.
TEST_F(ListingWindow, ClosingDuringARunStopsItAndAsksAsEver)
{
    form->listing().selectFolder(music.path());
    form->listing().listFolder(); // Loose.mp3: a modified list
    waitForRunEnd(form->listing());
    const LineList listed = form->list().views().text;
    form->listing().includeSubfoldersBox->setChecked(true);
    QTimer::singleShot(0, form.get(), [&] { form->close(); });
    form->listing().listFolder();
    waitForRunEnd(form->listing());
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->closeQuestion().isVisible()) << "the unsaved-list question";
    EXPECT_EQ(form->list().views().text, listed);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "stopped for closing, quietly";
    form->closeQuestion().goBack();
    form->list().setModified(false);
}

TEST_F(ListingWindow, SelectedFilesAreListedAndNoneStaysSelected)
{
    form->listing().selectFolder(music.path("Album"));
    QItemSelectionModel* selection = form->listing().contentView->selectionModel();
    const auto& items = form->listing().contentItems();
    ASSERT_EQ(items.size(), 3u);
    for (int row : {0, 2})
        selection->select(form->listing().contentModel->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->listing().listSelectedButton->click();
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().lastEntry(), 1); // cover.jpg is not an .mp3
    EXPECT_EQ(form->list().views().grid.cell(1, 1), "01 Intro.mp3");
    EXPECT_FALSE(selection->hasSelection());
    EXPECT_TRUE(form->listing().listSelectedButton->isEnabled());
}

TEST_F(ListingWindow, MessagesForNothingFoundAndForTimeAndCount)
{
    form->optionsPanel().infoWhenNoneFoundBox->setChecked(true);
    form->optionsPanel().infoCountAndTimeBox->setChecked(true);
    form->state().selectedExtension = ".flac";
    form->listing().selectFolder(music.path());
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    EXPECT_EQ(dialogs.messages, QStringList({"Es wurden keine *.flac-Dateien in diesem Ordner gefunden",
                                             "Benötigte Zeit : 0.00 Minuten\nGefundene Dateien : 0"}));
    dialogs.messages.clear();
    form->state().searchAllFiles = true;
    form->listing().listSelectedButton->click();
    waitForRunEnd(form->listing());
    EXPECT_EQ(dialogs.messages.first(), "Es wurden keine Dateien in diesem Ordner ausgewählt");
    EXPECT_TRUE(form->list().isModified());
}

// With subfolders too, a run that finds nothing says so.
TEST_F(ListingWindow, ATreeThatHoldsNothingOfTheTypeSaysSo)
{
    form->optionsPanel().infoWhenNoneFoundBox->setChecked(true);
    form->listing().includeSubfoldersBox->setChecked(true);
    form->state().selectedExtension = ".flac";
    form->listing().selectFolder(music.path());
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    EXPECT_EQ(dialogs.messages, QStringList("Es wurden keine *.flac-Dateien in diesem Ordner gefunden"));
}

// Each kind of run ends in its own order: a tree's notebooks come back with a
// timer started before the moment the bar stands at its end, and its
// found-nothing message follows that moment; the folder's own files say
// nothing was found before that moment and before the notebooks are back;
// chosen files say it before the notebooks are back, with no moment at all.
// The time is taken when the run ends, not after the user read a message.
TEST_F(ListingWindow, EachKindOfRunEndsInItsOwnOrderAndTimesOnlyItself)
{
    const struct {
        const char* name;
        bool subfolders;
        bool chosenFiles;
        QStringList events;
    } cases[] = {
        {"tree", true, false, {"end moment, timer running", "nothing found, notebooks off", "time, notebooks off"}},
        {"folder", false, false, {"nothing found, notebooks off", "end moment", "time, notebooks on"}},
        {"chosen files", false, true, {"nothing found, notebooks off", "time, notebooks on"}},
    };
    form->optionsPanel().infoWhenNoneFoundBox->setChecked(true);
    form->optionsPanel().infoCountAndTimeBox->setChecked(true);
    form->state().selectedExtension = ".flac";
    form->listing().selectFolder(music.path("Album"));
    // The enable timer waits until the test says, so a loaded machine that
    // stretches the 200 ms cannot let it fire first.
    named<QTimer>(*form, "enableTimer")->setInterval(3600 * 1000);
    QStringList events;
    QString elapsed;
    QObject::connect(named<QProgressBar>(*form, "progressBar"), &QProgressBar::valueChanged, [&](int value) {
        if (value == 100)
            events << (named<QTimer>(*form, "enableTimer")->isActive() ? "end moment, timer running" : "end moment");
    });
    dialogs.onMessage = [&](const QString& text) {
        const QString notebooks =
            named<TabbedNotebook>(*form, "viewNotebook")->isEnabled() ? "notebooks on" : "notebooks off";
        if (text.startsWith("Benötigte Zeit")) {
            events << "time, " + notebooks;
            elapsed = text;
        } else {
            events << "nothing found, " + notebooks;
            QThread::msleep(3100); // the user reads the message
        }
    };
    for (const auto& c : cases) {
        events.clear();
        form->enableNotebooksAndEndStartUp();
        form->listing().includeSubfoldersBox->setChecked(c.subfolders);
        if (c.chosenFiles) {
            form->listing().contentView->selectAll();
            form->listing().listSelectedButton->click();
            waitForRunEnd(form->listing());
        } else {
            form->listing().listFolderButton->click();
            waitForRunEnd(form->listing());
        }
        EXPECT_EQ(events, c.events) << c.name;
        // Minutes and seconds: the user's three seconds of reading are not
        // in it, however slow the machine made the run itself.
        const QStringList time = elapsed.section(" : ", 1).section(' ', 0, 0).split('.');
        ASSERT_EQ(time.size(), 2) << c.name << ": " << elapsed.toStdString();
        EXPECT_LT(time[0].toInt() * 60 + time[1].toInt(), 3) << c.name << ": " << elapsed.toStdString();
    }
}

// A second click on the button lands in the moment the bar stands at its
// end, when its caption is "Eintragen" again: the run is complete, so that
// click stops nothing and the run keeps its entries and its messages.
TEST_F(ListingWindow, AClickInTheEndMomentStopsNothing)
{
    form->optionsPanel().infoCountAndTimeBox->setChecked(true);
    form->listing().includeSubfoldersBox->setChecked(true);
    form->listing().selectFolder(music.path());
    bool clicked = false;
    QObject::connect(named<QProgressBar>(*form, "progressBar"), &QProgressBar::valueChanged, [&](int value) {
        if (value == 100 && !clicked) {
            clicked = true;
            QTimer::singleShot(20, form->listing().listFolderButton, &QPushButton::click);
        }
    });
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    ASSERT_TRUE(clicked);
    EXPECT_EQ(form->list().lastEntry(), 4);
    EXPECT_EQ(form->list().views().text.size(), 5);
    EXPECT_TRUE(form->list().isModified());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Benötigte Zeit")) << dialogs.messages[0].toStdString();
}

// Listing a tree leaves the files chosen on the content page as they are;
// listing the folder's own files, or the chosen ones, leaves none chosen.
TEST_F(ListingWindow, OnlyListingsOfTheContentPageClearItsSelection)
{
    form->listing().selectFolder(music.path("Album"));
    QItemSelectionModel* selection = form->listing().contentView->selectionModel();
    const struct {
        const char* name;
        bool subfolders;
        bool chosenFiles;
        bool keepsSelection;
    } cases[] = {{"tree", true, false, true}, {"folder", false, false, false}, {"chosen files", false, true, false}};
    for (const auto& c : cases) {
        form->enableNotebooksAndEndStartUp();
        selection->select(form->listing().contentModel->index(1, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form->listing().includeSubfoldersBox->setChecked(c.subfolders);
        (c.chosenFiles ? form->listing().listSelectedButton : form->listing().listFolderButton)->click();
        waitForRunEnd(form->listing());
        EXPECT_EQ(selection->hasSelection(), c.keepsSelection) << c.name;
        selection->clearSelection();
    }
}

// A folder that does not answer (a dead network share), as a FUSE file
// system whose subfolder answers after a minute: a stop, by the button or by
// ending the program with Ctrl+Q, ends the run at once and leaves the scan
// to itself.
class StuckFolder : public ListingWindow {
protected:
    void SetUp() override
    {
        ListingWindow::SetUp();
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "no /dev/fuse to mount a folder that does not answer";
        if (QProcess::execute("/usr/bin/python3", {"-c", "import fusepy"}) != 0)
            GTEST_SKIP() << "fusepy is not installed (Debian package python3-fusepy)";
        mount.setProgram("/usr/bin/python3");
        mount.setArguments({QStringLiteral(QUARNEL_SOURCE_DIR) + "/tests/support/stuck_folder.py", point.path(), "60"});
        mount.start();
        for (int i = 0; i < 100 && !mounted(); ++i)
            QThread::msleep(50);
        if (!mounted())
            GTEST_SKIP() << "the folder could not be mounted: " << mount.readAllStandardError().toStdString();
        form->listing().includeSubfoldersBox->setChecked(true);
        form->state().searchAllFiles = true;
        form->listing().selectFolder(point.path());
    }
    void TearDown() override
    {
        // Ending the file system lets the scan that waits for it end too.
        mount.kill();
        mount.waitForFinished();
        if (mounted())
            QProcess::execute("umount", {"-l", point.path()});
        ListingWindow::TearDown();
    }
    bool mounted() const
    {
        QFile info("/proc/self/mountinfo");
        return info.open(QIODevice::ReadOnly) && info.readAll().contains(" " + point.path().toUtf8() + " ");
    }

    TempTree point;
    QProcess mount;
};

TEST_F(StuckFolder, AStopEndsTheRunAtOnce)
{
    QElapsedTimer sinceStop;
    QTimer::singleShot(300, form->listing().listFolderButton, [&] {
        sinceStop.start();
        form->listing().listFolderButton->click();
        waitForRunEnd(form->listing());
    });
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    EXPECT_LT(sinceStop.elapsed(), 5000) << "the folder answers after a minute";
    EXPECT_FALSE(form->listing().isRunning());
    EXPECT_EQ(form->list().lastEntry(), 0);
    EXPECT_EQ(form->list().views().text.size(), 1);
    EXPECT_EQ(dialogs.messages, QStringList("Die Suche wurde abgebrochen. Die Liste ist unverändert."));

    // The window lists again while the first scan still waits.
    form->enableNotebooksAndEndStartUp();
    form->listing().selectFolder(music.path("Album"));
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().lastEntry(), 4);
}

TEST_F(StuckFolder, CtrlQEndsTheProgramDuringARun)
{
    QElapsedTimer sinceKey;
    QTimer::singleShot(300, form.get(), [&] {
        sinceKey.start();
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    });
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    QTest::qWait(50); // the close follows the run's end
    EXPECT_LT(sinceKey.elapsed(), 5000);
    EXPECT_FALSE(form->isVisible()) << "nothing was listed, so nothing asks";
    EXPECT_EQ(form->list().lastEntry(), 0);
}

TEST_F(ListingWindow, ScreenshotAfterADetailListing)
{
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep pictures of the views";
    form->resize(1000, 600);
    form->listing().includeSubfoldersBox->setChecked(true);
    form->optionsPanel().showDetailsBox->setChecked(true);
    form->optionsPanel().showFullPathBox->setChecked(true);
    form->layOutHeaderRows();
    form->listing().selectFolder(music.path());
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    form->enableNotebooksAndEndStartUp();
    for (int page = 0; page < 3; ++page) {
        named<TabbedNotebook>(*form, "viewNotebook")->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_TRUE(form->grab().save(QString::fromLocal8Bit(dir) + QString("/listing-%1.png").arg(page)));
    }
    named<TabbedNotebook>(*form, "folderNotebook")->setCurrentIndex(1);
    form->listing().selectFolder(music.path("Album"));
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(QString::fromLocal8Bit(dir) + "/content-page.png"));
}

// The picture the AppStream metadata shows (packaging/screenshot.png): a
// music folder listed with details, the text list in front.
TEST_F(ListingWindow, ScreenshotForTheSoftwareCentre)
{
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to make the metadata's picture";
    TempTree home;
    const char* albums[][4] = {
        {"Miles Davis - Kind of Blue", "01 So What", "02 Freddie Freeloader", "03 Blue in Green"},
        {"Nina Simone - Pastel Blues", "01 Be My Husband", "02 Nobodys Fault but Mine", "03 Trouble in Mind"},
        {"Bach - Goldberg-Variationen", "01 Aria", "02 Variatio 1", "03 Variatio 2"},
        {"Kraftwerk - Computerwelt", "01 Computerwelt", "02 Taschenrechner", "03 Nummern"},
    };
    int size = 3;
    for (const auto& album : albums)
        for (int t = 1; t < 4; ++t)
            home.file(QStringLiteral("Musik/%1/%2.mp3").arg(QLatin1String(album[0]), QLatin1String(album[t])),
                      QByteArray((size = size * 7 % 61 + 20) * 1024 * 9, 'x'));
    form->resize(1000, 600);
    form->listing().includeSubfoldersBox->setChecked(true);
    form->optionsPanel().showDetailsBox->setChecked(true);
    form->layOutHeaderRows();
    form->listing().selectFolder(home.path("Musik"));
    form->listing().listFolderButton->click();
    waitForRunEnd(form->listing());
    form->enableNotebooksAndEndStartUp();
    named<TabbedNotebook>(*form, "viewNotebook")->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(QString::fromLocal8Bit(dir) + "/screenshot.png"));
}

namespace {

// The address space this process takes now, in bytes.
qint64 addressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

} // namespace

// Memory running out during a listing ends the run as a stop does: the list
// is as it was, the window says why, and the program goes on; with room
// enough the same run lists every file. Each limit of the address space is
// tried in a process of its own (a death test), so the limit and a crash
// stay there. A tree is scanned in a thread of its own; a folder's items
// are taken and rendered in the window's thread, where memory running out
// had ended the program.
TEST_F(ListingWindow, RunningOutOfMemoryRollsTheRunBack)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer takes more address space than a limit here leaves";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Made once: each death test's process is this program started anew,
    // which finds the tree through the environment.
    std::unique_ptr<TempTree> made;
    QString tree = qEnvironmentVariable("QUARNEL_TEST_LARGE_TREE");
    if (tree.isEmpty()) {
        made = std::make_unique<TempTree>(TempTree::InMemory{});
        const QString longName(200, u'n');
        made->mkdir(QStringLiteral("flat"));
        for (int i = 0; i < 20000; ++i)
            made->file(QStringLiteral("flat/%1%2.mp3").arg(longName).arg(i));
        tree = made->path();
        qputenv("QUARNEL_TEST_LARGE_TREE", tree.toUtf8());
    }
    form->optionsPanel().showFullPathBox->setChecked(true);
    form->optionsPanel().linkToFilesBox->setChecked(true);
    form->enableNotebooksAndEndStartUp();
    QTest::qWait(700); // the start-up's timers are done before a limit is set
    // Exits 0 when the run listed every file (unless it had to run out of
    // memory) or ran out and changed nothing.
    auto listWithin = [&](int megabytes, bool mustRunOut) {
        const ListViews before = form->list().views();
        const int entries = form->list().lastEntry();
        struct rlimit limit;
        ::getrlimit(RLIMIT_AS, &limit);
        const rlim_t soft = limit.rlim_cur;
        limit.rlim_cur = rlim_t(addressSpaceInUse() + (qint64(megabytes) << 20));
        ::setrlimit(RLIMIT_AS, &limit);
        form->listing().listFolder();
        waitForRunEnd(form->listing());
        limit.rlim_cur = soft;
        ::setrlimit(RLIMIT_AS, &limit);
        const bool listed = form->list().lastEntry() == entries + 20000 && dialogs.messages.isEmpty();
        const bool rolledBack = form->list().lastEntry() == entries && form->list().views().text == before.text
                             && form->list().views().html == before.html
                             && form->list().views().grid.rowCount() == before.grid.rowCount()
                             && !form->list().isModified() && !form->listing().isRunning()
                             && dialogs.messages == QStringList(LanguageSlots::german().listingOutOfMemory);
        if (!rolledBack)
            std::fprintf(stderr, "entries %d, messages: %s\n", form->list().lastEntry(),
                         qPrintable(dialogs.messages.join(u'|')));
        program.remove();
        music.remove();
        std::_Exit(rolledBack || (listed && !mustRunOut) ? 0 : 1);
    };
    const struct {
        bool subfolders;
        int megabytes;
        bool mustRunOut;
    } cases[] = {{true, 8, true}, {true, 256, false}, {false, 8, true}, {false, 16, false}, {false, 256, false}};
    for (const auto& c : cases) {
        form->listing().includeSubfoldersBox->setChecked(c.subfolders);
        form->listing().selectFolder(c.subfolders ? tree : tree + "/flat");
        form->list().setModified(false);
        EXPECT_EXIT(listWithin(c.megabytes, c.mustRunOut), ::testing::ExitedWithCode(0), "")
            << (c.subfolders ? "tree" : "folder") << " within " << c.megabytes << " MB more";
    }
    if (made)
        qunsetenv("QUARNEL_TEST_LARGE_TREE");
}

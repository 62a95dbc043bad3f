// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/ui/TabbedNotebook.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"

#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <functional>

namespace {

// Runs the Qt event loop by hand until at least ms milliseconds have passed, so that queued events
// and due timers are handled although the test has no exec() loop. Each processEvents() call
// returns early when nothing is pending, hence the outer loop on the clock.
void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A program folder holding the delivered settings files.
struct ProgramFolder {
    // The flags decide which of the two files exists at the start, so a test can stage a program
    // folder that lacks one. dir stays open to the tests, which read the files back or replace
    // them before building the window.
    TempTree dir;
    ProgramFolder(bool withCatalogue = true, bool withOptions = true)
    {
        if (withCatalogue)
            dir.file("endungen.ini", configFile("endungen.ini"));
        if (withOptions)
            dir.file("optionen.ini", configFile("optionen.ini"));
    }
    // The window is given its folder with the slash at the end.
    QString appDir() const { return dir.path() + u'/'; }
};

} // namespace

TEST(MainWindow, MissingSettingsFileShowsTheGermanMessageAndTouchesNoFile)
{
    // Only the catalogue is there, and its bytes are kept to prove later that the failed start
    // left it alone.
    ProgramFolder folder(true, false);
    const QByteArray catalogueBefore = folder.dir.read("endungen.ini");
    // Declared ahead of the window in each test because the window reports into it: the messages
    // it shows are read back from here, so it has to live longer.
    ScriptedDialogs dialogs;
    {
        // The inner block destroys the window before the files are compared, so a write made
        // during its destruction would be caught too.
        MainWindow form(folder.appDir(), dialogs);
        // Checked before show(): the message already comes from the constructor.
        EXPECT_EQ(
            dialogs.messages,
            QStringList(
                "Es fehlt die Datei endungen.ini oder optionen.ini, wodurch das Programm nicht mehr funktioniert"));
        EXPECT_TRUE(form.state().startupFailed);
        form.show();
        // A resize is what otherwise gets the size recorded in optionen.ini, so here it would
        // create the absent file if the failed start did not hold it back.
        form.resize(900, 600);
        processEventsFor(50);
        EXPECT_FALSE(form.isVisible()) << "the window closes itself once shown";
    }
    EXPECT_EQ(folder.dir.read("endungen.ini"), catalogueBefore);
    EXPECT_FALSE(QFile::exists(folder.dir.path("optionen.ini")));
    // The full listing also rules out a backup or temporary file with another name. Hidden entries
    // would not appear in it, since QDir::Hidden is not asked for.
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList("endungen.ini"));
}

TEST(MainWindow, MissingCatalogueLeavesTheOptionsFileByteForByte)
{
    ProgramFolder folder(false, true);
    const QByteArray before = folder.dir.read("optionen.ini");
    ScriptedDialogs dialogs;
    {
        MainWindow form(folder.appDir(), dialogs);
        form.show();
        form.resize(1000, 700);
        // Asks for the write directly instead of waiting for the geometry timer, so the unchanged
        // bytes below do not depend on timing.
        form.storeWindowGeometry();
        processEventsFor(50);
    }
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(folder.dir.read("optionen.ini"), before);
}

TEST(MainWindow, UnusableCatalogueIsReportedAndStopsTheStart)
{
    // Three ways to be unusable: an empty file, a lone line without a leading dot, and a dotted
    // line that comes before the first undotted one. A new folder and window are made for each.
    for (const QByteArray& content : {QByteArray(""), QByteArray("Audio\r\n"), QByteArray(".mp3\r\nAudio\r\n")}) {
        ProgramFolder folder(false, true);
        folder.dir.file("endungen.ini", content);
        ScriptedDialogs dialogs;
        MainWindow form(folder.appDir(), dialogs);
        EXPECT_TRUE(form.state().startupFailed) << content.constData();
        // ASSERT and not EXPECT, because messages[0] is read next and an empty list has no such
        // element.
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0]
                        .startsWith("Die Datei : endungen.ini wurde unbrauchbar gemacht !\nBitte schreiben sie"));
        EXPECT_TRUE(dialogs.messages[0].endsWith(" erneut."));
    }
}

// The user's settings folder could not be made: the installed settings are
// read where they are, the window says so once after its start, in its
// language, and writes nothing there, its size and a saved option included.
TEST(MainWindow, SettingsThatCannotBeStoredAreToldOnceAndNeverWritten)
{
    // Both files are present, so the start itself succeeds and the message about the folder is the
    // only one to expect.
    ProgramFolder installed;
    const QByteArray options = installed.dir.read("optionen.ini");
    const QByteArray catalogue = installed.dir.read("endungen.ini");
    ScriptedDialogs dialogs;
    {
        MainWindow form(installed.appDir(), dialogs);
        // Has to come before show(), as the message is expected by the time show() returns. The
        // path is only quoted in the text.
        form.storeNoSettings("/nonexistent/.config/quarnel");
        form.show();
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("\n").toStdString();
        EXPECT_EQ(dialogs.messages[0],
                  "Der Ordner für die Einstellungen (/nonexistent/.config/quarnel) lässt sich nicht "
                  "anlegen. Es gelten die mitgelieferten Einstellungen; Änderungen werden nicht "
                  "gespeichert.");
        // From here the test tries both ways of writing, the window size and the options, and
        // afterwards the count must still be 1: a refused write is silent and does not repeat the
        // message.
        form.resize(1000, 700);
        form.storeWindowGeometry();
        form.optionsPanel().saveSettings();
        processEventsFor(50);
        EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("\n").toStdString();
    }
    EXPECT_EQ(installed.dir.read("optionen.ini"), options);
    EXPECT_EQ(installed.dir.read("endungen.ini"), catalogue);
    // QDir sorts by name unless told otherwise, so the expected order is fixed.
    EXPECT_EQ(QDir(installed.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"endungen.ini", "optionen.ini"}));
}

TEST(MainWindow, ResizeLaysOutTheNotebooksAndRecordsTheSize)
{
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    form.show();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();
    EXPECT_FALSE(form.state().startupFailed);
    EXPECT_TRUE(form.state().searchAllFiles);

    form.resize(1000, 700);
    // The heights count the desktop's title bar and frame as well, which is
    // all but nothing here.
    const int frame = form.frameGeometry().height() - form.height();
    ASSERT_LE(frame, 8);
    // For a window of 1000 by 700 the views get 770 of the width and 634 of the height. Both
    // notebooks share that height, and the progress bar starts 3 pixels further down, at 637.
    EXPECT_EQ(named<TabbedNotebook>(form, "viewNotebook")->width(), 770);
    EXPECT_EQ(named<TabbedNotebook>(form, "viewNotebook")->height(), 634 + frame);
    EXPECT_EQ(named<TabbedNotebook>(form, "folderNotebook")->height(), 634 + frame);
    EXPECT_EQ(named<QProgressBar>(form, "progressBar")->y(), 637 + frame);
    EXPECT_EQ(named<QProgressBar>(form, "progressBar")->x(), 8);
    // The bar starts at x = 8 and is 984 wide, so it ends at 992 and leaves 8 pixels on the right
    // as well.
    EXPECT_EQ(named<QProgressBar>(form, "progressBar")->width(), 1000 - 16) << "equal margins";
    // QRect::bottom() is the last row inside the rectangle, so a limit of height - 3 leaves at
    // least two free rows under the bar.
    EXPECT_LE(named<QProgressBar>(form, "progressBar")->geometry().bottom(), form.centralWidget()->height() - 3);
    // With a frame of 0 the button sits at 634 - 89 = 545 and the tree is 634 - 124 - 25 = 485
    // high. Both are tied to the notebook's height, so they move with it.
    EXPECT_EQ(form.listing().listFolderButton->y(), 634 + frame - 89);
    EXPECT_EQ(form.listing().folderTree->height(), 634 + frame - 124 - 25) << "below the path field";

    // Half a second later the geometry timer records the size.
    EXPECT_TRUE(named<QTimer>(form, "geometryTimer")->isActive());
    // Does at once what the timer would do later and also stops it, so the same size is not
    // written a second time.
    form.storeWindowGeometry();
    EXPECT_FALSE(named<QTimer>(form, "geometryTimer")->isActive());
    // The file is Latin-1 with CRLF line ends. Indices count from 0: 16 is the width, 17 the
    // height and 18 the window state, with 0 for a normal window. The size check guards these
    // indices.
    const QStringList lines = QString::fromLatin1(folder.dir.read("optionen.ini")).split("\r\n");
    ASSERT_GE(lines.size(), 25);
    EXPECT_EQ(lines[16], "1000");
    EXPECT_EQ(lines[17], "700");
    EXPECT_EQ(lines[18], "0");
}

TEST(MainWindow, SmallStoredSizeOpensAtTheMinimum)
{
    ProgramFolder folder;
    QByteArray opts = folder.dir.read("optionen.ini");
    // The delivered file has 16 lines, indices 0 to 15, so the appended ones become 16, 17 and 18:
    // width 500, height 300, not minimised. Both sizes are below the minimum, and each is raised
    // to it.
    opts += "500\r\n300\r\n0\r\n";
    folder.dir.file("optionen.ini", opts);
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    form.show();
    EXPECT_EQ(form.size(), QSize(640, 480));
}

// A stored size is centred as it is, not at the design size it replaces, and
// minimising is recorded although it sends no resize.
TEST(MainWindow, AStoredSizeIsCentredAndMinimisingIsRecorded)
{
    ProgramFolder folder;
    QByteArray opts = folder.dir.read("optionen.ini");
    // Both sizes are above the minimum of 640 by 480, so they must be taken over unchanged.
    opts += "700\r\n500\r\n0\r\n";
    folder.dir.file("optionen.ini", opts);
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    form.show();
    ASSERT_EQ(form.size(), QSize(700, 500));
    const QRect area = form.screen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so the two centres may differ by one in each
    // direction, a distance of 2 in all.
    EXPECT_LE((form.frameGeometry().center() - area.center()).manhattanLength(), 2)
        << "centre " << form.frameGeometry().center().x() << "," << form.frameGeometry().center().y();
    // The upper left corner must lie on the usable screen, so that the title bar can be reached.
    EXPECT_TRUE(area.contains(form.frameGeometry().topLeft()));

    // Stops the timer that earlier resizes may have started. Only then does an active timer after
    // minimising prove that the change of state started it.
    form.storeWindowGeometry();
    form.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(named<QTimer>(form, "geometryTimer")->isActive());
    form.storeWindowGeometry();
    const QStringList lines = QString::fromLatin1(folder.dir.read("optionen.ini")).split("\r\n");
    ASSERT_GE(lines.size(), 25);
    EXPECT_EQ(lines[18], "1");
    EXPECT_EQ(lines[16], "700") << "the last normal size is kept";
}

// Every way out of a secondary window gives the main window back, as the
// window's own cancel button does: its close button or Alt+F4 (both close
// it), and Esc.
TEST(MainWindow, EveryWayOutOfASecondaryWindowGivesTheMainWindowBack)
{
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    form.show();
    // One secondary window with the action that opens it. The pointers and the captured references
    // refer to form and its parts, so the table must not outlive it.
    struct Case {
        const char* what;
        std::function<void()> open;
        QWidget* window;
    };
    const Case cases[] = {
        {"About", [&] { form.helpMenu().showAbout(); }, &form.aboutWindow()},
        {"save chooser", [&] { form.viewSaving().chooseViewsToSave(); }, &form.saveFormatChooser()},
        {"style dialog", [&] { form.viewPages().editPageSource(); }, &form.pageStyleDialog()},
        {"style dialog, size panel open",
         [&] {
             form.viewPages().editPageSource();
             // Choosing index 3 and then reporting the choice opens the panel for a custom size
             // inside the dialog, which gives Esc two levels to leave.
             form.pageStyleDialog().fontSizeBox->setCurrentIndex(3);
             form.pageStyleDialog().fontSizeChosen();
         },
         &form.pageStyleDialog()},
        {"catalogue editor", [&] { form.catalogueMenus().openCategoryEditor(); }, &form.catalogueMenus().editor()},
        {"close question",
         [&] {
             // Only a modified list makes close() ask. The mark is set on each opening, so the
             // second round gets the question too.
             form.list().setModified(true);
             form.close();
         },
         &form.closeQuestion()},
    };
    for (const Case& c : cases) {
        // Each window is opened twice, 6 cases by 2 ways. As closing comes first, the Esc round
        // also shows that a closed window can be opened again.
        for (const char* way : {"close", "Esc"}) {
            c.open();
            ASSERT_TRUE(c.window->isVisible()) << c.what;
            // While a secondary window is open the main window is disabled, so a way out that
            // forgot to enable it would leave the program unusable.
            ASSERT_FALSE(form.isEnabled()) << c.what;
            // Compared through std::string because == on two char pointers compares addresses, not
            // text.
            if (way == std::string("close")) {
                c.window->close();
            } else {
                // sendEvent() delivers at once and needs no keyboard focus. It takes no ownership
                // either, so the event can live on the stack and be sent twice.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                if (form.pageStyleDialog().customSizePanel->isVisible()) {
                    // The first Esc leaves the size entry only.
                    QApplication::sendEvent(c.window, &esc);
                    EXPECT_TRUE(form.pageStyleDialog().customSizePanel->isHidden());
                    EXPECT_TRUE(c.window->isVisible());
                }
                QApplication::sendEvent(c.window, &esc);
            }
            EXPECT_FALSE(c.window->isVisible()) << c.what << ", " << way;
            EXPECT_TRUE(form.isEnabled()) << c.what << ", " << way;
            EXPECT_TRUE(form.isVisible()) << c.what << ", " << way;
        }
    }
    // isHidden() tells the panel's own state, whereas isVisible() would be false anyway inside a
    // closed dialog. A panel left open would show up again at the next opening.
    EXPECT_TRUE(form.pageStyleDialog().customSizePanel->isHidden());
    EXPECT_TRUE(form.pageStyleDialog().applyButton->isEnabled());
    const Qt::WindowFlags about = form.aboutWindow().windowFlags();
    EXPECT_FALSE(about & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The last case left the list marked as modified, so the mark is taken back before the window
    // is destroyed.
    form.list().setModified(false);
}

TEST(MainWindow, TimersEnableTheNotebooksAndEndTheStartUp)
{
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    form.show();
    EXPECT_TRUE(named<QTimer>(form, "enableTimer")->isActive());
    EXPECT_TRUE(form.state().startingUp);
    // Disabled by hand so that the check below proves the call enables it, not that it was enabled
    // all along.
    named<TabbedNotebook>(form, "viewNotebook")->setEnabled(false);
    // Called directly instead of waiting for enableTimer. It ends the start-up and hands over to
    // maximizeTimer, which must be running afterwards.
    form.enableNotebooksAndEndStartUp();
    EXPECT_FALSE(form.state().startingUp);
    EXPECT_TRUE(named<TabbedNotebook>(form, "viewNotebook")->isEnabled());
    EXPECT_TRUE(named<QTimer>(form, "maximizeTimer")->isActive());
}

// Tests and desktop tools reach the controls by name: each name is one
// control's, so a click found by name lands where it is meant to.
TEST(MainWindow, EachControlIsFoundByItsOwnName)
{
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    // The search is recursive and for QObject, so it covers actions, menus and timers as well as
    // widgets. A count of 0 means a lost name, 2 a name given twice.
    const char* names[] = {
        "folderNotebook",
        "viewNotebook",
        "paneDivider",
        "progressBar",
        "fileMenu",
        "fileTypesMenu",
        "listAction",
        "enableTimer",
        "folderPathEdit",
        "folderTree",
        "includeSubfoldersBox",
        "listFolderButton",
        "contentView",
        "listSelectedButton",
        "optionsShowDetailsBox",
        "optionsSaveButton",
        "optionsCancelButton",
        "textView",
        "gridView",
        "htmlView",
        "nameWidthEdit",
        "saveFromFolderPageButton",
    };
    for (const char* name : names)
        EXPECT_EQ(form.findChildren<QObject*>(QLatin1String(name)).size(), 1) << name;
    // A click by name reaches the command.
    form.listing().selectFolder(folder.appDir());
    named<QPushButton>(form, "listFolderButton")->click();
    EXPECT_TRUE(form.listing().isRunning());
    // The run goes on after click() returns, so it is waited for before the window and the folder
    // it reads go away.
    waitForRunEnd(form.listing());
}

TEST(MainWindow, ProgressStepsByTenAndStartsAgainPastTheEnd)
{
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    // Ten steps of ten fill the bar from 0 to 100, and the full bar stays visible for one step.
    // The eleventh gives 0, neither 110 nor 10.
    for (int i = 0; i < 10; ++i)
        form.listing().stepProgress();
    EXPECT_EQ(named<QProgressBar>(form, "progressBar")->value(), 100);
    form.listing().stepProgress();
    EXPECT_EQ(named<QProgressBar>(form, "progressBar")->value(), 0);
}

TEST(MainWindow, ContentPageFollowsTheFolderTree)
{
    ProgramFolder folder;
    TempTree t;
    t.file("b.mp3");
    t.file(".A.txt");
    t.file("sub/x.mp3");
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    // With nothing selected yet the home folder counts as the selected one.
    EXPECT_EQ(form.listing().selectedFolder(), QDir::homePath());
    form.listing().selectFolder(t.path());
    EXPECT_EQ(form.listing().selectedFolder(), t.path());
    // Three files were made, but sub/x.mp3 lies one level down and does not count. The hidden
    // .A.txt comes before b.mp3 although it was created later.
    ASSERT_EQ(form.listing().contentModel->items().size(), 2u); // files only, hidden included
    EXPECT_EQ(form.listing().contentModel->items()[0].name, ".A.txt");
    EXPECT_EQ(form.listing().contentModel->items()[1].path, t.path("b.mp3"));
}

TEST(MainWindow, ScreenshotOfTheFirstWindow)
{
    // Opt-in: an unset variable and an empty one both give an empty array, and then the test is
    // skipped instead of passed.
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep a picture of the window";
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    MainWindow form(folder.appDir(), dialogs);
    form.show();
    processEventsFor(300);
    // save() returns false when the picture cannot be written, for instance because the folder
    // does not exist, and the test then fails.
    EXPECT_TRUE(form.grab().save(QString::fromLocal8Bit(dir) + "/main-window.png"));
}

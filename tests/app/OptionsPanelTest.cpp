// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/ui/TabbedNotebook.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/ui/ViewWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the options file as stored right now, with index i for line i + 1. The text ends in CRLF,
// so split() gives an empty last element, which is dropped to make the size equal the number of
// lines.
QStringList fileLines(const TempTree& t)
{
    QStringList l = QString::fromLatin1(t.read("optionen.ini")).split("\r\n");
    l.removeLast();
    return l;
}

// Owns a program folder and a window built on it. The window is made by start() and not by
// SetUp(), so each test can first prepare its own options. form is declared last and therefore
// destroyed first, while dialogs and the folder still exist.
class OptionsWindow : public ::testing::Test {
protected:
    // Must be called once before form is used, as the pointer is null until then. It ends the
    // start-up by hand because the width boxes store nothing as long as that lasts.
    void start(const QByteArray& options = configFile("optionen.ini"))
    {
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", options);
        form = std::make_unique<MainWindow>(program.path() + "/", dialogs);
        form->show();
        form->enableNotebooksAndEndStartUp(); // the start-up moment is over
    }

    TempTree program;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(OptionsWindow, StartUpCompletesTheFileAndCarriesLinesBeyondTheLast)
{
    QByteArray opts = configFile("optionen.ini");
    // Adds indices 16 to 24, blank except for 333 at index 20. With the 16 delivered lines and the
    // two extra ones the file has 16 + 9 + 2 = 27.
    for (int i = 16; i < 25; ++i)
        opts += (i == 17 ? "" : i == 20 ? "333" : "") + QByteArray("\r\n");
    opts += "extra line\r\nanother\r\n";
    start(opts);
    const QStringList lines = fileLines(program);
    ASSERT_EQ(lines.size(), 27);
    // Each blank line got its default, while the 333 that was already there stayed.
    EXPECT_EQ(lines.mid(16, 9), QStringList({"702", "480", "0", "40", "333", "80", "190", "120", "1"}));
    EXPECT_EQ(lines.mid(25), QStringList({"extra line", "another"}));
    // Index 20 is the width of column 1, and it must reach both the grid and the box in which it
    // is edited.
    EXPECT_EQ(form->list().views().grid.colWidth(1), 333);
    EXPECT_EQ(form->columnWidths().nameWidthEdit->text(), "333");
}

TEST_F(OptionsWindow, WidthBoxesStoreEveryKeystrokeAndTakeOnlyDigits)
{
    start();
    // The box starts with the stored width, so it is emptied to let the typed digits stand alone.
    form->columnWidths().nameWidthEdit->clear();
    QStringList stored;
    for (const char* key : {"1", "2", "0"}) {
        QTest::keyClicks(form->columnWidths().nameWidthEdit, key);
        // The file is read after each key with no event loop in between, so the write has to
        // happen inside the key press itself.
        stored << fileLines(program)[20];
    }
    EXPECT_EQ(stored, QStringList({"1", "12", "120"}));
    EXPECT_EQ(form->list().views().grid.colWidth(1), 120);

    QTest::keyClicks(form->columnWidths().nameWidthEdit, "a-,.x");
    EXPECT_EQ(form->columnWidths().nameWidthEdit->text(), "120");
    // This box is not emptied first. However many digits are typed, it holds no more than two.
    QTest::keyClicks(form->columnWidths().numberWidthEdit, "123");
    EXPECT_EQ(form->columnWidths().numberWidthEdit->text().size(), 2);

    // "0" hides the column and is stored.
    form->columnWidths().numberWidthEdit->setText("0");
    EXPECT_EQ(fileLines(program)[19], "0");
    // Asks the widget itself, not the grid's stored column width, to show that the new value was
    // applied to the view.
    EXPECT_EQ(form->viewPages().gridView->columnWidth(0), 0);

    // An empty box stores nothing and leaves the column as it was.
    const QByteArray before = program.read("optionen.ini");
    form->columnWidths().nameWidthEdit->clear();
    EXPECT_EQ(program.read("optionen.ini"), before);
    EXPECT_EQ(form->list().views().grid.colWidth(1), 120);
}

TEST_F(OptionsWindow, WidthBoxesAreIgnoredWhileStartingUpAndReReadTheFile)
{
    start();
    // Puts the window back into the start-up phase that start() had ended. Filling a box changes
    // its text just as typing does, and in this phase that must not write the file.
    form->state().startingUp = true;
    const QByteArray before = program.read("optionen.ini");
    form->columnWidths().nameWidthEdit->setText("77");
    EXPECT_EQ(program.read("optionen.ini"), before);

    form->state().startingUp = false;
    // A line changed in the file meanwhile is kept: the box re-reads it first.
    QStringList lines = fileLines(program);
    lines[0] = "5";
    // fileLines() dropped the final line end, so it is added again to keep the file in its usual
    // form.
    program.file("optionen.ini", (lines.join("\r\n") + "\r\n").toLatin1());
    form->columnWidths().nameWidthEdit->setText("78");
    // Had the box written the lines remembered from the start, the 5 would have been replaced by
    // the old value.
    EXPECT_EQ(fileLines(program)[0], "5");
    EXPECT_EQ(fileLines(program)[20], "78");
}

TEST_F(OptionsWindow, PanelShowsLockedInTheMiddleAndSaveStoresTheBoxes)
{
    start();
    form->resize(1000, 700);
    form->storeWindowGeometry();
    form->optionsPanel().optionsAction->trigger();
    EXPECT_TRUE(form->optionsPanel().panel->isVisible());
    // Whole-number division gives 500 - 176 = 324 across and 350 - 156 - 50 = 144 down, so the
    // panel sits 50 pixels above the middle.
    EXPECT_EQ(form->optionsPanel().panel->pos(), QPoint(1000 / 2 - 353 / 2, 700 / 2 - 313 / 2 - 50));
    EXPECT_FALSE(named<TabbedNotebook>(*form, "viewNotebook")->isEnabled());
    EXPECT_FALSE(named<QMenu>(*form, "fileMenu")->menuAction()->isEnabled());
    for (QAction* entry : form->menuBar()->actions())
        EXPECT_FALSE(entry->isEnabled()) << "every menu waits for the panel: " << entry->text().toStdString();

    const QByteArray shots = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        form->grab().save(QString::fromLocal8Bit(shots) + "/options-panel.png");

    // A width typed before saving stays in the file.
    form->columnWidths().numberWidthEdit->setText("55");
    form->optionsPanel().showFullPathBox->setChecked(false);
    // setChecked() also works on a disabled box, so this one can be checked and disabled at the
    // same time. Saving must go by the check mark alone.
    form->optionsPanel().linkToFilesBox->setChecked(true);
    EXPECT_FALSE(form->optionsPanel().linkToFilesBox->isEnabled());
    EXPECT_FALSE(form->optionsPanel().linkNoteLabel->isEnabled());
    form->optionsPanel().showDetailsBox->setChecked(true);
    form->optionsPanel().saveButton->click();

    // The indices are those of the stored options: 11 the full path, 12 the links, 14 the details,
    // 16 the window width and 19 the width of the number column. The last two were stored before
    // the save, which must carry them over.
    const QStringList lines = fileLines(program);
    EXPECT_EQ(lines[12], "1") << "a disabled but checked link box is stored as checked";
    EXPECT_EQ(lines[11], "0");
    EXPECT_EQ(lines[14], "1");
    EXPECT_EQ(lines[19], "55");
    EXPECT_EQ(lines[16], "1000");
    EXPECT_FALSE(form->optionsPanel().panel->isVisible());
    EXPECT_TRUE(named<TabbedNotebook>(*form, "viewNotebook")->isEnabled());
    EXPECT_TRUE(named<QMenu>(*form, "fileMenu")->menuAction()->isEnabled());
    for (QAction* entry : form->menuBar()->actions())
        EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
    // Details on: five columns with the stored widths, their boxes enabled.
    EXPECT_EQ(form->list().views().grid.colCount(), 5);
    // Columns 2, 3 and 4 take the lines at indices 21, 22 and 23, which the start had filled with
    // the defaults 80, 190 and 120.
    EXPECT_EQ(form->list().views().grid.colWidth(2), 80);
    EXPECT_EQ(form->list().views().grid.colWidth(3), 190);
    EXPECT_EQ(form->list().views().grid.colWidth(4), 120);
    EXPECT_TRUE(form->columnWidths().sizeWidthEdit->isEnabled());
    // "Nr." and 8 blanks put "Datei" at position 11, where the file names of the entries begin
    // too. 16 characters reach exactly to its end.
    EXPECT_EQ(form->list().views().text.line(0).left(16), "Nr.        Datei");
    EXPECT_TRUE(form->list().views().text.line(0).contains("Größe"));
}

TEST_F(OptionsWindow, DetailWidthsComeFromTheStoredLines)
{
    QByteArray opts = configFile("optionen.ini");
    // Fills indices 16 to 24. The detail widths are 11, 22 and 33 at 21 to 23, all different, so a
    // mix-up of columns would show.
    opts += "702\r\n480\r\n0\r\n40\r\n600\r\n11\r\n22\r\n33\r\n1\r\n";
    start(opts);
    form->optionsPanel().open();
    form->optionsPanel().showDetailsBox->setChecked(true);
    form->optionsPanel().saveSettings();
    EXPECT_EQ(form->viewPages().gridView->columnWidth(2), 11);
    EXPECT_EQ(form->viewPages().gridView->columnWidth(4), 33);
}

TEST_F(OptionsWindow, CancelKeepsTheFileButTheNextListingUsesTheBoxes)
{
    start();
    TempTree music;
    music.file("Song.mp3");
    const QByteArray before = program.read("optionen.ini");
    form->optionsPanel().open();
    // Cancelling closes the panel without writing but does not set this box back, and the listing
    // further down reads the box, not the file.
    form->optionsPanel().hideExtensionBox->setChecked(true);
    form->optionsPanel().cancelButton->click();
    EXPECT_EQ(program.read("optionen.ini"), before);
    EXPECT_FALSE(form->optionsPanel().panel->isVisible());
    // Limits the listing to .mp3 files, so Song.mp3 is the entry expected.
    form->state().searchAllFiles = false;
    form->state().selectedExtension = ".mp3";
    form->optionsPanel().infoCountAndTimeBox->setChecked(false);
    form->listing().selectFolder(music.path());
    form->listing().listFolder();
    // listFolder() only starts the run, so the text is complete only after this wait.
    waitForRunEnd(form->listing());
    EXPECT_EQ(form->list().views().text.line(1), "        1. Song");
}

TEST_F(OptionsWindow, BadNumberInTheFileIsNamedAndTheFileKept)
{
    QByteArray opts = configFile("optionen.ini");
    opts += "702\r\n480\r\n0\r\n4x\r\n600\r\n80\r\n190\r\n120\r\n1\r\n";
    start(opts);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("optionen.ini"));
    EXPECT_TRUE(dialogs.messages[0].contains("20"));
    EXPECT_TRUE(dialogs.messages[0].contains("4x"));
    // The bad text is neither replaced by a default nor removed, and the window stays open, unlike
    // after a start without one of the files.
    EXPECT_EQ(fileLines(program)[19], "4x");
    EXPECT_TRUE(form->isVisible());
}

// A line that holds no number stops the start where it stands, and from then
// on nothing writes the file while the program runs: not the window's size,
// which its timer would store while the message is still open, nor a
// language, options or width chosen later. The message says so.
TEST(OptionsFileLines, ABadLineStopsEveryWriteOfTheFileForTheRun)
{
    // line is the index from 0, text what replaces that line. Some are near misses: 7o2 has a
    // letter o in it, l90 begins with a letter l.
    const struct {
        int line;
        const char* text;
    } cases[] = {{0, "x"}, {6, "rot"}, {16, "7o2"}, {19, "4x"}, {22, "l90"}};
    for (const auto& c : cases) {
        QStringList lines = QString::fromLatin1(configFile("optionen.ini")).split("\r\n");
        // Without this the empty piece after the last line end would take index 16 and push the
        // nine window and width lines one place down.
        lines.removeLast();
        lines += {"702", "480", "0", "40", "600", "80", "190", "120", "1"};
        // The switches at 5 and 14 are turned on because otherwise the bad text at 6 or 22 would
        // not be read and no message would come.
        lines[5] = "1";  // the page colour is read
        lines[14] = "1"; // the detail widths are read
        lines[c.line] = QString::fromLatin1(c.text);
        const QByteArray bytes = lines.join("\r\n").toLatin1() + "\r\n";
        TempTree program;
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", bytes);
        ScriptedDialogs dialogs;
        // Stays null until the constructor has returned, so a message shown during construction
        // does not reach into a window that is only half built.
        MainWindow* shown = nullptr;
        // Plays the timer that fires while the message is open: the handler resizes the window and
        // stores its size before the message returns.
        dialogs.onMessage = [&shown](const QString&) {
            if (shown) {
                shown->resize(900, 640);
                shown->storeWindowGeometry();
            }
        };
        MainWindow form(program.path() + "/", dialogs);
        shown = &form;
        form.show();
        form.enableNotebooksAndEndStartUp();
        ASSERT_EQ(dialogs.messages.size(), 1) << c.line;
        // For example, index 22 must be reported as "Zeile 23".
        EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("Zeile %1").arg(c.line + 1))) << c.line;
        EXPECT_TRUE(dialogs.messages[0].contains("nicht gespeichert")) << dialogs.messages[0].toStdString();

        // Now each later writer gets its turn: window size, language, options and a column width.
        // The language comes after the message checks, which expect German text.
        form.resize(720, 500);
        form.storeWindowGeometry();
        form.languageSwitch().englishAction->trigger();
        form.optionsPanel().open();
        // Turned to the opposite of its present state, so that a save which did write would change
        // the file.
        form.optionsPanel().showFullPathBox->setChecked(!form.optionsPanel().showFullPathBox->isChecked());
        form.optionsPanel().saveButton->click();
        form.columnWidths().nameWidthEdit->setText("123");
        // Compared byte for byte, so even writing back the same values with another line end would
        // be noticed.
        EXPECT_EQ(program.read("optionen.ini"), bytes) << "line " << c.line;
    }
}

TEST_F(OptionsWindow, MinimizingRecordsTheWindowState)
{
    start();
    form->setWindowState(Qt::WindowMinimized);
    // Stores directly instead of waiting for the timer. Index 18 holds the window state, and 1
    // stands for minimised.
    form->storeWindowGeometry();
    EXPECT_EQ(fileLines(program)[18], "1");
}

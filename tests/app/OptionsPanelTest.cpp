#include "app/TabbedNotebook.h"
#include "app/Unit1.h"
#include "views/ViewWidgets.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"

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

QStringList fileLines(const TempTree& t)
{
    QStringList l = QString::fromLatin1(t.read("optionen.ini")).split("\r\n");
    l.removeLast();
    return l;
}

class OptionsWindow : public ::testing::Test {
protected:
    void start(const QByteArray& options = configFile("optionen.ini"))
    {
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", options);
        form = std::make_unique<TForm1>(program.path() + "/", dialogs);
        form->show();
        form->Timer1Timer(); // the start-up moment is over
    }

    TempTree program;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

} // namespace

TEST_F(OptionsWindow, StartUpCompletesTheFileAndCarriesLinesBeyondTheLast)
{
    QByteArray opts = configFile("optionen.ini");
    for (int i = 16; i < 25; ++i)
        opts += (i == 17 ? "" : i == 20 ? "333" : "") + QByteArray("\r\n");
    opts += "extra line\r\nanother\r\n";
    start(opts);
    const QStringList lines = fileLines(program);
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines.mid(16, 9), QStringList({"702", "480", "0", "40", "333", "80", "190", "120", "1"}));
    EXPECT_EQ(lines.mid(25), QStringList({"extra line", "another"}));
    EXPECT_EQ(form->views.grid.colWidth(1), 333);
    EXPECT_EQ(form->Edit2->text(), "333");
}

TEST_F(OptionsWindow, WidthBoxesStoreEveryKeystrokeAndTakeOnlyDigits)
{
    start();
    form->Edit2->clear();
    QStringList stored;
    for (const char* key : {"1", "2", "0"}) {
        QTest::keyClicks(form->Edit2, key);
        stored << fileLines(program)[20];
    }
    EXPECT_EQ(stored, QStringList({"1", "12", "120"}));
    EXPECT_EQ(form->views.grid.colWidth(1), 120);

    QTest::keyClicks(form->Edit2, "a-,.x");
    EXPECT_EQ(form->Edit2->text(), "120");
    QTest::keyClicks(form->Edit1, "123");
    EXPECT_EQ(form->Edit1->text().size(), 2);

    // "0" hides the column and is stored.
    form->Edit1->setText("0");
    EXPECT_EQ(fileLines(program)[19], "0");
    EXPECT_EQ(form->StringGrid1->columnWidth(0), 0);

    // An empty box stores nothing and leaves the column as it was.
    const QByteArray before = program.read("optionen.ini");
    form->Edit2->clear();
    EXPECT_EQ(program.read("optionen.ini"), before);
    EXPECT_EQ(form->views.grid.colWidth(1), 120);
}

TEST_F(OptionsWindow, WidthBoxesAreIgnoredWhileStartingUpAndReReadTheFile)
{
    start();
    form->state.StartingUp = true;
    const QByteArray before = program.read("optionen.ini");
    form->Edit2->setText("77");
    EXPECT_EQ(program.read("optionen.ini"), before);

    form->state.StartingUp = false;
    // A line changed in the file meanwhile is kept: the box re-reads it first.
    QStringList lines = fileLines(program);
    lines[0] = "5";
    program.file("optionen.ini", (lines.join("\r\n") + "\r\n").toLatin1());
    form->Edit2->setText("78");
    EXPECT_EQ(fileLines(program)[0], "5");
    EXPECT_EQ(fileLines(program)[20], "78");
}

TEST_F(OptionsWindow, PanelShowsLockedInTheMiddleAndSaveStoresTheBoxes)
{
    start();
    form->resize(1000, 700);
    form->Timer3Timer();
    form->Optionen1->trigger();
    EXPECT_TRUE(form->GroupBox1->isVisible());
    EXPECT_EQ(form->GroupBox1->pos(), QPoint(1000 / 2 - 353 / 2, 700 / 2 - 313 / 2 - 50));
    EXPECT_FALSE(form->TabbedNotebook1->isEnabled());
    EXPECT_FALSE(form->Datei1->menuAction()->isEnabled());

    const QByteArray shots = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        form->grab().save(QString::fromLocal8Bit(shots) + "/options-panel.png");

    // A width typed before saving stays in the file.
    form->Edit1->setText("55");
    form->GanzenDateifahrtanzeigen1->setChecked(false);
    form->LinkzudenDateienbeiHTML1->setChecked(true);
    EXPECT_FALSE(form->LinkzudenDateienbeiHTML1->isEnabled());
    EXPECT_FALSE(form->PanelLabel3->isEnabled());
    form->versuch1->setChecked(true);
    form->Button7->click();

    const QStringList lines = fileLines(program);
    EXPECT_EQ(lines[12], "1") << "a disabled but checked link box is stored as checked";
    EXPECT_EQ(lines[11], "0");
    EXPECT_EQ(lines[14], "1");
    EXPECT_EQ(lines[19], "55");
    EXPECT_EQ(lines[16], "1000");
    EXPECT_FALSE(form->GroupBox1->isVisible());
    EXPECT_TRUE(form->TabbedNotebook1->isEnabled());
    EXPECT_TRUE(form->Datei1->menuAction()->isEnabled());
    // Details on: five columns with the stored widths, their boxes enabled.
    EXPECT_EQ(form->views.grid.colCount(), 5);
    EXPECT_EQ(form->views.grid.colWidth(2), 80);
    EXPECT_EQ(form->views.grid.colWidth(3), 190);
    EXPECT_EQ(form->views.grid.colWidth(4), 120);
    EXPECT_TRUE(form->Edit3->isEnabled());
    EXPECT_EQ(form->views.text.line(0).left(16), "Nr.        Datei");
    EXPECT_TRUE(form->views.text.line(0).contains("Größe"));
}

TEST_F(OptionsWindow, DetailWidthsComeFromTheStoredLines)
{
    QByteArray opts = configFile("optionen.ini");
    opts += "702\r\n480\r\n0\r\n40\r\n600\r\n11\r\n22\r\n33\r\n1\r\n";
    start(opts);
    form->Optionen1Click();
    form->versuch1->setChecked(true);
    form->Button7Click();
    EXPECT_EQ(form->StringGrid1->columnWidth(2), 11);
    EXPECT_EQ(form->StringGrid1->columnWidth(4), 33);
}

TEST_F(OptionsWindow, CancelKeepsTheFileButTheNextListingUsesTheBoxes)
{
    start();
    TempTree music;
    music.file("Song.mp3");
    const QByteArray before = program.read("optionen.ini");
    form->Optionen1Click();
    form->Dateiendungenmitanzeigen1->setChecked(true);
    form->Button12->click();
    EXPECT_EQ(program.read("optionen.ini"), before);
    EXPECT_FALSE(form->GroupBox1->isVisible());
    form->state.SearchAllFiles = false;
    form->state.SelectedExtension = ".mp3";
    form->InfozeigenwievieleDateiengefundenwurden1->setChecked(false);
    form->selectFolder(music.path());
    form->Button1Click();
    EXPECT_EQ(form->views.text.line(1), "        1. Song");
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
    EXPECT_EQ(fileLines(program)[19], "4x");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(OptionsWindow, MinimizingRecordsTheWindowState)
{
    start();
    form->setWindowState(Qt::WindowMinimized);
    form->Timer3Timer();
    EXPECT_EQ(fileLines(program)[18], "1");
}

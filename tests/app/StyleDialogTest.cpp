#include "app/Unit1.h"
#include "views/PageStyle.h"
#include "views/PageTemplate.h"
#include "views/Unit3.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray optionsWith(std::initializer_list<std::pair<int, const char*>> changes)
{
    QStringList lines = QString::fromLatin1(configFile("optionen.ini")).split("\r\n");
    lines.removeLast();
    for (auto [i, text] : changes)
        lines[i] = QString::fromLatin1(text);
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

class StyleDialog : public ::testing::Test {
protected:
    void start(const QByteArray& options = configFile("optionen.ini"))
    {
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", options);
        form1 = std::make_unique<TForm1>(program.path() + "/", dialogs);
        form3 = std::make_unique<TForm3>();
        form1->show();
    }
    QStringList fileLines(const QString& name) const
    {
        QStringList l = QString::fromUtf8(program.read(name)).split("\r\n");
        l.removeLast();
        return l;
    }
    // The user picks an entry of a list: the index changes and its handler runs.
    static void pick(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    const QString& copy(int line) const { return form3->Memo1.line(line); }

    TempTree program;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm3> form3;
};

} // namespace

TEST_F(StyleDialog, StartUpStylesTheHeadFromTheStoredLines)
{
    start();
    const LineList& html = form1->views.html;
    ASSERT_EQ(html.size(), 22);
    QStringList expected = PageHeadLines();
    expected[8] = "    color:black;";
    expected[9] = "    font-size:12pt;";
    expected[10] = "    font-family:Arial;";
    expected[19] = "<body bgcolor=\"#ffffff\"  link=\"black\" alink=\"black\" vlink=\"black\">";
    expected[20] = "<table border=\"1\" align=\"center\" bgcolor=\"#ffffff\" cellspacing=\"0\">";
    EXPECT_EQ(html.lines().mid(0, 21), expected);
    EXPECT_EQ(html.line(21), "<tr><td align=\"right\">Nr.</td><td>Datei</td></tr>");
}

TEST_F(StyleDialog, StoredOtherSizeAndColoursAtStartUp)
{
    start(optionsWith({{1, "3"}, {2, "14"}, {0, "8"}, {5, "1"}, {6, "4"}, {7, "1"}, {8, "6"}, {4, "1"}}));
    const LineList& html = form1->views.html;
    EXPECT_EQ(html.line(9), "    font-size:14pt;");
    EXPECT_EQ(html.line(19), "<body bgcolor=\"navy\"  link=\"silver\" alink=\"silver\" vlink=\"silver\">");
    EXPECT_EQ(html.line(20), "<table border=\"0\" align=\"center\" bgcolor=\"teal\" cellspacing=\"0\">");
    EXPECT_EQ(form3->ComboBox2->currentIndex(), 3);
    EXPECT_EQ(form3->Edit1->text(), "14");
    // Choosing "Andere" again shows the stored digits; OK waits for a key, saving may go on.
    form1->Button3Click();
    pick(form3->ComboBox2, 3);
    EXPECT_TRUE(form3->Panel1->isVisible());
    EXPECT_EQ(form3->Edit1->text(), "14");
    EXPECT_FALSE(form3->Button4->isEnabled());
    EXPECT_TRUE(form3->CheckBox1->isEnabled());
    EXPECT_FALSE(form3->Button1->isEnabled());
}

TEST_F(StyleDialog, ColourHandlersWriteTheirLines)
{
    start();
    form1->Button3->click();
    ASSERT_TRUE(form3->isVisible());
    EXPECT_FALSE(form1->isEnabled());

    pick(form3->ColorBox3, 6);
    EXPECT_EQ(copy(8), "    color:teal;");
    EXPECT_EQ(copy(19), "<body bgcolor=\"#ffffff\"  link=\"teal\" alink=\"teal\" vlink=\"teal\">");

    pick(form3->ColorBox3, 8);
    form3->CheckBox5->setChecked(true);
    pick(form3->ColorBox7, 4);
    EXPECT_EQ(copy(19), "<body bgcolor=\"navy\"  link=\"silver\" alink=\"silver\" vlink=\"silver\">");
    EXPECT_TRUE(form3->ColorBox7->isEnabled());
    form3->CheckBox5->setChecked(false);
    EXPECT_EQ(copy(19), "<body bgcolor=\"#ffffff\"  link=\"silver\" alink=\"silver\" vlink=\"silver\">");
    EXPECT_FALSE(form3->ColorBox7->isEnabled());

    // A list standing on nothing leaves the names and the colour line alone.
    form3->ColorBox3->setCurrentIndex(-1);
    form3->ColorBox3Change();
    EXPECT_EQ(copy(8), "    color:silver;");
}

TEST_F(StyleDialog, TheFourTableLines)
{
    start();
    form1->Button3Click();
    pick(form3->ColorBox6, 6);
    struct Case {
        bool background, noLines;
        const char* line;
    } cases[] = {
        {true, true, "<table border=\"0\" align=\"center\" bgcolor=\"teal\" cellspacing=\"0\">"},
        {false, true, "<table border=\"0\" align=\"center\" bgcolor=\"#ffffff\" cellspacing=\"0\">"},
        {true, false, "<table border=\"1\" align=\"center\" bgcolor=\"teal\" cellspacing=\"0\">"},
        {false, false, "<table border=\"1\" align=\"center\" bgcolor=\"#ffffff\" cellspacing=\"0\">"},
    };
    for (const Case& c : cases) {
        form3->CheckBox3->setChecked(c.background);
        form3->CheckBox4->setChecked(c.noLines);
        form3->CheckBox4Click();
        EXPECT_EQ(copy(20), c.line);
    }
}

TEST_F(StyleDialog, SizeFaceAndTheOtherSizePanel)
{
    start();
    form1->Button3Click();
    pick(form3->ComboBox2, 0);
    EXPECT_EQ(copy(9), "    font-size:16pt;");
    pick(form3->ComboBox4, 2);
    EXPECT_EQ(copy(10), "    font-family:Lucida Sans;");

    pick(form3->ComboBox2, 3);
    EXPECT_TRUE(form3->Panel1->isVisible());
    EXPECT_FALSE(form3->ColorBox3->isEnabled());
    EXPECT_FALSE(form3->CheckBox1->isEnabled());
    EXPECT_FALSE(form3->Button4->isEnabled());
    QTest::keyClicks(form3->Edit1, "1x4.");
    EXPECT_EQ(form3->Edit1->text(), "14");
    EXPECT_TRUE(form3->Button4->isEnabled());
    form3->Button4->click();
    EXPECT_FALSE(form3->Panel1->isVisible());
    EXPECT_EQ(copy(9), "    font-size:14pt;");
    EXPECT_EQ(form3->ComboBox2->currentText(), "Andere");
    EXPECT_FALSE(form3->ColorBox6->isEnabled()) << "the table colour stays off without its box";

    pick(form3->ComboBox2, 3);
    form3->Edit1->setText("20");
    form3->Button5->click();
    EXPECT_EQ(copy(9), "    font-size:14pt;");
}

TEST_F(StyleDialog, ApplyStoresLinesZeroToFifteenWhenAsked)
{
    start();
    form1->versuch1->setChecked(true);
    form1->Button3Click();
    pick(form3->ColorBox3, 6);
    pick(form3->ComboBox2, 3);
    form3->Edit1->clear();
    form3->Button5Click();
    form3->CheckBox3->setChecked(true);
    pick(form3->ColorBox6, 12);
    form3->CheckBox1->setChecked(true);
    form3->Button1->click();

    const QStringList lines = fileLines("optionen.ini");
    EXPECT_EQ(lines.mid(0, 16), QStringList({"6", "3", "0", "0", "0", "0", "0", "1", "12", "1", "0", "0", "0", "0", "1", "1"}));
    EXPECT_EQ(form3->Edit1->text(), "0");
    EXPECT_EQ(form1->options.Memo7, form1->options.Memo3);
    EXPECT_EQ(form1->views.html.line(8), "    color:teal;");
    EXPECT_FALSE(form3->isVisible());
    EXPECT_TRUE(form1->isEnabled());
}

TEST_F(StyleDialog, ApplyWithoutTheSaveBoxLeavesTheFile)
{
    start();
    const QByteArray before = program.read("optionen.ini");
    form1->Button3Click();
    pick(form3->ColorBox3, 9);
    form3->Button1Click();
    EXPECT_EQ(program.read("optionen.ini"), before);
    EXPECT_EQ(form1->views.html.line(8), "    color:red;");
}

TEST_F(StyleDialog, CancelLeavesTheViewAndRestoresTheControls)
{
    start(optionsWith({{3, "4"}}));
    const LineList before = form1->views.html;
    form1->Button3Click();
    pick(form3->ColorBox3, 6);
    pick(form3->ComboBox4, 1);
    pick(form3->ComboBox2, 0);
    form3->CheckBox4->setChecked(true);
    form3->CheckBox5->setChecked(true);
    form3->Button3->click();
    EXPECT_EQ(form1->views.html, before);
    EXPECT_EQ(form3->ColorBox3->currentIndex(), 0);
    EXPECT_EQ(form3->ComboBox2->currentIndex(), 1);
    EXPECT_EQ(form3->ComboBox4->currentIndex(), 4);
    EXPECT_FALSE(form3->CheckBox4->isChecked());
    EXPECT_FALSE(form3->CheckBox5->isChecked());
    EXPECT_FALSE(form3->isVisible());
    EXPECT_TRUE(form1->isEnabled());
}

TEST_F(StyleDialog, PreviewsWriteThePageWithoutClosingLines)
{
    start();
    form1->Button4->click();
    ASSERT_EQ(dialogs.openedUrls.size(), 1);
    EXPECT_EQ(dialogs.openedUrls[0], QUrl::fromLocalFile(program.path("vorschau.htm")));
    const QStringList lines = fileLines("vorschau.htm");
    EXPECT_EQ(lines, form1->views.html.lines());
    EXPECT_EQ(lines[2], "<title>VE 3-Zadoz</title> ");
    EXPECT_NE(lines.last(), "</html>");

    // Opening the dialog writes the preview too, without opening it.
    QFile::remove(program.path("vorschau.htm"));
    form1->Button3Click();
    EXPECT_TRUE(QFile::exists(program.path("vorschau.htm")));
    EXPECT_EQ(dialogs.openedUrls.size(), 1);
    pick(form3->ColorBox3, 1);
    form3->Button2->click();
    EXPECT_EQ(dialogs.openedUrls.size(), 2);
    EXPECT_EQ(fileLines("vorschau.htm")[8], "    color:maroon;");
}

TEST_F(StyleDialog, UnwritablePreviewIsReportedAndTheWindowStaysUsable)
{
    start();
    QDir(program.path()).mkdir("vorschau.htm"); // a folder where the file should go
    form1->Button3Click();
    EXPECT_FALSE(form3->isVisible());
    EXPECT_TRUE(form1->isEnabled());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("vorschau.htm"));
    form1->Button4Click();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.openedUrls.isEmpty());
}

TEST_F(StyleDialog, StoredIndexThatIsNoNumberKeepsThePlainHead)
{
    start(optionsWith({{0, "schwarz"}}));
    ASSERT_GE(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("optionen.ini"));
    EXPECT_TRUE(dialogs.messages[0].contains("schwarz"));
    EXPECT_EQ(form1->views.html.lines().mid(0, 21), PageHeadLines());
}

TEST_F(StyleDialog, OutOfRangeIndexSelectsNothing)
{
    start(optionsWith({{0, "16"}, {3, "9"}}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(form3->ColorBox3->currentIndex(), -1);
    EXPECT_EQ(form1->views.html.line(8), "    color : black;");
    EXPECT_EQ(form1->views.html.line(10), "    font-family: arial;");
    EXPECT_EQ(form1->views.html.line(19), "<body bgcolor=\"#ffffff\"  link=\"\" alink=\"\" vlink=\"\">");
}

TEST_F(StyleDialog, Screenshots)
{
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep pictures of the dialog";
    start();
    form1->Button3Click();
    QApplication::processEvents();
    EXPECT_TRUE(form3->grab().save(QString::fromLocal8Bit(dir) + "/style-dialog.png"));
    pick(form3->ComboBox2, 3);
    QApplication::processEvents();
    EXPECT_TRUE(form3->grab().save(QString::fromLocal8Bit(dir) + "/style-size-panel.png"));
}

TEST_F(StyleDialog, ABrowserShowsHostileNamesAsText)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    start();
    TempTree music;
    music.file("<b>x&y<b>.mp3");
    music.file("plain.mp3");
    music.file("sub/\"quoted\" & more.mp3");
    form1->CheckBox1->setChecked(true);
    form1->versuch1->setChecked(true);
    form1->GanzenDateifahrtanzeigen1->setChecked(true);
    form1->LinkzudenDateienbeiHTML1->setChecked(true);
    form1->InfozeigenwievieleDateiengefundenwurden1->setChecked(false);
    form1->ApplyHeaders();
    form1->selectFolder(music.path());
    form1->Button1Click();
    ASSERT_EQ(form1->state.EntryCount, 3);
    form1->Button4Click();

    QTemporaryDir profile;
    QProcess browser;
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                             "--disable-background-networking", "--disable-component-update", "--disable-sync",
                             "--user-data-dir=" + profile.path(), "--dump-dom",
                             QUrl::fromLocalFile(program.path("vorschau.htm")).toString()});
    ASSERT_TRUE(browser.waitForFinished(60000));
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    EXPECT_EQ(dom.count("<tr>"), 4) << dom.toStdString();
    EXPECT_TRUE(dom.contains("&lt;b&gt;x&amp;y&lt;b&gt;.mp3")) << "the name is text";
    EXPECT_FALSE(dom.contains("<b>x")) << "the name is no markup";
    EXPECT_EQ(dom.count("<a href="), 3);
}

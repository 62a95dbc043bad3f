// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ConfigFiles.h"
#include "support/GroupProcess.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/PageStyle.h"
#include "views/PageTemplate.h"
#include "views/ui/PageStyleDialog.h"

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

// Follows the page style from the stored options through the dialog to the HTML view and back to
// the file. start() writes optionen.ini, changed by line if a test asks for it, and builds the
// window, which styles the head of its page at once. From then on the dialog works on pageCopy:
// picks change lines of that copy, applying hands it to the view, cancelling drops it. The
// previews write vorschau.htm into the program folder, while the scripted dialogs record what
// would be opened or reported. Lines count from 0 in the options and in the page.
QByteArray optionsWith(std::initializer_list<std::pair<int, const char*>> changes)
{
    // Latin-1 maps each byte to one character and back, so the untouched lines keep their bytes.
    QStringList lines = QString::fromLatin1(configFile("optionen.ini")).split("\r\n");
    // The text after the final line break is an empty piece; it is dropped here and the break is
    // put back at the end.
    lines.removeLast();
    // Lines are replaced, not added, so an index must be that of a line the file already has.
    for (auto [i, text] : changes)
        lines[i] = QString::fromLatin1(text);
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

class StyleDialog : public ::testing::Test {
protected:
    // Called by each test instead of SetUp(), because the options have to be in the file before
    // the window is built. Until then window and style are null.
    void start(const QByteArray& options = configFile("optionen.ini"))
    {
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", options);
        window = std::make_unique<MainWindow>(program.path() + "/", dialogs);
        style = &window->pageStyleDialog();
        window->show();
    }
    QStringList fileLines(const QString& name) const
    {
        QStringList l = QString::fromUtf8(program.read(name)).split("\r\n");
        // Takes off the empty piece behind the last line break. A file that did not end in one
        // would lose its last line here.
        l.removeLast();
        return l;
    }
    // The user picks an entry of a list: the index changes and its handler runs.
    static void pick(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user, so
        // it is sent by hand. It is sent even if the index stays the same.
        Q_EMIT box->activated(index);
    }
    // Reads the dialog's working copy, which may differ from the page in the view until the style
    // is applied.
    QString copy(int line) const { return style->pageCopy.line(line); }

    // The window is declared last of the owners and so destroyed first, while its folder and
    // dialogs still exist.
    TempTree program;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    PageStyleDialog* style = nullptr;
};

} // namespace

TEST_F(StyleDialog, StartUpStylesTheHeadFromTheStoredLines)
{
    start();
    const LineList& html = window->list().views().html;
    // 21 head lines, 0 to 20, and the header row of the table at 21.
    ASSERT_EQ(html.size(), 22);
    QStringList expected = pageHeadLines();
    // The template has "    color : black;" with spaces around the colon. The missing spaces show
    // that the style rewrote the line, although the colour is the same.
    expected[8] = "    color:black;";
    expected[9] = "    font-size:12pt;";
    expected[10] = "    font-family:Arial;";
    expected[19] = "<body bgcolor=\"#ffffff\"  link=\"black\" alink=\"black\" vlink=\"black\">";
    expected[20] = "<table border=\"1\" align=\"center\" bgcolor=\"#ffffff\" cellspacing=\"0\">";
    EXPECT_EQ(html.toStringList().mid(0, 21), expected);
    EXPECT_EQ(html.line(21), "<tr><td align=\"right\">Nr.</td><td>Datei</td></tr>");
}

TEST_F(StyleDialog, StoredOtherSizeAndColoursAtStartUp)
{
    start(optionsWith({{1, "3"}, {2, "14"}, {0, "8"}, {5, "1"}, {6, "4"}, {7, "1"}, {8, "6"}, {4, "1"}}));
    const LineList& html = window->list().views().html;
    EXPECT_EQ(html.line(9), "    font-size:14pt;");
    EXPECT_EQ(html.line(19), "<body bgcolor=\"navy\"  link=\"silver\" alink=\"silver\" vlink=\"silver\">");
    EXPECT_EQ(html.line(20), "<table border=\"0\" align=\"center\" bgcolor=\"teal\" cellspacing=\"0\">");
    EXPECT_EQ(style->fontSizeBox->currentIndex(), 3);
    EXPECT_EQ(style->customSizeEdit->text(), "14");
    // Choosing "Andere" again shows the stored digits; OK waits for a key, saving may go on.
    window->viewPages().editPageSource();
    // The list already stands on 3, so the index does not change; it is activated() that opens the
    // panel.
    pick(style->fontSizeBox, 3);
    EXPECT_TRUE(style->customSizePanel->isVisible());
    EXPECT_EQ(style->customSizeEdit->text(), "14");
    EXPECT_FALSE(style->customSizeOkButton->isEnabled());
    // Digits are there already, unlike on the first opening with an empty field, so storing is
    // allowed while the panel is open.
    EXPECT_TRUE(style->storeAsDefaultBox->isEnabled());
    EXPECT_FALSE(style->applyButton->isEnabled());
}

TEST_F(StyleDialog, ColourHandlersWriteTheirLines)
{
    start();
    window->viewPages().editSourceButton->click();
    ASSERT_TRUE(style->isVisible());
    EXPECT_FALSE(window->isEnabled());

    // The font colour goes into two lines: the colour of the text and the three link colours of
    // the body tag.
    pick(style->fontColourBox, 6);
    EXPECT_EQ(copy(8), "    color:teal;");
    EXPECT_EQ(copy(19), "<body bgcolor=\"#ffffff\"  link=\"teal\" alink=\"teal\" vlink=\"teal\">");

    pick(style->fontColourBox, 8);
    style->pageBackgroundBox->setChecked(true);
    pick(style->pageColourBox, 4);
    EXPECT_EQ(copy(19), "<body bgcolor=\"navy\"  link=\"silver\" alink=\"silver\" vlink=\"silver\">");
    EXPECT_TRUE(style->pageColourBox->isEnabled());
    // Unticking brings back "#ffffff" and locks the list, while the link colours in the same line
    // stay.
    style->pageBackgroundBox->setChecked(false);
    EXPECT_EQ(copy(19), "<body bgcolor=\"#ffffff\"  link=\"silver\" alink=\"silver\" vlink=\"silver\">");
    EXPECT_FALSE(style->pageColourBox->isEnabled());

    // A list standing on nothing leaves the names and the colour line alone.
    style->fontColourBox->setCurrentIndex(-1);
    // A user cannot choose "nothing" from the list, so the handler is called directly.
    style->fontColourChosen();
    EXPECT_EQ(copy(8), "    color:silver;");
}

TEST_F(StyleDialog, TheFourTableLines)
{
    start();
    window->viewPages().editPageSource();
    // Picked while the table's box is still off: the list keeps the entry, and the colour is used
    // as soon as the box is ticked.
    pick(style->tableColourBox, 6);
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
        style->tableBackgroundBox->setChecked(c.background);
        style->noLinesBox->setChecked(c.noLines);
        // setChecked() signals only a change. noLines stays the same from the first case to the
        // second and from the third to the fourth, so the handler is called directly to write the
        // line in every case.
        style->noLinesToggled();
        EXPECT_EQ(copy(20), c.line);
    }
}

TEST_F(StyleDialog, SizeFaceAndTheOtherSizePanel)
{
    start();
    window->viewPages().editPageSource();
    pick(style->fontSizeBox, 0);
    EXPECT_EQ(copy(9), "    font-size:16pt;");
    pick(style->fontFaceBox, 2);
    EXPECT_EQ(copy(10), "    font-family:Lucida Sans;");

    pick(style->fontSizeBox, 3);
    EXPECT_TRUE(style->customSizePanel->isVisible());
    EXPECT_FALSE(style->fontColourBox->isEnabled());
    // With no size typed yet there is nothing complete to store, so this box is locked as well
    // while the panel asks.
    EXPECT_FALSE(style->storeAsDefaultBox->isEnabled());
    EXPECT_FALSE(style->customSizeOkButton->isEnabled());
    // The field takes digits only: of "1x4." the "x" and the dot are refused, and "14" remains.
    QTest::keyClicks(style->customSizeEdit, "1x4.");
    EXPECT_EQ(style->customSizeEdit->text(), "14");
    EXPECT_TRUE(style->customSizeOkButton->isEnabled());
    style->customSizeOkButton->click();
    EXPECT_FALSE(style->customSizePanel->isVisible());
    EXPECT_EQ(copy(9), "    font-size:14pt;");
    EXPECT_EQ(style->fontSizeBox->currentText(), "Andere");
    EXPECT_FALSE(style->tableColourBox->isEnabled()) << "the table colour stays off without its box";

    pick(style->fontSizeBox, 3);
    style->customSizeEdit->setText("20");
    // The 20 was never confirmed, so the line keeps the 14pt from the OK before.
    style->customSizeCancelButton->click();
    EXPECT_EQ(copy(9), "    font-size:14pt;");
}

TEST_F(StyleDialog, ApplyStoresLinesZeroToFifteenWhenAsked)
{
    start();
    // An option outside the dialog is changed as well, since applying is checked below to leave
    // the working and the stored options equal.
    window->optionsPanel().showDetailsBox->setChecked(true);
    window->viewPages().editPageSource();
    pick(style->fontColourBox, 6);
    pick(style->fontSizeBox, 3);
    // Emptying the field and cancelling leaves the list on "Andere" without a size, the case that
    // has to be stored as "0".
    style->customSizeEdit->clear();
    style->cancelCustomSize();
    style->tableBackgroundBox->setChecked(true);
    pick(style->tableColourBox, 12);
    style->storeAsDefaultBox->setChecked(true);
    style->applyButton->click();

    const QStringList lines = fileLines("optionen.ini");
    EXPECT_EQ(lines.mid(0, 16),
              QStringList({"6", "3", "0", "0", "0", "0", "0", "1", "12", "1", "0", "0", "0", "0", "1", "1"}));
    EXPECT_EQ(style->customSizeEdit->text(), "0");
    EXPECT_EQ(window->options().working, window->options().stored);
    EXPECT_EQ(window->list().views().html.line(8), "    color:teal;");
    EXPECT_FALSE(style->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(StyleDialog, ApplyWithoutTheSaveBoxLeavesTheFile)
{
    start();
    // Compared byte for byte, so writing the file again with other line ends would be noticed too.
    const QByteArray before = program.read("optionen.ini");
    window->viewPages().editPageSource();
    pick(style->fontColourBox, 9);
    style->applyStyle();
    EXPECT_EQ(program.read("optionen.ini"), before);
    // The box decides about the file alone; the view takes the new colour either way.
    EXPECT_EQ(window->list().views().html.line(8), "    color:red;");
}

TEST_F(StyleDialog, CancelLeavesTheViewAndRestoresTheControls)
{
    // Entry 4 is stored for the font face, so restoring the stored state can be told from setting
    // the list back to 0.
    start(optionsWith({{3, "4"}}));
    // A copy, not a reference, which would be compared with itself at the end.
    const LineList before = window->list().views().html;
    window->viewPages().editPageSource();
    pick(style->fontColourBox, 6);
    pick(style->fontFaceBox, 1);
    pick(style->fontSizeBox, 0);
    style->noLinesBox->setChecked(true);
    style->pageBackgroundBox->setChecked(true);
    style->cancelButton->click();
    EXPECT_EQ(window->list().views().html, before);
    EXPECT_EQ(style->fontColourBox->currentIndex(), 0);
    // Entry 1 is the 12pt of the stored options, where the test had picked entry 0.
    EXPECT_EQ(style->fontSizeBox->currentIndex(), 1);
    EXPECT_EQ(style->fontFaceBox->currentIndex(), 4);
    EXPECT_FALSE(style->noLinesBox->isChecked());
    EXPECT_FALSE(style->pageBackgroundBox->isChecked());
    EXPECT_FALSE(style->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(StyleDialog, PreviewsWriteThePageWithoutClosingLines)
{
    start();
    window->viewPages().previewButton->click();
    ASSERT_EQ(dialogs.openedUrls.size(), 1);
    EXPECT_EQ(dialogs.openedUrls[0], QUrl::fromLocalFile(program.path("vorschau.htm")));
    const QStringList lines = fileLines("vorschau.htm");
    // The preview holds the view's lines as they are; a saved page gets the closing lines as well.
    EXPECT_EQ(lines, window->list().views().html.toStringList());
    EXPECT_EQ(lines[2], "<title>VE 3-Zadoz</title> ");
    EXPECT_NE(lines.last(), "</html>");

    // Opening the dialog writes the preview too, without opening it.
    QFile::remove(program.path("vorschau.htm"));
    window->viewPages().editPageSource();
    EXPECT_TRUE(QFile::exists(program.path("vorschau.htm")));
    // Still the one address from the preview button above.
    EXPECT_EQ(dialogs.openedUrls.size(), 1);
    pick(style->fontColourBox, 1);
    style->previewButton->click();
    EXPECT_EQ(dialogs.openedUrls.size(), 2);
    // The dialog's preview comes from its own copy: maroon is in the file although nothing has
    // been applied.
    EXPECT_EQ(fileLines("vorschau.htm")[8], "    color:maroon;");
}

TEST_F(StyleDialog, UnwritablePreviewIsReportedAndTheWindowStaysUsable)
{
    start();
    // A folder of that name makes opening the file for writing fail.
    QDir(program.path()).mkdir("vorschau.htm"); // a folder where the file should go
    // The preview is written before the dialog comes up, so the failure keeps the dialog closed.
    // The window must then stay enabled, as there would be no dialog to enable it again.
    window->viewPages().editPageSource();
    EXPECT_FALSE(style->isVisible());
    EXPECT_TRUE(window->isEnabled());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("vorschau.htm"));
    window->viewPages().previewPage();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.openedUrls.isEmpty());
}

TEST_F(StyleDialog, StoredIndexThatIsNoNumberKeepsThePlainHead)
{
    start(optionsWith({{0, "schwarz"}}));
    ASSERT_GE(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("optionen.ini"));
    EXPECT_TRUE(dialogs.messages[0].contains("schwarz"));
    // One unreadable index is enough to leave the whole head as the template has it, the lines of
    // the other options included.
    EXPECT_EQ(window->list().views().html.toStringList().mid(0, 21), pageHeadLines());
}

TEST_F(StyleDialog, OutOfRangeIndexSelectsNothing)
{
    // Both are numbers, so nothing is reported, but they lie past the end of their lists and
    // select nothing.
    start(optionsWith({{0, "16"}, {3, "9"}}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(style->fontColourBox->currentIndex(), -1);
    // Still the template's spacing: with no entry selected, the colour and face lines are not
    // written. The body line is, with empty link colours.
    EXPECT_EQ(window->list().views().html.line(8), "    color : black;");
    EXPECT_EQ(window->list().views().html.line(10), "    font-family: arial;");
    EXPECT_EQ(window->list().views().html.line(19), "<body bgcolor=\"#ffffff\"  link=\"\" alink=\"\" vlink=\"\">");
}

// A background box is checked before its colour is chosen, and checking it
// takes the colour its list shows: a stored colour outside the list keeps
// that one, at the start, after "Neu" and in the command's page alike.
TEST_F(StyleDialog, StoredBackgroundOutsideTheColoursKeepsTheColourTheBoxTook)
{
    const QByteArray options = optionsWith({{5, "1"}, {6, "99"}, {7, "1"}, {8, "99"}});
    start(options);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QString body = "<body bgcolor=\"black\"  link=\"black\" alink=\"black\" vlink=\"black\">";
    const QString table = "<table border=\"1\" align=\"center\" bgcolor=\"black\" cellspacing=\"0\">";
    EXPECT_EQ(window->list().views().html.line(19), body) << "at the start";
    EXPECT_EQ(window->list().views().html.line(20), table) << "at the start";

    // newList() asks first; the queued answer lets it go on.
    dialogs.answers.push_back(UserDialogs::Answer::Yes);
    window->documents().newList();
    EXPECT_EQ(window->list().views().html.line(19), body) << "after Neu";
    EXPECT_EQ(window->list().views().html.line(20), table) << "after Neu";

    QStringList page = pageHeadLines();
    // Here the style is put on a plain list of lines without a window, and it has to give the same
    // two lines as the dialog's controls did.
    PageStyle::applyStoredStyle(page, QString::fromLatin1(options).split("\r\n"));
    EXPECT_EQ(page[19], body) << "the command's page";
    EXPECT_EQ(page[20], table) << "the command's page";
}

TEST_F(StyleDialog, Screenshots)
{
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep pictures of the dialog";
    start();
    window->viewPages().editPageSource();
    // Lets the dialog lay itself out and paint before it is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(style->grab().save(QString::fromLocal8Bit(dir) + "/style-dialog.png"));
    pick(style->fontSizeBox, 3);
    QApplication::processEvents();
    EXPECT_TRUE(style->grab().save(QString::fromLocal8Bit(dir) + "/style-size-panel.png"));
}

TEST_F(StyleDialog, ABrowserShowsHostileNamesAsText)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    start();
    TempTree music;
    // A name that would open bold text and start an entity if it went into the page unescaped. The
    // second is an ordinary one, the third has quotes, which would end a link's attribute.
    music.file("<b>x&y<b>.mp3");
    music.file("plain.mp3");
    music.file("sub/\"quoted\" & more.mp3");
    window->listing().includeSubfoldersBox->setChecked(true);
    window->optionsPanel().showDetailsBox->setChecked(true);
    window->optionsPanel().showFullPathBox->setChecked(true);
    // With links on, the names stand in the href attributes as well as in the cells.
    window->optionsPanel().linkToFilesBox->setChecked(true);
    window->optionsPanel().infoCountAndTimeBox->setChecked(false);
    window->layOutHeaderRows();
    window->listing().selectFolder(music.path());
    window->listing().listFolder();
    // The listing goes on after listFolder() has returned, so the entries are complete only at the
    // end of the run.
    waitForRunEnd(window->listing());
    ASSERT_EQ(window->list().lastEntry(), 3);
    window->viewPages().previewPage();

    // A profile of its own keeps the browser away from the user's and is deleted with the test.
    // The browser is declared after it and so ends first.
    QTemporaryDir profile;
    GroupProcess browser; // with the helpers it starts
    browser.start(chromium,
                  {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile.path(), "--dump-dom",
                   QUrl::fromLocalFile(program.path("vorschau.htm")).toString()});
    // Waits at most a minute; a browser that hangs fails the test instead of blocking it.
    ASSERT_TRUE(browser.waitForFinished(60000));
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    // --dump-dom prints the page as the browser understood it: the header and three entries make
    // four rows. A name read as markup could upset that count.
    EXPECT_EQ(dom.count("<tr>"), 4) << dom.toStdString();
    // Text is escaped again in the dump, so a name that arrived as text shows "&lt;" and "&amp;".
    EXPECT_TRUE(dom.contains("&lt;b&gt;x&amp;y&lt;b&gt;.mp3")) << "the name is text";
    EXPECT_FALSE(dom.contains("<b>x")) << "the name is no markup";
    EXPECT_EQ(dom.count("<a href="), 3);
}

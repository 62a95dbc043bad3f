// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TextFile.h"
#include "lang/LanguageTables.h"
#include "outputs/ui/SaveFormatChooser.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "support/WorkbookReaders.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/SaveFormats.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Drives the saving of the list as text, workbook and web page through the real main window, with
// only the file dialogs and messages scripted. A test fills the list, queues names in
// dialogs.fileNames and calls save(), which takes them in the order text, workbook, page. Then it
// compares the files under out/ with the window's own views and looks at what the dialogs
// recorded. The names must therefore be queued before save(), and the recorded lists keep growing
// until a test clears them.
QByteArray crlf(const QStringList& lines)
{
    return TextFile::encode(TextFile::joinLines(lines));
}

// StringGrid::cell() takes column first, then row, while the workbook readers give rows of cells.
// The loops turn one into the other; row 0, the headers, is included.
std::vector<QStringList> gridRows(const StringGrid& g)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.colCount(); ++c)
            row << g.cell(c, r);
        rows.push_back(row);
    }
    return rows;
}

class SaveViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both ini files are in place before the window is built, because its constructor is given
        // this folder.
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", configFile("optionen.ini"));
        window = std::make_unique<MainWindow>(program.path() + "/", dialogs);
        chooser = &window->saveFormatChooser();
        window->show();
        window->enableNotebooksAndEndStartUp(); // the start-up moment is over
        // The saves go to a tree apart from the program folder, so written() never lists the ini
        // files.
        out.mkdir("out");
    }

    // A detailed list of three entries, as a listing leaves it.
    void listThree()
    {
        // The headers come first and take row 0, which puts entry n in row n.
        applyHeaders(window->list().views(), {.language = Language::German, .details = true});
        window->list().setHasDetailEntries(true);
        // The names are awkward on purpose: "ü", "ß" and a dash outside Latin-1; "0012", which
        // would lose its zeros as a number; and 251 "ä" plus the four characters of ".mp3", 255 in
        // all.
        const Entry entries[] = {
            {1, "Müßiggang – Übung.mp3", true, "3.456 KB", "MP3-Datei", "19.06.92 22:22", false, {}},
            {2, "0012", true, "1.234.567 KB", "   -", "01.02.03 04:05", false, {}},
            {3, QString(251, u'ä') + ".mp3", true, "0 KB", "MP3-Datei", "31.12.99 23:59", false, {}},
        };
        for (const Entry& e : entries)
            renderEntry(window->list().views(), e, false);
        // No listing has run, so the last entry number and the change notice are given by hand
        // after the entries are rendered.
        window->list().setLastEntry(3);
        window->list().viewsChanged();
    }

    // Opens the chooser, ticks the boxes and presses "Speichern".
    void save(bool text, bool workbook, bool page)
    {
        window->viewSaving().saveFromFolderPageButton->click();
        // All three boxes are set each time, ticked or not, because the chooser keeps its boxes
        // from one opening to the next.
        chooser->textFileBox->setChecked(text);
        chooser->workbookBox->setChecked(workbook);
        chooser->pageBox->setChecked(page);
        // The scripted dialogs answer at once, so files and messages can be checked as soon as
        // save() returns.
        chooser->saveButton->click();
    }

    QString outPath(const QString& name) const { return out.path("out/" + name); }
    // Hidden files are listed too, so a dot file left behind by a save would make the comparison
    // fail. The result is sorted by name.
    QStringList written() const { return QDir(out.path("out")).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Members are destroyed from the last to the first: the window goes before the dialogs it
    // refers to and before the folders.
    TempTree program;
    TempTree out;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    // Points into the window and is not owned; set in SetUp().
    SaveFormatChooser* chooser = nullptr;
};

} // namespace

TEST_F(SaveViews, ChooserOpensCentredFromEitherPageAndKeepsItsBoxes)
{
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(chooser->size(), QSize(177, 145));
    for (QCheckBox* box : {chooser->textFileBox, chooser->workbookBox, chooser->pageBox})
        EXPECT_FALSE(box->isChecked());
    // The halves are rounded down one by one. Without any frame, a chooser of 177 x 145 stands at
    // 100 + 400 - 88 = 412 and 80 + 301 - 72 = 309.
    window->move(100, 80);
    window->resize(801, 603);

    window->viewSaving().saveFromFolderPageButton->click();
    EXPECT_TRUE(chooser->isVisible());
    // The click returns while the chooser is still open; it is the disabled main window that keeps
    // the user from working there meanwhile.
    EXPECT_FALSE(window->isEnabled());
    const QRect m = window->frameGeometry();
    const QSize outer = chooser->frameGeometry().size(); // with its title bar
    const QPoint centred(m.left() + m.width() / 2 - outer.width() / 2, m.top() + m.height() / 2 - outer.height() / 2);
    EXPECT_EQ(chooser->frameGeometry().topLeft(), centred);
    EXPECT_TRUE(chooser->isEnabled()); // not disabled along with the main window

    // Ticked and then cancelled: "Abbrechen" does not take ticks back, which shows at the second
    // opening.
    chooser->workbookBox->setChecked(true);
    chooser->cancelButton->click(); // "Abbrechen"
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(window->isEnabled());
    // A filter is recorded for each file dialog asked for, so an empty list means that none came
    // up.
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());

    window->viewSaving().saveFromContentPageButton->click(); // the same caption on the content page
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->frameGeometry().topLeft(), centred);
    EXPECT_FALSE(chooser->textFileBox->isChecked());
    EXPECT_TRUE(chooser->workbookBox->isChecked());
    EXPECT_FALSE(chooser->pageBox->isChecked());

    // With no box checked, "Speichern" only closes the chooser.
    chooser->workbookBox->setChecked(false);
    chooser->saveButton->click();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
}

TEST_F(SaveViews, CancelledTextDialogStillSavesWorkbookAndPage)
{
    listThree();
    // Kept from before the save, to show afterwards that the closing lines went into the file and
    // not into the view.
    const QStringList html = window->list().views().html.toStringList();
    // An empty name is a cancelled dialog. The other two have no extension; the files end up with
    // the suffix their dialog was given, "liste" as liste.xls.
    dialogs.fileNames = {QString(), outPath("liste"), outPath("seite")};
    save(true, true, true);

    EXPECT_EQ(dialogs.saveFilters,
              QStringList({"Text-Datei (*.txt)", "Excel-Datei (*.xls);;Excel-Arbeitsmappe (*.xlsx)",
                           "HTML-Datei (*.htm)"}));
    EXPECT_EQ(dialogs.saveSuffixes, QStringList({"txt", "xls", "htm"}));
    EXPECT_EQ(written(), QStringList({"liste.xls", "seite.htm"}));
    EXPECT_EQ(out.read("out/seite.htm"), crlf(html + pageClosingLines()));
    EXPECT_EQ(window->list().views().html.toStringList(), html);
    // Cancelling is no error, so nothing is reported.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(window->isEnabled());

    // The workbook is read last, so the checks above have run even if the reader ends the test
    // here.
    READ_WORKBOOK_OR_SKIP(book, withXlrd, outPath("liste.xls"));
    ASSERT_EQ(book.sheetNames(), QStringList{"Stringgrid Print1"});
    EXPECT_EQ(book.sheets[0].texts(), gridRows(window->list().views().grid));
    // In an .xls every cell is text, the entry numbers too, and "0012" keeps its zeros.
    EXPECT_EQ(book.sheets[0].cellsNotText(), QStringList());
}

// The workbook dialog offers .xlsx beside .xls; the name's extension decides.
TEST_F(SaveViews, AWorkbookNamedXlsxIsAnOfficeOpenXmlWorkbook)
{
    listThree();
    // The extension counts in capitals as well, and the name is kept as typed, with no second
    // suffix.
    dialogs.fileNames = {outPath("liste.XLSX")};
    save(false, true, false);
    EXPECT_EQ(written(), QStringList({"liste.XLSX"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    READ_WORKBOOK_OR_SKIP(book, withSsconvert, outPath("liste.XLSX"));
    ASSERT_EQ(book.sheets.size(), 1u);
    const std::vector<QStringList> rows = book.sheets[0].texts();
    const StringGrid& grid = window->list().views().grid;
    // Asserted because rows 0 and 3 are indexed below: three entries and the header make four.
    ASSERT_EQ(rows.size(), size_t(grid.rowCount()));
    EXPECT_EQ(rows[0], gridRows(grid)[0]);
    EXPECT_EQ(rows[3][0], "3") << "the entry number is a number";
    EXPECT_EQ(rows[3][1], grid.cell(1, 3));
}

TEST_F(SaveViews, SavingTwiceGivesIdenticalFiles)
{
    listThree();
    // Each save takes three names, so the first writes the a files and the second the b files.
    dialogs.fileNames = {outPath("a.txt"), outPath("a.xls"), outPath("a.htm"),
                         outPath("b.txt"), outPath("b.xls"), outPath("b.htm")};
    save(true, true, true);
    // Had the first save left anything in the views, such as the closing lines, b.htm would differ
    // from a.htm.
    save(true, true, true);
    ASSERT_EQ(written(), QStringList({"a.htm", "a.txt", "a.xls", "b.htm", "b.txt", "b.xls"}));
    for (const char* ext : {"txt", "xls", "htm"})
        EXPECT_EQ(out.read(QStringLiteral("out/a.") + ext), out.read(QStringLiteral("out/b.") + ext)) << ext;
    // Two equal files could still be equally wrong, so one of each line format is compared with
    // its view.
    EXPECT_EQ(out.read("out/a.txt"), crlf(window->list().views().text.toStringList()));
    EXPECT_EQ(out.read("out/a.htm"), crlf(window->list().views().html.toStringList() + pageClosingLines()));
}

TEST_F(SaveViews, EmptyListSavesItsHeadersInAllThreeFormats)
{
    // An empty list is not without lines: its header stands in the text and in the grid.
    ASSERT_EQ(window->list().views().text.size(), 1);
    ASSERT_EQ(window->list().views().grid.rowCount(), 1);
    dialogs.fileNames = {outPath("leer.txt"), outPath("leer.xls"), outPath("leer.htm")};
    save(true, true, true);

    EXPECT_EQ(out.read("out/leer.txt"), crlf({window->list().views().text.line(0)}));
    QStringList page = pageHeadLines();
    page << window->list().views().html.line(ListViews::kHtmlHeaderLine);
    const QStringList saved = TextFile::decode(out.read("out/leer.htm")).split("\r\n");
    // The file ends in a line break, so split() gives one empty piece more: 21 head lines, the
    // header, 3 closing lines and that piece make 26.
    EXPECT_EQ(saved.size(), page.size() + pageClosingLines().size() + 1);
    EXPECT_EQ(saved.mid(page.size(), 3), pageClosingLines());
    // Compared with the view and not with page, whose head is the unstyled template; page serves
    // for its length alone.
    EXPECT_EQ(saved.mid(0, page.size()), window->list().views().html.toStringList());

    READ_WORKBOOK_OR_SKIP(book, withXlrd, outPath("leer.xls"));
    ASSERT_EQ(book.sheetNames(), QStringList{"Stringgrid Print1"});
    EXPECT_EQ(book.sheets[0].texts(), gridRows(window->list().views().grid));
    EXPECT_EQ(book.sheets[0].texts().size(), 1u);
}

// A file that cannot be written is reported with its name and the reason;
// the formats after it are not asked for, and the chooser stays over the
// disabled main window until "Abbrechen".
TEST_F(SaveViews, UnwritableTargetStopsTheSaveAndKeepsTheChooser)
{
    listThree();
    // The folder "fehlt" is never made, so nothing can be written in it. The last case uses x.txt
    // as a folder, which the text save of the same run has just written as a file. dialogsShown
    // counts the dialogs up to the failing format, a cancelled one included.
    const struct {
        const char* failing;
        QStringList names;
        int dialogsShown;
        QStringList written;
    } cases[] = {
        {"fehlt/liste.txt", {outPath("fehlt/liste.txt"), outPath("x.xls"), outPath("x.htm")}, 1, {}},
        {"fehlt/liste.xls", {outPath("x.txt"), outPath("fehlt/liste.xls"), outPath("x.htm")}, 2, {"x.txt"}},
        {"fehlt/liste.xlsx", {outPath("x.txt"), outPath("fehlt/liste.xlsx"), outPath("x.htm")}, 2, {"x.txt"}},
        {"x.txt/seite.htm", {outPath("x.txt"), QString(), outPath("x.txt/seite.htm")}, 3, {"x.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // A stopped save leaves names over, two in the first case; assigning replaces them, so the
        // next case starts with its own.
        dialogs.fileNames.assign(c.names.begin(), c.names.end());
        dialogs.saveFilters.clear();
        dialogs.messages.clear();
        save(true, true, true);

        EXPECT_EQ(dialogs.saveFilters.size(), c.dialogsShown);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains(QDir::toNativeSeparators(outPath(c.failing))))
            << dialogs.messages[0].toStdString();
        // The first line of the message names the file; section() from 1 takes whatever follows
        // the first line break, the reason.
        EXPECT_FALSE(dialogs.messages[0].section(u'\n', 1).trimmed().isEmpty()) << "no reason given";
        EXPECT_EQ(written(), c.written);
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_FALSE(window->isEnabled());

        // The window has to be enabled again before the next case: click() does nothing on a
        // disabled button, and save() begins with one.
        chooser->cancelButton->click();
        EXPECT_FALSE(chooser->isVisible());
        EXPECT_TRUE(window->isEnabled());
        // Removed so that the next case's list of written files starts empty.
        QFile::remove(outPath("x.txt"));
    }
}

TEST_F(SaveViews, EachSaveDialogNamesItsFileInTheActiveLanguage)
{
    listThree();
    // Three cancelled dialogs are enough here, since the titles are recorded without anything
    // being written.
    dialogs.fileNames = {QString(), QString(), QString()};
    save(true, true, true);
    EXPECT_EQ(dialogs.saveTitles,
              QStringList({"Liste als Text-Datei speichern", "Liste als Arbeitsmappe (Excel-Datei) speichern",
                           "Liste als Webseite (HTML-Datei) speichern"}));
    EXPECT_EQ(chooser->windowTitle(), "Speichern");

    window->languageSwitch().englishAction->trigger();
    // The recorded titles would otherwise still hold the three German ones.
    dialogs.saveTitles.clear();
    dialogs.fileNames = {QString(), QString(), QString()};
    save(true, true, true);
    EXPECT_EQ(dialogs.saveTitles,
              QStringList({"Save the list as a text file", "Save the list as a workbook (Excel file)",
                           "Save the list as a web page (HTML file)"}));
    EXPECT_EQ(chooser->windowTitle(), "Save");
}

TEST_F(SaveViews, ChooserCaptionsOfBothLanguagesFit)
{
    for (const ChooserCaptions* captions : {&ChooserCaptions::english(), &ChooserCaptions::german()}) {
        chooser->setCaptions(*captions);
        EXPECT_EQ(chooser->promptLabel->text(), captions->label);
        EXPECT_EQ(chooser->workbookBox->text(), captions->workbook);
        EXPECT_EQ(chooser->cancelButton->text(), captions->cancel);
        for (QWidget* w :
             std::initializer_list<QWidget*>{chooser->promptLabel, chooser->textFileBox, chooser->workbookBox,
                                             chooser->pageBox, chooser->saveButton, chooser->cancelButton}) {
            // sizeHint() is the room the caption needs; a larger hint than the width means clipped
            // text.
            EXPECT_LE(w->sizeHint().width(), w->width()) << w->metaObject()->className();
            // right() is left + width - 1, so a widget from 10 with width 90 ends at 99 and fits a
            // frame of 100.
            EXPECT_LE(w->geometry().right(), chooser->frame->width());
        }
    }
}

TEST_F(SaveViews, Screenshot)
{
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep a picture of the chooser";
    window->viewSaving().saveFromFolderPageButton->click();
    chooser->workbookBox->setChecked(true);
    QApplication::processEvents();
    // save() makes no folders: if the one named in the variable is missing, it returns false and
    // the check fails.
    EXPECT_TRUE(chooser->grab().save(QString::fromLocal8Bit(dir) + "/save-chooser.png"));
    chooser->setCaptions(ChooserCaptions::english());
    QApplication::processEvents();
    EXPECT_TRUE(chooser->grab().save(QString::fromLocal8Bit(dir) + "/save-chooser-english.png"));
}

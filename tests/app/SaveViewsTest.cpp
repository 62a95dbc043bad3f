#include "app/Unit1.h"
#include "common/TextFile.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/SaveFormats.h"
#include "views/Unit2.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WorkbookReaders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QByteArray crlf(const QStringList& lines)
{
    return TextFile::encode(TextFile::joinLines(lines));
}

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
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", configFile("optionen.ini"));
        form1 = std::make_unique<TForm1>(program.path() + "/", dialogs);
        form2 = std::make_unique<TForm2>();
        form1->show();
        form1->Timer1Timer(); // the start-up moment is over
        out.mkdir("out");
    }

    // A detailed list of three entries, as a listing leaves it.
    void listThree()
    {
        ApplyHeaders(form1->views, Language::German, true, false);
        form1->state.DetailsInList = true;
        const Entry entries[] = {
            {1, "Müßiggang – Übung.mp3", true, "3.456 KB", "MP3-Datei", "19.06.92 22:22", false, {}},
            {2, "0012", true, "1.234.567 KB", "   -", "01.02.03 04:05", false, {}},
            {3, QString(251, u'ä') + ".mp3", true, "0 KB", "MP3-Datei", "31.12.99 23:59", false, {}},
        };
        for (const Entry& e : entries)
            RenderEntry(form1->views, e, false);
        form1->state.EntryCount = 3;
        form1->refreshViews();
    }

    // Opens the chooser, ticks the boxes and presses "Speichern".
    void save(bool text, bool workbook, bool page)
    {
        form1->Button6->click();
        form2->CheckBox1->setChecked(text);
        form2->CheckBox2->setChecked(workbook);
        form2->CheckBox3->setChecked(page);
        form2->Button1->click();
    }

    QString outPath(const QString& name) const { return out.path("out/" + name); }
    QStringList written() const { return QDir(out.path("out")).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    TempTree program;
    TempTree out;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
};

} // namespace

TEST_F(SaveViews, ChooserOpensCentredFromEitherPageAndKeepsItsBoxes)
{
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(form2->size(), QSize(177, 145));
    for (QCheckBox* box : {form2->CheckBox1, form2->CheckBox2, form2->CheckBox3})
        EXPECT_FALSE(box->isChecked());
    form1->move(100, 80);
    form1->resize(801, 603);

    form1->Button6->click();
    EXPECT_TRUE(form2->isVisible());
    EXPECT_FALSE(form1->isEnabled());
    const QRect m = form1->frameGeometry();
    const QPoint centred(m.left() + m.width() / 2 - 177 / 2, m.top() + m.height() / 2 - 145 / 2);
    EXPECT_EQ(form2->pos(), centred);
    EXPECT_TRUE(form2->isEnabled()); // not disabled along with the main window

    form2->CheckBox2->setChecked(true);
    form2->Button2->click(); // "Abbrechen"
    EXPECT_FALSE(form2->isVisible());
    EXPECT_TRUE(form1->isEnabled());
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());

    form1->Button2->click(); // the same caption on the content page
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(form2->pos(), centred);
    EXPECT_FALSE(form2->CheckBox1->isChecked());
    EXPECT_TRUE(form2->CheckBox2->isChecked());
    EXPECT_FALSE(form2->CheckBox3->isChecked());

    // With no box checked, "Speichern" only closes the chooser.
    form2->CheckBox2->setChecked(false);
    form2->Button1->click();
    EXPECT_FALSE(form2->isVisible());
    EXPECT_TRUE(form1->isEnabled());
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
}

TEST_F(SaveViews, CancelledTextDialogStillSavesWorkbookAndPage)
{
    listThree();
    const QStringList html = form1->views.html.lines();
    dialogs.fileNames = {QString(), outPath("liste"), outPath("seite")};
    save(true, true, true);

    EXPECT_EQ(dialogs.saveFilters, QStringList({"Text-Datei (*.txt)", "Excel-Datei (*.xls)", "HTML-Datei (*.htm)"}));
    EXPECT_EQ(dialogs.saveSuffixes, QStringList({"txt", "xls", "htm"}));
    EXPECT_EQ(written(), QStringList({"liste.xls", "seite.htm"}));
    EXPECT_EQ(out.read("out/seite.htm"), crlf(html + PageClosingLines()));
    EXPECT_EQ(form1->views.html.lines(), html);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(form2->isVisible());
    EXPECT_TRUE(form1->isEnabled());

    READ_WORKBOOK_OR_SKIP(book, withXlrd, outPath("liste.xls"));
    ASSERT_EQ(book.sheetNames(), QStringList{"Stringgrid Print1"});
    EXPECT_EQ(book.sheets[0].texts(), gridRows(form1->views.grid));
    EXPECT_EQ(book.sheets[0].cellsNotText(), QStringList());
}

TEST_F(SaveViews, SavingTwiceGivesIdenticalFiles)
{
    listThree();
    dialogs.fileNames = {outPath("a.txt"), outPath("a.xls"), outPath("a.htm"),
                         outPath("b.txt"), outPath("b.xls"), outPath("b.htm")};
    save(true, true, true);
    save(true, true, true);
    ASSERT_EQ(written(), QStringList({"a.htm", "a.txt", "a.xls", "b.htm", "b.txt", "b.xls"}));
    for (const char* ext : {"txt", "xls", "htm"})
        EXPECT_EQ(out.read(QStringLiteral("out/a.") + ext), out.read(QStringLiteral("out/b.") + ext)) << ext;
    EXPECT_EQ(out.read("out/a.txt"), crlf(form1->views.text.lines()));
    EXPECT_EQ(out.read("out/a.htm"), crlf(form1->views.html.lines() + PageClosingLines()));
}

TEST_F(SaveViews, EmptyListSavesItsHeadersInAllThreeFormats)
{
    ASSERT_EQ(form1->views.text.size(), 1);
    ASSERT_EQ(form1->views.grid.rowCount(), 1);
    dialogs.fileNames = {outPath("leer.txt"), outPath("leer.xls"), outPath("leer.htm")};
    save(true, true, true);

    EXPECT_EQ(out.read("out/leer.txt"), crlf({form1->views.text.line(0)}));
    QStringList page = PageHeadLines();
    page << form1->views.html.line(ListViews::kHtmlHeaderLine);
    const QStringList saved = TextFile::decode(out.read("out/leer.htm")).split("\r\n");
    EXPECT_EQ(saved.size(), page.size() + PageClosingLines().size() + 1);
    EXPECT_EQ(saved.mid(page.size(), 3), PageClosingLines());
    EXPECT_EQ(saved.mid(0, page.size()), form1->views.html.lines());

    READ_WORKBOOK_OR_SKIP(book, withXlrd, outPath("leer.xls"));
    ASSERT_EQ(book.sheetNames(), QStringList{"Stringgrid Print1"});
    EXPECT_EQ(book.sheets[0].texts(), gridRows(form1->views.grid));
    EXPECT_EQ(book.sheets[0].texts().size(), 1u);
}

// A file that cannot be written is reported with its name and the reason;
// the formats after it are not asked for, and the chooser stays over the
// disabled main window until "Abbrechen".
TEST_F(SaveViews, UnwritableTargetStopsTheSaveAndKeepsTheChooser)
{
    listThree();
    const struct {
        const char* failing;
        QStringList names;
        int dialogsShown;
        QStringList written;
    } cases[] = {
        {"fehlt/liste.txt", {outPath("fehlt/liste.txt"), outPath("x.xls"), outPath("x.htm")}, 1, {}},
        {"fehlt/liste.xls", {outPath("x.txt"), outPath("fehlt/liste.xls"), outPath("x.htm")}, 2, {"x.txt"}},
        {"x.txt/seite.htm", {outPath("x.txt"), QString(), outPath("x.txt/seite.htm")}, 3, {"x.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        dialogs.fileNames.assign(c.names.begin(), c.names.end());
        dialogs.saveFilters.clear();
        dialogs.messages.clear();
        save(true, true, true);

        EXPECT_EQ(dialogs.saveFilters.size(), c.dialogsShown);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains(QDir::toNativeSeparators(outPath(c.failing)))) << dialogs.messages[0].toStdString();
        EXPECT_FALSE(dialogs.messages[0].section(u'\n', 1).trimmed().isEmpty()) << "no reason given";
        EXPECT_EQ(written(), c.written);
        EXPECT_TRUE(form2->isVisible());
        EXPECT_FALSE(form1->isEnabled());

        form2->Button2->click();
        EXPECT_FALSE(form2->isVisible());
        EXPECT_TRUE(form1->isEnabled());
        QFile::remove(outPath("x.txt"));
    }
}

TEST_F(SaveViews, ChooserCaptionsOfBothLanguagesFit)
{
    for (const ChooserCaptions* captions : {&ChooserCaptions::English(), &ChooserCaptions::German()}) {
        form2->SetCaptions(*captions);
        EXPECT_EQ(form2->Label1->text(), captions->label);
        EXPECT_EQ(form2->CheckBox2->text(), captions->workbook);
        EXPECT_EQ(form2->Button2->text(), captions->cancel);
        for (QWidget* w : std::initializer_list<QWidget*>{form2->Label1, form2->CheckBox1, form2->CheckBox2,
                                                           form2->CheckBox3, form2->Button1, form2->Button2}) {
            EXPECT_LE(w->sizeHint().width(), w->width()) << w->metaObject()->className();
            EXPECT_LE(w->geometry().right(), form2->GroupBox1->width());
        }
    }
}

TEST_F(SaveViews, Screenshot)
{
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep a picture of the chooser";
    form1->Button6->click();
    form2->CheckBox2->setChecked(true);
    QApplication::processEvents();
    EXPECT_TRUE(form2->grab().save(QString::fromLocal8Bit(dir) + "/save-chooser.png"));
    form2->SetCaptions(ChooserCaptions::English());
    QApplication::processEvents();
    EXPECT_TRUE(form2->grab().save(QString::fromLocal8Bit(dir) + "/save-chooser-english.png"));
}

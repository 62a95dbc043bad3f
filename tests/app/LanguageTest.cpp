#include "app/TabbedNotebook.h"
#include "app/Unit1.h"
#include "app/Unit4.h"
#include "app/Unit6.h"
#include "catalogue/Unit5.h"
#include "lang/LanguageTables.h"
#include "views/Unit2.h"
#include "views/Unit3.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

QByteArray optionsWith(std::initializer_list<std::pair<int, const char*>> changes, int lines = 16)
{
    QStringList l = QString::fromLatin1(configFile("optionen.ini")).split("\r\n");
    l.removeLast();
    while (l.size() < lines)
        l << QString();
    for (auto [i, text] : changes)
        l[i] = QString::fromLatin1(text);
    return (l.join("\r\n") + "\r\n").toLatin1();
}

// All six windows, as the program creates them.
struct AllWindows {
    TempTree folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;

    explicit AllWindows(const QByteArray& options = configFile("optionen.ini"))
    {
        folder.file("endungen.ini", configFile("endungen.ini"));
        folder.file("optionen.ini", options);
        form1 = std::make_unique<TForm1>(folder.path() + "/", dialogs);
        form2 = std::make_unique<TForm2>();
        form3 = std::make_unique<TForm3>();
        form4 = std::make_unique<TForm4>();
        form5 = std::make_unique<TForm5>();
        form6 = std::make_unique<TForm6>();
        form1->show();
    }
    QStringList fileLines() const
    {
        QStringList l = QString::fromLatin1(folder.read("optionen.ini")).split("\r\n");
        l.removeLast();
        return l;
    }
};

} // namespace

TEST(LanguageSlots, EverySlotInBothLanguages)
{
    struct Row {
        QString LanguageSlots::*slot;
        const char* german;
        const char* english;
    } rows[] = {
        {&LanguageSlots::NoFilesOfTypePrefix, "Es wurden keine *", "There are no *"},
        {&LanguageSlots::NoFilesOfTypeSuffix, "-Dateien in diesem Ordner gefunden", "-files in this folder"},
        {&LanguageSlots::NoFilesInFolder, "Es wurden keine Dateien in diesem Ordner gefunden", "There are no files in this folder"},
        {&LanguageSlots::NoSelectedFilesOfTypePrefix, "Unter den gewählten Dateien befinden sich keine *", "There are no *"},
        {&LanguageSlots::NoSelectedFilesOfTypeSuffix, "-Dateien", "-files by the selected ones"},
        {&LanguageSlots::NoFilesSelected, "Es wurden keine Dateien in diesem Ordner ausgewählt", "Ther are no files selected in this folder"},
        {&LanguageSlots::TimeUsedPrefix, "Benötigte Zeit : ", "Used time : "},
        {&LanguageSlots::MinutesSuffix, " Minuten", " minutes"},
        {&LanguageSlots::FilesFoundPrefix, "Gefundene Dateien : ", "Found files : "},
        {&LanguageSlots::UnsavedEntriesLost, "Alle nicht gespeicherten Einträge werden hierdurch verloren gehen !", "All not saved entries will be lost !"},
        {&LanguageSlots::ContinueQuestion, "Weiter ?", "Continue ?"},
        {&LanguageSlots::ReplaceFileQuestion, "Soll die Datei wirklich überschrieben werden ?", "Should this file rally be replaced ?"},
        {&LanguageSlots::NoFilesCheckPrefix, "wenn keine *", "if no *"},
        {&LanguageSlots::NoFilesCheckSuffix, "-Dateien im Ordner sind", "-files are in the folder"},
        {&LanguageSlots::EditedNoFilesCheckPrefix, "Info zeigen, falls keine *", "if no *"},
        {&LanguageSlots::NoFilesCheckAll, "wenn keine Dateien im Ordner sind", "if no file is in the folder"},
        {&LanguageSlots::SearchTitlePrefix, "Suchen nach : *", "Search for : *"},
        {&LanguageSlots::SearchTitleSuffix, "-Dateien", "-files"},
        {&LanguageSlots::SearchTitleAll, "Suchen nach : allen Dateien", "Search for : all files"},
        {&LanguageSlots::MenuEditCategories, "Oberverzeichnis hinzufügen / löschen", "Create / erase upper listing"},
        {&LanguageSlots::MenuEditFileTypes, "Dateiarten hinzufügen / löschen", "Create / erase file type"},
        {&LanguageSlots::MenuSearchAll, "Nach allen Dateien suchen", "Search for all files"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(LanguageSlots::German().*r.slot, QString::fromUtf8(r.german));
        EXPECT_EQ(LanguageSlots::English().*r.slot, QString::fromUtf8(r.english));
    }
    EXPECT_EQ(LanguageTable::English().panel.hideExtensions, QString("Don") + QChar(96) + "t  show file ending of found files");
}

TEST(Language, EnglishCaptionsNameTheChosenType)
{
    AllWindows w;
    w.form1->state.SearchAllFiles = false;
    w.form1->state.SelectedExtension = ".mp3";
    w.form1->English1->trigger();
    EXPECT_EQ(w.form1->windowTitle(), "Search for : *.mp3-files");
    EXPECT_EQ(w.form1->InfozeigefalskeineMp3DateinenimOrdnersind1->text(), "if no *.mp3-file is in the folder");
    EXPECT_TRUE(w.form1->English1->isChecked());
    EXPECT_FALSE(w.form1->Deutsch1->isChecked());
    EXPECT_EQ(w.form1->Button1->text(), "Enter");
    EXPECT_EQ(w.form1->TabbedNotebook1->tabText(2), "            HTML-file (*.htm)             ");
    EXPECT_EQ(w.form6->Button3->text(), "Chancel");
    EXPECT_FALSE(w.form6->Image1->isVisibleTo(w.form6.get()));
    EXPECT_EQ(w.form3->ComboBox2->itemText(3), "Others");
    EXPECT_EQ(w.form3->ComboBox2->currentIndex(), 1);
    EXPECT_EQ(w.form4->Label8->x(), 59);
    EXPECT_FALSE(w.form4->Label10->isVisibleTo(w.form4.get()));
    EXPECT_EQ(w.fileLines()[13], "1");
    EXPECT_EQ(w.form1->WidthLabels[2]->x(), 146);
    EXPECT_EQ(w.form1->Edit5->x(), 320);
}

TEST(Language, ChoosingTheActiveLanguageAgainRewritesTheFile)
{
    AllWindows w;
    QFile::remove(w.folder.path("optionen.ini"));
    w.form1->Deutsch1->trigger();
    EXPECT_TRUE(QFile::exists(w.folder.path("optionen.ini")));
    EXPECT_EQ(w.fileLines()[13], "0");
    EXPECT_TRUE(w.form1->Deutsch1->isChecked());
}

TEST(Language, SwitchKeepsDetailHeadersOnceADetailListingRan)
{
    AllWindows w;
    w.form1->versuch1->setChecked(true);
    w.form1->ApplyHeaders();
    w.form1->state.DetailsInList = true;
    w.form1->versuch1->setChecked(false);
    const QString text = w.form1->views.text.line(0);
    w.form1->English1->trigger();
    EXPECT_EQ(w.form1->views.grid.colCount(), 5);
    EXPECT_EQ(w.form1->views.grid.cell(1, 0), "File");
    EXPECT_EQ(w.form1->views.grid.cell(2, 0), "Größe");
    EXPECT_EQ(w.form1->views.text.line(0), text);
    w.form1->Deutsch1->trigger();
    EXPECT_EQ(w.form1->views.grid.cell(1, 0), "Datei");
}

TEST(Language, EnglishStoresTheDetailsBoxGermanLeavesTheWorkingLine)
{
    AllWindows w(optionsWith({{14, "1"}, {13, "1"}}));
    EXPECT_TRUE(w.form1->English1->isChecked());
    w.form1->versuch1->setChecked(false); // not saved in the panel
    w.form1->Deutsch1->trigger();
    EXPECT_EQ(w.fileLines()[14], "1") << "German keeps line 14 as the working copy holds it";
    w.form1->English1->trigger();
    EXPECT_EQ(w.fileLines()[14], "0") << "English records the box";
}

TEST(Language, GermanHtmlHeaderOnASwitchWritesTheLettersDirectly)
{
    AllWindows w;
    EXPECT_EQ(w.form1->views.html.line(21), "<tr><td align=\"right\">Nr.</td><td>Datei</td></tr>");
    w.form1->versuch1->setChecked(true);
    w.form1->Deutsch1->trigger();
    EXPECT_EQ(w.form1->views.html.line(21),
              "<tr><td align=\"right\">Nr.</td><td>Datei</td><td>Größe</td><td>Typ</td><td>Geändert</td></tr>");
}

TEST(Language, PopupAllFilesEntryStaysAsCreated)
{
    AllWindows w;
    w.form1->English1->trigger();
    const QList<QAction*> entries = w.form1->PopupMenu1->actions();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.last()->text(), "Nach allen Dateien suchen");
    EXPECT_EQ(w.form1->Dateiarten1->actions()[3]->text(), "Search for all files");
}

TEST(Help, LocalPageOfTheActiveLanguageFirst)
{
    AllWindows w;
    w.folder.file("hilfe.htm", "<html></html>");
    w.form1->Hilfe1->trigger();
    w.form1->English1->trigger();
    w.form1->Hilfe1->trigger();
    ASSERT_EQ(w.dialogs.openedUrls.size(), 2);
    EXPECT_EQ(w.dialogs.openedUrls[0], QUrl::fromLocalFile(w.folder.path("hilfe.htm")));
    EXPECT_EQ(w.dialogs.openedUrls[1].fileName(), "help.htm");
    EXPECT_FALSE(w.dialogs.openedUrls[1].isLocalFile());
}

TEST(Help, AboutWindowDisablesTheMainWindowUntilOk)
{
    AllWindows w;
    w.form1->Info2->trigger();
    EXPECT_TRUE(w.form4->isVisible());
    EXPECT_FALSE(w.form1->isEnabled());
    w.form4->Label8Click();
    EXPECT_EQ(w.dialogs.openedUrls.last().scheme(), "mailto");
    w.form4->BitBtn1->click();
    EXPECT_FALSE(w.form4->isVisible());
    EXPECT_TRUE(w.form1->isEnabled());
}

TEST(StartUp, StoredLinesTakeEffectInTheirOrder)
{
    {
        AllWindows w(optionsWith({{18, "1"}, {16, "900"}, {17, "650"}}, 25));
        EXPECT_TRUE(w.form1->state.StartMaximized);
        EXPECT_EQ(w.fileLines()[16], "900");
    }
    {
        AllWindows w(optionsWith({{14, "2"}, {21, "11"}}, 25));
        EXPECT_TRUE(w.form1->versuch1->isChecked());
        EXPECT_EQ(w.form1->views.grid.colCount(), 5);
        EXPECT_FALSE(w.form1->Edit3->isEnabled());
        EXPECT_EQ(w.form1->views.grid.colWidth(2), 80);
    }
    {
        AllWindows w(optionsWith({{13, "x"}}));
        EXPECT_TRUE(w.form1->English1->isChecked());
        EXPECT_EQ(w.form1->Datei1->title(), "File");
    }
    {
        AllWindows w(optionsWith({{5, "0"}, {6, "7"}}));
        EXPECT_FALSE(w.form3->CheckBox5->isChecked());
        EXPECT_TRUE(w.form1->views.html.line(19).startsWith("<body bgcolor=\"#ffffff\""));
    }
}

TEST(StartUp, ABadNumberStopsTheStartUpAndKeepsTheFile)
{
    const QByteArray broken = optionsWith({{20, "6o0"}}, 25);
    AllWindows w(broken);
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_TRUE(w.dialogs.messages[0].contains("optionen.ini"));
    EXPECT_TRUE(w.dialogs.messages[0].contains("6o0"));
    EXPECT_TRUE(w.form1->isVisible());
    w.form1->resize(900, 700);
    w.form1->Timer3Timer();
    EXPECT_EQ(w.folder.read("optionen.ini"), broken);
}

TEST(Screens, EveryWindowInBothLanguages)
{
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep pictures of every window";
    AllWindows w;
    for (const char* lang : {"de", "en"}) {
        if (QByteArray(lang) == "en")
            w.form1->English1->trigger();
        auto save = [&](QWidget* widget, const char* name) {
            QApplication::processEvents();
            EXPECT_TRUE(widget->grab().save(QString::fromLocal8Bit(dir) + QString("/%1-%2.png").arg(name, lang)));
        };
        w.form1->TabbedNotebook1->setCurrentIndex(1);
        save(w.form1.get(), "main");
        w.form1->Optionen1Click();
        save(w.form1.get(), "panel");
        w.form1->Button12Click();
        save(w.form2.get(), "chooser");
        save(w.form3.get(), "style");
        save(w.form4.get(), "about");
        w.form5->TabbedNotebook1->show();
        save(w.form5.get(), "editor");
        save(w.form6.get(), "close");
    }
}

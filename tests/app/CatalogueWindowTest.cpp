#include "app/CaptionFit.h"
#include "app/TabbedNotebook.h"
#include "app/Unit1.h"
#include "catalogue/CatalogueTexts.h"
#include "catalogue/Unit5.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

const QString kSeparator = QStringLiteral("<separator>");

// A menu's entries as captions: separators marked, submenus with " >".
QStringList entries(const QMenu* menu)
{
    QStringList l;
    for (const QAction* a : menu->actions())
        l << (a->isSeparator() ? kSeparator : a->menu() ? a->text() + " >" : a->text());
    return l;
}

QMenu* submenu(const QMenu* menu, int position)
{
    return menu->actions().value(position) ? menu->actions()[position]->menu() : nullptr;
}

QStringList items(const QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// The user picks an item of a drop-down list with the keyboard.
void pick(QComboBox* box, int index)
{
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class CatalogueWindow : public ::testing::Test {
protected:
    void start(const QByteArray& catalogue)
    {
        program.file("endungen.ini", catalogue);
        program.file("optionen.ini", configFile("optionen.ini"));
        form = std::make_unique<TForm1>(program.path() + "/", dialogs);
        editor = std::make_unique<TForm5>();
        form->show();
        form->Timer1Timer(); // the start-up moment is over
        ASSERT_FALSE(form->state.StartupFailed);
        dialogs.messages.clear();
    }

    QByteArray catalogueFile() const { return program.read("endungen.ini"); }
    QString title() const { return form->windowTitle(); }
    QString infoCaption() const { return form->InfozeigefalskeineMp3DateinenimOrdnersind1->text(); }

    // The file-type entry `type` of category `category` in the right-click menu.
    QAction* popupEntry(int category, int type) const
    {
        QMenu* m = submenu(form->PopupMenu1, category);
        return m ? m->actions().value(type) : nullptr;
    }

    void openCategoryPages() { form->Button10Click(); }
    void openFileTypePages() { form->Button9Click(); }

    TempTree program;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm5> editor;
};

const QByteArray kAudioTexte = "Audio\r\n.mp3\r\n.wav\r\nTexte\r\n.txt\r\n";

} // namespace

// ---------------------------------------------------------------------------
// Menus built at start-up

TEST_F(CatalogueWindow, TwoLineCatalogueGivesOneCategoryWithOneType)
{
    start("Audio\r\n.mp3\r\n");
    EXPECT_EQ(entries(form->PopupMenu1), QStringList({"Audio >", kSeparator, "Nach allen Dateien suchen"}));
    ASSERT_TRUE(popupEntry(0, 0));
    EXPECT_EQ(entries(submenu(form->PopupMenu1, 0)), QStringList({".mp3"}));
    EXPECT_EQ(popupEntry(0, 0)->data().toInt(), 1);

    EXPECT_EQ(entries(form->Dateiarten1),
              QStringList({"Oberverzeichnis hinzufügen / löschen", "Dateiarten hinzufügen / löschen", kSeparator,
                           "Nach allen Dateien suchen", kSeparator, "Audio >", kSeparator}));
    QMenu* mainAudio = submenu(form->Dateiarten1, 5);
    ASSERT_TRUE(mainAudio);
    EXPECT_EQ(mainAudio->actions()[0]->data().toInt(), 1);
    EXPECT_EQ(form->Oberverzeichnishinzufgenlschen1, form->Dateiarten1->actions()[0]);
    EXPECT_EQ(form->NachallenDateiensuchen1, form->Dateiarten1->actions()[3]);

    // The shadow menu: names only, its entries carry no tag.
    EXPECT_EQ(entries(form->PopupMenu2), QStringList({"Audio >"}));
    EXPECT_FALSE(submenu(form->PopupMenu2, 0)->actions()[0]->data().isValid());
    EXPECT_TRUE(form->state.SearchAllFiles);
    EXPECT_TRUE(form->state.SelectedExtension.isEmpty());
}

TEST_F(CatalogueWindow, UnusableCatalogueRefusesTheStartAndTouchesNoFile)
{
    for (const QByteArray& content : {QByteArray("Audio\r\n"), QByteArray(), QByteArray(".mp3\r\nAudio\r\n")}) {
        TempTree folder;
        folder.file("endungen.ini", content);
        const QByteArray options = configFile("optionen.ini");
        folder.file("optionen.ini", options);
        ScriptedDialogs messages;
        {
            TForm1 window(folder.path() + "/", messages);
            EXPECT_TRUE(window.state.StartupFailed);
            EXPECT_TRUE(window.PopupMenu1->actions().isEmpty()) << "no partial menus";
            EXPECT_TRUE(window.Dateiarten1->actions().isEmpty());
            window.show();
            window.resize(900, 600);
            processEventsFor(30);
        }
        ASSERT_EQ(messages.messages.size(), 1) << content.constData();
        EXPECT_EQ(messages.messages[0],
                  "Die Datei : endungen.ini wurde unbrauchbar gemacht !\nBitte schreiben sie die Datei wieder um "
                  "oder holen sie sie bei https://www.example.org/quarnel/ erneut.");
        EXPECT_EQ(folder.read("endungen.ini"), content);
        EXPECT_EQ(folder.read("optionen.ini"), options);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({"endungen.ini", "optionen.ini"}));
    }
}

TEST_F(CatalogueWindow, LinesAreTakenVerbatimAndShownAsPlainText)
{
    start("Audio\r\n.mp3\r\n .mp3\r\n.\r\n\r\n.txt\r\nR&B\r\n.flac\r\n-\r\n.x\r\n");
    EXPECT_EQ(entries(form->PopupMenu1),
              QStringList({"Audio >", " .mp3 >", " >", "R&&B >", "- >", kSeparator, "Nach allen Dateien suchen"}));
    EXPECT_EQ(form->PopupMenu1->actions()[3]->iconText(), "R&B") << "an ampersand, not an accelerator";
    EXPECT_FALSE(form->PopupMenu1->actions()[4]->isSeparator()) << "a category named \"-\" is no separator";
    EXPECT_EQ(entries(submenu(form->PopupMenu1, 1)), QStringList({"."}));
    EXPECT_EQ(popupEntry(1, 0)->data().toInt(), 3);
    EXPECT_EQ(popupEntry(2, 0)->data().toInt(), 5);
    EXPECT_EQ(popupEntry(4, 0)->data().toInt(), 9);
    // The editor is offered the names as they are.
    EXPECT_EQ(entries(form->PopupMenu2), QStringList({"Audio >", " .mp3 >", " >", "R&B >", "- >"}));
    openFileTypePages();
    EXPECT_EQ(items(editor->ComboBox1), QStringList({"Audio", " .mp3", "", "R&B", "-"}));
}

// ---------------------------------------------------------------------------
// Choosing what to list

TEST_F(CatalogueWindow, ChoosingATypeAndThenAllFiles)
{
    start("Audio\r\n.mp3\r\nWeb\r\n.htm/.html\r\n");
    popupEntry(1, 0)->trigger();
    EXPECT_FALSE(form->state.SearchAllFiles);
    EXPECT_EQ(form->state.SelectedExtension, ".htm");
    EXPECT_EQ(title(), "Suchen nach : *.htm-Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine *.htm-Dateien im Ordner sind");

    // The same entry of the main menu.
    submenu(form->Dateiarten1, 5)->actions()[0]->trigger();
    EXPECT_EQ(form->state.SelectedExtension, ".mp3");
    EXPECT_EQ(title(), "Suchen nach : *.mp3-Dateien");

    form->PopupMenu1->actions().last()->trigger(); // "Nach allen Dateien suchen"
    EXPECT_TRUE(form->state.SearchAllFiles);
    EXPECT_EQ(form->state.SelectedExtension, ".mp3");
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine Dateien im Ordner sind");

    popupEntry(0, 0)->trigger();
    form->Dateiarten1->actions()[3]->trigger();
    EXPECT_TRUE(form->state.SearchAllFiles);
    EXPECT_EQ(form->state.SelectedExtension, ".mp3");
}

// ---------------------------------------------------------------------------
// The editor

TEST_F(CatalogueWindow, OpenersShowOneNotebookCentredOverTheDisabledWindow)
{
    start(kAudioTexte + "Leer\r\n");
    form->setGeometry(100, 80, 901, 603);

    form->Dateiarten1->actions()[0]->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(editor->TabbedNotebook1->isVisible());
    EXPECT_FALSE(editor->TabbedNotebook2->isVisible());
    ASSERT_TRUE(editor->windowHandle());
    EXPECT_EQ(editor->windowHandle()->transientParent(), form->windowHandle()) << "kept above the main window";
    EXPECT_EQ(editor->TabbedNotebook1->currentIndex(), 0);
    EXPECT_EQ(editor->size(), QSize(300, 120));
    const QRect m = form->frameGeometry();
    EXPECT_EQ(editor->frameGeometry().topLeft(),
              QPoint(m.x() + m.width() / 2 - 150, m.y() + m.height() / 2 - 60));
    EXPECT_EQ(items(editor->ComboBox2), QStringList({"Audio", "Texte", "Leer"})) << "catalogue order";
    EXPECT_EQ(editor->ComboBox2->currentIndex(), 0);
    EXPECT_TRUE(editor->Edit1->text().isEmpty());

    editor->Edit1->setText("typed, then cancelled");
    editor->Button3->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(form->isEnabled());

    form->Dateiarten1->actions()[1]->trigger();
    EXPECT_TRUE(editor->TabbedNotebook2->isVisible());
    EXPECT_FALSE(editor->TabbedNotebook1->isVisible());
    EXPECT_EQ(editor->TabbedNotebook2->currentIndex(), 0);
    EXPECT_EQ(editor->size(), QSize(298, 150));
    EXPECT_EQ(editor->frameGeometry().topLeft(),
              QPoint(m.x() + m.width() / 2 - 149, m.y() + m.height() / 2 - 75));
    EXPECT_EQ(editor->Edit2->text(), ".");
    EXPECT_EQ(items(editor->ComboBox1), QStringList({"Audio", "Texte", "Leer"}));
    EXPECT_EQ(items(editor->ComboBox4), QStringList({"Audio", "Texte", "Leer"}));
    EXPECT_EQ(items(editor->ComboBox3), QStringList({".mp3", ".wav"}));
    EXPECT_TRUE(editor->Button7->isEnabled());

    // Picking a category fills its types; one without types cannot delete.
    pick(editor->ComboBox4, 1);
    EXPECT_EQ(items(editor->ComboBox3), QStringList({".txt"}));
    pick(editor->ComboBox4, 2);
    EXPECT_TRUE(items(editor->ComboBox3).isEmpty());
    EXPECT_FALSE(editor->Button7->isEnabled());

    editor->Button8->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(catalogueFile(), kAudioTexte + "Leer\r\n") << "cancel writes nothing";
}

TEST_F(CatalogueWindow, AddingACategoryRebuildsTheMenusAndWritesTheFile)
{
    start("Audio\r\n.mp3\r\nTexte\r\n.txt\r\n");
    openCategoryPages();
    editor->Edit1->setText("");
    editor->Button1->click();
    EXPECT_TRUE(editor->isVisible()) << "an empty name does nothing";

    editor->Edit1->setText("Bilder");
    editor->Button1->click();
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\nBilder\r\nTexte\r\n.txt\r\n");
    EXPECT_EQ(form->Memo9.lines(), QStringList({"Audio", ".mp3", "Bilder", "Texte", ".txt"}));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(form->isEnabled());

    EXPECT_EQ(entries(form->PopupMenu1),
              QStringList({"Audio >", "Bilder >", "Texte >", kSeparator, "Nach allen Dateien suchen"}));
    EXPECT_EQ(popupEntry(2, 0)->data().toInt(), 4) << "tags follow the new line indices";
    EXPECT_EQ(entries(form->Dateiarten1),
              QStringList({"Oberverzeichnis hinzufügen / löschen", "Dateiarten hinzufügen / löschen", kSeparator,
                           "Nach allen Dateien suchen", kSeparator, "Audio >", "Bilder >", "Texte >"}));
    EXPECT_EQ(entries(form->PopupMenu2), QStringList({"Audio >", "Bilder >", "Texte >"}));

    // A name Windows-1252 holds is written in it.
    openCategoryPages();
    editor->Edit1->setText("Hörbücher");
    editor->Button1->click();
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\nBilder\r\nH\xF6rb\xFC" "cher\r\nTexte\r\n.txt\r\n");

    // The rebuilt menus work.
    popupEntry(3, 0)->trigger();
    EXPECT_EQ(form->state.SelectedExtension, ".txt");
}

TEST_F(CatalogueWindow, AddingAFileTypeSortsItsCategoryUnlessItIsTheLast)
{
    start("Audio\r\n.wav\r\n.mp3\r\nTexte\r\n.txt\r\n.doc\r\n");
    openFileTypePages();
    editor->Edit2->setText(".ogg");
    editor->Button2->click();
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\n.ogg\r\n.wav\r\nTexte\r\n.txt\r\n.doc\r\n");
    EXPECT_FALSE(editor->isVisible());

    openFileTypePages();
    pick(editor->ComboBox1, 1);
    editor->Edit2->setText(".ogg");
    editor->Button2->click();
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\n.ogg\r\n.wav\r\nTexte\r\n.txt\r\n.doc\r\n.ogg\r\n");
    EXPECT_EQ(entries(submenu(form->Dateiarten1, 6)), QStringList({".txt", ".doc", ".ogg"}));
}

TEST_F(CatalogueWindow, DeletingATypeRemovesItFromTheChosenCategoryOnly)
{
    start("Audio\r\n.mp3\r\n.ogg\r\nPodcasts\r\n.mp3\r\n.ogg\r\n");
    popupEntry(0, 1)->trigger(); // .ogg is selected
    openFileTypePages();
    pick(editor->ComboBox4, 1);
    EXPECT_EQ(items(editor->ComboBox3), QStringList({".mp3", ".ogg"}));
    pick(editor->ComboBox3, 1);
    editor->Button7->click();
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\n.ogg\r\nPodcasts\r\n.mp3\r\n");
    EXPECT_EQ(editor->RemovedExtension, ".ogg");
    // The deleted line was the selected extension: all files now.
    EXPECT_TRUE(form->state.SearchAllFiles);
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine Dateien im Ordner sind");
}

TEST_F(CatalogueWindow, DeletingTheCategoryOfTheSelectionSwitchesToAllFiles)
{
    start(kAudioTexte + "Bilder\r\n.png\r\n");
    popupEntry(0, 1)->trigger(); // .wav

    // Another category: the selection stays, with the editor's caption.
    openCategoryPages();
    pick(editor->ComboBox2, 2);
    editor->Button5->click();
    EXPECT_EQ(catalogueFile(), kAudioTexte);
    EXPECT_FALSE(form->state.SearchAllFiles);
    EXPECT_EQ(title(), "Suchen nach : *.wav-Dateien");
    EXPECT_EQ(infoCaption(), "Info zeigen, falls keine *.wav-Dateien im Ordner sind");

    openCategoryPages();
    editor->Button5->click(); // Audio, the first
    EXPECT_EQ(catalogueFile(), "Texte\r\n.txt\r\n");
    EXPECT_EQ(editor->RemovedExtension, ".wav");
    EXPECT_TRUE(form->state.SearchAllFiles);
    EXPECT_EQ(form->state.SelectedExtension, ".wav");
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine Dateien im Ordner sind");
}

TEST_F(CatalogueWindow, ARemovedTypeChosenAgainTurnsToAllFilesAtTheNextEdit)
{
    start(kAudioTexte);
    openFileTypePages();
    editor->Button7->click(); // .mp3 out of Audio
    EXPECT_EQ(editor->RemovedExtension, ".mp3");

    openFileTypePages();
    editor->Edit2->setText(".mp3");
    editor->Button2->click();
    EXPECT_EQ(catalogueFile(), kAudioTexte);

    popupEntry(0, 0)->trigger();
    EXPECT_EQ(title(), "Suchen nach : *.mp3-Dateien");

    openCategoryPages();
    editor->Edit1->setText("Bilder");
    editor->Button1->click();
    EXPECT_TRUE(form->state.SearchAllFiles);
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(editor->RemovedExtension, ".mp3") << "kept from one edit to the next";
}

TEST_F(CatalogueWindow, AllFilesChosenAfterATypeStaysAllFilesAfterAnEdit)
{
    start(kAudioTexte);
    popupEntry(0, 0)->trigger();
    form->PopupMenu1->actions().last()->trigger();
    openCategoryPages();
    editor->Edit1->setText("Bilder");
    editor->Button1->click();
    EXPECT_TRUE(form->state.SearchAllFiles);
    EXPECT_EQ(form->state.SelectedExtension, ".mp3");
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine Dateien im Ordner sind");
}

TEST_F(CatalogueWindow, RebuiltEntriesSpeakTheActiveLanguage)
{
    start(kAudioTexte);
    form->slots = &LanguageSlots::English();
    form->Deutsch1->setChecked(false);
    form->English1->setChecked(true);
    EXPECT_EQ(form->PopupMenu1->actions().last()->text(), "Nach allen Dateien suchen") << "until the first edit";

    openFileTypePages();
    editor->Edit2->setText(".flac");
    editor->Button2->click();
    EXPECT_EQ(entries(form->PopupMenu1), QStringList({"Audio >", "Texte >", kSeparator, "Search for all files"}));
    EXPECT_EQ(entries(form->Dateiarten1).mid(0, 5),
              QStringList({"Create / erase upper listing", "Create / erase file type", kSeparator,
                           "Search for all files", kSeparator}));
    EXPECT_EQ(title(), "Search for : all files");
}

// ---------------------------------------------------------------------------
// Edits that are refused, and a file that cannot be written

TEST_F(CatalogueWindow, EditsThatWouldStopTheNextStartAreRefused)
{
    struct Case {
        const char* what;
        QByteArray catalogue;
        std::function<void(TForm1&, TForm5&)> edit;
    };
    const Case cases[] = {
        {"the last category", "Audio\r\n.mp3\r\n",
         [](TForm1& f, TForm5& e) {
             f.Button10Click();
             e.Button5->click();
         }},
        {"the only type of two lines", "Audio\r\n.mp3\r\n",
         [](TForm1& f, TForm5& e) {
             f.Button9Click();
             e.Button7->click();
         }},
        {"one category left alone", "Audio\r\nTexte\r\n",
         [](TForm1& f, TForm5& e) {
             f.Button10Click();
             e.Button5->click();
         }},
        {"a name that would begin the file with a full stop", "Audio\r\n.mp3\r\n",
         [](TForm1& f, TForm5& e) {
             f.Button10Click();
             e.Edit1->setText(".neu");
             e.Button1->click();
         }},
    };
    for (const Case& c : cases) {
        TempTree folder;
        folder.file("endungen.ini", c.catalogue);
        folder.file("optionen.ini", configFile("optionen.ini"));
        ScriptedDialogs messages;
        TForm1 window(folder.path() + "/", messages);
        TForm5 catalogueEditor;
        window.show();
        const QStringList before = window.Memo9.lines();
        c.edit(window, catalogueEditor);
        ASSERT_EQ(messages.messages.size(), 1) << c.what;
        EXPECT_EQ(messages.messages[0], CatalogueEditorTexts::German().EditRefused) << c.what;
        EXPECT_EQ(folder.read("endungen.ini"), c.catalogue) << c.what;
        EXPECT_EQ(window.Memo9.lines(), before) << c.what;
        EXPECT_TRUE(catalogueEditor.isVisible()) << c.what << ": the user may still cancel";
        catalogueEditor.Button4->click();
        EXPECT_TRUE(window.isEnabled()) << c.what;
    }
}

TEST_F(CatalogueWindow, ANameWithALineBreakIsRefused)
{
    start(kAudioTexte);
    openCategoryPages();
    editor->Edit1->setText("Neu\nTexte");
    editor->Button1->click();
    EXPECT_EQ(dialogs.messages, QStringList(CatalogueEditorTexts::German().LineBreakRefused));
    EXPECT_EQ(catalogueFile(), kAudioTexte);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(CatalogueWindow, AFailedWriteIsReportedAndKeepsTheFile)
{
    start(kAudioTexte);
    form->state.AppDir = program.path("gone") + "/"; // a folder that cannot take the file
    openCategoryPages();
    editor->Edit1->setText("Bilder");
    editor->Button1->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Die Datei " + program.path("gone/endungen.ini")
                                               + " konnte nicht geschrieben werden:\n"));
    EXPECT_EQ(catalogueFile(), kAudioTexte);
    // The change holds in this run.
    EXPECT_EQ(form->Memo9.size(), 6);
    EXPECT_EQ(entries(form->PopupMenu2), QStringList({"Audio >", "Bilder >", "Texte >"}));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(form->isEnabled());
}

// ---------------------------------------------------------------------------
// How the editor looks

TEST_F(CatalogueWindow, EditorPagesKeepEveryCaptionReadable)
{
    start(configFile("endungen.ini"));
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    for (const CatalogueEditorTexts* texts : {&CatalogueEditorTexts::English(), &CatalogueEditorTexts::German()}) {
        editor->ApplyTexts(*texts);
        FitCaptions(editor.get()); // as after a language switch
        // Each label ends before the box it names and shows its whole caption.
        for (QLabel* label : {editor->Label1, editor->Label4, editor->Label3, editor->Label2, editor->Label6,
                              editor->Label5}) {
            EXPECT_LT(label->geometry().right(), 120) << label->text().toStdString();
            EXPECT_GE(label->x(), 0) << label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        for (QPushButton* button : editor->findChildren<QPushButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    EXPECT_EQ(editor->Label6->x(), 7);
    EXPECT_EQ(editor->Label1->x(), 76);

    struct Page {
        bool fileTypes;
        int index;
        const char* name;
    };
    for (const Page& page : {Page{false, 0, "new-category"}, Page{false, 1, "delete-category"},
                             Page{true, 0, "new-file-type"}, Page{true, 1, "delete-file-type"}}) {
        page.fileTypes ? form->Button9Click() : form->Button10Click();
        TabbedNotebook* notebook = page.fileTypes ? editor->TabbedNotebook2 : editor->TabbedNotebook1;
        notebook->setCurrentIndex(page.index);
        processEventsFor(30);
        // The buttons lie inside the page.
        for (QPushButton* button : notebook->currentWidget()->findChildren<QPushButton*>())
            EXPECT_LE(button->geometry().bottom(), notebook->currentWidget()->height()) << page.name;
        if (!dir.isEmpty()) {
            EXPECT_TRUE(editor->grab().save(QString::fromLocal8Bit(dir) + "/catalogue-editor-" + page.name + ".png"));
        }
        editor->Button3Click();
    }
}

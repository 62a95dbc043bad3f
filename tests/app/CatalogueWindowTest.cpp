// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/ui/CatalogueEditor.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/TabbedNotebook.h"
#include "lang/LanguageTables.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"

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

// Drives a real main window through its file-type menus and catalogue editor, then checks what the
// user sees, the window's state and the bytes on disk. The fixture writes a catalogue and an
// options file to a temporary folder, builds the window on it and hands the tests the editor. A
// catalogue is a flat list of CRLF lines: a line with a leading full stop is a file type of the
// category above it, and other lines open a category. A menu entry's tag is its type's line index,
// so an edit must write the file and rebuild the menus together. Most tests open an editor page,
// change a field, click, and compare menus, title and file.
const QString kSeparator = QStringLiteral("<separator>");

// A menu's entries as captions: separators marked, submenus with " >".
QStringList entries(const QMenu* menu)
{
    // The separator check comes first, so a category named "-" shows up as "- >" here unless it
    // was turned into a real separator, in which case the marker appears instead. Captions pass
    // through shownCaption, which lets the expected lists hold plain names.
    QStringList l;
    for (const QAction* a : menu->actions())
        l << (a->isSeparator() ? kSeparator : a->menu() ? shownCaption(a->text()) + " >" : shownCaption(a->text()));
    return l;
}

// The never-shown category menu holds the names as they are.
QStringList rawEntries(const QMenu* menu)
{
    // Reads the stored text without shownCaption, so an escaped ampersand would appear here as a
    // difference. Use it where code depends on the exact category name rather than on its look in
    // a menu.
    QStringList l;
    for (const QAction* a : menu->actions())
        l << (a->menu() ? a->text() + " >" : a->text());
    return l;
}

QMenu* submenu(const QMenu* menu, int position)
{
    // QList::value gives a null pointer for a position out of range, so the index operator is
    // reached only with a valid one. An entry that opens no submenu also gives null, and callers
    // must allow for both.
    return menu->actions().value(position) ? menu->actions()[position]->menu() : nullptr;
}

QStringList items(const QComboBox* box)
{
    // An empty category name stays in the list as an empty string, so positions here match the
    // box's own indices.
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// The user picks an item of a drop-down list with the keyboard.
void pick(QComboBox* box, int index)
{
    // Key presses make the box emit its activated signal as a user's choice does, which
    // setCurrentIndex alone would not. One press moves one item, so going from 0 to 2 takes two.
    // The index must exist in the box: beyond either end the current index stops changing and the
    // loop would not finish.
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

void processEventsFor(int ms)
{
    // Keeps handling events until the time is up, even when the queue is empty, so that timers and
    // delayed repaints due within the span also run. Each pass gets at most about 10 ms, so the
    // total can overrun slightly.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Each test gets its own folder, dialogs and window, so edits in one cannot reach another. The
// window is not built in the constructor because the catalogue differs by test: a test must call
// start() before it touches form or editor, which are null until then.
class CatalogueWindow : public ::testing::Test {
protected:
    // Both files must be in place before the window is constructed, since the constructor reads
    // them and decides whether the start succeeded. The fatal assertion requires a function
    // returning void, so this cannot hand back a result.
    void start(const QByteArray& catalogue)
    {
        program.file("endungen.ini", catalogue);
        program.file("optionen.ini", configFile("optionen.ini"));
        form = std::make_unique<MainWindow>(program.path() + "/", dialogs);
        editor = &form->catalogueMenus().editor();
        form->show();
        form->enableNotebooksAndEndStartUp(); // the start-up moment is over
        ASSERT_FALSE(form->state().startupFailed);
        // Drops whatever was reported during start-up, so that a test comparing the whole message
        // list or its size sees only what its own steps caused.
        dialogs.messages.clear();
    }

    // Reads the file afresh on each call, so a comparison is with what was really written and not
    // with the lines held in memory.
    QByteArray catalogueFile() const { return program.read("endungen.ini"); }
    QString title() const { return form->windowTitle(); }
    QString infoCaption() const { return form->optionsPanel().infoWhenNoneFoundBox->text(); }

    // The file-type entry `type` of category `category` in the right-click menu.
    QAction* popupEntry(int category, int type) const
    {
        // Both lookups tolerate a bad position and give null. The type counts within its category,
        // not within the file: with Audio, .mp3, .wav, Texte, .txt the entry (1, 0) is .txt,
        // though its tag is 4.
        QMenu* m = submenu(form->catalogueMenus().fileTypePopup, category);
        return m ? m->actions().value(type) : nullptr;
    }

    void openCategoryPages() { form->catalogueMenus().openCategoryEditor(); }
    void openFileTypePages() { form->catalogueMenus().openFileTypeEditor(); }

    // The order of these members matters. They are destroyed from last to first, so the window
    // goes before the dialogs it reports to and before the folder that holds its files.
    TempTree program;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
    // Not owned: it points at the editor that belongs to the window's catalogue menus, so it is
    // valid only as long as form is.
    CatalogueEditor* editor = nullptr;
};

// Line indices are 0 Audio, 1 .mp3, 2 .wav, 3 Texte and 4 .txt. The types are already sorted, so
// removing .mp3 and adding it again gives back exactly these bytes.
const QByteArray kAudioTexte = "Audio\r\n.mp3\r\n.wav\r\nTexte\r\n.txt\r\n";

} // namespace

// ---------------------------------------------------------------------------
// Menus built at start-up

TEST_F(CatalogueWindow, TwoLineCatalogueGivesOneCategoryWithOneType)
{
    start("Audio\r\n.mp3\r\n");
    EXPECT_EQ(entries(form->catalogueMenus().fileTypePopup),
              QStringList({"Audio >", kSeparator, "Nach allen Dateien suchen"}));
    ASSERT_TRUE(popupEntry(0, 0));
    EXPECT_EQ(entries(submenu(form->catalogueMenus().fileTypePopup, 0)), QStringList({".mp3"}));
    EXPECT_EQ(popupEntry(0, 0)->data().toInt(), 1);

    // Other tests rely on these positions: 0 and 1 open the editor, 3 searches for all files, and
    // the categories begin at 5. The menu built at start-up ends with a separator, whereas the one
    // rebuilt after an edit does not.
    EXPECT_EQ(entries(named<QMenu>(*form, "fileTypesMenu")),
              QStringList({"Oberverzeichnis hinzufügen / löschen", "Dateiarten hinzufügen / löschen", kSeparator,
                           "Nach allen Dateien suchen", kSeparator, "Audio >", kSeparator}));
    QMenu* mainAudio = submenu(named<QMenu>(*form, "fileTypesMenu"), 5);
    ASSERT_TRUE(mainAudio);
    EXPECT_EQ(mainAudio->actions()[0]->data().toInt(), 1);
    EXPECT_EQ(form->catalogueMenus().editCategoriesAction, named<QMenu>(*form, "fileTypesMenu")->actions()[0]);
    EXPECT_EQ(form->catalogueMenus().searchAllFilesAction, named<QMenu>(*form, "fileTypesMenu")->actions()[3]);

    // The shadow menu: names only, its entries carry no tag.
    EXPECT_EQ(entries(form->catalogueMenus().hiddenCategoryMenu), QStringList({"Audio >"}));
    // An invalid QVariant means that no data was set at all, which toInt() would hide by giving 0,
    // itself a possible line index.
    EXPECT_FALSE(submenu(form->catalogueMenus().hiddenCategoryMenu, 0)->actions()[0]->data().isValid());
    EXPECT_TRUE(form->state().searchAllFiles);
    EXPECT_TRUE(form->state().selectedExtension.isEmpty());
}

TEST_F(CatalogueWindow, UnusableCatalogueRefusesTheStartAndTouchesNoFile)
{
    // Three ways to be unusable: a category alone with no second line, an empty file, and a type
    // that stands before any category.
    for (const QByteArray& content : {QByteArray("Audio\r\n"), QByteArray(), QByteArray(".mp3\r\nAudio\r\n")}) {
        TempTree folder;
        folder.file("endungen.ini", content);
        const QByteArray options = configFile("optionen.ini");
        folder.file("optionen.ini", options);
        ScriptedDialogs messages;
        {
            // The inner scope destroys the window before the files are compared, so anything saved
            // on closing would be noticed too. Showing and resizing it gives a refused window the
            // chance to store options, which it must not do.
            MainWindow window(folder.path() + "/", messages);
            EXPECT_TRUE(window.state().startupFailed);
            EXPECT_TRUE(window.catalogueMenus().fileTypePopup->actions().isEmpty()) << "no partial menus";
            EXPECT_TRUE(named<QMenu>(window, "fileTypesMenu")->actions().isEmpty());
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
        // Compares the full listing, hidden entries included, so a backup or temporary file left
        // behind would fail the test.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({"endungen.ini", "optionen.ini"}));
    }
}

TEST_F(CatalogueWindow, LinesAreTakenVerbatimAndShownAsPlainText)
{
    start("Audio\r\n.mp3\r\n .mp3\r\n.\r\n\r\n.txt\r\nR&B\r\n.flac\r\n-\r\n.x\r\n");
    EXPECT_EQ(entries(form->catalogueMenus().fileTypePopup),
              QStringList({"Audio >", " .mp3 >", " >", "R&B >", "- >", kSeparator, "Nach allen Dateien suchen"}));
    // iconText() strips accelerator marks from the text. Were the ampersand not doubled in the
    // menu, the result would be "RB".
    EXPECT_EQ(form->catalogueMenus().fileTypePopup->actions()[3]->iconText(), "R&B")
        << "an ampersand, not an accelerator";
    EXPECT_FALSE(form->catalogueMenus().fileTypePopup->actions()[4]->isSeparator())
        << "a category named \"-\" is no separator";
    EXPECT_EQ(entries(submenu(form->catalogueMenus().fileTypePopup, 1)), QStringList({"."}));
    EXPECT_EQ(popupEntry(1, 0)->data().toInt(), 3);
    EXPECT_EQ(popupEntry(2, 0)->data().toInt(), 5);
    EXPECT_EQ(popupEntry(4, 0)->data().toInt(), 9);
    // The editor is offered the names as they are.
    EXPECT_EQ(rawEntries(form->catalogueMenus().hiddenCategoryMenu),
              QStringList({"Audio >", " .mp3 >", " >", "R&B >", "- >"}));
    openFileTypePages();
    EXPECT_EQ(items(editor->newFileTypeCategoryBox), QStringList({"Audio", " .mp3", "", "R&B", "-"}));
}

// ---------------------------------------------------------------------------
// Choosing what to list

TEST_F(CatalogueWindow, ChoosingATypeAndThenAllFiles)
{
    start("Audio\r\n.mp3\r\nWeb\r\n.htm/.html\r\n");
    popupEntry(1, 0)->trigger();
    EXPECT_FALSE(form->state().searchAllFiles);
    // The entry lists two spellings separated by a slash, and the part before the slash becomes
    // the selected extension, which the title and the info caption then show.
    EXPECT_EQ(form->state().selectedExtension, ".htm");
    EXPECT_EQ(title(), "Suchen nach : *.htm-Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine *.htm-Dateien im Ordner sind");

    // The same entry of the main menu.
    submenu(named<QMenu>(*form, "fileTypesMenu"), 5)->actions()[0]->trigger();
    EXPECT_EQ(form->state().selectedExtension, ".mp3");
    EXPECT_EQ(title(), "Suchen nach : *.mp3-Dateien");

    form->catalogueMenus().fileTypePopup->actions().last()->trigger(); // "Nach allen Dateien suchen"
    EXPECT_TRUE(form->state().searchAllFiles);
    // Searching for all files is a flag of its own and leaves the extension as it was. Code that
    // wants to know what is being listed must therefore look at the flag first.
    EXPECT_EQ(form->state().selectedExtension, ".mp3");
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine Dateien im Ordner sind");

    popupEntry(0, 0)->trigger();
    named<QMenu>(*form, "fileTypesMenu")->actions()[3]->trigger();
    EXPECT_TRUE(form->state().searchAllFiles);
    EXPECT_EQ(form->state().selectedExtension, ".mp3");
}

// ---------------------------------------------------------------------------
// The editor

TEST_F(CatalogueWindow, OpenersShowOneNotebookCentredOverTheDisabledWindow)
{
    // Adds a category without types, which the deletion page has to cope with further down.
    start(kAudioTexte + "Leer\r\n");
    // Odd sizes bring the rounding of the halves into play. If the frames added nothing, the first
    // notebook would sit at 100 + 450 - 150 = 400 and 80 + 301 - 60 = 321.
    form->setGeometry(100, 80, 901, 603);

    named<QMenu>(*form, "fileTypesMenu")->actions()[0]->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(editor->categoryPages->isVisible());
    EXPECT_FALSE(editor->fileTypePages->isVisible());
    // windowHandle() is null until the native window exists, so it is checked before it is used.
    ASSERT_TRUE(editor->windowHandle());
    EXPECT_EQ(editor->windowHandle()->transientParent(), form->windowHandle()) << "kept above the main window";
    EXPECT_EQ(editor->categoryPages->currentIndex(), 0);
    EXPECT_EQ(editor->size(), QSize(300, 120));
    // Taken once and used for both notebooks, so the main window must not move in between. The
    // outer frames are measured because the title bar counts towards the centring.
    const QRect m = form->frameGeometry();
    QSize outer = editor->frameGeometry().size(); // with its title bar
    EXPECT_EQ(editor->frameGeometry().topLeft(),
              QPoint(m.x() + m.width() / 2 - outer.width() / 2, m.y() + m.height() / 2 - outer.height() / 2));
    EXPECT_EQ(items(editor->categoryToDeleteBox), QStringList({"Audio", "Texte", "Leer"})) << "catalogue order";
    EXPECT_EQ(editor->categoryToDeleteBox->currentIndex(), 0);
    EXPECT_TRUE(editor->newCategoryEdit->text().isEmpty());

    editor->newCategoryEdit->setText("typed, then cancelled");
    editor->newCategoryCancelButton->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(form->isEnabled());

    named<QMenu>(*form, "fileTypesMenu")->actions()[1]->trigger();
    EXPECT_TRUE(editor->fileTypePages->isVisible());
    EXPECT_FALSE(editor->categoryPages->isVisible());
    EXPECT_EQ(editor->fileTypePages->currentIndex(), 0);
    EXPECT_EQ(editor->size(), QSize(298, 150));
    outer = editor->frameGeometry().size();
    EXPECT_EQ(editor->frameGeometry().topLeft(),
              QPoint(m.x() + m.width() / 2 - outer.width() / 2, m.y() + m.height() / 2 - outer.height() / 2));
    // The field opens with the full stop that marks a line as a type, so the user types on from
    // there.
    EXPECT_EQ(editor->newFileTypeEdit->text(), ".");
    EXPECT_EQ(items(editor->newFileTypeCategoryBox), QStringList({"Audio", "Texte", "Leer"}));
    EXPECT_EQ(items(editor->deleteFileTypeCategoryBox), QStringList({"Audio", "Texte", "Leer"}));
    EXPECT_EQ(items(editor->fileTypeToDeleteBox), QStringList({".mp3", ".wav"}));
    EXPECT_TRUE(editor->deleteFileTypeButton->isEnabled());

    // Picking a category fills its types; one without types cannot delete.
    pick(editor->deleteFileTypeCategoryBox, 1);
    EXPECT_EQ(items(editor->fileTypeToDeleteBox), QStringList({".txt"}));
    // The box stands at 1 from the step before, so this is one further press down. An empty type
    // list must also switch off the delete button, as there is nothing to delete.
    pick(editor->deleteFileTypeCategoryBox, 2);
    EXPECT_TRUE(items(editor->fileTypeToDeleteBox).isEmpty());
    EXPECT_FALSE(editor->deleteFileTypeButton->isEnabled());

    editor->deleteFileTypeCancelButton->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(form->isEnabled());
    // Covers both cancelled rounds, including the category name that was typed in the first.
    EXPECT_EQ(catalogueFile(), kAudioTexte + "Leer\r\n") << "cancel writes nothing";
}

TEST_F(CatalogueWindow, AddingACategoryRebuildsTheMenusAndWritesTheFile)
{
    start("Audio\r\n.mp3\r\nTexte\r\n.txt\r\n");
    openCategoryPages();
    editor->newCategoryEdit->setText("");
    editor->addCategoryButton->click();
    EXPECT_TRUE(editor->isVisible()) << "an empty name does nothing";

    editor->newCategoryEdit->setText("Bilder");
    editor->addCategoryButton->click();
    // The new category lands between Audio and Texte in alphabetical order and not at the end.
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\nBilder\r\nTexte\r\n.txt\r\n");
    EXPECT_EQ(form->catalogueMenus().catalogueLines.toStringList(),
              QStringList({"Audio", ".mp3", "Bilder", "Texte", ".txt"}));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(form->isEnabled());

    EXPECT_EQ(entries(form->catalogueMenus().fileTypePopup),
              QStringList({"Audio >", "Bilder >", "Texte >", kSeparator, "Nach allen Dateien suchen"}));
    EXPECT_EQ(popupEntry(2, 0)->data().toInt(), 4) << "tags follow the new line indices";
    EXPECT_EQ(entries(named<QMenu>(*form, "fileTypesMenu")),
              QStringList({"Oberverzeichnis hinzufügen / löschen", "Dateiarten hinzufügen / löschen", kSeparator,
                           "Nach allen Dateien suchen", kSeparator, "Audio >", "Bilder >", "Texte >"}));
    EXPECT_EQ(entries(form->catalogueMenus().hiddenCategoryMenu), QStringList({"Audio >", "Bilder >", "Texte >"}));

    // A name Windows-1252 holds is written in it.
    openCategoryPages();
    editor->newCategoryEdit->setText("Hörbücher");
    editor->addCategoryButton->click();
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the c of "cher" would be read as part of \xFC.
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\nBilder\r\nH\xF6rb\xFC"
                               "cher\r\nTexte\r\n.txt\r\n");

    // The rebuilt menus work.
    popupEntry(3, 0)->trigger();
    EXPECT_EQ(form->state().selectedExtension, ".txt");
}

TEST_F(CatalogueWindow, AddingAFileTypeSortsItsCategoryUnlessItIsTheLast)
{
    // Both categories start unsorted, so the file reveals which of them an addition puts in order.
    // Audio comes out as .mp3, .ogg, .wav, while Texte, the last, keeps .txt, .doc and gets .ogg
    // at its end.
    start("Audio\r\n.wav\r\n.mp3\r\nTexte\r\n.txt\r\n.doc\r\n");
    openFileTypePages();
    editor->newFileTypeEdit->setText(".ogg");
    editor->addFileTypeButton->click();
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\n.ogg\r\n.wav\r\nTexte\r\n.txt\r\n.doc\r\n");
    EXPECT_FALSE(editor->isVisible());

    openFileTypePages();
    pick(editor->newFileTypeCategoryBox, 1);
    editor->newFileTypeEdit->setText(".ogg");
    editor->addFileTypeButton->click();
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\n.ogg\r\n.wav\r\nTexte\r\n.txt\r\n.doc\r\n.ogg\r\n");
    EXPECT_EQ(entries(submenu(named<QMenu>(*form, "fileTypesMenu"), 6)), QStringList({".txt", ".doc", ".ogg"}));
}

TEST_F(CatalogueWindow, DeletingATypeRemovesItFromTheChosenCategoryOnly)
{
    start("Audio\r\n.mp3\r\n.ogg\r\nPodcasts\r\n.mp3\r\n.ogg\r\n");
    // The selection is made in Audio but the deletion happens in Podcasts. The search still turns
    // to all files although Audio keeps its .ogg, so the match goes by extension and not by
    // category or line.
    popupEntry(0, 1)->trigger(); // .ogg is selected
    openFileTypePages();
    pick(editor->deleteFileTypeCategoryBox, 1);
    EXPECT_EQ(items(editor->fileTypeToDeleteBox), QStringList({".mp3", ".ogg"}));
    pick(editor->fileTypeToDeleteBox, 1);
    editor->deleteFileTypeButton->click();
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\n.ogg\r\nPodcasts\r\n.mp3\r\n");
    EXPECT_EQ(editor->removedExtension, ".ogg");
    // The deleted line was the selected extension: all files now.
    EXPECT_TRUE(form->state().searchAllFiles);
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine Dateien im Ordner sind");
}

TEST_F(CatalogueWindow, DeletingTheCategoryOfTheSelectionSwitchesToAllFiles)
{
    start(kAudioTexte + "Bilder\r\n.png\r\n");
    popupEntry(0, 1)->trigger(); // .wav
    // One answer for each of the two deletions, as each asks for confirmation.
    dialogs.answers = {UserDialogs::Answer::Yes, UserDialogs::Answer::Yes};

    // Another category: the selection stays, with the editor's caption.
    openCategoryPages();
    pick(editor->categoryToDeleteBox, 2);
    editor->deleteCategoryButton->click();
    EXPECT_EQ(catalogueFile(), kAudioTexte);
    EXPECT_FALSE(form->state().searchAllFiles);
    EXPECT_EQ(title(), "Suchen nach : *.wav-Dateien");
    // The wording differs from the one set when a type is chosen in the menu ("wenn keine ..."):
    // after an edit that keeps the selection, the caption comes from the editor's own texts.
    EXPECT_EQ(infoCaption(), "Info zeigen, falls keine *.wav-Dateien im Ordner sind");

    openCategoryPages();
    editor->deleteCategoryButton->click(); // Audio, the first
    EXPECT_EQ(catalogueFile(), "Texte\r\n.txt\r\n");
    EXPECT_EQ(editor->removedExtension, ".wav");
    EXPECT_TRUE(form->state().searchAllFiles);
    // The extension survives although its category is gone. The flag alone now says that all files
    // are searched.
    EXPECT_EQ(form->state().selectedExtension, ".wav");
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine Dateien im Ordner sind");
}

// A whole category goes with one click and the file is written at once: the
// editor asks first, naming the category and what goes with it.
TEST_F(CatalogueWindow, DeletingACategoryAsksFirst)
{
    start(kAudioTexte + "Bilder\r\n.png\r\n");
    openCategoryPages();
    pick(editor->categoryToDeleteBox, 0);
    // The count in the question is that of the category's types, 2 for Audio, so the user sees how
    // much goes with it. A No must leave both the file and the open page as they are.
    dialogs.answers = {UserDialogs::Answer::No};
    editor->deleteCategoryButton->click();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0], "Soll das Oberverzeichnis \"Audio\" mit seinen 2 Dateiarten gelöscht werden ?");
    EXPECT_EQ(catalogueFile(), kAudioTexte + "Bilder\r\n.png\r\n");
    EXPECT_TRUE(editor->isVisible()) << "the user may choose another";

    dialogs.answers = {UserDialogs::Answer::Yes};
    editor->deleteCategoryButton->click();
    EXPECT_EQ(catalogueFile(), "Texte\r\n.txt\r\nBilder\r\n.png\r\n");
    EXPECT_FALSE(editor->isVisible());
}

// The editor remembers the extension it removed last, and adding the type again does not clear
// that. The next edit finds the selection equal to the remembered extension and turns to all
// files, even though that edit only adds a category.
TEST_F(CatalogueWindow, ARemovedTypeChosenAgainTurnsToAllFilesAtTheNextEdit)
{
    start(kAudioTexte);
    openFileTypePages();
    editor->deleteFileTypeButton->click(); // .mp3 out of Audio
    EXPECT_EQ(editor->removedExtension, ".mp3");

    openFileTypePages();
    editor->newFileTypeEdit->setText(".mp3");
    editor->addFileTypeButton->click();
    EXPECT_EQ(catalogueFile(), kAudioTexte);

    popupEntry(0, 0)->trigger();
    EXPECT_EQ(title(), "Suchen nach : *.mp3-Dateien");

    openCategoryPages();
    editor->newCategoryEdit->setText("Bilder");
    editor->addCategoryButton->click();
    EXPECT_TRUE(form->state().searchAllFiles);
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(editor->removedExtension, ".mp3") << "kept from one edit to the next";
}

// The extension .mp3 is still stored while all files are searched. An edit must not take that
// leftover for an active choice and put *.mp3 back into the title.
TEST_F(CatalogueWindow, AllFilesChosenAfterATypeStaysAllFilesAfterAnEdit)
{
    start(kAudioTexte);
    popupEntry(0, 0)->trigger();
    form->catalogueMenus().fileTypePopup->actions().last()->trigger();
    openCategoryPages();
    editor->newCategoryEdit->setText("Bilder");
    editor->addCategoryButton->click();
    EXPECT_TRUE(form->state().searchAllFiles);
    EXPECT_EQ(form->state().selectedExtension, ".mp3");
    EXPECT_EQ(title(), "Suchen nach : allen Dateien");
    EXPECT_EQ(infoCaption(), "wenn keine Dateien im Ordner sind");
}

TEST_F(CatalogueWindow, RebuiltEntriesSpeakTheActiveLanguage)
{
    start(kAudioTexte);
    form->languageSwitch().chooseEnglish();
    // Switching the language does not touch the existing popup entries. They take on the new
    // language when an edit rebuilds the menus.
    EXPECT_EQ(shownCaption(form->catalogueMenus().fileTypePopup->actions().last()->text()), "Nach allen Dateien suchen")
        << "until the first edit";

    openFileTypePages();
    editor->newFileTypeEdit->setText(".flac");
    editor->addFileTypeButton->click();
    EXPECT_EQ(entries(form->catalogueMenus().fileTypePopup),
              QStringList({"Audio >", "Texte >", kSeparator, "Search for all files"}));
    // The first five positions are the fixed entries. The categories after them are the user's own
    // names and are not translated.
    EXPECT_EQ(entries(named<QMenu>(*form, "fileTypesMenu")).mid(0, 5),
              QStringList({"Create / erase upper listing", "Create / erase file type", kSeparator,
                           "Search for all files", kSeparator}));
    EXPECT_EQ(title(), "Search for : all files");
}

// ---------------------------------------------------------------------------
// Edits that are refused, and a file that cannot be written

TEST_F(CatalogueWindow, EditsThatWouldStopTheNextStartAreRefused)
{
    // Each case pairs a catalogue that starts up with an edit whose result would not. Deleting
    // Audio leaves no line, deleting .mp3 leaves the single line Audio, and deleting one of two
    // empty categories leaves one line as well.
    struct Case {
        const char* what;
        QByteArray catalogue;
        std::function<void(MainWindow&, CatalogueEditor&)> edit;
    };
    const Case cases[] = {
        {"the last category", "Audio\r\n.mp3\r\n",
         [](MainWindow& f, CatalogueEditor& e) {
             f.catalogueMenus().openCategoryEditor();
             e.deleteCategoryButton->click();
         }},
        {"the only type of two lines", "Audio\r\n.mp3\r\n",
         [](MainWindow& f, CatalogueEditor& e) {
             f.catalogueMenus().openFileTypeEditor();
             e.deleteFileTypeButton->click();
         }},
        {"one category left alone", "Audio\r\nTexte\r\n",
         [](MainWindow& f, CatalogueEditor& e) {
             f.catalogueMenus().openCategoryEditor();
             e.deleteCategoryButton->click();
         }},
    };
    for (const Case& c : cases) {
        TempTree folder;
        folder.file("endungen.ini", c.catalogue);
        folder.file("optionen.ini", configFile("optionen.ini"));
        ScriptedDialogs messages;
        // The confirmation is answered with Yes, so that the refusal under test comes from the
        // check on the result and not from the user.
        messages.answers = {UserDialogs::Answer::Yes};
        MainWindow window(folder.path() + "/", messages);
        CatalogueEditor& catalogueEditor = window.catalogueMenus().editor();
        window.show();
        const QStringList before = window.catalogueMenus().catalogueLines.toStringList();
        c.edit(window, catalogueEditor);
        // Exactly one message also proves that the start itself was silent, as nothing is cleared
        // after construction here.
        ASSERT_EQ(messages.messages.size(), 1) << c.what;
        EXPECT_EQ(messages.messages[0], CatalogueEditorTexts::german().editRefused) << c.what;
        EXPECT_EQ(folder.read("endungen.ini"), c.catalogue) << c.what;
        // The lines in memory must be unchanged too. Otherwise a later, permitted edit would write
        // the refused one along with it.
        EXPECT_EQ(window.catalogueMenus().catalogueLines.toStringList(), before) << c.what;
        EXPECT_TRUE(catalogueEditor.isVisible()) << c.what << ": the user may still cancel";
        // This button belongs to the file-type pages, yet it serves for the category cases as
        // well: cancelling closes whichever notebook is open, and click() works on a hidden
        // button.
        catalogueEditor.newFileTypeCancelButton->click();
        EXPECT_TRUE(window.isEnabled()) << c.what;
    }
}

TEST_F(CatalogueWindow, ANameWithALineBreakIsRefused)
{
    start(kAudioTexte);
    openCategoryPages();
    // Written as typed, this one name would become two lines and thus two categories.
    editor->newCategoryEdit->setText("Neu\nTexte");
    editor->addCategoryButton->click();
    EXPECT_EQ(dialogs.messages, QStringList(CatalogueEditorTexts::german().lineBreakRefused));
    EXPECT_EQ(catalogueFile(), kAudioTexte);
    EXPECT_TRUE(editor->isVisible());
}

// "Dateiarten hinzufügen" puts the full stop in front of a type typed without
// one (else the line would read as a new category); a type with a blank or a
// slash, or one the category holds already, is refused in the active
// language, and the editor stays open with the file untouched.
TEST_F(CatalogueWindow, TypedFileTypesAreMendedOrRefusedInTheActiveLanguage)
{
    start(kAudioTexte);
    struct Case {
        QString typed;
        QString german;
        QString english;
    };
    // The check for a type already held ignores case, so .MP3 clashes with .mp3, but the message
    // quotes what was typed. "wav" gets its full stop before that check, which is why the message
    // names .wav. All cases use Audio, the category the page opens with.
    const Case refused[] = {
        {"ogg vorbis", "Der Name einer Dateiart darf keine Leerzeichen enthalten.",
         "The name of a file type must not contain blanks."},
        {".ogg/.oga", "Der Name einer Dateiart darf keinen Schrägstrich (/ oder \\) enthalten.",
         "The name of a file type must not contain a slash (/ or \\)."},
        {".MP3", "Das Oberverzeichnis \"Audio\" enthält die Dateiart .MP3 schon.",
         "The upper listing \"Audio\" already holds the file type .MP3."},
        {"wav", "Das Oberverzeichnis \"Audio\" enthält die Dateiart .wav schon.",
         "The upper listing \"Audio\" already holds the file type .wav."},
    };
    for (const bool german : {true, false}) {
        german ? form->languageSwitch().chooseGerman() : form->languageSwitch().chooseEnglish();
        for (const Case& c : refused) {
            dialogs.messages.clear();
            openFileTypePages();
            editor->newFileTypeEdit->setText(c.typed);
            editor->addFileTypeButton->click();
            EXPECT_EQ(dialogs.messages, QStringList(german ? c.german : c.english)) << c.typed.toStdString();
            EXPECT_EQ(catalogueFile(), kAudioTexte) << c.typed.toStdString();
            EXPECT_TRUE(editor->isVisible()) << c.typed.toStdString();
            // Closes the page so that the next round starts from a freshly opened one, with the
            // main window enabled again.
            editor->cancelFileTypeEdit();
        }
    }

    // The full stop alone, as the page opens, adds nothing and says nothing.
    dialogs.messages.clear();
    // The loop has left the program in English. From here on, the checks look at bytes, category
    // names and the absence of messages, none of which depends on the language.
    openFileTypePages();
    editor->addFileTypeButton->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(catalogueFile(), kAudioTexte);
    editor->cancelFileTypeEdit();

    openFileTypePages();
    editor->newFileTypeEdit->setText("ogg");
    editor->addFileTypeButton->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // "ogg" was stored as .ogg and sorted in between .mp3 and .wav.
    EXPECT_EQ(catalogueFile(), "Audio\r\n.mp3\r\n.ogg\r\n.wav\r\nTexte\r\n.txt\r\n");
    EXPECT_EQ(entries(form->catalogueMenus().hiddenCategoryMenu), QStringList({"Audio >", "Texte >"}))
        << "no new category";
}

TEST_F(CatalogueWindow, ACategoryNameWithALeadingFullStopIsRefused)
{
    start(kAudioTexte);
    openCategoryPages();
    // In the file, such a name would read as a type of the category above it.
    editor->newCategoryEdit->setText(".neu");
    editor->addCategoryButton->click();
    EXPECT_EQ(dialogs.messages, QStringList(CatalogueEditorTexts::german().categoryFullStopRefused));
    EXPECT_EQ(catalogueFile(), kAudioTexte);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(CatalogueWindow, AFailedWriteIsReportedAndKeepsTheFile)
{
    start(kAudioTexte);
    // Redirected after the start, so the catalogue was loaded normally and only the writing fails.
    // The path is looked up at the time of writing, as the message below shows.
    form->state().appDir = program.path("gone") + "/"; // a folder that cannot take the file
    openCategoryPages();
    editor->newCategoryEdit->setText("Bilder");
    editor->addCategoryButton->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    // Only the beginning is compared, because the reason after the line break is not fixed by this
    // test.
    EXPECT_TRUE(dialogs.messages[0].startsWith("Die Datei " + program.path("gone/endungen.ini")
                                               + " konnte nicht geschrieben werden:\n"));
    EXPECT_EQ(catalogueFile(), kAudioTexte);
    // The change holds in this run.
    EXPECT_EQ(form->catalogueMenus().catalogueLines.size(), 6);
    EXPECT_EQ(entries(form->catalogueMenus().hiddenCategoryMenu), QStringList({"Audio >", "Bilder >", "Texte >"}));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(form->isEnabled());
}

// ---------------------------------------------------------------------------
// How the editor looks

TEST_F(CatalogueWindow, EditorPagesKeepEveryCaptionReadable)
{
    start(configFile("endungen.ini"));
    // Empty when the variable is not set, in which case no pictures are taken. The folder has to
    // exist, since saving a picture does not create it.
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    // English comes first and German last, so the German texts remain in place for the position
    // checks after the loop and for the pictures.
    for (const CatalogueEditorTexts* texts : {&CatalogueEditorTexts::english(), &CatalogueEditorTexts::german()}) {
        editor->applyTexts(*texts, texts == &CatalogueEditorTexts::german());
        fitCaptions(editor); // as after a language switch
        // Each label ends before the box it names and shows its whole caption.
        for (QLabel* label :
             {editor->newCategoryLabel, editor->deleteCategoryLabel, editor->newFileTypeCategoryLabel,
              editor->newFileTypeLabel, editor->deleteFileTypeCategoryLabel, editor->deleteFileTypeLabel}) {
            // The boxes begin at x = 120. A label that fits its text but runs past that would be
            // covered, so the right edge, the left edge and the width are all checked.
            EXPECT_LT(label->geometry().right(), 120) << label->text().toStdString();
            EXPECT_GE(label->x(), 0) << label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        for (QPushButton* button : editor->findChildren<QPushButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    // Fixed positions of the German labels, which show that fitting the captions has not shifted
    // them.
    EXPECT_EQ(editor->deleteFileTypeCategoryLabel->x(), 7);
    EXPECT_EQ(editor->newCategoryLabel->x(), 76);

    struct Page {
        bool fileTypes;
        int index;
        const char* name;
    };
    for (const Page& page : {Page{false, 0, "new-category"}, Page{false, 1, "delete-category"},
                             Page{true, 0, "new-file-type"}, Page{true, 1, "delete-file-type"}}) {
        page.fileTypes ? form->catalogueMenus().openFileTypeEditor() : form->catalogueMenus().openCategoryEditor();
        TabbedNotebook* notebook = page.fileTypes ? editor->fileTypePages : editor->categoryPages;
        notebook->setCurrentIndex(page.index);
        // Lets pending layout and paint events finish, as the geometry and the picture taken below
        // would otherwise show the page half arranged.
        processEventsFor(30);
        // The buttons lie inside the page.
        for (QPushButton* button : notebook->currentWidget()->findChildren<QPushButton*>())
            EXPECT_LE(button->geometry().bottom(), notebook->currentWidget()->height()) << page.name;
        if (!dir.isEmpty()) {
            EXPECT_TRUE(editor->grab().save(QString::fromLocal8Bit(dir) + "/catalogue-editor-" + page.name + ".png"));
        }
        // Closes the file-type pages as well, so that the next opener finds the editor closed
        // whichever notebook was shown.
        editor->cancelCategoryEdit();
    }
}

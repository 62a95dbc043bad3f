// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window driven from the keyboard: the desktop's keys for the commands,
// accelerator letters, and the focus in the secondary windows.
#include "common/ui/CaptionFit.h"
#include "support/ConfigFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>

namespace {

// Each test gets its own main window, built on a program folder with the two ini files, and a
// selected folder holding a.txt and b.txt. Instead of real dialogs the window is given the
// scripted ones, which record what they were asked. A test therefore presses a key and then reads
// those records or the window's own state to see which command ran.
struct KeyboardWindow : ::testing::Test {
    TempTree program;
    TempTree folder;
    ScriptedDialogs dialogs;
    // Declared last so that it is destroyed first, while the dialogs and folders it was built on
    // still exist.
    std::unique_ptr<MainWindow> form;

    // The order counts: the ini files lie in the program folder before the window is built on it,
    // and the folder to list is selected only after the start-up has been ended.
    void SetUp() override
    {
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", configFile("optionen.ini"));
        folder.file("a.txt", "a");
        folder.file("b.txt", "b");
        form = std::make_unique<MainWindow>(program.path() + "/", dialogs);
        form->show();
        form->enableNotebooksAndEndStartUp();
        form->listing().selectFolder(folder.path());
        form->activateWindow();
        // Qt matches window shortcuts against the active window, so keys sent before this point
        // could miss their actions. A fatal failure in SetUp also keeps gtest from running the
        // test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The click goes to the window itself and not to a focused child, so it is the shortcut that
    // answers and not a control's own key handling.
    void press(QKeyCombination key) { QTest::keyClick(form.get(), key.key(), key.keyboardModifiers()); }

    // The accelerator letter of each entry, lower case; none for an entry without.
    static QStringList letters(const QList<QAction*>& entries)
    {
        QStringList l;
        for (const QAction* a : entries) {
            const QString text = a->text();
            // The loop stops one short of the end, so text[i + 1] exists; an ampersand in last
            // place marks no letter.
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                // Only the first marker counts, so an entry gives at most one letter: "&Datei"
                // gives "d".
                if (text[i] == u'&' && text[i + 1] != u'&') {
                    l << text[i + 1].toLower();
                    break;
                }
                // A doubled ampersand is a literal one and is stepped over as a pair. In "A&&&B"
                // the pair is skipped and the third ampersand marks "b".
                if (text[i] == u'&')
                    ++i;
            }
        }
        return l;
    }
};

} // namespace

TEST_F(KeyboardWindow, EachStandardKeyReachesItsCommand)
{
    // Each case names a number that rises when its command has run. "Speichern" and "Speichern
    // unter" share the same counter, so the number is compared with its value just before the key
    // and not with zero.
    struct Case {
        const char* what;
        QKeyCombination key;
        std::function<qsizetype()> count;
    } cases[] = {
        {"Neu", Qt::CTRL | Qt::Key_N, [&] { return dialogs.questions.size(); }},
        {"Öffnen", Qt::CTRL | Qt::Key_O, [&] { return dialogs.openDirs.size(); }},
        {"Speichern", Qt::CTRL | Qt::Key_S, [&] { return dialogs.saveDirs.size(); }},
        {"Speichern unter", Qt::CTRL | Qt::SHIFT | Qt::Key_S, [&] { return dialogs.saveDirs.size(); }},
        {"Hilfe", QKeyCombination(Qt::Key_F1), [&] { return dialogs.openedUrls.size(); }},
        {"Eintragen", QKeyCombination(Qt::Key_F5), [&] { return qsizetype(form->list().lastEntry()); }},
    };
    for (const Case& c : cases) {
        const qsizetype before = c.count();
        press(c.key);
        // F5 is counted by the entries in the list, so its run has to be over before the count is
        // read again.
        waitForRunEnd(form->listing());
        EXPECT_GT(c.count(), before) << c.what;
        form->enableNotebooksAndEndStartUp(); // as a second after a listing
    }
    // Ctrl+Return lists the content page's selection when it is in front.
    named<TabbedNotebook>(*form, "folderNotebook")->setCurrentIndex(1);
    form->listing().contentView->selectAll();
    QApplication::processEvents();
    // Read afresh here, because the F5 case has already put entries into the list.
    const int before = form->list().lastEntry();
    press(Qt::CTRL | Qt::Key_Return);
    waitForRunEnd(form->listing());
    // The selection holds a.txt and b.txt, hence exactly two more entries.
    EXPECT_EQ(form->list().lastEntry(), before + 2);
}

TEST_F(KeyboardWindow, CtrlQTakesTheClosePathWithItsQuestion)
{
    // Without this mark there would be nothing unsaved to ask about. The window has to stay until
    // the question is answered, and No then lets it close.
    form->list().setModified(true);
    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->closeQuestion().isVisible()) << "the unsaved list is offered for saving";
    form->closeQuestion().noButton->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(KeyboardWindow, KeysWaitWithTheirMenus)
{
    // While the options panel is open the menus wait, and so do their keys.
    form->optionsPanel().open();
    const qsizetype before = dialogs.openDirs.size();
    press(Qt::CTRL | Qt::Key_O);
    press(Qt::Key_F1);
    EXPECT_EQ(dialogs.openDirs.size(), before);
    EXPECT_TRUE(dialogs.openedUrls.isEmpty());
    form->optionsPanel().cancel();
    // The same key works once the panel is gone, which shows that the silence before came from the
    // open panel and not from a dead shortcut.
    press(Qt::Key_F1);
    EXPECT_EQ(dialogs.openedUrls.size(), 1);
}

TEST_F(KeyboardWindow, AcceleratorLettersDoNotClashInEitherLanguage)
{
    for (bool german : {true, false}) {
        german ? form->languageSwitch().chooseGerman() : form->languageSwitch().chooseEnglish();
        QList<const QMenu*> menus;
        // Letters only have to differ among entries shown together, so the menu bar and each menu
        // form a list of their own.
        QList<QList<QAction*>> lists = {form->menuBar()->actions()};
        for (QAction* a : form->menuBar()->actions())
            if (a->menu())
                lists << a->menu()->actions();
        lists << form->helpMenu().helpMenu->actions();
        for (const QList<QAction*>& entries : lists) {
            QStringList captions;
            for (const QAction* a : entries)
                if (!a->isSeparator())
                    captions << a->text();
            const QStringList l = letters(entries);
            // A set drops duplicates: the letters d, s, d give a set of 2 against a list of 3, and
            // the captions are printed to find the clash.
            EXPECT_EQ(QSet<QString>(l.begin(), l.end()).size(), l.size())
                << (german ? "de: " : "en: ") << captions.join(" | ").toStdString();
        }
        // Every command of the menu bar and the "Datei" menu has its letter.
        EXPECT_EQ(letters(form->menuBar()->actions()).size(), form->menuBar()->actions().size());
        // Compared with the number of all entries, separators included, so a separator added to
        // this menu would count as an entry without a letter.
        EXPECT_EQ(letters(named<QMenu>(*form, "fileMenu")->actions()).size(),
                  named<QMenu>(*form, "fileMenu")->actions().size());
    }
}

TEST_F(KeyboardWindow, SecondaryWindowsOpenWithTheFocusOnTheirFirstControl)
{
    // The window and control pointers are taken while the table is built, before any window is
    // opened, so these windows have to exist from the start.
    struct Case {
        const char* what;
        std::function<void()> open;
        QWidget* window;
        QWidget* first;
    } cases[] = {
        {"About", [&] { form->helpMenu().showAbout(); }, &form->aboutWindow(), form->aboutWindow().okButton},
        {"save chooser", [&] { form->viewSaving().chooseViewsToSave(); }, &form->saveFormatChooser(),
         form->saveFormatChooser().textFileBox},
        {"style dialog", [&] { form->viewPages().editPageSource(); }, &form->pageStyleDialog(),
         form->pageStyleDialog().fontColourBox},
        {"category editor", [&] { form->catalogueMenus().openCategoryEditor(); }, &form->catalogueMenus().editor(),
         form->catalogueMenus().editor().newCategoryEdit},
        {"file type editor", [&] { form->catalogueMenus().openFileTypeEditor(); }, &form->catalogueMenus().editor(),
         form->catalogueMenus().editor().newFileTypeCategoryBox},
        {"close question",
         [&] {
             form->list().setModified(true);
             form->close();
         },
         &form->closeQuestion(), form->closeQuestion().yesButton},
    };
    for (const Case& c : cases) {
        c.open();
        // Fatal, because the focus and Escape checks below mean nothing for a window that did not
        // open.
        ASSERT_TRUE(c.window->isVisible()) << c.what;
        EXPECT_FALSE(c.window->windowTitle().isEmpty()) << c.what;
        EXPECT_FALSE(c.window->windowFlags() & Qt::FramelessWindowHint) << c.what << " can be moved";
        EXPECT_EQ(c.window->focusWidget(), c.first) << c.what;
        // Escape has to dismiss the window and leave the main window enabled for the next case.
        QTest::keyClick(c.window, Qt::Key_Escape);
        EXPECT_FALSE(c.window->isVisible()) << c.what;
        EXPECT_TRUE(form->isEnabled()) << c.what;
        // The close question case marks the list as modified; the mark must not outlast its case.
        form->list().setModified(false);
    }
}

TEST_F(KeyboardWindow, EnterPressesTheDefaultOrTheFocusedButton)
{
    // About: Enter closes it.
    form->helpMenu().showAbout();
    QTest::keyClick(&form->aboutWindow(), Qt::Key_Return);
    EXPECT_FALSE(form->aboutWindow().isVisible());

    // The chooser: Enter on a check box saves what is ticked.
    form->viewSaving().chooseViewsToSave();
    SaveFormatChooser& chooser = form->saveFormatChooser();
    QTest::keyClick(chooser.textFileBox, Qt::Key_Space);
    EXPECT_TRUE(chooser.textFileBox->isChecked());
    // A check box does not act on Return itself, so the key travels on to the window, where it has
    // to save.
    QTest::keyClick(chooser.textFileBox, Qt::Key_Return);
    EXPECT_EQ(dialogs.saveFilters.size(), 1);
    EXPECT_FALSE(chooser.isVisible());

    // Enter on a focused button presses that button, not the default one.
    form->viewSaving().chooseViewsToSave();
    chooser.cancelButton->setFocus();
    QTest::keyClick(chooser.cancelButton, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(chooser.isVisible());
    // Still the one save from before, so the chooser was closed without saving.
    EXPECT_EQ(dialogs.saveFilters.size(), 1);

    // The category editor: Enter in the name box adds the category.
    form->catalogueMenus().openCategoryEditor();
    CatalogueEditor& editor = form->catalogueMenus().editor();
    QTest::keyClicks(editor.newCategoryEdit, "Neu");
    QTest::keyClick(editor.newCategoryEdit, Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    // Read back from the file, so the new category must have been written by now, on a line of its
    // own.
    EXPECT_TRUE(program.read("endungen.ini").contains("Neu\r\n"));
}

TEST_F(KeyboardWindow, TabOrderFollowsTheLayout)
{
    // What Tab reaches from the folder notebook's tabs, page by page.
    auto tabOrder = [&](int count) {
        QList<QWidget*> order;
        QWidget* w = named<TabbedNotebook>(*form, "folderNotebook")->tabBar();
        for (int i = 0; i < count; ++i, w = w->nextInFocusChain()) {
            // Passes over what Tab would not stop at: no Tab focus, focus handed on to a proxy,
            // hidden or disabled. The focus chain is a ring, so this ends because the tab bar it
            // started from qualifies.
            while (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisible() || !w->isEnabled())
                w = w->nextInFocusChain();
            order << w;
        }
        return order;
    };
    // The folder page top to bottom, then the views' tabs and the view in
    // front; the detail widths wait for the details.
    named<TabbedNotebook>(*form, "viewNotebook")->setCurrentIndex(1);
    // Eleven steps for ten controls: the last one is the first tab bar again, which proves that
    // the ring closes with nothing left over.
    EXPECT_EQ(tabOrder(11),
              QList<QWidget*>({named<TabbedNotebook>(*form, "folderNotebook")->tabBar(), form->listing().folderPathEdit,
                               form->listing().folderTree, form->listing().includeSubfoldersBox,
                               form->listing().listFolderButton, form->viewSaving().saveFromFolderPageButton,
                               named<TabbedNotebook>(*form, "viewNotebook")->tabBar(), form->viewPages().gridView,
                               form->columnWidths().numberWidthEdit, form->columnWidths().nameWidthEdit,
                               named<TabbedNotebook>(*form, "folderNotebook")->tabBar()}));
    named<TabbedNotebook>(*form, "folderNotebook")->setCurrentIndex(1);
    named<TabbedNotebook>(*form, "viewNotebook")->setCurrentIndex(2);
    EXPECT_EQ(tabOrder(8),
              QList<QWidget*>({named<TabbedNotebook>(*form, "folderNotebook")->tabBar(), form->listing().contentView,
                               form->listing().listSelectedButton, form->viewSaving().saveFromContentPageButton,
                               named<TabbedNotebook>(*form, "viewNotebook")->tabBar(), form->viewPages().htmlView,
                               form->viewPages().previewButton, form->viewPages().editSourceButton}));
}

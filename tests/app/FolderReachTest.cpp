// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Getting to a folder (the divider, the path field, drops) and what the
// window remembers from one start to the next.
#include "app/ui/WidgetDialogs.h"
#include "common/RememberedState.h"
#include "common/ui/PaneDivider.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/ui/FindBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <memory>

namespace {

// The window over a settings folder that outlives it, so a second start
// reads what the first one left.
struct Starts {
    // The members' order matters: they are destroyed in reverse, so the window goes first, while
    // the dialogs it was given and the settings folder it may still write to exist.
    TempTree settings;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    // Both option files are put in place once, when the folder is made, and not in start(); a
    // second start therefore finds them as the first window left them.
    Starts()
    {
        settings.file("endungen.ini", configFile("endungen.ini"));
        settings.file("optionen.ini", configFile("optionen.ini"));
    }
    // Ends the window of an earlier start and opens a new one over the same settings folder.
    // References taken from the earlier window dangle from then on, so a test that calls this
    // twice has to fetch its window, listing and documents again.
    MainWindow& start(bool storeNothing = false)
    {
        // The old window has to be gone before the new one is built. With the assignment alone,
        // make_unique would construct the new window first, and it would read the settings before
        // the old one had written its last changes.
        window.reset();
        window = std::make_unique<MainWindow>(settings.path() + "/", dialogs);
        if (storeNothing)
            window->storeNoSettings("/nonexistent/.config/quarnel");
        window->show();
        // The fixed size is what the pixel values in the tests rest on, such as the bound counted
        // from 900 in the test of unusable state files.
        window->resize(900, 600);
        window->optionsPanel().infoCountAndTimeBox->setChecked(false);
        window->optionsPanel().infoWhenNoneFoundBox->setChecked(false);
        // Delivers the pending show and resize events, so that geometry read right after start()
        // is that of the laid out window.
        QApplication::processEvents();
        return *window;
    }
    // Needs a start() before it: the window pointer is empty until then, and again after a test
    // has reset it.
    ListingCommands& listing() { return window->listing(); }
    // Looks two levels deep: the menu's entries that have a submenu are taken as categories, and
    // the entries of these are compared with the extension by their exact text, dot included.
    // Entries without a submenu are skipped. An extension that is not found fails the test but
    // does not end it.
    void chooseType(const QString& extension)
    {
        for (QAction* category : named<QMenu>(*window, "fileTypesMenu")->actions())
            if (category->menu())
                for (QAction* type : category->menu()->actions())
                    if (type->text() == extension) {
                        // Returning here triggers the first match alone, should an extension stand
                        // in more than one category.
                        type->trigger();
                        return;
                    }
        ADD_FAILURE() << "no entry " << extension.toStdString();
    }
};

// Drags a widget from one of its points to another, both as they are before
// the drag: the mouse stays on the bar as it follows.
void drag(QWidget* w, int from, int to)
{
    // From and to are horizontal positions in the widget's own coordinates; the height stays at
    // 10, so the widget has to be taller than that.
    const QPointF start(from, 10);
    const QPointF end(to, 10);
    // Both ends are turned into screen positions before the press. The widget moves during the
    // drag, and mapping the end later would add that movement to it a second time.
    const QPointF startOnScreen = w->mapToGlobal(start);
    const QPointF endOnScreen = w->mapToGlobal(end);
    QMouseEvent press(QEvent::MouseButtonPress, start, startOnScreen, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(endOnScreen), endOnScreen, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    // The local position is worked out anew, since the bar has moved by now. Dragged from 2 to
    // 152, a bar that followed by 150 has the same screen point at its local 2 again.
    QMouseEvent release(QEvent::MouseButtonRelease, w->mapFromGlobal(endOnScreen), endOnScreen, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Sends a drag and, when it was accepted, the drop; returns whether both were.
bool dropOnto(QWidget* window, const QList<QUrl>& urls, const QString& text = QString())
{
    // The events keep a pointer to this data and do not own it, so it has to outlive both of them.
    QMimeData data;
    // Empty parts are left unset, so that a drag of plain text carries no list of URLs at all, and
    // a drag of files no text.
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    const QPoint at(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    // A refused drag ends here, as it does on a desktop, where no drop follows an enter that was
    // not accepted.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

// The names come in the order the listing gives its selection, not in the order in which files
// were dropped or chosen.
QStringList selectedNames(ListingCommands& listing)
{
    QStringList names;
    for (const FolderItem& item : listing.selectedContentItems())
        names << QFileInfo(item.path).fileName();
    return names;
}

} // namespace

// The divider widens the folder notebook and its tree, narrows the views,
// and stops where either would become too narrow.
TEST(FolderPane, TheDividerWidensTheTreeWithinLimits)
{
    Starts s;
    MainWindow& w = s.start();
    // The starting width is asserted first because the numbers below are counted from it: 217 +
    // 150 = 367 for the notebook and the divider's left edge, and 5 more for the divider itself
    // gives 372 for the views.
    ASSERT_EQ(named<TabbedNotebook>(w, "folderNotebook")->width(), 217);
    const int viewsRight = named<TabbedNotebook>(w, "viewNotebook")->geometry().right();
    drag(named<PaneDivider>(w, "paneDivider"), 2, 2 + 150);
    EXPECT_EQ(named<TabbedNotebook>(w, "folderNotebook")->width(), 367);
    EXPECT_EQ(named<PaneDivider>(w, "paneDivider")->x(), 367);
    EXPECT_EQ(named<TabbedNotebook>(w, "viewNotebook")->x(), 372);
    EXPECT_EQ(named<TabbedNotebook>(w, "viewNotebook")->geometry().right(), viewsRight)
        << "the views keep their right edge";
    EXPECT_EQ(w.listing().folderTree->width(), 358);
    EXPECT_EQ(w.listing().folderPathEdit->width(), 358);
    EXPECT_EQ(w.listing().contentView->width(), 358);

    // The target lies far outside the window, so the result shows the limit and not the distance
    // dragged. The views stop at 240 here, and the next drag to the left ends at the starting
    // width of 217.
    drag(named<PaneDivider>(w, "paneDivider"), 2, 2000);
    EXPECT_EQ(named<TabbedNotebook>(w, "viewNotebook")->width(), 240) << "the views stay usable";
    drag(named<PaneDivider>(w, "paneDivider"), 2, -2000);
    EXPECT_EQ(named<TabbedNotebook>(w, "folderNotebook")->width(), 217) << "never narrower than its buttons need";
    // A larger window leaves the folder notebook at its width.
    w.resize(1200, 700);
    EXPECT_EQ(named<TabbedNotebook>(w, "folderNotebook")->width(), 217);
}

// A name longer than the pane widens the tree's column: it scrolls sideways.
TEST(FolderPane, TheTreeScrollsSidewaysToALongName)
{
    TempTree music;
    // Some 150 characters, far wider than the pane at its starting width, whatever font is in use.
    const QString longName = QString(120, u'x') + QStringLiteral(" - Live at the Royal Albert Hall");
    music.mkdir(longName);
    TempTree shortNames;
    shortNames.mkdir("a");
    Starts s;
    MainWindow& w = s.start();
    QTreeView* tree = w.listing().folderTree;
    // Where the names fit, a chosen row is marked across the whole tree.
    tree->setRootIndex(w.listing().folderModel->index(shortNames.path()));
    // With the one-letter folder "a" as content the column is exactly as wide as the viewport, so
    // nothing is left to scroll. This is the counterpart to the long name below.
    w.listing().fitFolderColumn();
    EXPECT_EQ(tree->header()->sectionSize(0), tree->viewport()->width());
    // An invalid index puts the model's own root back; under the short-named folder the tree could
    // not show the music folder.
    tree->setRootIndex(QModelIndex());
    w.listing().selectFolder(music.path(longName));
    for (int i = 0; i < 5; ++i) // the column is fitted, then the scroll bar follows
        QApplication::processEvents();
    EXPECT_GT(tree->header()->sectionSize(0), tree->viewport()->width());
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
}

// The cases run in order on one window, and the relative one depends on it: "../Alben" is resolved
// against Hörbücher, which the case before it chose, and so leads to Alben. The others cover
// blanks around the path, a slash at its end, a ".." inside it, the home folder and the root.
TEST(PathField, EnterChoosesTheFolderTyped)
{
    TempTree t;
    t.mkdir("Musik/Alben");
    t.mkdir("Musik/Hörbücher");
    Starts s;
    MainWindow& w = s.start();
    ListingCommands& l = s.listing();
    const struct {
        QString typed;
        QString chosen;
    } cases[] = {
        {t.path("Musik/Alben"), t.path("Musik/Alben")},
        {"  " + t.path("Musik/Hörbücher/") + " ", t.path("Musik/Hörbücher")},
        {t.path("Musik/Alben/../Hörbücher"), t.path("Musik/Hörbücher")},
        {"../Alben", t.path("Musik/Alben")}, // below the folder chosen
        {"~", QDir::homePath()},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        l.folderPathEdit->setText(c.typed);
        // returnPressed is a signal, so it is emitted by name here. What is connected to it runs
        // before the call returns, without a key event or the focus.
        QMetaObject::invokeMethod(l.folderPathEdit, "returnPressed");
        EXPECT_EQ(l.selectedFolder(), c.chosen) << c.typed.toStdString();
        EXPECT_EQ(l.folderPathEdit->text(), c.chosen) << "the field follows the tree";
    }
    // A folder reached through a link is chosen, under whichever path the tree has it.
    ASSERT_TRUE(QFile::link(t.path("Musik/Alben"), t.path("Verweis")));
    // Canonical paths are compared because the link and its target are two names of one folder,
    // and the selection may carry either.
    l.folderPathEdit->setText(t.path("Verweis"));
    QMetaObject::invokeMethod(l.folderPathEdit, "returnPressed");
    EXPECT_EQ(QFileInfo(l.selectedFolder()).canonicalFilePath(), QFileInfo(t.path("Musik/Alben")).canonicalFilePath());
    EXPECT_TRUE(dropOnto(&w, {QUrl::fromLocalFile(t.path("Verweis"))}));
    EXPECT_EQ(QFileInfo(l.selectedFolder()).canonicalFilePath(), QFileInfo(t.path("Musik/Alben")).canonicalFilePath());
    EXPECT_TRUE(s.dialogs.messages.isEmpty()) << s.dialogs.messages.join("\n").toStdString();
    // This asks for the window's own focus widget, which is known even when the window is not the
    // active one on the desktop.
    EXPECT_EQ(w.focusWidget(), l.folderTree) << "Enter there lists it";
}

// The three inputs fail in different ways: a folder that does not exist, a path that names a file,
// and a path below "~". The message has to quote the text as typed, with "~" not replaced by the
// home folder.
TEST(PathField, AFolderThatIsNotThereIsToldAndNothingChanges)
{
    TempTree t;
    t.mkdir("Musik");
    t.file("Musik/a.mp3");
    Starts s;
    ListingCommands& l = s.start().listing();
    l.selectFolder(t.path("Musik"));
    for (const QString& typed : {t.path("Musk"), t.path("Musik/a.mp3"), QStringLiteral("~/no such folder 93")}) {
        // Cleared in each round, so that the comparison below means exactly one message for this
        // input.
        s.dialogs.messages.clear();
        l.folderPathEdit->setText(typed);
        QMetaObject::invokeMethod(l.folderPathEdit, "returnPressed");
        EXPECT_EQ(s.dialogs.messages, QStringList("Den Ordner " + typed + " gibt es nicht.")) << typed.toStdString();
        EXPECT_EQ(l.selectedFolder(), t.path("Musik"));
        EXPECT_EQ(l.contentItems().size(), 1u);
        EXPECT_EQ(l.folderPathEdit->text(), typed) << "left to be corrected";
    }
    s.window->languageSwitch().chooseEnglish();
    s.dialogs.messages.clear();
    // The field still holds the last text of the loop, as a failed entry leaves it there; pressing
    // Enter again is enough to get the same message in English.
    QMetaObject::invokeMethod(l.folderPathEdit, "returnPressed");
    EXPECT_EQ(s.dialogs.messages, QStringList("The folder ~/no such folder 93 does not exist."));
}

// The completion offers the folders (no files) below what is typed, "~" included.
TEST(PathField, CompletesFolderNames)
{
    TempTree t;
    t.mkdir("Musik");
    t.mkdir("Museum");
    t.file("Mustard.txt");
    Starts s;
    QLineEdit* field = s.start().listing().folderPathEdit;
    EXPECT_EQ(field->completer(), nullptr) << "nothing is read before the field is used";
    // The event is sent straight to the field, since setFocus() gives no FocusIn while the window
    // is not active. The completer is created in answer to it.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &focus);
    QCompleter* completer = field->completer();
    ASSERT_NE(completer, nullptr);
    // The folder names are read in a thread of their own, as the user types.
    auto* names = qobject_cast<QFileSystemModel*>(completer->model());
    ASSERT_NE(names, nullptr);
    QElapsedTimer timer;
    timer.start();
    // Waits until both folders are in the model, at most ten seconds. The event loop has to run
    // meanwhile, because the model's reading thread hands over its results through it.
    while (names->rowCount(names->index(t.path())) < 2 && timer.elapsed() < 10000) {
        if (names->canFetchMore(names->index(t.path())))
            names->fetchMore(names->index(t.path()));
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Mustard.txt begins like the two folders and would be a third row if files were read as well.
    EXPECT_EQ(names->rowCount(names->index(t.path())), 2) << "folders only";
    auto completions = [&](const QString& prefix) {
        completer->setCompletionPrefix(prefix);
        QStringList found;
        // setCurrentRow() returns false for a row past the last match, which ends the loop. The
        // matches are sorted afterwards so that the comparison does not depend on the model's
        // order.
        for (int i = 0; completer->setCurrentRow(i); ++i)
            found << completer->currentCompletion();
        found.sort();
        return found;
    };
    EXPECT_EQ(completions(t.path("Mus")), QStringList({t.path("Museum"), t.path("Musik")}));
    // splitPath() is what the completer looks up in its model, so equal parts mean that "~"
    // completes like the home folder written out.
    EXPECT_EQ(completer->splitPath("~/Musik"), completer->splitPath(QDir::homePath() + "/Musik"));
    EXPECT_EQ(completer->splitPath(t.path() + "/").last(), "") << "a folder's own names, after its '/'";
}

// A folder dropped is chosen; files of one folder are selected on the
// content page; anything else is refused and changes nothing.
TEST(Drop, AFolderIsChosenAndFilesAreSelected)
{
    TempTree t;
    t.file("Musik/a.mp3");
    t.file("Musik/b.mp3");
    t.file("Musik/c.mp3");
    t.file("Andere/d.mp3");
    Starts s;
    MainWindow& w = s.start();
    ListingCommands& l = s.listing();

    EXPECT_TRUE(dropOnto(&w, {QUrl::fromLocalFile(t.path("Andere"))}));
    EXPECT_EQ(l.selectedFolder(), t.path("Andere"));
    EXPECT_EQ(named<TabbedNotebook>(w, "folderNotebook")->currentIndex(), 0);

    // The files are dropped as c, a and expected as a, c. b.mp3 lies in the same folder and must
    // stay unselected.
    EXPECT_TRUE(dropOnto(&w, {QUrl::fromLocalFile(t.path("Musik/c.mp3")), QUrl::fromLocalFile(t.path("Musik/a.mp3"))}));
    EXPECT_EQ(l.selectedFolder(), t.path("Musik"));
    EXPECT_EQ(named<TabbedNotebook>(w, "folderNotebook")->currentIndex(), 1) << "the content page in front";
    EXPECT_EQ(selectedNames(l), QStringList({"a.mp3", "c.mp3"}));

    const struct {
        QList<QUrl> urls;
        QString text;
        const char* what;
    } refused[] = {
        {{QUrl("https://example.org/a.mp3")}, {}, "a web address"},
        {{}, t.path("Andere"), "plain text"},
        {{QUrl::fromLocalFile(t.path("Musik/a.mp3")), QUrl::fromLocalFile(t.path("Andere/d.mp3"))},
         {},
         "files of two folders"},
        {{QUrl::fromLocalFile(t.path("Musik")), QUrl::fromLocalFile(t.path("Andere"))}, {}, "two folders"},
        {{QUrl::fromLocalFile(t.path("Gone"))}, {}, "nothing there"},
    };
    // The refused drops run against the state that the accepted drop above left, Musik with a.mp3
    // and c.mp3 selected. A drop that was refused but had already changed something would show in
    // the two checks after it.
    for (const auto& r : refused) {
        EXPECT_FALSE(dropOnto(&w, r.urls, r.text)) << r.what;
        EXPECT_EQ(l.selectedFolder(), t.path("Musik")) << r.what;
        EXPECT_EQ(selectedNames(l), QStringList({"a.mp3", "c.mp3"})) << r.what;
    }
}

// Everything remembered comes back at the next start, from a file of its own.
TEST(Remembering, TheNextStartHasWhatTheLastOneLeft)
{
    TempTree music;
    music.file("Alben/a.mp3");
    TempTree out;
    out.mkdir("texte");
    out.mkdir("listen");
    Starts s;
    // Kept to show below that the first start does change this file.
    const QByteArray optionsAtFirst = s.settings.read("optionen.ini");
    {
        MainWindow& w = s.start();
        w.listing().selectFolder(music.path("Alben"));
        s.chooseType(".mp3");
        w.listing().includeSubfoldersBox->setChecked(true);
        drag(named<PaneDivider>(w, "paneDivider"), 2, 102);
        // The names are used up in order: the first by the save of the text view, the second by
        // the save of the list document. They lie in different folders, so that the second start
        // can tell whose folder it was given.
        s.dialogs.fileNames = {out.path("texte/liste.txt"), out.path("listen/musik")};
        w.viewSaving().saveChosenViews(true, false, false);
        ASSERT_TRUE(w.documents().saveDocumentAs());
        w.storeWindowGeometry();
    }
    // The file is looked at only after the window has gone.
    s.window.reset(); // a change not yet written is written as the window goes
    ASSERT_TRUE(QFile::exists(s.settings.path("zustand.ini")));
    // optionen.ini is what a start that remembers nothing leaves.
    Starts plain;
    // A second settings folder goes through the same start and end with none of the choices made.
    // Equal contents of optionen.ini therefore show that folder, type, pane width and save folders
    // were not put there.
    plain.start().storeWindowGeometry();
    plain.window.reset();
    EXPECT_EQ(s.settings.read("optionen.ini"), plain.settings.read("optionen.ini"));
    EXPECT_NE(s.settings.read("optionen.ini"), optionsAtFirst) << "the window's size is in it";

    MainWindow& w = s.start();
    EXPECT_EQ(w.listing().selectedFolder(), music.path("Alben"));
    EXPECT_EQ(w.listing().contentItems().size(), 1u);
    EXPECT_FALSE(w.state().searchAllFiles);
    EXPECT_EQ(w.state().selectedExtension, ".mp3");
    EXPECT_EQ(w.windowTitle(), "Suchen nach : *.mp3-Dateien");
    EXPECT_TRUE(w.listing().includeSubfoldersBox->isChecked());
    EXPECT_TRUE(w.saveFormatChooser().textFileBox->isChecked());
    EXPECT_FALSE(w.saveFormatChooser().workbookBox->isChecked());
    EXPECT_FALSE(w.saveFormatChooser().pageBox->isChecked());
    // The pane was dragged from 2 to 102 in the first start: 217 + 100 = 317.
    EXPECT_EQ(named<TabbedNotebook>(w, "folderNotebook")->width(), 317);
    // With no names left, the dialogs that follow count as cancelled, and what is checked is the
    // folder each of them started in.
    s.dialogs.fileNames.clear();
    w.viewSaving().saveChosenViews(true, false, true);
    // The first two entries belong to the dialogs of the first start. After them come the text
    // view, which starts in its remembered folder, and the page, which was never saved and starts
    // at home.
    EXPECT_EQ(s.dialogs.saveDirs.mid(2), QStringList({out.path("texte"), QDir::homePath()}));
    w.documents().saveDocumentAs(); // cancelled
    w.documents().openDocument();
    EXPECT_EQ(s.dialogs.saveDirs.last(), out.path("listen")) << "the list document's own";
    EXPECT_EQ(s.dialogs.openDirs, QStringList(QDir::homePath())) << "nothing was opened yet";
    EXPECT_TRUE(s.dialogs.messages.isEmpty()) << s.dialogs.messages.join("\n").toStdString();

    // All files again, and the box off: that comes back too.
    w.catalogueMenus().searchAllFiles();
    w.listing().includeSubfoldersBox->setChecked(false);
    // This ends the window that w refers to, so the checks after it go through s.
    s.start();
    EXPECT_TRUE(s.window->state().searchAllFiles);
    EXPECT_FALSE(s.listing().includeSubfoldersBox->isChecked());
}

// A state file that cannot be used starts the window as a first start, without
// a word; a folder or type no longer there is passed over.
TEST(Remembering, AStateFileThatCannotBeUsedIsIgnoredQuietly)
{
    TempTree music;
    // The binary content is given with its length, three bytes and seven letters, since a zero
    // byte at the front would otherwise end the string at once.
    const struct {
        QByteArray content;
        const char* what;
    } files[] = {
        {"[Quarnel state 1]\nfolder=/no/such/folder\nallfiles=0\ntype=.nosuchtype\nfolderpane=99999\n",
         "gone folder, unknown type, a pane too wide"},
        {QByteArray("\x00\x01\x02garbage", 10), "binary"},
        {"[Quarnel state 1]\nfolder=" + music.path().toUtf8() + "\nsubfolders=maybe\n", "a value not understood"},
    };
    for (const auto& f : files) {
        Starts s;
        // The file has to be there before start().
        s.settings.file("zustand.ini", f.content);
        MainWindow& w = s.start();
        EXPECT_TRUE(s.dialogs.messages.isEmpty()) << f.what;
        // The first file says allfiles=0 but names an unknown type, so the window falls back to
        // all files.
        EXPECT_TRUE(w.state().searchAllFiles) << f.what;
        EXPECT_FALSE(w.listing().includeSubfoldersBox->isChecked()) << f.what;
        // The upper limit of the pane at a width of 900: less 8, less the divider's 5 and the 240
        // kept for the views, that is 647. The 99999 of the first file must not get past it.
        EXPECT_LE(named<TabbedNotebook>(w, "folderNotebook")->width(), 900 - 8 - 5 - 240) << f.what;
        // Here a single value is bad: "maybe" leaves the box unchecked, while the folder in the
        // same file is still chosen. In the other two cases no usable folder is found, and the
        // home folder is chosen.
        if (QByteArray(f.what) == "a value not understood")
            EXPECT_EQ(w.listing().selectedFolder(), music.path()) << "the rest of the file is used";
        else
            EXPECT_EQ(w.listing().selectedFolder(), QDir::homePath()) << f.what;
    }
    Starts s;
    // A folder under this name can be neither read nor replaced as a file, so reading at the start
    // and writing later both fail.
    s.settings.mkdir("zustand.ini"); // not even a file
    MainWindow& w = s.start();
    EXPECT_TRUE(s.dialogs.messages.isEmpty());
    w.listing().selectFolder(music.path());
    EXPECT_TRUE(s.dialogs.messages.isEmpty()) << "a write that fails is no setting to report";
}

// Where settings are not stored, neither is the state.
TEST(Remembering, NothingIsWrittenWhereSettingsAreNotStored)
{
    TempTree music;
    Starts s;
    MainWindow& w = s.start(true);
    // Folder, subfolder box, save folder and pane width are all changed, so that there is
    // something to remember and a missing file is not just due to an unchanged state.
    w.listing().selectFolder(music.path());
    w.listing().includeSubfoldersBox->setChecked(true);
    s.dialogs.fileNames = {music.path("x.txt")};
    w.viewSaving().saveChosenViews(true, false, false);
    drag(named<PaneDivider>(w, "paneDivider"), 2, 60);
    // Ending the window is what would write a change still waiting, so the file is looked for
    // after that.
    s.window.reset();
    EXPECT_FALSE(QFile::exists(s.settings.path("zustand.ini")));
}

TEST(RecentDocuments, TheMenuListsTheDocumentsLastOpenedOrSaved)
{
    TempTree music;
    music.file("a.mp3");
    TempTree docs;
    Starts s;
    MainWindow& w = s.start();
    // Belongs to the window of the first start and is not to be used after the next s.start(); the
    // lambda below asks for the current window's documents at each call for that reason.
    DocumentCommands& d = w.documents();
    auto entries = [&] {
        DocumentCommands& now = s.window->documents(); // of the window of this start
        // The menu is not opened in this test, so it is filled by hand before it is read.
        now.fillRecentMenu();
        QStringList captions;
        for (QAction* a : now.recentMenu->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
        return captions;
    };
    EXPECT_EQ(entries(), QStringList("Liste &leeren (off)"));
    w.listing().selectFolder(music.path());
    w.listing().listFolder();
    waitForRunEnd(w.listing());
    // The names have no ending; the files and menu entries below carry ".mpl".
    for (const char* name : {"eins", "zwei", "drei"}) {
        s.dialogs.fileNames = {docs.path(name)};
        ASSERT_TRUE(d.saveDocumentAs());
    }
    // Opening a document already in the list moves it to the front instead of adding it twice.
    // After the saves the order is drei, zwei, eins; opening eins makes it eins, drei, zwei, and
    // with the file of zwei removed eins and drei remain.
    s.dialogs.fileNames = {docs.path("eins.mpl")};
    d.openDocument();
    QFile::remove(docs.path("zwei.mpl"));
    EXPECT_EQ(entries(),
              QStringList({"&1 " + docs.path("eins.mpl"), "&2 " + docs.path("drei.mpl"), "-", "Liste &leeren"}))
        << "newest first, the one gone left out";

    // An entry opens its document, asking first about a modified list.
    w.listing().listFolder();
    waitForRunEnd(w.listing());
    s.dialogs.answers = {UserDialogs::Answer::No};
    // Index 1 is drei, in the menu as the last call of entries() filled it. The listing before
    // this made the list a modified one, hence the one question.
    d.recentMenu->actions()[1]->trigger();
    EXPECT_EQ(w.list().documentPath(), docs.path("drei"));
    EXPECT_EQ(s.dialogs.questions.size(), 1);

    // The next start has them; "Liste leeren" empties the list for good.
    s.start();
    // Opening drei from the menu brought it to the front, and that order was kept for this start.
    EXPECT_EQ(entries().first(), "&1 " + docs.path("drei.mpl"));
    s.window->languageSwitch().chooseEnglish();
    EXPECT_EQ(s.window->documents().recentMenu->title(), "&Recent documents");
    EXPECT_EQ(entries().last(), "&Clear list");
    s.window->documents().clearRecentAction->trigger();
    EXPECT_EQ(entries(), QStringList("&Clear list (off)"));
    s.start();
    EXPECT_EQ(entries(), QStringList("&Clear list (off)")) << "the language is remembered too";
}

// The title keeps its caption first, then the document and "*" while the
// list holds entries not stored in it.
TEST(RecentDocuments, TheTitleNamesTheDocumentAndMarksChanges)
{
    // The title is followed through one list: modified without a document, saved, modified again,
    // saved again. A change of type or language replaces the caption at the front and must leave
    // the document's name and the "*" alone.
    TempTree music;
    music.file("a.mp3");
    TempTree docs;
    Starts s;
    MainWindow& w = s.start();
    EXPECT_EQ(w.windowTitle(), "Suchen nach : allen Dateien");
    w.listing().selectFolder(music.path());
    w.listing().listFolder();
    waitForRunEnd(w.listing());
    EXPECT_EQ(w.windowTitle(), "Suchen nach : allen Dateien*");
    s.dialogs.fileNames = {docs.path("cd")};
    ASSERT_TRUE(w.documents().saveDocumentAs());
    EXPECT_EQ(w.windowTitle(), "Suchen nach : allen Dateien - cd.mpl");
    w.listing().listFolder();
    waitForRunEnd(w.listing());
    EXPECT_EQ(w.windowTitle(), "Suchen nach : allen Dateien - cd.mpl*");
    s.chooseType(".mp3");
    EXPECT_EQ(w.windowTitle(), "Suchen nach : *.mp3-Dateien - cd.mpl*");
    w.languageSwitch().chooseEnglish();
    EXPECT_EQ(w.windowTitle(), "Search for : *.mp3-files - cd.mpl*");
    // The document has its path by now, so this save uses no new file name.
    ASSERT_TRUE(w.documents().saveDocument());
    EXPECT_EQ(w.windowTitle(), "Search for : *.mp3-files - cd.mpl");
    s.dialogs.answers = {UserDialogs::Answer::Yes};
    w.documents().newList();
    EXPECT_EQ(w.windowTitle(), "Search for : *.mp3-files");
}

// The views' save dialogs ask before replacing a file; the document's asks
// about its three files itself. Each starts where it last saved, else at home.
TEST(SaveDialogs, StartWhereTheyLastSavedAndAskBeforeReplacing)
{
    TempTree out;
    out.mkdir("a");
    out.mkdir("b");
    Starts s;
    MainWindow& w = s.start();
    // The names go to the text, workbook and page dialogs in this order; the empty one stands for
    // a cancelled dialog.
    s.dialogs.fileNames = {out.path("a/l.txt"), out.path("b/l.xls"), QString()};
    w.viewSaving().saveChosenViews(true, true, true);
    // All three start at home although the text was saved in "a" before the other two were asked,
    // so the formats do not share a folder.
    EXPECT_EQ(s.dialogs.saveDirs, QStringList({QDir::homePath(), QDir::homePath(), QDir::homePath()}));
    s.dialogs.saveDirs.clear();
    w.viewSaving().saveChosenViews(true, true, true);
    // The cancelled page dialog left no folder to remember and starts at home once more.
    EXPECT_EQ(s.dialogs.saveDirs, QStringList({out.path("a"), out.path("b"), QDir::homePath()}));
    s.dialogs.fileNames = {out.path("a/liste")};
    ASSERT_TRUE(w.documents().saveDocumentAs());
    using Replace = UserDialogs::Replace;
    // Three dialogs for each of the two view saves, then the document's single one, make seven.
    EXPECT_EQ(s.dialogs.saveReplaces, QList<Replace>({Replace::Ask, Replace::Ask, Replace::Ask, Replace::Ask,
                                                      Replace::Ask, Replace::Ask, Replace::CallerAsks}));
}

// The real save dialog asks before a file is replaced, unless its caller asks.
TEST(SaveDialogs, TheRealDialogAsksBeforeReplacing)
{
    TempTree out;
    WidgetDialogs dialogs;
    for (const auto replace : {UserDialogs::Replace::Ask, UserDialogs::Replace::CallerAsks}) {
        bool asks = false;
        QString folder;
        // saveFileName() blocks until its dialog is closed, so the dialog is examined and closed
        // from a timer that fires in its event loop. The timer is declared after the variables its
        // function writes to and is destroyed before them.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    asks = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
                    folder = dialog->directory().absolutePath();
                    dialog->reject();
                }
        });
        // The timer repeats every 10 ms, because the dialog may not be visible yet when it first
        // fires.
        closer.start(10);
        // Rejecting the dialog gives an empty name, so no file is written in either round.
        EXPECT_TRUE(dialogs.saveFileName("t", out.path(), "Text (*.txt)", "txt", replace).isEmpty());
        EXPECT_EQ(asks, replace == UserDialogs::Replace::Ask);
        EXPECT_EQ(folder, out.path());
    }
}

// The window with a widened tree, a long name and the path field, in both
// languages, the find bar, the views' menu and the recent documents' menu.
TEST(FolderPane, Screenshots)
{
    // The folder has to exist already: saving a picture does not create it, and the checks on
    // save() would fail.
    const QString dir = QString::fromLocal8Bit(qgetenv("QUARNEL_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep pictures of the window";
    TempTree music;
    music.file("Musik/Pink Floyd - The Dark Side of the Moon (Remastered Deluxe Edition)/01 Speak to Me.flac");
    music.file("Musik/Pink Floyd - The Dark Side of the Moon (Remastered Deluxe Edition)/02 Breathe.flac");
    music.mkdir("Musik/Johann Sebastian Bach - Das Wohltemperierte Klavier, Erster Teil BWV 846-869");
    TempTree docs;
    Starts s;
    MainWindow& w = s.start();
    w.resize(1000, 640);
    drag(named<PaneDivider>(w, "paneDivider"), 2, 152);
    w.listing().folderPathEdit->setText("~/Mus");
    w.listing().selectFolder(music.path("Musik/Pink Floyd - The Dark Side of the Moon (Remastered Deluxe Edition)"));
    w.listing().includeSubfoldersBox->setChecked(true);
    w.listing().listFolder();
    waitForRunEnd(w.listing());
    s.dialogs.fileNames = {docs.path("musik")};
    w.documents().saveDocumentAs();
    // Listing again after the save makes the list differ from its document, so the pictures show a
    // title with both the name and the "*".
    w.listing().listFolder();
    waitForRunEnd(w.listing());
    QElapsedTimer shown; // the notebooks come back a moment after a listing
    shown.start();
    while (shown.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The window starts in German and is switched to English once, in the second round; the order
    // of the two cannot be turned round without a switch back.
    for (const char* lang : {"de", "en"}) {
        if (QByteArray(lang) == "en")
            w.languageSwitch().chooseEnglish();
        named<TabbedNotebook>(w, "folderNotebook")->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + QString("/folder-pane-%1.png").arg(lang)));
        w.listing().folderPathEdit->clear();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + QString("/path-hint-%1.png").arg(lang)));
        // The find bar over the views with a word found, and the views' menu.
        named<TabbedNotebook>(w, "viewNotebook")->setCurrentIndex(0);
        w.viewPages().findBar->open();
        w.viewPages().findBar->findEdit->setText("breathe");
        w.viewPages().findBar->findNext();
        // Gives the search and the repainting up to 20 rounds of at most 20 ms each before the
        // picture is taken.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(w.grab().save(dir + QString("/find-bar-%1.png").arg(lang)));
        w.viewPages().showViewMenu(w.viewPages().textView, w.mapToGlobal(QPoint(600, 200)), 1);
        w.viewPages().viewMenu->adjustSize();
        EXPECT_TRUE(w.viewPages().viewMenu->grab().save(dir + QString("/view-menu-%1.png").arg(lang)));
        w.viewPages().viewMenu->hide();
        // The menu and the bar are closed again so that the first pictures of the next round show
        // the window without them.
        w.viewPages().findBar->closeBar();
        w.documents().fillRecentMenu();
        w.documents().recentMenu->adjustSize();
        EXPECT_TRUE(w.documents().recentMenu->grab().save(dir + QString("/recent-%1.png").arg(lang)));
        s.dialogs.messages.clear();
        w.listing().folderPathEdit->setText("/no/such/folder");
        QMetaObject::invokeMethod(w.listing().folderPathEdit, "returnPressed");
        // Nothing is checked here: the title and the message are printed to be read beside the
        // pictures, as the scripted dialogs show no message in the window.
        std::fprintf(stderr, "%s: title \"%s\", message \"%s\"\n", lang, qPrintable(w.windowTitle()),
                     qPrintable(s.dialogs.messages.join("|")));
    }
}

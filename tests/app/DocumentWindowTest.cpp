// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ui/CloseQuestion.h"
#include "documents/ListDocument.h"
#include "lang/LanguageSlots.h"
#include "support/BadDocuments.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/Renderings.h"
#include "views/ui/PageStyleDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QPushButton>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

// The main window with its style dialog and close confirmation, started over
// a program folder, and a folder of music to list.
struct Program {
    // Members are destroyed in reverse order, so the window goes first, while the folder it was
    // started over and the dialogs handed to it still exist. Moving the window above them would
    // break that.
    TempTree folder;
    // Scripted answers and file names are used up in order. With none left, a question counts as
    // answered No and a file dialog as cancelled; several tests rely on this instead of queueing
    // anything.
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    // This pointer and the next are taken from references the window hands out. They are not owned
    // here and are valid only as long as the window is.
    PageStyleDialog* style = nullptr;
    CloseQuestion* closeQuestion = nullptr;

    // The options can be replaced so that a test can start the window over a damaged option file;
    // without an argument it gets the regular one.
    explicit Program(const QByteArray& options = configFile("optionen.ini"))
    {
        // Both files have to be in the folder before the window is constructed, since it is
        // started over that folder.
        folder.file("endungen.ini", configFile("endungen.ini"));
        folder.file("optionen.ini", options);
        window = std::make_unique<MainWindow>(folder.path() + "/", dialogs);
        style = &window->pageStyleDialog();
        closeQuestion = &window->closeQuestion();
        window->show();
        // With both info options off, a finished listing leaves no message behind. Tests that
        // compare the whole list of messages then see only what saving and opening reported.
        window->optionsPanel().infoCountAndTimeBox->setChecked(false);
        window->optionsPanel().infoWhenNoneFoundBox->setChecked(false);
    }
    // Sets the details option, lays out the header rows for it and then lists with subfolders. The
    // option has to be set before the layout, which decides from it which header the views get.
    void list(const QString& path, bool details = false)
    {
        window->optionsPanel().showDetailsBox->setChecked(details);
        window->layOutHeaderRows();
        listAsItIs(path);
    }
    // Lists without laying out the header rows first.
    void listAsItIs(const QString& path, bool subfolders = true)
    {
        window->listing().includeSubfoldersBox->setChecked(subfolders);
        window->listing().selectFolder(path);
        window->listing().listFolder();
        // The tests read the entries as soon as this returns, so the run has to be over by then.
        waitForRunEnd(window->listing());
    }
};

class DocumentWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 3000 bytes give this entry a size that shows as "3 KB" in the details; the other two
        // files are empty.
        music.file("a.mp3", QByteArray(3000, 'x'));
        music.file("b.mp3");
        // The slash puts this file into the subfolder "sub", so listing the folder gives 3 entries
        // with subfolders and 2 without. The characters < and & in its name have a meaning in HTML
        // and must still come back unchanged from a saved document.
        music.file("sub/<b>x&y<b>.mp3");
    }
    TempTree music;
    TempTree docs;
};

} // namespace

// A document is one base name with three files, .mpl, .mpl2 and .mpl3. The list remembers the base
// without a suffix, whichever of the names was given.
TEST_F(DocumentWindow, SaveAsWritesThreeFilesAndAsksBeforeReplacing)
{
    Program p;
    p.list(music.path());
    p.dialogs.fileNames = {docs.path("cd")};
    EXPECT_TRUE(p.window->documents().saveDocument()); // untitled: asks for a name
    for (const char* f : {"cd.mpl", "cd.mpl2", "cd.mpl3"})
        EXPECT_TRUE(QFile::exists(docs.path(f))) << f;
    EXPECT_FALSE(p.window->list().isModified());
    EXPECT_FALSE(p.window->list().isUntitled());
    EXPECT_EQ(p.window->list().documentPath(), docs.path("cd"));

    // One file of the name exists: the question comes first; No asks for another name.
    QFile::remove(docs.path("cd.mpl"));
    QFile::remove(docs.path("cd.mpl3"));
    // The first name meets the question; the second is taken by the dialog that comes back after
    // No.
    p.dialogs.fileNames = {docs.path("cd.mpl"), docs.path("other")};
    p.dialogs.answers = {UserDialogs::Answer::No};
    EXPECT_TRUE(p.window->documents().saveDocumentAs());
    EXPECT_EQ(p.dialogs.questions, QStringList("Soll die Datei wirklich überschrieben werden ?"));
    EXPECT_EQ(p.window->list().documentPath(), docs.path("other"));
    // Had the refused name been written all the same, this file would be back.
    EXPECT_FALSE(QFile::exists(docs.path("cd.mpl")));
}

// The first window is gone before the second starts, so what the second shows can come only from
// the three files.
TEST_F(DocumentWindow, OpenThroughAnyOfItsNamesAndListOn)
{
    {
        Program p;
        p.list(music.path(), true);
        p.dialogs.fileNames = {docs.path("cd")};
        ASSERT_TRUE(p.window->documents().saveDocumentAs());
    }
    Program p;
    // Naming the second file opens all three, and the path kept is still the base "cd".
    p.dialogs.fileNames = {docs.path("cd.mpl2")};
    p.window->documents().openDocument();
    EXPECT_EQ(p.window->list().lastEntry(), 3);
    EXPECT_FALSE(p.window->list().isUntitled());
    EXPECT_FALSE(p.window->list().isModified());
    // Cells are addressed as column, then row. Row 0 is the header, so entry n stands in row n;
    // the details make five columns.
    const StringGrid& grid = p.window->list().views().grid;
    ASSERT_EQ(grid.colCount(), 5);
    EXPECT_EQ(grid.cell(0, 1), "1");
    EXPECT_EQ(grid.cell(0, 3), "3");
    EXPECT_EQ(grid.cell(1, 3), "<b>x&y<b>.mp3");
    EXPECT_EQ(grid.cell(2, 1), "3 KB");
    EXPECT_EQ(grid.cell(3, 3), "   -");
    EXPECT_EQ(grid.cell(2, 0), "Größe");
    // The style dialog holds its own copy of the page, which has to follow when opening replaces
    // the list.
    EXPECT_EQ(p.style->pageCopy, p.window->list().views().html);

    // A listing numbers on; "Speichern" writes back without a dialog.
    TempTree more;
    more.file("c.mp3");
    p.list(more.path(), true);
    EXPECT_EQ(p.window->list().views().text.line(4).trimmed().left(3), "4. ");
    // The queue of names was used up by opening. A file dialog here would count as cancelled and
    // the save would return false.
    EXPECT_TRUE(p.window->documents().saveDocument());
    EXPECT_TRUE(p.dialogs.fileNames.empty());
    // Each line ends in CR LF, so splitting gives the header, four names and an empty part after
    // the last line end: 6.
    EXPECT_EQ(QString::fromLatin1(docs.read("cd.mpl")).split("\r\n").size(), 6);

    // Nothing of the list changes when a document cannot be read.
    const LineList text = p.window->list().views().text;
    p.dialogs.fileNames = {docs.path("missing.mpl")};
    p.window->documents().openDocument();
    EXPECT_EQ(p.window->list().views().text, text);
    EXPECT_EQ(p.window->list().documentPath(), docs.path("cd"));
    ASSERT_FALSE(p.dialogs.messages.isEmpty());
    EXPECT_TRUE(p.dialogs.messages.last().contains("missing.mpl"));
}

// "quarnel music.mpl" from a file manager opens the document as "Öffnen"
// does, asking first about a modified list.
TEST_F(DocumentWindow, ADocumentNamedAtStartOpensWithoutADialog)
{
    {
        Program p;
        p.list(music.path(), true);
        p.dialogs.fileNames = {docs.path("cd")};
        ASSERT_TRUE(p.window->documents().saveDocumentAs());
    }
    Program p;
    EXPECT_TRUE(p.window->documents().openDocumentFile(docs.path("cd.mpl")));
    EXPECT_EQ(p.window->list().lastEntry(), 3);
    EXPECT_EQ(p.window->list().documentPath(), docs.path("cd"));
    EXPECT_EQ(p.window->list().views().grid.cell(0, 3), "3");

    // Listing goes on from the opened document: 3 entries become 6, and the list counts as
    // modified, which brings up the question about saving.
    p.list(music.path(), true);
    p.dialogs.answers = {UserDialogs::Answer::Cancel};
    EXPECT_FALSE(p.window->documents().openDocumentFile(docs.path("cd.mpl")));
    EXPECT_EQ(p.window->list().lastEntry(), 6) << "a cancelled question keeps the list";
    // No gets past the question about saving, so this time it is the missing file that stops the
    // opening. The 6 unsaved entries have to survive even though the user agreed to give them up.
    p.dialogs.answers = {UserDialogs::Answer::No};
    EXPECT_FALSE(p.window->documents().openDocumentFile(docs.path("missing.mpl")));
    EXPECT_EQ(p.window->list().lastEntry(), 6);
    ASSERT_FALSE(p.dialogs.messages.isEmpty());
    EXPECT_TRUE(p.dialogs.messages.last().contains("missing.mpl"));
}

// Without entries the text files still hold their header row, ended by CR LF. Reopening must not
// count that row as an entry, and the next listing starts at number 1 right below it.
TEST_F(DocumentWindow, EmptyListSavesAndReopensWithNoEntries)
{
    {
        Program p;
        p.dialogs.fileNames = {docs.path("empty")};
        ASSERT_TRUE(p.window->documents().saveDocumentAs());
    }
    EXPECT_EQ(docs.read("empty.mpl"), QByteArray("Datei\r\n"));
    EXPECT_EQ(docs.read("empty.mpl2"), QByteArray("Nr.        Datei\r\n"));
    Program p;
    p.dialogs.fileNames = {docs.path("empty.mpl")};
    p.window->documents().openDocument();
    EXPECT_EQ(p.window->list().lastEntry(), 0);
    p.list(music.path());
    EXPECT_EQ(p.window->list().views().text.line(1), "        1. <b>x&y<b>.mp3");
}

// Whatever state the window started in, a document it writes opens again
// as it was and is written again byte for byte: also after a start stopped
// at a bad option line, before the header rows were laid out.
TEST_F(DocumentWindow, EveryDocumentTheWindowWritesOpensAgainUnchanged)
{
    // Changing the first byte spoils the first option line, so a start with these options stops
    // there and leaves the header rows out.
    QByteArray badStart = configFile("optionen.ini");
    badStart.replace(0, 1, "x");
    // Each case names itself for the failure output, picks the option file to start with and
    // brings the window into the state to be saved.
    const struct {
        const char* name;
        bool badLine;
        std::function<void(Program&)> make;
    } cases[] = {
        {"listed", false, [&](Program& p) { p.list(music.path()); }},
        {"listed with details", false, [&](Program& p) { p.list(music.path(), true); }},
        {"listed twice", false,
         [&](Program& p) {
             // The second listing numbers on from the first: 3 entries, then 1 more from the
             // subfolder, makes 4.
             p.list(music.path());
             p.list(music.path("sub"));
         }},
        {"empty", false, [](Program&) {}},
        {"header rows with details only", false,
         [](Program& p) {
             p.window->optionsPanel().showDetailsBox->setChecked(true);
             p.window->layOutHeaderRows();
         }},
        {"after Neu, listed", false,
         [&](Program& p) {
             // A new list is started only after Yes; an unscripted question would be answered No
             // and leave the old list in place.
             p.dialogs.answers.push_back(UserDialogs::Answer::Yes);
             p.window->documents().newList();
             p.list(music.path());
         }},
        {"stopped at a bad line, empty", true, [](Program&) {}},
        {"stopped at a bad line, listed", true, [&](Program& p) { p.listAsItIs(music.path()); }},
        {"stopped at a bad line, listed with details", true,
         [&](Program& p) {
             p.window->optionsPanel().showDetailsBox->setChecked(true);
             p.listAsItIs(music.path());
         }},
        {"stopped at a bad line, listed twice", true,
         [&](Program& p) {
             p.listAsItIs(music.path());
             p.listAsItIs(music.path("sub"));
         }},
        {"stopped at a bad line, the folder's own files", true, [&](Program& p) { p.listAsItIs(music.path(), false); }},
        {"stopped at a bad line, header rows laid out later", true,
         [&](Program& p) {
             // The first listing runs without header rows and the second with them, so the layout
             // has to fit them around entries that are already there.
             p.listAsItIs(music.path());
             p.window->layOutHeaderRows();
             p.listAsItIs(music.path("sub"));
         }},
        {"Neu after a bad line, listed", true,
         [&](Program& p) {
             p.dialogs.answers.push_back(UserDialogs::Answer::Yes);
             p.window->documents().newList();
             p.list(music.path());
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString first = QStringLiteral("d%1").arg(n);
        // The counter moves on only here, after both names have used it, so a case gets a pair
        // such as d0 and d0-again. The folder is shared by all cases, and a name used twice would
        // bring up the question about overwriting.
        const QString again = QStringLiteral("d%1-again").arg(n++);
        // Declared outside the block because the window that fills them is gone before the
        // comparison.
        ListViews saved;
        int entries = 0;
        {
            Program p(c.badLine ? badStart : configFile("optionen.ini"));
            c.make(p);
            p.dialogs.fileNames = {docs.path(first)};
            ASSERT_TRUE(p.window->documents().saveDocumentAs()) << c.name;
            saved = p.window->list().views();
            entries = p.window->list().lastEntry();
        }
        // The second window starts with the regular options even if the first had the bad line, so
        // the document has to open without help from the state it was made in.
        Program p;
        // Drops whatever the start reported, so that a message found below comes from opening.
        p.dialogs.messages.clear();
        p.dialogs.fileNames = {docs.path(first + ".mpl")};
        p.window->documents().openDocument();
        EXPECT_TRUE(p.dialogs.messages.isEmpty()) << c.name << ": " << p.dialogs.messages.join(" | ").toStdString();
        EXPECT_EQ(p.window->list().lastEntry(), entries) << c.name;
        EXPECT_EQ(p.window->list().views().text, saved.text) << c.name;
        EXPECT_EQ(p.window->list().views().html, saved.html) << c.name;
        p.dialogs.fileNames = {docs.path(again)};
        ASSERT_TRUE(p.window->documents().saveDocumentAs()) << c.name;
        // These two files must match byte for byte. The .mpl file is compared line by line further
        // down, because its first line may differ.
        for (const char* suffix : {".mpl2", ".mpl3"})
            EXPECT_EQ(docs.read(again + suffix), docs.read(first + suffix)) << c.name << suffix;
        // The grid's header cell is the opening window's; a grid that had no
        // header row gets one above entry 1.
        QStringList names = QString::fromUtf8(docs.read(first + ".mpl")).split("\r\n");
        QStringList namesAgain = QString::fromUtf8(docs.read(again + ".mpl")).split("\r\n");
        // Removes the empty part that splitting leaves after the last line end.
        names.removeLast();
        namesAgain.removeLast();
        // Recognises a document saved without a header row: the text has one line more than there
        // are names, and that first line is empty although the first name is not. With 3 names
        // against 4 text lines, the reopened header is put in front, so that entry 1 stands at
        // index 1 in both lists.
        if (saved.text.size() == names.size() + 1 && saved.text.line(0).isEmpty() && !names[0].isEmpty())
            names.prepend(namesAgain[0]);
        // Index 0 is left out because the header cell belongs to the window that opened the
        // document; the entries themselves must be equal.
        EXPECT_EQ(namesAgain.mid(1), names.mid(1)) << c.name;
    }
}

// "Öffnen" of three files that are not one list says which file and why, and
// changes nothing: neither the list, nor the document it belongs to, nor the
// files.
TEST_F(DocumentWindow, OpenRefusesFilesThatDoNotBelongTogetherAndChangesNothing)
{
    Program p;
    // The list is saved right after this and so is unmodified. The openings below therefore go
    // straight to reading, without a question about saving first.
    p.list(music.path(), true);
    p.dialogs.fileNames = {docs.path("good")};
    ASSERT_TRUE(p.window->documents().saveDocumentAs());
    // The bytes of a good document are the material from which the bad ones are made.
    const QByteArray good[] = {docs.read("good.mpl"), docs.read("good.mpl2"), docs.read("good.mpl3")};
    const ListViews before = p.window->list().views();
    // Every round overwrites the same three files and tries to open them, with the good document
    // still in the window. One message is expected each time, and the list must be the same after
    // it as before.
    for (const BadDocument& bad : badDocuments(good[0], good[1], good[2])) {
        docs.file("bad.mpl", bad.names);
        docs.file("bad.mpl2", bad.text);
        docs.file("bad.mpl3", bad.html);
        p.dialogs.messages.clear();
        p.dialogs.fileNames = {docs.path("bad.mpl")};
        p.window->documents().openDocument();
        ASSERT_EQ(p.dialogs.messages.size(), 1) << bad.what;
        // The space after the file name matters: without it, a message about bad.mpl2 would also
        // pass as one about bad.mpl.
        EXPECT_TRUE(p.dialogs.messages[0].contains(docs.path("bad") + bad.badFile + " "))
            << bad.what << ": " << p.dialogs.messages[0].toStdString();
        EXPECT_TRUE(p.dialogs.messages[0].contains(QString::fromUtf8(bad.reason)))
            << bad.what << ": " << p.dialogs.messages[0].toStdString();
        EXPECT_EQ(p.window->list().views().text, before.text) << bad.what;
        EXPECT_EQ(p.window->list().views().html, before.html) << bad.what;
        EXPECT_EQ(p.window->list().views().grid.rowCount(), before.grid.rowCount()) << bad.what;
        EXPECT_EQ(p.window->list().lastEntry(), 3) << bad.what;
        EXPECT_EQ(p.window->list().documentPath(), docs.path("good")) << bad.what;
        // Joined in the order they were written, the files show that a refused opening did not
        // touch them.
        EXPECT_EQ(docs.read("bad.mpl") + docs.read("bad.mpl2") + docs.read("bad.mpl3"), bad.names + bad.text + bad.html)
            << bad.what;
    }
    // The good document still opens as it was saved.
    p.dialogs.messages.clear();
    p.dialogs.fileNames = {docs.path("good.mpl3")};
    p.window->documents().openDocument();
    EXPECT_TRUE(p.dialogs.messages.isEmpty());
    EXPECT_EQ(p.window->list().views().text, before.text);
    EXPECT_EQ(p.window->list().views().html, before.html);
    EXPECT_EQ(p.window->list().lastEntry(), 3);
    // Files such as a lock or a temporary copy under the document's name would show up here as
    // additional entries.
    EXPECT_EQ(QDir(docs.path()).entryList(QDir::Files).filter("good"),
              QStringList({"good.mpl", "good.mpl2", "good.mpl3"}));
}

// The question comes even when nothing would be lost: the second call follows a successful save
// and still needs a Yes.
TEST_F(DocumentWindow, NewAsksEveryTimeAndStartsAFreshUntitledList)
{
    Program p;
    p.list(music.path(), true);
    const LineList before = p.window->list().views().text;
    p.window->documents().newList(); // answered No
    EXPECT_EQ(p.dialogs.questions,
              QStringList("Alle nicht gespeicherten Einträge werden hierdurch verloren gehen !\nWeiter ?"));
    EXPECT_EQ(p.window->list().views().text, before);

    p.dialogs.fileNames = {docs.path("first")};
    ASSERT_TRUE(p.window->documents().saveDocument());
    p.dialogs.answers = {UserDialogs::Answer::Yes};
    p.window->optionsPanel().showDetailsBox->setChecked(false);
    p.window->documents().newList();
    EXPECT_EQ(p.window->list().lastEntry(), 0);
    EXPECT_TRUE(p.window->list().isUntitled());
    // Details were listed before: the text view starts empty, the HTML view has no header row.
    EXPECT_EQ(p.window->list().views().text.size(), 0);
    EXPECT_EQ(p.window->list().views().html.size(), 21);
    EXPECT_EQ(p.window->list().views().html.line(8), "    color:black;");
    EXPECT_EQ(p.window->options().working.line(14), "0");

    // The new list has forgotten "first". Saving asks for a name again instead of writing over the
    // earlier document.
    p.dialogs.fileNames = {docs.path("second")};
    EXPECT_TRUE(p.window->documents().saveDocument());
    EXPECT_TRUE(QFile::exists(docs.path("second.mpl3")));
}

// "Neu" after a detailed list leaves the page without a header row; the
// next list's first entry stands where the header row goes. Switching the
// details on later inserts the header row instead of writing it over the
// entry's first line.
TEST_F(DocumentWindow, AHeaderRowLaidOutLaterNeverOverwritesTheFirstEntry)
{
    Program p;
    p.list(music.path(), true);
    p.dialogs.answers = {UserDialogs::Answer::Yes};
    p.window->optionsPanel().showDetailsBox->setChecked(false);
    p.window->documents().newList();
    ASSERT_EQ(p.window->list().views().html.size(), 21);
    p.list(music.path(), false);
    ASSERT_EQ(p.window->list().views().html.line(21), "<tr><td align=\"right\">");

    p.window->optionsPanel().open();
    p.window->optionsPanel().showDetailsBox->setChecked(true);
    p.window->optionsPanel().saveButton->click();
    // A reference to the live page, so the size checked after the second layout is the current
    // one.
    const LineList& html = p.window->list().views().html;
    EXPECT_EQ(
        html.line(21),
        "<tr><td align=\"right\">Nr.</td><td>Datei</td><td>Gr&ouml;ße</td><td>Typ</td><td>Ge&auml;ndert</td></tr>");
    EXPECT_EQ(html.line(22), "<tr><td align=\"right\">") << "entry 1 keeps its first line";
    EXPECT_EQ(html.line(23), "1.");
    // 21 fixed lines and the header row make 22, and each of the 3 entries takes 6 lines: 40 in
    // all. Writing over the entry instead of inserting would have left 39.
    EXPECT_EQ(html.size(), 22 + 3 * 6);

    // A second layout replaces the header row it finds.
    p.window->layOutHeaderRows();
    EXPECT_EQ(html.size(), 22 + 3 * 6);
}

// Opening replaces the list: a modified one is offered for saving first, as
// on closing. Abbrechen opens nothing, Nein opens, Ja saves and then opens.
TEST_F(DocumentWindow, OpenAsksBeforeReplacingAModifiedList)
{
    {
        Program p;
        p.list(music.path());
        p.dialogs.fileNames = {docs.path("cd")};
        ASSERT_TRUE(p.window->documents().saveDocumentAs());
    }
    const QString question = "Sollen die Änderungen in der Datei gespeichert werden ?";
    Program p;
    TempTree more;
    more.file("c.mp3");
    p.list(more.path());
    ASSERT_TRUE(p.window->list().isModified());
    const LineList listed = p.window->list().views().text;

    // An unused name left in the queue proves that Cancel ended the opening before the file dialog
    // came up.
    p.dialogs.answers = {UserDialogs::Answer::Cancel};
    p.dialogs.fileNames = {docs.path("cd.mpl")};
    p.window->documents().openDocument();
    EXPECT_EQ(p.dialogs.questions, QStringList(question));
    EXPECT_EQ(p.dialogs.fileNames.size(), 1u) << "no open dialog";
    EXPECT_EQ(p.window->list().views().text, listed);

    p.dialogs.answers = {UserDialogs::Answer::Yes};
    // The list is untitled, so Yes leads to a save dialog, and an empty name counts as cancelling
    // it. The opening must stop here, or the entries the user wanted to keep would be lost.
    p.dialogs.fileNames = {QString()}; // the save dialog cancelled: nothing is opened
    p.window->documents().openDocument();
    EXPECT_EQ(p.window->list().views().text, listed);
    EXPECT_TRUE(p.window->list().isModified());

    p.dialogs.answers = {UserDialogs::Answer::Yes};
    // The order follows the dialogs: the save dialog takes the first name, the open dialog the
    // second.
    p.dialogs.fileNames = {docs.path("mine"), docs.path("cd.mpl")};
    p.window->documents().openDocument();
    EXPECT_TRUE(QFile::exists(docs.path("mine.mpl2"))) << "saved first";
    EXPECT_EQ(p.window->list().documentPath(), docs.path("cd"));
    EXPECT_EQ(p.window->list().lastEntry(), 3);

    // This makes 4 entries, the 3 opened ones and one more. No drops them, and "mine" comes back
    // with the single entry it was saved with.
    p.list(more.path());
    p.dialogs.answers = {UserDialogs::Answer::No};
    p.dialogs.fileNames = {docs.path("mine.mpl")};
    p.window->documents().openDocument();
    EXPECT_EQ(p.window->list().documentPath(), docs.path("mine"));
    EXPECT_EQ(p.window->list().lastEntry(), 1);
    // One question for each of the four attempts: Cancel, Yes with a cancelled save, Yes with a
    // save, and No.
    EXPECT_EQ(p.dialogs.questions.size(), 4);
}

// Each dialog proposes the document it last handled, under a name that opens
// or saves it when accepted as it stands; the first, the home folder.
TEST_F(DocumentWindow, OpenAndSaveAsEachProposeTheirOwnLastDocument)
{
    Program p;
    p.list(music.path());
    p.dialogs.fileNames = {docs.path("saved")};
    // Saving leaves the list unmodified, so the open dialog below comes without a question before
    // it.
    ASSERT_TRUE(p.window->documents().saveDocumentAs());
    p.dialogs.fileNames = {docs.path("saved.mpl")};
    p.window->documents().openDocument();
    p.dialogs.fileNames = {docs.path("again")};
    ASSERT_TRUE(p.window->documents().saveDocumentAs());
    // The document saved last is now "again", yet the open dialog still proposes "saved", the one
    // it opened itself.
    p.window->documents().openDocument(); // cancelled
    EXPECT_EQ(p.dialogs.saveDirs, QStringList({QDir::homePath(), docs.path("saved.mpl")}));
    EXPECT_EQ(p.dialogs.openDirs, QStringList({QDir::homePath(), docs.path("saved.mpl")}));
    // The proposal carries the .mpl suffix; the bare base name would not be an existing file.
    EXPECT_TRUE(QFile::exists(p.dialogs.openDirs.last()));
}

// Closing does not wait for the answer. close() returns false with the question on screen and the
// window disabled, and the button clicked later decides whether the program ends.
TEST_F(DocumentWindow, ClosingAsksOnlyForUnsavedEntries)
{
    {
        Program p;
        EXPECT_TRUE(p.window->close());
        EXPECT_FALSE(p.closeQuestion->isVisible());
    }
    Program p;
    p.list(music.path());
    EXPECT_FALSE(p.window->close());
    EXPECT_TRUE(p.closeQuestion->isVisible());
    EXPECT_FALSE(p.window->isEnabled());
    const QRect m = p.window->frameGeometry();
    // The question is centred over the window: with a left edge at 100 and widths of 800 and 300,
    // it stands at 100 + 400 - 150 = 350.
    EXPECT_EQ(p.closeQuestion->x(), m.left() + m.width() / 2 - p.closeQuestion->frameGeometry().width() / 2);

    p.closeQuestion->cancelButton->click(); // Abbrechen
    EXPECT_FALSE(p.closeQuestion->isVisible());
    EXPECT_TRUE(p.window->isEnabled());
    EXPECT_TRUE(p.window->isVisible());
    EXPECT_FALSE(p.window->close()); // asks again
    EXPECT_TRUE(p.closeQuestion->isVisible());

    // "Ja" whose save dialog is cancelled keeps the program and the list.
    p.closeQuestion->yesButton->click();
    EXPECT_TRUE(p.window->isVisible());
    EXPECT_TRUE(p.window->isEnabled());
    // The window must go on asking after a cancelled save, or the next close would drop the
    // entries silently.
    EXPECT_TRUE(p.window->state().askOnClose);
    EXPECT_EQ(p.window->list().lastEntry(), 3);

    // "Ja" that saves ends the program.
    p.window->close();
    // The name can be queued after close(), because the save dialog opens only when Yes is
    // clicked.
    p.dialogs.fileNames = {docs.path("kept")};
    p.closeQuestion->yesButton->click();
    EXPECT_FALSE(p.window->isVisible());
    EXPECT_TRUE(QFile::exists(docs.path("kept.mpl")));
}

TEST_F(DocumentWindow, NoEndsWithoutWriting)
{
    Program p;
    p.list(music.path());
    p.window->close();
    p.closeQuestion->noButton->click();
    EXPECT_FALSE(p.window->isVisible());
    // The answer No switches the asking off, so the close that follows it goes through instead of
    // bringing the question up again.
    EXPECT_FALSE(p.window->state().askOnClose);
    EXPECT_TRUE(QDir(docs.path()).isEmpty());
}

// The folder in the chosen name does not exist, so the first of the three files cannot be written.
// One message names that file, and the list stays modified so that it can still be saved
// elsewhere.
TEST_F(DocumentWindow, FailedSaveOnCloseNamesTheFileAndKeepsTheProgram)
{
    Program p;
    p.list(music.path());
    p.window->close();
    p.dialogs.fileNames = {docs.path("no-such-folder/cd")};
    p.closeQuestion->yesButton->click();
    EXPECT_TRUE(p.window->isVisible());
    ASSERT_EQ(p.dialogs.messages.size(), 1);
    EXPECT_TRUE(p.dialogs.messages[0].contains("no-such-folder/cd.mpl"));
    EXPECT_TRUE(p.window->list().isModified());
}

TEST_F(DocumentWindow, TenThousandEntriesRoundTripByteForByte)
{
    TempTree big;
    // Spreads the files over 50 folders, with sizes from 0 to 2999 bytes and names that need
    // escaping in HTML. For i = 1234 the file is "d34/f1234 & <2>.mp3" with 1234 bytes. The
    // running number keeps the names distinct.
    for (int i = 0; i < 10000; ++i)
        big.file(QString("d%1/f%2 & <%3>.mp3").arg(i % 50).arg(i).arg(i % 7), QByteArray(i % 3000, 'x'));
    {
        Program p;
        p.list(big.path(), true);
        ASSERT_EQ(p.window->list().lastEntry(), 10000);
        p.dialogs.fileNames = {docs.path("big")};
        ASSERT_TRUE(p.window->documents().saveDocumentAs());
    }
    const QByteArray files[] = {docs.read("big.mpl"), docs.read("big.mpl2"), docs.read("big.mpl3")};
    Program p;
    p.dialogs.fileNames = {docs.path("big.mpl")};
    p.window->documents().openDocument();
    ASSERT_EQ(p.window->list().lastEntry(), 10000);
    // The last row has to be filled as well, here in the size column.
    EXPECT_EQ(p.window->list().views().grid.cell(2, 10000).isEmpty(), false);
    p.dialogs.fileNames = {docs.path("again")};
    ASSERT_TRUE(p.window->documents().saveDocumentAs());
    EXPECT_EQ(docs.read("again.mpl"), files[0]);
    EXPECT_EQ(docs.read("again.mpl2"), files[1]);
    EXPECT_EQ(docs.read("again.mpl3"), files[2]);
}

namespace {

// Another program holding a list document: a lock of its own, let go when
// the test says so or, so that no wait can last, after a few seconds.
class OtherHolder {
public:
    // The lock is taken in the calling thread, so the document is held once the constructor
    // returns. The thread sleeps until the lock is gone or 3 seconds have passed, then releases
    // what is left. Since the condition is checked before sleeping, an early letGo() is not
    // missed.
    OtherHolder(const QString& base, ListDocument::Lock::Kind kind)
        : lock_(std::make_unique<ListDocument::Lock>(base, kind)), timer_([this] {
              std::unique_lock<std::mutex> l(mutex_);
              letGo_.wait_for(l, std::chrono::seconds(3), [this] { return !lock_; });
              lock_.reset();
          })
    {
    }
    // The thread has to be joined before its member is destroyed, as destroying a running
    // std::thread ends the process. Letting go first wakes it, so the join does not take the full
    // 3 seconds.
    ~OtherHolder()
    {
        letGo();
        timer_.join();
    }
    // May be called repeatedly, since resetting an empty pointer does nothing. The mutex is needed
    // because the thread reads and resets the same pointer; it is released before the notification
    // so that the woken thread can take it at once.
    void letGo()
    {
        {
            std::lock_guard<std::mutex> l(mutex_);
            lock_.reset();
        }
        letGo_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable letGo_;
    std::unique_ptr<ListDocument::Lock> lock_;
    // Declared last, because members are constructed in this order and the thread uses the three
    // above from its first moment.
    std::thread timer_;
};

} // namespace

// The window never waits for a document that another program holds: it asks
// whether to wait, and waits only with a way to cancel while it goes on
// answering. Giving up or cancelling writes and opens nothing.
TEST_F(DocumentWindow, ADocumentHeldByAnotherProgramIsWaitedForOnlyWhenAsked)
{
    using ListDocument::Lock;
    Program p;
    p.list(music.path());
    p.dialogs.fileNames = {docs.path("cd")};
    ASSERT_TRUE(p.window->documents().saveDocument());
    const QByteArray saved = docs.read("cd.mpl");
    // Listing again doubles the entries, so a save that goes through must change the file. An
    // unchanged cd.mpl then proves that nothing was written.
    p.list(music.path());
    ASSERT_TRUE(p.window->list().isModified());
    const QString question = LanguageSlots::german().documentBusyQuestion.arg(docs.path("cd.mpl"));
    const QString waiting = LanguageSlots::german().waitingForDocument.arg(docs.path("cd.mpl"));

    {
        SCOPED_TRACE("a reader holds it, the user gives up");
        OtherHolder other(docs.path("cd"), Lock::Kind::Shared);
        p.dialogs.answers = {UserDialogs::Answer::No};
        EXPECT_FALSE(p.window->documents().saveDocument());
        // value() gives an empty string for an index out of range, so a question that never came
        // fails the comparison instead of stopping the test program.
        EXPECT_EQ(p.dialogs.questions.value(p.dialogs.questions.size() - 1), question);
        EXPECT_TRUE(p.dialogs.waits.isEmpty());
    }
    EXPECT_EQ(docs.read("cd.mpl"), saved);
    EXPECT_TRUE(p.window->list().isModified());
    {
        SCOPED_TRACE("the user waits, then cancels");
        OtherHolder other(docs.path("cd"), Lock::Kind::Shared);
        // Yes answers the question whether to wait; the scripted wait is then cancelled.
        p.dialogs.answers = {UserDialogs::Answer::Yes};
        p.dialogs.cancelWaits = true;
        EXPECT_FALSE(p.window->documents().saveDocument());
        EXPECT_EQ(p.dialogs.waits, QStringList({waiting}));
        p.dialogs.cancelWaits = false;
    }
    EXPECT_EQ(docs.read("cd.mpl"), saved);
    EXPECT_TRUE(p.window->list().isModified());
    {
        SCOPED_TRACE("the user waits, and the other lets go");
        OtherHolder other(docs.path("cd"), Lock::Kind::Shared);
        p.dialogs.answers = {UserDialogs::Answer::Yes};
        // Runs while the window is waiting, which makes the document free in the middle of the
        // wait.
        p.dialogs.whileWaiting = [&] { other.letGo(); };
        EXPECT_TRUE(p.window->documents().saveDocument());
        // The waits add up over the blocks: the cancelled one and this one.
        EXPECT_EQ(p.dialogs.waits.size(), 2);
        // The function refers to the holder of this block and must not outlive it.
        p.dialogs.whileWaiting = nullptr;
    }
    EXPECT_NE(docs.read("cd.mpl"), saved);
    EXPECT_FALSE(p.window->list().isModified());
    {
        SCOPED_TRACE("a writer holds it; Open gives up");
        OtherHolder other(docs.path("cd"), Lock::Kind::Exclusive);
        p.list(music.path());
        const int entries = p.window->list().lastEntry();
        // Two questions come in turn: the listing just made is unsaved, and after that the
        // document turns out to be held. The holder is a writer here, so even reading has to ask.
        p.dialogs.answers = {UserDialogs::Answer::No, UserDialogs::Answer::No}; // not saved, not waited for
        const qsizetype asked = p.dialogs.questions.size();
        EXPECT_FALSE(p.window->documents().openDocumentFile(docs.path("cd.mpl")));
        EXPECT_EQ(p.dialogs.questions.mid(asked), QStringList({LanguageSlots::german().saveChangesQuestion, question}));
        EXPECT_EQ(p.window->list().lastEntry(), entries) << "the list stays as it was";
    }
    // Giving up and cancelling are the user's choice and not errors, so none of the blocks may
    // have produced a message.
    EXPECT_TRUE(p.dialogs.messages.isEmpty()) << p.dialogs.messages.join('\n').toStdString();
}

// A lock file that is a link stops saving and opening with a message; the
// file it points to stays as it was.
TEST_F(DocumentWindow, ALockFileThatIsALinkStopsSaveAndOpenWithAMessage)
{
    Program p;
    p.list(music.path());
    p.dialogs.fileNames = {docs.path("cd")};
    ASSERT_TRUE(p.window->documents().saveDocument());
    docs.file("victim", "precious");
    // Creating the link fails if the name is taken, so this also shows that the save above left no
    // lock file behind.
    ASSERT_EQ(::symlink(QFile::encodeName(docs.path("victim")), QFile::encodeName(docs.path("cd.mpl.lock"))), 0);
    p.list(music.path());
    EXPECT_FALSE(p.window->documents().saveDocument());
    p.dialogs.answers = {UserDialogs::Answer::No}; // opened without saving
    EXPECT_FALSE(p.window->documents().openDocumentFile(docs.path("cd.mpl")));
    // The message gives the lock file with its folder resolved, which can differ from the path the
    // test uses if the temporary folder is itself reached through a link.
    const QString lock = QFileInfo(docs.path()).canonicalFilePath() + "/cd.mpl.lock";
    const QString message = QString("Die Datei %1 konnte nicht gelesen oder geschrieben werden:\n"
                                    "its lock file %2 is a symbolic link; it is left as it is")
                                .arg(docs.path("cd.mpl"), lock);
    // One message from saving and one from opening, with the same wording.
    EXPECT_EQ(p.dialogs.messages, QStringList({message, message}));
    EXPECT_EQ(docs.read("victim"), QByteArray("precious"));
    EXPECT_TRUE(p.window->list().isModified());

    // In English the message is English.
    p.window->languageSwitch().chooseEnglish();
    p.dialogs.messages.clear();
    EXPECT_FALSE(p.window->documents().saveDocument());
    EXPECT_EQ(p.dialogs.messages, QStringList(QString("The file %1 could not be read or written:\n"
                                                      "its lock file %2 is a symbolic link; it is left as it is")
                                                  .arg(docs.path("cd.mpl"), lock)));
}

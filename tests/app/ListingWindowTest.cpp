#include "app/TabbedNotebook.h"
#include "app/Unit1.h"
#include "views/ViewWidgets.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

namespace {

// A started main window over a program folder with the delivered settings,
// and a folder of music to list.
class ListingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.file("endungen.ini", configFile("endungen.ini"));
        program.file("optionen.ini", configFile("optionen.ini"));
        music.file("Album/01 Intro.mp3", QByteArray(2000, 'x'));
        music.file("Album/02 Song.MP3", QByteArray(5000, 'x'));
        music.file("Album/cover.jpg");
        music.file("Album/CD2/03 Outro.mp3");
        music.file("Loose.mp3");
        form = std::make_unique<TForm1>(program.path() + "/", dialogs);
        form->show();
        dialogs.messages.clear();
        form->InfozeigenwievieleDateiengefundenwurden1->setChecked(false);
        form->state.SearchAllFiles = false;
        form->state.SelectedExtension = ".mp3";
    }

    TempTree program;
    TempTree music;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

} // namespace

TEST_F(ListingWindow, FolderWithSubfoldersFillsAllThreeViewsAndTidiesUp)
{
    form->CheckBox1->setChecked(true);
    form->versuch1->setChecked(true);
    form->ApplyHeaders();
    form->selectFolder(music.path());
    form->Button1->click();

    EXPECT_EQ(form->state.EntryCount, 4);
    EXPECT_TRUE(form->state.DetailsInList);
    EXPECT_EQ(form->views.text.size(), 5);
    EXPECT_EQ(form->views.grid.rowCount(), 5);
    EXPECT_EQ(form->views.html.size(), 22 + 4 * 12);
    EXPECT_EQ(form->StringGrid1->model()->rowCount(), 5) << "the grid view shows the new rows";
    EXPECT_EQ(form->Memo2->model()->rowCount(), 22 + 4 * 12);
    EXPECT_EQ(form->views.grid.cell(1, 2), "02 Song.MP3");
    EXPECT_EQ(form->ProgressBar1->value(), 0);
    EXPECT_TRUE(form->Button1->isEnabledTo(form->TabbedNotebook2)) << "the button is back, its notebook follows";
    EXPECT_TRUE(form->Timer1.isActive()) << "the notebooks come back with the timer";
    EXPECT_FALSE(form->TabbedNotebook1->isEnabled());
    form->Timer1Timer();
    EXPECT_TRUE(form->TabbedNotebook1->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ListingWindow, EnterInTheFolderTreeListsLikeTheButton)
{
    form->selectFolder(music.path("Album"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form->ShellTreeView1, &release);
    // Without subfolders: the content page's items in its order.
    EXPECT_EQ(form->state.EntryCount, 2);
    EXPECT_EQ(form->views.text.line(1), "        1. 01 Intro.mp3");
    EXPECT_EQ(form->views.text.line(2), "        2. 02 Song.MP3");
    EXPECT_TRUE(form->TabbedNotebook1->isEnabled());

    QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(form->ShellTreeView1, &other);
    EXPECT_EQ(form->state.EntryCount, 2);
}

TEST_F(ListingWindow, SelectedFilesAreListedAndNoneStaysSelected)
{
    form->selectFolder(music.path("Album"));
    QItemSelectionModel* selection = form->ShellListView1->selectionModel();
    const auto& items = form->contentItems();
    ASSERT_EQ(items.size(), 3u);
    for (int row : {0, 2})
        selection->select(form->shellListModel->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->Button5->click();
    EXPECT_EQ(form->state.EntryCount, 1); // cover.jpg is not an .mp3
    EXPECT_EQ(form->views.grid.cell(1, 1), "01 Intro.mp3");
    EXPECT_FALSE(selection->hasSelection());
    EXPECT_TRUE(form->Button5->isEnabled());
}

TEST_F(ListingWindow, MessagesForNothingFoundAndForTimeAndCount)
{
    form->InfozeigefalskeineMp3DateinenimOrdnersind1->setChecked(true);
    form->InfozeigenwievieleDateiengefundenwurden1->setChecked(true);
    form->state.SelectedExtension = ".flac";
    form->selectFolder(music.path());
    form->Button1->click();
    EXPECT_EQ(dialogs.messages,
              QStringList({"Es wurden keine *.flac-Dateien in diesem Ordner gefunden",
                           "Benötigte Zeit : 0.00 Minuten\nGefundene Dateien : 0"}));
    dialogs.messages.clear();
    form->state.SearchAllFiles = true;
    form->Button5->click();
    EXPECT_EQ(dialogs.messages.first(), "Es wurden keine Dateien in diesem Ordner ausgewählt");
    EXPECT_TRUE(form->state.Modified);
}

TEST_F(ListingWindow, ScreenshotAfterADetailListing)
{
    const QByteArray dir = qgetenv("QUARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT_DIR to keep pictures of the views";
    form->resize(1000, 600);
    form->CheckBox1->setChecked(true);
    form->versuch1->setChecked(true);
    form->GanzenDateifahrtanzeigen1->setChecked(true);
    form->ApplyHeaders();
    form->selectFolder(music.path());
    form->Button1->click();
    form->Timer1Timer();
    for (int page = 0; page < 3; ++page) {
        form->TabbedNotebook1->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_TRUE(form->grab().save(QString::fromLocal8Bit(dir) + QString("/listing-%1.png").arg(page)));
    }
    form->TabbedNotebook2->setCurrentIndex(1);
    form->selectFolder(music.path("Album"));
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(QString::fromLocal8Bit(dir) + "/content-page.png"));
}

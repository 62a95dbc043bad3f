// "Eintragen" on the folder page and on the content page.
#include "app/Unit1.h"
#include "common/UserDialogs.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

namespace {

// Runs the window's two listing commands: one lists a folder, with its subfolders or from the
// content list, the other lists the selected items. Each reads the options once, disables
// controls, lets the lister do the work within the click handler, and refreshes the views before
// any message appears. The messages take their counts from lister.run afterwards, so no other run
// may start in between. BarProgress carries the lister's progress to the window's bar.
class BarProgress : public ListingProgress {
public:
    explicit BarProgress(TForm1& form) : form_(form) {}
    void setPosition(int position) override
    {
        form_.ProgressBar1->setValue(position);
        // Draws at once: the handler holds the event loop during a run, so a merely scheduled
        // update would wait.
        form_.ProgressBar1->repaint();
    }
    void step() override { form_.stepProgress(); }

private:
    TForm1& form_;
};

} // namespace

void TForm1::Button1Click()
{
    QElapsedTimer elapsed;
    elapsed.start();
    const ListingOptions o = listingOptions();
    if (o.ShowDetails)
        state.DetailsInList = true;
    setNotebooksEnabled(false);
    ProgressBar1->setValue(0);
    lister.BeginFolderRun();
    BarProgress progress(*this);

    // The bar shows the end of the run for a moment.
    auto showEnd = [this] {
        ProgressBar1->setValue(100);
        ProgressBar1->repaint();
        QThread::msleep(200);
        ProgressBar1->setValue(0);
    };

    if (o.IncludeSubfolders) {
        Button1->setEnabled(false);
        QString failure;
        try {
            lister.ListFolderTree(selectedFolder(), o, progress);
        } catch (const std::exception& e) {
            // Copied out because the exception ends with this block, while the message waits until
            // the views are refreshed.
            failure = QString::fromLocal8Bit(e.what());
        }
        // However the run ended, the window is usable again.
        Button1->setEnabled(true);
        Timer1.start();
        showEnd();
        refreshViews();
        if (!failure.isEmpty()) {
            dialogs_.showMessage(failure, UserDialogs::Icon::Error);
            // A failed run also skips the count and time message below.
            return;
        }
        if (!lister.run.FoundAny && o.InfoWhenNoneFound)
            dialogs_.showMessage(lister.NothingFoundMessage(*slots, false));
    } else {
        Button1->setEnabled(false);
        const bool found = lister.ListFolderItems(contentItems(), o, progress);
        clearContentSelection();
        refreshViews();
        if (!found && o.InfoWhenNoneFound)
            dialogs_.showMessage(lister.NothingFoundMessage(*slots, false));
        showEnd();
        setNotebooksEnabled(true);
        Button1->setEnabled(true);
    }

    // The time read here includes refreshing the views and the 200 ms pause of showEnd.
    if (o.InfoCountAndTime)
        dialogs_.showMessage(Lister::ElapsedMessage(*slots, elapsed.elapsed(), lister.run.FoundCount));
}

void TForm1::Button5Click()
{
    QElapsedTimer elapsed;
    elapsed.start();
    const ListingOptions o = listingOptions();
    setNotebooksEnabled(false);
    Button5->setEnabled(false);
    const bool found = lister.ListSelectedItems(selectedContentItems(), o);
    // Cleared only after the run, which takes its items from this selection.
    clearContentSelection();
    refreshViews();
    if (!found && o.InfoWhenNoneFound)
        dialogs_.showMessage(lister.NothingFoundMessage(*slots, true));
    setNotebooksEnabled(true);
    Button5->setEnabled(true);
    if (o.InfoCountAndTime)
        dialogs_.showMessage(Lister::ElapsedMessage(*slots, elapsed.elapsed(), lister.run.FoundCount));
}

void TForm1::ShellTreeView1KeyUp(int key)
{
    // Qt reports the main Return key and the keypad's Enter as different keys.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Button1Click();
}

// "Eintragen" on the folder page and on the content page.
#include "ListingCommands.h"

#include "FolderContentModel.h"
#include "FolderTreeModel.h"
#include "common/ProgramState.h"
#include "common/UserDialogs.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTreeView>

namespace {

class BarProgress : public ListingProgress {
public:
    explicit BarProgress(QProgressBar& bar) : bar_(bar) {}
    void setPosition(int position) override
    {
        bar_.setValue(position);
        bar_.repaint();
    }
    // +10, starting again from 0 past 100.
    void step() override
    {
        int v = bar_.value() + 10;
        if (v > bar_.maximum())
            v = bar_.minimum();
        setPosition(v);
    }

private:
    QProgressBar& bar_;
};

QPushButton* makeButton(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    return b;
}

} // namespace

ListingCommands::ListingCommands(WindowContext& context, QProgressBar& progressBar, QWidget* folderPage,
                                 QWidget* contentPage)
    : QObject(folderPage), lister(context.state(), context.views()), context_(context), progressBar_(progressBar)
{
    folderModel = new FolderTreeModel(this);
    folderTree = new QTreeView(folderPage);
    folderTree->setGeometry(0, 4, 208, 277);
    folderTree->setModel(folderModel);
    folderTree->setHeaderHidden(true);
    // A folder opened again shows the subfolders made or removed since.
    connect(folderTree, &QTreeView::expanded, folderModel, &FolderTreeModel::refresh);
    folderTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    folderTree->setContextMenuPolicy(Qt::CustomContextMenu);
    folderTree->installEventFilter(this);

    includeSubfoldersBox = new QCheckBox(QStringLiteral("Auch Unterordner durchsuchen"), folderPage);
    includeSubfoldersBox->setGeometry(8, 287, 200, 17);
    listFolderButton = makeButton(folderPage, QStringLiteral("Eintragen"), 8, 312, 193, 23);

    contentModel = new FolderContentModel(this);
    contentView = new QTableView(contentPage);
    contentView->setGeometry(0, 4, 208, 301);
    contentView->setModel(contentModel);
    contentView->setShowGrid(true);
    contentView->setSelectionBehavior(QAbstractItemView::SelectRows);
    contentView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    contentView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    contentView->setWordWrap(false);
    contentView->verticalHeader()->hide();
    contentView->verticalHeader()->setDefaultSectionSize(contentView->fontMetrics().height() + 4);
    contentView->horizontalHeader()->setHighlightSections(false);
    contentView->setContextMenuPolicy(Qt::CustomContextMenu);
    listSelectedButton = makeButton(contentPage, QStringLiteral("Eintragen"), 8, 312, 193, 23);

    connect(listFolderButton, &QPushButton::clicked, this, &ListingCommands::listFolder);
    connect(listSelectedButton, &QPushButton::clicked, this, &ListingCommands::listSelectedFiles);
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                contentModel->setFolder(current.isValid() ? folderModel->filePath(current) : QString());
                contentView->resizeColumnToContents(0);
            });

    auto popupAt = [this](QAbstractItemView* view) {
        return [this, view](const QPoint& pos) {
            const QModelIndex index = view->indexAt(pos);
            if (view == folderTree && index.isValid())
                view->setCurrentIndex(index); // right click selects
            if (contextMenu_)
                contextMenu_->popup(view->viewport()->mapToGlobal(pos));
        };
    };
    connect(folderTree, &QWidget::customContextMenuRequested, this, popupAt(folderTree));
    connect(contentView, &QWidget::customContextMenuRequested, this, popupAt(contentView));
}

ListingCommands::~ListingCommands() = default;

void ListingCommands::setContextMenu(QMenu* menu)
{
    contextMenu_ = menu;
}

void ListingCommands::placeControls(int notebookHeight)
{
    const int h = notebookHeight;
    listFolderButton->move(listFolderButton->x(), h - 89);
    listSelectedButton->move(listSelectedButton->x(), h - 89);
    includeSubfoldersBox->move(includeSubfoldersBox->x(), h - 113);
    folderTree->resize(folderTree->width(), h - 124);
    contentView->resize(contentView->width(), h - 100);
}

void ListingCommands::applyTexts(const MainWindowTexts& texts)
{
    listSelectedButton->setText(texts.listButton);
    listFolderButton->setText(texts.listButton);
    includeSubfoldersBox->setText(texts.subfolders);
}

QString ListingCommands::selectedFolder() const
{
    const QModelIndex current = folderTree->currentIndex();
    return current.isValid() ? folderModel->filePath(current) : QString();
}

void ListingCommands::selectFolder(const QString& path)
{
    const QModelIndex index = folderModel->index(path);
    if (!index.isValid())
        return;
    folderTree->setCurrentIndex(index);
    folderTree->scrollTo(index);
    // The content page follows at once, also when the folder was chosen before.
    if (contentModel->folder() != folderModel->filePath(index))
        contentModel->setFolder(folderModel->filePath(index));
}

const std::vector<FolderItem>& ListingCommands::contentItems() const
{
    return contentModel->items();
}

std::vector<FolderItem> ListingCommands::selectedContentItems() const
{
    std::vector<FolderItem> selected;
    const QItemSelectionModel* selection = contentView->selectionModel();
    const auto& items = contentModel->items();
    for (int i = 0; i < int(items.size()); ++i)
        if (selection->isRowSelected(i, QModelIndex()))
            selected.push_back(items[size_t(i)]);
    return selected;
}

void ListingCommands::clearContentSelection()
{
    contentView->clearSelection();
}

void ListingCommands::listFolder()
{
    runFolderListing();
    Q_EMIT runFinished();
}

void ListingCommands::runFolderListing()
{
    QElapsedTimer elapsed;
    elapsed.start();
    ListingOptions o = context_.listingOptions();
    o.includeSubfolders = includeSubfoldersBox->isChecked();
    ProgramState& state = context_.state();
    UserDialogs& dialogs = context_.dialogs();
    if (o.showDetails)
        state.detailsInList = true;
    context_.setNotebooksEnabled(false);
    progressBar_.setValue(0);
    lister.beginFolderRun();
    BarProgress progress(progressBar_);

    // The bar shows the end of the run for a moment.
    auto showEnd = [this] {
        progressBar_.setValue(100);
        progressBar_.repaint();
        QThread::msleep(200);
        progressBar_.setValue(0);
    };

    if (o.includeSubfolders) {
        listFolderButton->setEnabled(false);
        QString failure;
        try {
            lister.listFolderTree(selectedFolder(), o, progress);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        // However the run ended, the window is usable again.
        listFolderButton->setEnabled(true);
        context_.enableNotebooksSoon();
        showEnd();
        context_.refreshViews();
        if (!failure.isEmpty()) {
            dialogs.showMessage(failure, UserDialogs::Icon::Error);
            return;
        }
        if (!lister.run.foundAny && o.infoWhenNoneFound)
            dialogs.showMessage(lister.nothingFoundMessage(context_.texts(), false));
    } else {
        listFolderButton->setEnabled(false);
        const bool found = lister.listFolderItems(contentItems(), o, progress);
        clearContentSelection();
        context_.refreshViews();
        if (!found && o.infoWhenNoneFound)
            dialogs.showMessage(lister.nothingFoundMessage(context_.texts(), false));
        showEnd();
        context_.setNotebooksEnabled(true);
        listFolderButton->setEnabled(true);
    }

    if (o.infoCountAndTime)
        dialogs.showMessage(Lister::elapsedMessage(context_.texts(), elapsed.elapsed(), lister.run.foundCount));
}

void ListingCommands::listSelectedFiles()
{
    runSelectedListing();
    Q_EMIT runFinished();
}

void ListingCommands::runSelectedListing()
{
    QElapsedTimer elapsed;
    elapsed.start();
    ListingOptions o = context_.listingOptions();
    o.includeSubfolders = includeSubfoldersBox->isChecked();
    context_.setNotebooksEnabled(false);
    listSelectedButton->setEnabled(false);
    const bool found = lister.listSelectedItems(selectedContentItems(), o);
    clearContentSelection();
    context_.refreshViews();
    if (!found && o.infoWhenNoneFound)
        context_.dialogs().showMessage(lister.nothingFoundMessage(context_.texts(), true));
    context_.setNotebooksEnabled(true);
    listSelectedButton->setEnabled(true);
    if (o.infoCountAndTime)
        context_.dialogs().showMessage(
            Lister::elapsedMessage(context_.texts(), elapsed.elapsed(), lister.run.foundCount));
}

void ListingCommands::stepProgress()
{
    BarProgress(progressBar_).step();
}

void ListingCommands::folderTreeKeyReleased(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        listFolder();
}

bool ListingCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Enter lists the folder only when it was pressed in the tree too: the
    // release of an Enter that confirmed a dialog or a menu lands here as well.
    if (watched == folderTree && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                enterPressedInTree_ = true;
            } else if (enterPressedInTree_) {
                enterPressedInTree_ = false;
                folderTreeKeyReleased(key->key());
            }
        }
    }
    if (watched == folderTree && event->type() == QEvent::FocusOut)
        enterPressedInTree_ = false;
    return QObject::eventFilter(watched, event);
}

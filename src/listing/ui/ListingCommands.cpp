// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Eintragen" on the folder page and on the content page.
#include "ListingCommands.h"

#include "FolderContentModel.h"
#include "FolderTreeModel.h"
#include "common/ProgramState.h"
#include "common/RememberedState.h"
#include "common/UserDialogs.h"
#include "common/ui/ObjectNames.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <atomic>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

class ListingCommands::BarProgress : public ListingProgress {
public:
    explicit BarProgress(QProgressBar& bar) : bar_(bar) {}
    // The bar repaints with the window's next paint, not at every step.
    void setPosition(int position) override { bar_.setValue(position); }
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

// A tree's scan, in a thread of its own. The thread holds it as long as the
// window does: a stop gives it up at once, also while the scan waits for a
// folder that does not answer, and a scan given up on reports nothing.
struct ListingCommands::TreeScanJob {
    TreeScan scan;
    std::atomic<bool> stop{false};
    std::atomic<int> steps{0};
    std::atomic<int> foundSoFar{0};
    QString failure;
    std::mutex mutex;
    bool abandoned = false; // under the mutex
};

// A running listing: scanned in a thread of its own, rendered a piece at a
// time between the window's events, and rolled back when stopped.
struct ListingCommands::Run {
    RunKind kind = RunKind::FolderItems;
    ListingOptions options;
    QElapsedTimer elapsed;
    qint64 elapsedMs = 0; // taken when the list is complete, before any message
    Lister::Mark mark;
    QPushButton* button = nullptr;
    QString caption;
    bool found = false;
    bool stopForClose = false;
    // Set once the list is complete or rolled back: from then on a click on
    // the button or Esc asks for no stop.
    bool complete = false;
    std::atomic<bool> stop{false};
    QString failure;
    std::shared_ptr<TreeScanJob> scan; // while a tree is being scanned
    QTimer progressTimer;
    std::unique_ptr<BarProgress> progress;
};

namespace {

QPushButton* makeButton(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    return b;
}

// "~" and "~/..." are the home folder.
QString withHomeFolder(const QString& path)
{
    if (path == u'~' || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

// A folder given without its first '/' is taken below the one chosen in the tree.
QString expandedFolderPath(const QString& typed, const QString& chosen)
{
    QString path = withHomeFolder(typed.trimmed());
    if (!path.isEmpty() && !path.startsWith(u'/'))
        path = (chosen.isEmpty() ? QDir::homePath() : chosen) + u'/' + path;
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

// The path field completes folder names, "~" included.
class FolderCompleter : public QCompleter {
public:
    using QCompleter::QCompleter;
    QStringList splitPath(const QString& path) const override { return QCompleter::splitPath(withHomeFolder(path)); }
};

// Runs a part of a run in the window's thread; false when memory ran out,
// which ends the run as a failure, rolled back as a stopped run is.
template <class Part>
bool withinMemory(Part&& part)
{
    try {
        part();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

ListingCommands::ListingCommands(WindowContext& context, QProgressBar& progressBar, QWidget* folderPage,
                                 QWidget* contentPage)
    : QObject(folderPage), lister(context.state(), context.list()), context_(context), progressBar_(progressBar)
{
    const LanguageTable& german = LanguageTable::german();
    folderPathEdit = new QLineEdit(folderPage);
    folderPathEdit->setGeometry(0, 4, 208, 21);
    // The completion's folder names are read once the field is first used.
    folderPathEdit->installEventFilter(this);
    connect(folderPathEdit, &QLineEdit::returnPressed, this, &ListingCommands::goToTypedFolder);

    folderModel = new FolderTreeModel(this);
    folderTree = new QTreeView(folderPage);
    folderTree->setGeometry(0, 29, 208, 252);
    folderTree->setModel(folderModel);
    folderTree->setHeaderHidden(true);
    // Long names widen the column, and the tree scrolls sideways to them; it is
    // never narrower than the tree, so a chosen row is marked across it. The
    // names are measured once after a change, not at every row the change adds.
    folderTree->header()->setStretchLastSection(false);
    folderTree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    fitColumnTimer_ = new QTimer(this);
    fitColumnTimer_->setSingleShot(true);
    fitColumnTimer_->setInterval(0);
    connect(fitColumnTimer_, &QTimer::timeout, this, &ListingCommands::fitFolderColumn);
    auto fitSoon = [this] { fitColumnTimer_->start(); };
    connect(folderTree, &QTreeView::expanded, this, fitSoon);
    connect(folderTree, &QTreeView::collapsed, this, fitSoon);
    connect(folderModel, &QAbstractItemModel::rowsInserted, this, fitSoon);
    connect(folderModel, &QAbstractItemModel::rowsRemoved, this, fitSoon);
    connect(folderModel, &QAbstractItemModel::modelReset, this, fitSoon);
    folderTree->viewport()->installEventFilter(this);
    // A folder opened again shows the subfolders made or removed since.
    connect(folderTree, &QTreeView::expanded, folderModel, &FolderTreeModel::refresh);
    folderTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    folderTree->setContextMenuPolicy(Qt::CustomContextMenu);
    folderTree->installEventFilter(this);

    includeSubfoldersBox = new QCheckBox(german.main.subfolders, folderPage);
    includeSubfoldersBox->setGeometry(8, 287, 200, 17);
    listFolderButton = makeButton(folderPage, german.main.listButton, 8, 312, 193, 23);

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
    listSelectedButton = makeButton(contentPage, german.main.listButton, 8, 312, 193, 23);

    // Esc stops a running listing, as its button does.
    stopShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), context.window());
    stopShortcut_->setContext(Qt::WindowShortcut);
    stopShortcut_->setEnabled(false);
    connect(stopShortcut_, &QShortcut::activated, this, [this] { stopRun(); });

    connect(listFolderButton, &QPushButton::clicked, this, &ListingCommands::listFolder);
    connect(listSelectedButton, &QPushButton::clicked, this, &ListingCommands::listSelectedFiles);
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const QString folder = current.isValid() ? folderModel->filePath(current) : QString();
                contentModel->setFolder(folder);
                contentView->resizeColumnToContents(0);
                if (!folder.isEmpty()) {
                    folderPathEdit->setText(QDir::toNativeSeparators(folder));
                    context_.remembered().folder = folder;
                    context_.storeRemembered();
                }
            });
    connect(includeSubfoldersBox, &QCheckBox::toggled, this, [this](bool on) {
        context_.remembered().includeSubfolders = on;
        context_.storeRemembered();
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
    setObjectNames({
        {folderPathEdit, "folderPathEdit"},
        {folderTree, "folderTree"},
        {includeSubfoldersBox, "includeSubfoldersBox"},
        {listFolderButton, "listFolderButton"},
        {contentView, "contentView"},
        {listSelectedButton, "listSelectedButton"},
    });
}

ListingCommands::~ListingCommands()
{
    // A scan still running is given up; it refers to nothing of the window.
    if (run_)
        abandonScan(*run_);
}

void ListingCommands::abandonScan(Run& r)
{
    if (!r.scan)
        return;
    r.scan->stop = true;
    {
        std::lock_guard lock(r.scan->mutex);
        r.scan->abandoned = true;
    }
    r.scan.reset();
}

void ListingCommands::setContextMenu(QMenu* menu)
{
    contextMenu_ = menu;
}

void ListingCommands::placeControls(int notebookWidth, int notebookHeight)
{
    const int h = notebookHeight;
    // The notebook's frame and a margin: 208 of the design's 217.
    const int w = notebookWidth - 9;
    listFolderButton->move(listFolderButton->x(), h - 89);
    listSelectedButton->move(listSelectedButton->x(), h - 89);
    includeSubfoldersBox->move(includeSubfoldersBox->x(), h - 113);
    folderPathEdit->resize(w, folderPathEdit->height());
    folderTree->resize(w, h - 124 - (folderTree->y() - 4));
    contentView->resize(w, h - 100);
}

void ListingCommands::applyTexts(const MainWindowTexts& texts)
{
    listSelectedButton->setText(texts.listButton);
    listFolderButton->setText(texts.listButton);
    includeSubfoldersBox->setText(texts.subfolders);
    folderPathEdit->setPlaceholderText(texts.folderPathHint);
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

void ListingCommands::goToTypedFolder()
{
    const QString typed = folderPathEdit->text().trimmed();
    const QString path = expandedFolderPath(typed, selectedFolder());
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isDir()) {
        context_.dialogs().showMessage(context_.texts().folderNotFound.arg(QDir::toNativeSeparators(typed)),
                                       UserDialogs::Icon::Warning);
        return;
    }
    selectFolder(path);
    // A folder reached through a link is found by its real path.
    if (selectedFolder() != path)
        selectFolder(QFileInfo(path).canonicalFilePath());
    folderPathEdit->setText(QDir::toNativeSeparators(selectedFolder()));
    folderTree->setFocus();
}

namespace {

// The local paths of a drop: a folder alone, or files of one folder.
struct Drop {
    QString folder;
    QStringList files; // their names
};

std::optional<Drop> dropOf(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            return std::nullopt;
        const QString path = QDir::cleanPath(url.toLocalFile());
        if (path.isEmpty())
            return std::nullopt;
        paths << path;
    }
    if (paths.isEmpty())
        return std::nullopt;
    if (paths.size() == 1 && QFileInfo(paths.first()).isDir())
        return Drop{paths.first(), {}};
    Drop drop;
    for (const QString& path : std::as_const(paths)) {
        const QFileInfo file(path);
        if (!file.isFile() || (!drop.folder.isEmpty() && file.absolutePath() != drop.folder))
            return std::nullopt;
        drop.folder = file.absolutePath();
        drop.files << file.fileName();
    }
    return drop;
}

} // namespace

bool ListingCommands::isDroppable(const QList<QUrl>& urls)
{
    return dropOf(urls).has_value();
}

bool ListingCommands::takeDrop(const QList<QUrl>& urls)
{
    const std::optional<Drop> drop = dropOf(urls);
    if (!drop || isRunning())
        return false;
    selectFolder(drop->folder);
    if (selectedFolder() != drop->folder) {
        // Reached through a link: the tree has it under its real path.
        const QString real = QFileInfo(drop->folder).canonicalFilePath();
        selectFolder(real);
        if (selectedFolder() != real)
            return false;
    }
    if (drop->files.isEmpty()) {
        folderTree->setFocus();
        return true;
    }
    // The files dropped are selected on the content page, brought to the front.
    QWidget* page = contentView->parentWidget();
    for (QWidget* w = page; w; w = w->parentWidget())
        if (auto* notebook = qobject_cast<QTabWidget*>(w)) {
            notebook->setCurrentWidget(page);
            break;
        }
    QItemSelection selection;
    const auto& items = contentModel->items();
    int first = -1;
    for (int i = 0; i < int(items.size()); ++i) {
        if (!drop->files.contains(QFileInfo(items[size_t(i)].path).fileName()))
            continue;
        selection.select(contentModel->index(i, 0), contentModel->index(i, contentModel->columnCount() - 1));
        if (first < 0)
            first = i;
    }
    contentView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (first >= 0) {
        contentView->selectionModel()->setCurrentIndex(contentModel->index(first, 0), QItemSelectionModel::NoUpdate);
        contentView->scrollTo(contentModel->index(first, 0));
    }
    contentView->setFocus();
    return true;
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
    if (run_) {
        stopRun();
        return;
    }
    startRun(includeSubfoldersBox->isChecked() ? RunKind::FolderTree : RunKind::FolderItems, listFolderButton);
}

void ListingCommands::listFromShownPage()
{
    if (isRunning())
        return; // the button stops a run; the key does not
    for (QPushButton* button : {listFolderButton, listSelectedButton}) {
        if (button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

void ListingCommands::listSelectedFiles()
{
    if (run_) {
        stopRun();
        return;
    }
    startRun(RunKind::SelectedFiles, listSelectedButton);
}

bool ListingCommands::isRunning() const
{
    return run_ != nullptr;
}

void ListingCommands::stopRun(bool forClosing)
{
    if (!run_ || run_->complete)
        return;
    run_->stop = true;
    run_->stopForClose = run_->stopForClose || forClosing;
    if (run_->scan) {
        // The scan may wait for a folder that does not answer: the run ends
        // now, and the scan is left to end when it can.
        abandonScan(*run_);
        run_->progressTimer.stop();
        QTimer::singleShot(0, this, [this] {
            if (run_ && !run_->complete)
                finishRun();
        });
    }
}

void ListingCommands::startRun(RunKind kind, QPushButton* button)
{
    run_ = std::make_unique<Run>();
    Run& r = *run_;
    r.elapsed.start();
    r.options = context_.state().listing;
    r.options.includeSubfolders = includeSubfoldersBox->isChecked();
    r.kind = kind;
    r.button = button;
    r.caption = button->text();
    r.mark = lister.mark();
    if (kind != RunKind::SelectedFiles && r.options.showDetails)
        context_.list().setHasDetailEntries(true);

    // Everything else waits; the button that started the run stops it.
    context_.beginRun(button);
    button->setText(context_.texts().stopListing);
    stopShortcut_->setEnabled(true);
    progressBar_.setValue(0);
    showFoundCount(0);
    progressBar_.setTextVisible(true);
    r.progress = std::make_unique<BarProgress>(progressBar_);
    connect(&r.progressTimer, &QTimer::timeout, this, &ListingCommands::showScanProgress);

    switch (kind) {
    case RunKind::FolderTree: {
        lister.begin({.kind = kind, .options = r.options}, r.progress.get());
        r.progressTimer.start(40);
        auto job = std::make_shared<TreeScanJob>();
        job->scan = lister.newTreeScan();
        r.scan = job;
        try {
            std::thread([this, job, folder = selectedFolder(), pattern = lister.scanPattern(), options = r.options,
                         setup = lister.treeScanSetup(), outOfMemory = context_.texts().listingOutOfMemory] {
                TreeScanJob& j = *job;
                try {
                    Lister::scanFolderTree(
                        j.scan, folder, pattern, options, setup,
                        [&j] {
                            j.steps.fetch_add(1, std::memory_order_relaxed);
                            j.foundSoFar.store(j.scan.run.foundCount, std::memory_order_relaxed);
                        },
                        &j.stop);
                } catch (const std::bad_alloc&) {
                    j.failure = outOfMemory;
                } catch (const std::exception& e) {
                    j.failure = QString::fromLocal8Bit(e.what());
                }
                std::lock_guard lock(j.mutex);
                if (!j.abandoned)
                    QMetaObject::invokeMethod(
                        this, [this, job] { scanFinished(job.get()); }, Qt::QueuedConnection);
            }).detach();
        } catch (const std::exception&) {
            // No thread to scan in: the system is out of memory or threads.
            job->failure = context_.texts().listingOutOfMemory;
            QMetaObject::invokeMethod(
                this, [this, job] { scanFinished(job.get()); }, Qt::QueuedConnection);
        }
        return;
    }
    case RunKind::FolderItems:
        if (!withinMemory([&] {
                r.found = lister.begin({.kind = kind, .items = contentItems(), .options = r.options}, r.progress.get());
                lister.beginRender();
            }))
            r.failure = context_.texts().listingOutOfMemory;
        break;
    case RunKind::SelectedFiles:
        if (!withinMemory([&] {
                const std::vector<FolderItem> selected = selectedContentItems();
                r.found = lister.begin({.kind = kind, .items = selected, .options = r.options}, nullptr);
                lister.beginRender();
            }))
            r.failure = context_.texts().listingOutOfMemory;
        break;
    }
    showFoundCount(lister.renderTotal());
    QTimer::singleShot(0, this, &ListingCommands::renderSlice);
}

void ListingCommands::showScanProgress()
{
    // Its timer runs only while the scan does.
    if (!run_)
        return;
    if (!run_->scan)
        return;
    // Ten per step, starting again from 0 past 100, as the scan counts its steps.
    progressBar_.setValue(int((qint64(run_->scan->steps.load(std::memory_order_relaxed)) * 10) % 110));
    showFoundCount(run_->scan->foundSoFar.load(std::memory_order_relaxed));
}

void ListingCommands::showFoundCount(int count)
{
    progressBar_.setFormat(context_.texts().filesFoundSoFar.arg(QLocale().toString(count)));
}

void ListingCommands::scanFinished(TreeScanJob* finished)
{
    // A scan given up on, and a run that has ended, take nothing.
    if (!run_ || run_->scan.get() != finished)
        return;
    Run& r = *run_;
    const std::shared_ptr<TreeScanJob> job = std::move(r.scan);
    r.progressTimer.stop();
    r.failure = job->failure;
    if (r.stop || !r.failure.isEmpty()) {
        finishRun();
        return;
    }
    lister.takeTreeScan(std::move(job->scan));
    r.found = lister.counts().foundAny;
    showFoundCount(lister.counts().foundCount);
    if (!withinMemory([&] { lister.beginRender(); }))
        r.failure = context_.texts().listingOutOfMemory;
    // Making room for a large list takes a moment of its own; the slices follow.
    QTimer::singleShot(0, this, &ListingCommands::renderSlice);
}

void ListingCommands::renderSlice()
{
    if (!run_)
        return;
    Run& r = *run_;
    if (r.stop || !r.failure.isEmpty()) {
        finishRun();
        return;
    }
    // A slice of less than a frame, so the window repaints and answers between slices.
    QElapsedTimer slice;
    slice.start();
    bool done = false;
    if (!withinMemory([&] {
            while (!done && slice.elapsed() < 10)
                done = lister.renderNext(256);
        })) {
        r.failure = context_.texts().listingOutOfMemory;
        finishRun();
        return;
    }
    if (!done) {
        QTimer::singleShot(0, this, &ListingCommands::renderSlice);
        return;
    }
    lister.endRender();
    finishRun();
}

void ListingCommands::finishRun()
{
    Run& r = *run_;
    const bool stopped = r.stop || !r.failure.isEmpty();
    r.complete = true;
    r.elapsedMs = r.elapsed.elapsed();
    if (stopped)
        lister.rollBack(r.mark); // all or nothing: the list is as it was before the run
    stopShortcut_->setEnabled(false);
    r.button->setText(r.caption);
    progressBar_.setTextVisible(false);
    // Listing the folder's own files or the chosen ones leaves none of them
    // selected; a tree's listing leaves the content page alone.
    if (!stopped && r.kind != RunKind::FolderTree)
        clearContentSelection();
    context_.list().viewsChanged();
    Q_EMIT listShown();
    if (stopped) {
        progressBar_.setValue(0);
        endRun();
        return;
    }
    switch (r.kind) {
    case RunKind::FolderTree:
        // The notebooks come back a moment after the end, counted from before
        // it; the found-nothing message follows the end.
        context_.enableNotebooksSoon();
        showEndMoment([this] {
            endRun();
            showRunMessages(true);
        });
        break;
    case RunKind::FolderItems:
        showRunMessages(false);
        showEndMoment([this] {
            endRun();
            showRunMessages(true);
        });
        break;
    case RunKind::SelectedFiles:
        showRunMessages(false);
        progressBar_.setValue(0);
        endRun();
        showRunMessages(true);
        break;
    }
}

void ListingCommands::showEndMoment(std::function<void()> then)
{
    // The bar shows the end of the run for a moment; the window answers meanwhile.
    progressBar_.setValue(100);
    QTimer::singleShot(200, this, [this, then = std::move(then)] {
        progressBar_.setValue(0);
        then();
    });
}

void ListingCommands::showRunMessages(bool afterEnd)
{
    // The run that ended is still run_ before endRun and ended_ after it.
    const Run& r = afterEnd ? *ended_ : *run_;
    UserDialogs& dialogs = context_.dialogs();
    const bool nothingFoundFirst = r.kind != RunKind::FolderTree;
    if (!r.found && r.options.infoWhenNoneFound && nothingFoundFirst != afterEnd)
        dialogs.showMessage(lister.nothingFoundMessage(context_.texts(), r.kind == RunKind::SelectedFiles));
    if (afterEnd) {
        if (r.options.infoCountAndTime)
            dialogs.showMessage(Lister::elapsedMessage(context_.texts(), r.elapsedMs, lister.counts().foundCount));
        ended_.reset();
        Q_EMIT runFinished();
    }
}

void ListingCommands::endRun()
{
    ended_ = std::move(run_);
    Run& r = *ended_;
    context_.endRun();
    // However the run ended, the window is usable again: after a tree with
    // the timer, otherwise at once.
    if (r.kind != RunKind::FolderTree)
        context_.setNotebooksEnabled(true);
    else if (r.stop || !r.failure.isEmpty())
        context_.enableNotebooksSoon();

    if (!r.failure.isEmpty()) {
        context_.dialogs().showMessage(r.failure, UserDialogs::Icon::Error);
    } else if (r.stop) {
        if (!r.stopForClose)
            context_.dialogs().showMessage(context_.texts().listingStopped);
    } else {
        return; // the run's own messages follow
    }
    ended_.reset();
    Q_EMIT runFinished();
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

void ListingCommands::fitFolderColumn()
{
    fitColumnTimer_->stop();
    folderTree->resizeColumnToContents(0);
    QHeaderView* header = folderTree->header();
    if (header->sectionSize(0) < folderTree->viewport()->width())
        header->resizeSection(0, folderTree->viewport()->width());
}

void ListingCommands::prepareFolderCompletion()
{
    if (folderPathEdit->completer())
        return;
    auto* folderNames = new QFileSystemModel(this);
    folderNames->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    folderNames->setRootPath(QString());
    auto* completer = new FolderCompleter(folderNames, this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    folderPathEdit->setCompleter(completer);
}

bool ListingCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == folderPathEdit && event->type() == QEvent::FocusIn)
        prepareFolderCompletion();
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
    if (watched == folderTree->viewport() && event->type() == QEvent::Resize)
        fitColumnTimer_->start();
    return QObject::eventFilter(watched, event);
}

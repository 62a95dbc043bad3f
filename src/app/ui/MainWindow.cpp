// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include "AboutWindow.h"
#include "CloseQuestion.h"
#include "DesktopSetup.h"
#include "HelpMenu.h"
#include "StartupOptions.h"
#include "app/Texts.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ui/CatalogueEditor.h"
#include "catalogue/ui/CatalogueMenus.h"
#include "common/FileError.h"
#include "common/SettingsFolder.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/PaneDivider.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/StandardKeys.h"
#include "common/ui/TabbedNotebook.h"
#include "common/ui/WindowFont.h"
#include "documents/ui/DocumentCommands.h"
#include "lang/LanguageTables.h"
#include "lang/ui/LanguageSwitch.h"
#include "listing/ui/ListingCommands.h"
#include "options/ui/OptionsPanel.h"
#include "outputs/ui/SaveFormatChooser.h"
#include "outputs/ui/ViewSaving.h"
#include "views/EntryTexts.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/ui/ColumnWidths.h"
#include "views/ui/PageStyleDialog.h"
#include "views/ui/ViewPages.h"
#include "views/ui/ViewWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTreeView>
#include <QWindow>

#include <new>

namespace {
// The folder notebook's design width is its least; the divider and at least
// 240 pixels of views stay beside it, with the window's margin of 8.
constexpr int kFolderPaneMinimum = 217;
constexpr int kDividerWidth = 5;
constexpr int kFolderPaneRoom = 8 + kDividerWidth + 240;
} // namespace

MainWindow::MainWindow(const QString& settingsDir, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs)
{
    state_.appDir = settingsDir.endsWith(u'/') ? settingsDir : settingsDir + u'/';
    state_.helpDir = state_.appDir;
    options_.setPath(state_.appDir + QStringLiteral("optionen.ini"));
    list_.views().filesKept = true; // the entries' files, for opening them from the views
    connect(&list_, &RunningList::contentChanged, this, &MainWindow::showViews);
    connect(&list_, &RunningList::documentChanged, this, &MainWindow::showDocumentInTitle);
    // An opened list is shown from its start.
    connect(&list_, &RunningList::replaced, this, &MainWindow::showFirstPages);

    // Menus and message boxes are windows of their own: the font is the
    // application's too. This window was made before it was set.
    useWindowFont();
    setFont(windowFont());
    setWindowTitle(Texts::kApplicationTitle);
    setMinimumSize(640, 480);
    setAcceptDrops(true);

    // The secondary windows, in their order; the catalogue editor is made by
    // the catalogue menus, the close question once the documents are there.
    saveFormatChooser_ = std::make_unique<SaveFormatChooser>(this);
    pageStyleDialog_ = std::make_unique<PageStyleDialog>(*this);
    aboutWindow_ = std::make_unique<AboutWindow>(*this);

    buildControls();
    buildMenus();
    catalogueMenus_->createEditor();
    closeQuestion_ = std::make_unique<CloseQuestion>(*this, [this] { return documents_->saveDocument(); });
    fitCaptions(this);
    setTabOrderAsLaidOut();

    enableTimer_.setInterval(1000);
    secondEnableTimer_.setInterval(1000);
    geometryTimer_.setInterval(500);
    maximizeTimer_.setInterval(10);
    connect(&enableTimer_, &QTimer::timeout, this, &MainWindow::enableNotebooksAndEndStartUp);
    connect(&secondEnableTimer_, &QTimer::timeout, this, &MainWindow::enableNotebooksOnce);
    connect(&geometryTimer_, &QTimer::timeout, this, &MainWindow::storeWindowGeometry);
    connect(&maximizeTimer_, &QTimer::timeout, this, &MainWindow::maximizeIfAsked);
    rememberTimer_.setInterval(300);
    rememberTimer_.setSingleShot(true);
    connect(&rememberTimer_, &QTimer::timeout, this, &MainWindow::writeRemembered);
    nameControls();

    // The design-time size, in the middle of the screen; a stored size is
    // centred again once it is applied.
    resize(777, 531);
    centreOnScreen();

    loadSettingsAtStart();
    if (!state_.startupFailed)
        restoreRemembered();
    restoring_ = false;

    enableTimer_.start();
    secondEnableTimer_.start();
    maximizeTimer_.start();
}

MainWindow::~MainWindow()
{
    if (rememberTimer_.isActive())
        writeRemembered();
}

void MainWindow::buildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The window is built with the German captions; the language chosen
    // replaces them once the options are read.
    const LanguageTable& german = LanguageTable::german();

    // Left notebook: the folder to list, and its files.
    folderNotebook_ = new TabbedNotebook(3, client);
    folderNotebook_->setGeometry(0, 0, 217, 401);
    QWidget* folderPage = folderNotebook_->addPage(german.main.folderPage);
    QWidget* contentPage = folderNotebook_->addPage(german.main.contentPage);

    // Right notebook: the three views.
    viewNotebook_ = new TabbedNotebook(3, client);
    viewNotebook_->setGeometry(222, 0, 472, 401);
    paneDivider_ = new PaneDivider(client);
    paneDivider_->setGeometry(217, 0, 5, 401);
    paneDivider_->onMoved = [this](int width, bool finished) {
        setFolderPaneWidth(width);
        if (finished) {
            remembered_.folderPaneWidth = folderPaneWidth_;
            storeRemembered();
        }
    };
    QWidget* textPage = viewNotebook_->addPage(german.main.textPage);
    QWidget* gridPage = viewNotebook_->addPage(german.main.gridPage);
    QWidget* htmlPage = viewNotebook_->addPage(german.main.htmlPage);

    progressBar_ = new QProgressBar(client);
    progressBar_->setGeometry(8, 404, 694, 17);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    listing_ = new ListingCommands(*this, *progressBar_, folderPage, contentPage);
    viewSaving_ = new ViewSaving(*this, *saveFormatChooser_, folderPage, contentPage);
    viewPages_ = new ViewPages(*this, *pageStyleDialog_, textPage, gridPage, htmlPage);
    columnWidths_ = new ColumnWidths(*this, *viewPages_->gridView, gridPage);
    // The options panel lies over the window's client area, hidden until called;
    // its menu entry comes after "Datei".
    fileMenu_ = menuBar()->addMenu(german.menu.file);
    optionsPanel_ = new OptionsPanel(*this, menuBar(), client);
    optionsPanel_->detailsSaved = [this](bool details) { return columnWidths_->showDetailColumns(details); };
    connect(optionsPanel_, &OptionsPanel::listingOptionsSaved, this, &MainWindow::layOutHeaderRows);

    folderNotebook_->setFocus();
}

void MainWindow::setTabOrderAsLaidOut()
{
    // The parts are made in their own order; Tab goes as the window is laid
    // out: the folder notebook's pages top to bottom, then the views, then
    // the options panel. Hidden pages are passed over.
    const std::array<QLineEdit*, 5> widths = columnWidths_->edits();
    const QList<QWidget*> order = {folderNotebook_->tabBar(),
                                   listing_->folderPathEdit,
                                   listing_->folderTree,
                                   listing_->includeSubfoldersBox,
                                   listing_->listFolderButton,
                                   viewSaving_->saveFromFolderPageButton,
                                   listing_->contentView,
                                   listing_->listSelectedButton,
                                   viewSaving_->saveFromContentPageButton,
                                   viewNotebook_->tabBar(),
                                   viewPages_->textView,
                                   viewPages_->gridView,
                                   widths[0],
                                   widths[1],
                                   widths[2],
                                   widths[3],
                                   widths[4],
                                   viewPages_->htmlView,
                                   viewPages_->previewButton,
                                   viewPages_->editSourceButton,
                                   optionsPanel_->infoWhenNoneFoundBox,
                                   optionsPanel_->infoCountAndTimeBox,
                                   optionsPanel_->hideExtensionBox,
                                   optionsPanel_->showFullPathBox,
                                   optionsPanel_->linkToFilesBox,
                                   optionsPanel_->showDetailsBox,
                                   optionsPanel_->saveButton,
                                   optionsPanel_->cancelButton};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainWindow::buildMenus()
{
    documents_ = new DocumentCommands(*this, fileMenu_);
    connect(documents_, &DocumentCommands::newListStarted, this, [this] { applyOptionsToNewList(optionParts()); });
    exitAction_ = fileMenu_->addAction(LanguageTable::german().menu.exit);
    exitAction_->setShortcuts(standardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    connect(exitAction_, &QAction::triggered, this, &QWidget::close); // the close path, with its question
    // Its key works while the menu waits (a listing runs) as well.
    addAction(exitAction_);
    fileTypesMenu_ = menuBar()->addMenu(LanguageTable::german().menu.fileTypes);
    catalogueMenus_ = new CatalogueMenus(*this, fileTypesMenu_);
    languageSwitch_ = new LanguageSwitch(menuBar(), [this](const LanguageTable& t) { applyLanguageTable(t); });
    connect(languageSwitch_, &LanguageSwitch::languageChosen, this, &MainWindow::storeLanguage);
    helpMenu_ = new HelpMenu(*this, *aboutWindow_, menuBar());
    listing_->setContextMenu(catalogueMenus_->fileTypePopup);
    // "Bearbeiten" after "Datei" and "Optionen": find in the view in front.
    viewPages_->addFindBar(*viewNotebook_, *menuBar(), fileTypesMenu_->menuAction());

    // "Eintragen" from anywhere in the window, for the page in front.
    listAction_ = new QAction(this);
    listAction_->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                               QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    addAction(listAction_);
    connect(listAction_, &QAction::triggered, listing_, &ListingCommands::listFromShownPage);
}

void MainWindow::nameControls()
{
    const std::pair<QObject*, const char*> named[] = {
        {folderNotebook_, "folderNotebook"},
        {viewNotebook_, "viewNotebook"},
        {paneDivider_, "paneDivider"},
        {progressBar_, "progressBar"},
        {fileMenu_, "fileMenu"},
        {exitAction_, "exitAction"},
        {listAction_, "listAction"},
        {fileTypesMenu_, "fileTypesMenu"},
        {&enableTimer_, "enableTimer"},
        {&secondEnableTimer_, "secondEnableTimer"},
        {&geometryTimer_, "geometryTimer"},
        {&maximizeTimer_, "maximizeTimer"},
        {&rememberTimer_, "rememberTimer"},
    };
    for (const auto& [object, name] : named) {
        object->setObjectName(QLatin1String(name));
        // A timer is a member: as a child it is found by its name, and it
        // leaves the window's children when it goes, before the window does.
        if (!object->parent())
            object->setParent(this);
    }
}

// ---------------------------------------------------------------------------
// What the parts reach through the window

const LanguageSlots& MainWindow::texts() const
{
    // German until the language switch is built, as the window starts.
    return languageSwitch_ ? languageSwitch_->texts() : LanguageSlots::german();
}

bool MainWindow::isGerman() const
{
    return languageSwitch_->isGerman();
}

void MainWindow::showViews()
{
    if (!viewPages_)
        return; // the views are not built yet
    viewPages_->refresh();
    showDocumentInTitle();
}

void MainWindow::showSearchCaptions(const QString& windowTitle, const QString& infoBoxCaption)
{
    searchCaption_ = windowTitle;
    showDocumentInTitle();
    optionsPanel_->setInfoBoxCaption(infoBoxCaption);
    // Each change of the file type comes this way.
    remembered_.allFiles = state_.searchAllFiles;
    remembered_.extension = state_.selectedExtension;
    storeRemembered();
}

void MainWindow::showDocumentInTitle()
{
    // The caption first, as the window always had it; then the document.
    if (searchCaption_.isEmpty())
        return;
    QString title = searchCaption_;
    if (!list_.isUntitled() && !list_.documentPath().isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(list_.documentPath() + QStringLiteral(".mpl")).fileName();
    if (list_.isModified())
        title += u'*';
    setWindowTitle(title);
}

void MainWindow::setNotebooksEnabled(bool enabled)
{
    // Disabling moves the keyboard focus out of the notebooks; enabling them
    // gives it back to where it was, so a second Enter in the tree lists again.
    // A timer that fires while a listing runs (the start's, a former run's,
    // or this run's own when its end is late) enables them when it ends.
    if (enabled && listing_ && listing_->isRunning()) {
        enableWhenRunEnds_ = true;
        return;
    }
    const bool wereEnabled = folderNotebook_->isEnabled() && viewNotebook_->isEnabled();
    if (!enabled && wereEnabled && !focusBeforeDisabling_)
        rememberFocus();
    viewNotebook_->setEnabled(enabled);
    folderNotebook_->setEnabled(enabled);
    if (enabled && commandsWaitForNotebooks_) {
        commandsWaitForNotebooks_ = false;
        setListCommandsEnabled(true);
    }
    if (enabled && !wereEnabled && focusBeforeDisabling_ && isEnabled() && focusBeforeDisabling_->isEnabled())
        focusBeforeDisabling_->setFocus();
    if (enabled)
        focusBeforeDisabling_ = nullptr;
}

void MainWindow::rememberFocus()
{
    QWidget* focused = QApplication::focusWidget();
    focusBeforeDisabling_ = focused && isAncestorOf(focused) ? focused : nullptr;
}

namespace {

// A menu that waits takes its keys along: an entry's shortcut works even
// where its menu cannot be opened.
void setMenuEnabled(QAction* entry, bool enabled)
{
    entry->setEnabled(enabled);
    if (QMenu* menu = entry->menu()) {
        for (QAction* a : menu->actions())
            if (!a->shortcuts().isEmpty())
                a->setEnabled(enabled);
    }
}

} // namespace

void MainWindow::setListCommandsEnabled(bool enabled)
{
    for (QAction* entry : {fileMenu_->menuAction(), optionsPanel_->optionsAction, fileTypesMenu_->menuAction(),
                           languageSwitch_->languageMenu->menuAction()})
        setMenuEnabled(entry, enabled);
    // Ending the program stays at hand: a running listing is stopped first.
    exitAction_->setEnabled(true);
}

void MainWindow::beginRun(QWidget* stopButton)
{
    rememberFocus();
    enableWhenRunEnds_ = false;
    setListCommandsEnabled(false);
    viewNotebook_->setEnabled(false);
    // The folder notebook stays enabled for the stop button; all else on it waits.
    disabledForRun_.clear();
    QList<QWidget*> parts = {folderNotebook_->tabBar()};
    for (int i = 0; i < folderNotebook_->count(); ++i)
        parts += folderNotebook_->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : parts) {
        if (w == stopButton || !w->isEnabled())
            continue;
        w->setEnabled(false);
        disabledForRun_ << w;
    }
    if (stopButton)
        stopButton->setFocus();
}

void MainWindow::endRun()
{
    // As after any listing: the notebooks as a whole wait to be enabled, and
    // the list commands with them.
    setNotebooksEnabled(false);
    for (const QPointer<QWidget>& w : std::as_const(disabledForRun_))
        if (w)
            w->setEnabled(true);
    disabledForRun_.clear();
    commandsWaitForNotebooks_ = true;
    if (enableWhenRunEnds_) {
        enableWhenRunEnds_ = false;
        setNotebooksEnabled(true);
    }
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void MainWindow::enableNotebooksSoon()
{
    enableTimer_.start();
}

void MainWindow::setMenuBarEnabled(bool enabled)
{
    for (QAction* entry :
         {fileMenu_->menuAction(), optionsPanel_->optionsAction, viewPages_->editMenu->menuAction(),
          fileTypesMenu_->menuAction(), languageSwitch_->languageMenu->menuAction(), helpMenu_->helpMenu->menuAction()})
        setMenuEnabled(entry, enabled);
}

void MainWindow::showFirstPages()
{
    viewNotebook_->setCurrentIndex(0);
    folderNotebook_->setCurrentIndex(0);
}

void MainWindow::reportFileError(const FileError& error)
{
    dialogs_.showMessage(texts().fileNotReadOrWritten.arg(QDir::toNativeSeparators(error.path()), error.reason()),
                         UserDialogs::Icon::Error);
}

void MainWindow::reportBadOptionLine(int line, const QString& text)
{
    // One rule for the rest of the run: the file is not written again (the
    // window's size included, which would otherwise be stored while this
    // message is open), so the user's file stays as they left it to correct.
    options_.writesStopped = true;
    dialogs_.showMessage(texts().badOptionLine.arg(line + 1).arg(quotedSettingsLine(text)), UserDialogs::Icon::Error);
}

void MainWindow::storeNoSettings(const QString& folder)
{
    options_.writesStopped = true;
    rememberedNotStored_ = true;
    unmadeSettingsFolder_ = folder;
}

void MainWindow::storeRemembered()
{
    // Changes that come together (a drag of the divider, a run of clicks in
    // the tree) are written once, a moment later; the rest when the window goes.
    if (restoring_ || rememberedNotStored_ || state_.startupFailed)
        return;
    rememberTimer_.start();
}

void MainWindow::writeRemembered()
{
    rememberTimer_.stop();
    writeStateFile(stateFilePath(), remembered_);
}

void MainWindow::restoreRemembered()
{
    // The file is no setting: what it lacks, or cannot tell, stays as a
    // first start has it. An argument (a folder, a document) comes after.
    const RememberedState stored = readStateFile(stateFilePath());
    remembered_ = stored;
    remembered_.folder = listing_->selectedFolder();
    if (!stored.folder.isEmpty() && QFileInfo(stored.folder).isDir())
        listing_->selectFolder(stored.folder);
    if (stored.allFiles == false && !stored.extension.isEmpty()) {
        // Only a type the catalogue still offers.
        for (const Catalogue::CategoryEntry& category : Catalogue::menuCategories(catalogueMenus_->catalogueLines))
            for (const Catalogue::FileTypeEntry& type : category.fileTypes)
                if (Catalogue::extensionOfLine(catalogueMenus_->catalogueLines.lineOrEmpty(type.line))
                    == stored.extension) {
                    state_.searchAllFiles = false;
                    state_.selectedExtension = stored.extension;
                }
    }
    remembered_.allFiles = state_.searchAllFiles;
    remembered_.extension = state_.searchAllFiles ? stored.extension : state_.selectedExtension;
    if (stored.includeSubfolders)
        listing_->includeSubfoldersBox->setChecked(*stored.includeSubfolders);
    if (stored.saveChoices) {
        saveFormatChooser_->textFileBox->setChecked((*stored.saveChoices)[0]);
        saveFormatChooser_->workbookBox->setChecked((*stored.saveChoices)[1]);
        saveFormatChooser_->pageBox->setChecked((*stored.saveChoices)[2]);
    }
    if (stored.folderPaneWidth > 0)
        folderPaneWidth_ = stored.folderPaneWidth;
}

void MainWindow::setFolderPaneWidth(int width)
{
    // Within what the window's width allows now, as placeControls() shows it.
    folderPaneWidth_ = std::max(kFolderPaneMinimum, std::min(width, this->width() - kFolderPaneRoom));
    placeControls();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only while the folder notebook answers (no listing runs, no panel is open).
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() && folderNotebook_->isEnabled() && !listing_->isRunning()
        && ListingCommands::isDroppable(data->urls()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() && folderNotebook_->isEnabled() && listing_->takeDrop(data->urls()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool MainWindow::saveOptionsReporting()
{
    // A settings file that cannot be written is reported once, not on every
    // resize; the program goes on working without it.
    try {
        options_.saveOptions();
        optionsWriteReported_ = false;
        return true;
    } catch (const FileError& e) {
        if (!optionsWriteReported_) {
            optionsWriteReported_ = true;
            reportFileError(e);
        }
        return false;
    } catch (const std::bad_alloc&) {
        // A resize while a listing ran out of memory: a write that failed.
        if (!optionsWriteReported_) {
            optionsWriteReported_ = true;
            reportFileError(FileError(options_.path(), QStringLiteral("out of memory")));
        }
        return false;
    }
}

// ---------------------------------------------------------------------------
// Start, size, close

void MainWindow::loadSettingsAtStart()
{
    const QString catalogue = state_.appDir + QStringLiteral("endungen.ini");
    if (!QFileInfo::exists(catalogue) || !QFileInfo::exists(options_.path())) {
        dialogs_.showMessage(Texts::kMissingConfigFile, UserDialogs::Icon::Information);
        state_.startupFailed = true;
        return;
    }
    LineList& lines = catalogueMenus_->catalogueLines;
    try {
        lines.assign(readSettingsFile(catalogue));
    } catch (const FileError& e) {
        reportFileError(e);
        state_.startupFailed = true;
        return;
    }
    if (!Catalogue::isUsable(lines)) {
        dialogs_.showMessage(Texts::kUnusableCatalogue.arg(Texts::kHomePage), UserDialogs::Icon::Information);
        state_.startupFailed = true;
        return;
    }
    catalogueMenus_->buildMenus(true);
    state_.searchAllFiles = true;
    listing_->selectFolder(QDir::homePath());
}

void MainWindow::layOutHeaderRows()
{
    ::layOutHeaderRows(optionParts());
}

StartupWindow MainWindow::optionParts()
{
    return {*this,
            *optionsPanel_,
            *columnWidths_,
            *pageStyleDialog_,
            *languageSwitch_,
            [this] { showFirstPages(); },
            [this](int width, int height) {
                setWindowState(Qt::WindowNoState);
                resize(width, height);
                centreOnScreen();
            }};
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (state_.startupFailed) {
        // Closing from inside the show would be lost; close once it is done.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    applyOptionsAtStartup(optionParts(), optionsWriteReported_);
    if (!unmadeSettingsFolder_.isEmpty())
        dialogs_.showMessage(texts().settingsNotStored.arg(unmadeSettingsFolder_), UserDialogs::Icon::Information);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layOutControls();
}

void MainWindow::layOutControls()
{
    // The window's size is its outer size without the desktop's frame: the
    // menu bar counts, the title bar does not, so a stored size comes back
    // exactly on every desktop.
    saveOptionsReporting();
    placeControls();
    if (!state_.startupFailed && !geometryTimer_.isActive())
        geometryTimer_.start();
}

void MainWindow::placeControls()
{
    // The heights are laid out for a height that counts the desktop's title
    // bar, as the window's design does, so the progress bar ends near the
    // window's bottom edge and not above a band as high as a title bar.
    // Where the desktop tells no frame (or a tall one), the band stays, but
    // the bar always lies inside the window.
    constexpr int kBarMargin = 3; // above and below the bar
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int menu = menuBar()->isVisible() ? menuBar()->height() : 0;
    const int titleBand = std::clamp(frame.top() + frame.bottom(), 0, std::max(0, 46 - kBarMargin - menu));
    frameHeight_ = frame.top() + frame.bottom();
    const int w = width();
    const int h = height() + titleBand;

    // The folder notebook keeps its design width at least and leaves the
    // views as much; the divider lies between them.
    const int paneWidth = std::max(kFolderPaneMinimum, std::min(folderPaneWidth_, w - kFolderPaneRoom));
    folderNotebook_->resize(paneWidth, h - 66);
    paneDivider_->setGeometry(paneWidth, 0, kDividerWidth, h - 66);
    viewNotebook_->setGeometry(paneWidth + kDividerWidth, 0, w - 8 - kDividerWidth - paneWidth, h - 66);
    // Equal margins left and right.
    progressBar_->setGeometry(progressBar_->x(), h - 63, w - 2 * progressBar_->x(), progressBar_->height());
    viewPages_->placeControls(viewNotebook_->width(), viewNotebook_->height());
    columnWidths_->placeControls(viewNotebook_->height());
    viewSaving_->placeControls(folderNotebook_->height());
    listing_->placeControls(folderNotebook_->width(), folderNotebook_->height());
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    placeControlsForNewFrame();
}

void MainWindow::placeControlsForNewFrame()
{
    // The desktop tells the frame once it has framed the window, which may
    // be after the first layout: the window is then moved or activated.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.top() + frame.bottom() != frameHeight_ && shown_)
        placeControls();
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(area.center());
    // A window larger than the screen keeps its top left corner on it.
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    move(placed.topLeft());
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        placeControlsForNewFrame();
    // Minimising or maximising sends no resize; the state is recorded all the same.
    if (event->type() == QEvent::WindowStateChange && shown_ && !state_.startupFailed && !geometryTimer_.isActive())
        geometryTimer_.start();
}

void MainWindow::enableNotebooksAndEndStartUp()
{
    setNotebooksEnabled(true);
    enableTimer_.stop();
    state_.startingUp = false;
    maximizeTimer_.start();
}

void MainWindow::enableNotebooksOnce()
{
    setNotebooksEnabled(true);
    secondEnableTimer_.stop();
}

void MainWindow::storeWindowGeometry()
{
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    options_.setOptionLine(OptionLine::WindowNotNormal, normal ? QStringLiteral("0") : QStringLiteral("1"));
    if (normal) {
        options_.setOptionLine(OptionLine::WindowWidth, QString::number(width()));
        options_.setOptionLine(OptionLine::WindowHeight, QString::number(height()));
    }
    saveOptionsReporting();
    geometryTimer_.stop();
}

void MainWindow::maximizeIfAsked()
{
    if (state_.startMaximized)
        showMaximized();
    maximizeTimer_.stop();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A running listing is stopped first; the close goes on once it is.
    if (listing_->isRunning()) {
        event->ignore();
        closeAfterRun_ = true;
        listing_->stopRun(true);
        return;
    }
    if (state_.askOnClose && list_.isModified()) {
        event->ignore();
        closeQuestion_->showGerman(isGerman());
        showOver(closeQuestion_.get(), this);
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------------------
// Language

void MainWindow::storeLanguage(bool german)
{
    OptionLines::setGerman(options_.working, german);
    try {
        options_.commitWorkingOptions();
    } catch (const FileError& e) {
        reportFileError(e);
    }
}

void MainWindow::applyLanguageTable(const LanguageTable& t)
{
    // Main window captions; the width labels and boxes take their places with them.
    const MainWindowTexts& m = t.main;
    columnWidths_->applyTexts(m, t.isGerman);
    viewNotebook_->setTabText(0, m.textPage);
    viewNotebook_->setTabText(1, m.gridPage);
    viewNotebook_->setTabText(2, m.htmlPage);
    viewPages_->applyTexts(m);
    folderNotebook_->setTabText(0, m.folderPage);
    folderNotebook_->setTabText(1, m.contentPage);
    viewSaving_->applyTexts(m);
    listing_->applyTexts(m);

    // What is searched for: the title now, the info box with the panel.
    const LanguageSlots& slots = t.slots;
    searchCaption_ = state_.searchAllFiles ? slots.searchTitleAll : slots.searchTitle.arg(state_.selectedExtension);
    showDocumentInTitle();

    // The "Datei" menu and "Optionen".
    fileMenu_->setTitle(t.menu.file);
    documents_->applyTexts(t.menu);
    exitAction_->setText(t.menu.exit);

    // The info box, the options panel, then the remaining menus.
    optionsPanel_->setInfoBoxCaption(state_.searchAllFiles ? slots.noFilesCheckAll
                                                           : m.infoCheck.arg(state_.selectedExtension));
    optionsPanel_->applyTexts(t.panel, t.menu);
    catalogueMenus_->applyTexts(t.menu);
    helpMenu_->applyTexts(t.menu);

    // Header rows in the table's own language. A German table that runs
    // before "Deutsch" is checked (start-up, "Neu") leaves detail header rows
    // to its caller, which lays them out once the mark is set.
    const bool details = optionsPanel_->listingOptions().showDetails;
    if (!(t.isGerman && details && !isGerman()))
        ::applyHeaders(list_.views(), {.language = t.isGerman ? Language::German : Language::English,
                                       .details = details,
                                       .listHasDetails = list_.hasDetailEntries(),
                                       .germanLettersDirect = t.isGerman});
    if (!t.isGerman)
        OptionLines::setFlag(options_.working, OptionLine::ShowDetails, details);
    list_.viewsChanged();

    // Qt's own buttons and file dialogs speak the same language.
    useQtTexts(t.isGerman);

    // The other windows.
    saveFormatChooser_->setCaptions(t.chooser);
    pageStyleDialog_->applyTexts(t.style);
    aboutWindow_->applyTexts(t.about, t.isGerman);
    catalogueMenus_->editor().applyTexts(t.editor, t.isGerman);
    closeQuestion_->applyTexts(t.close, t.isGerman);

    for (QWidget* w :
         std::initializer_list<QWidget*>{this, saveFormatChooser_.get(), pageStyleDialog_.get(), aboutWindow_.get(),
                                         &catalogueMenus_->editor(), closeQuestion_.get()})
        fitCaptions(w);
}

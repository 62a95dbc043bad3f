/*
 * Builds the main window by hand, checks the settings files at start and keeps the layout and the
 * stored window size in step. The constructor creates components and menus first, because
 * FormCreate then loads the catalogue into Memo9, builds menus from it and selects the home
 * folder. A failure there only sets state.StartupFailed; the window closes itself after its first
 * show. Choosing a folder in the tree refills the content model, whose items and selection are
 * handed out from here. Timers that stop after one tick finish the start-up and delay storing the
 * size, and closing may be handed over to Form6.
 */
#include "Unit1.h"

#include "CaptionFit.h"
#include "SecondaryWindow.h"
#include "Texts.h"
#include "Unit6.h"
#include "TabbedNotebook.h"
#include "catalogue/Catalogue.h"
#include "common/FileError.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "listing/EntryTexts.h"
#include "views/Renderings.h"
#include "views/ViewWidgets.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

// Set at the start of the constructor and cleared by the destructor, so it is null before and
// after the window's life.
TForm1* Form1 = nullptr;

// ---------------------------------------------------------------------------
// Folder content

void FolderContentModel::setFolder(const QString& folder)
{
    // The whole content is swapped between begin and end of a reset: the views drop their old
    // indexes and selection and read every row anew.
    beginResetModel();
    folder_ = folder;
    items_ = ReadFolderFiles(folder);
    endResetModel();
}

int FolderContentModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and a cell has no children, so it must report 0
    // rows and 0 columns.
    return parent.isValid() ? 0 : int(items_.size());
}

int FolderContentModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant FolderContentModel::data(const QModelIndex& index, int role) const
{
    // A row outside items_ yields an empty value instead of reading past the end of the vector.
    if (!index.isValid() || size_t(index.row()) >= items_.size())
        return {};
    const FolderItem& item = items_[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        // Only the displayed name passes through VisibleText; item.name stays as it was read, and
        // that is what items() hands out.
        case 0: return VisibleText(item.name);
        case 1: return item.sizeText;
        case 2: return item.typeText;
        case 3: return item.dateText;
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FolderContentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // The order must match the columns in data(). Two titles hold umlauts, hence fromUtf8 below.
    static const char* const titles[] = {"Name", "Größe", "Typ", "Geändert am"};
    return section >= 0 && section < 4 ? QString::fromUtf8(titles[section]) : QVariant();
}

// ---------------------------------------------------------------------------
// Main window

namespace {

// The parent owns the new widget, as in the two helpers below, so the window never deletes them
// itself. Coordinates are relative to that parent.
QPushButton* makeButton(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    return b;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* c = new QCheckBox(caption, parent);
    c->setGeometry(x, y, w, h);
    return c;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, int x, int y)
{
    auto* l = new QLabel(caption, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace

// The order matters: path and font first, then components and menus, then FormCreate, which uses
// them all. The timers start last.
TForm1::TForm1(const QString& appDir, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs)
{
    Form1 = this;
    // Later code appends bare file names to AppDir, so the slash must be there: "/opt/q" becomes
    // "/opt/q/", while a path that already ends in one is kept.
    state.AppDir = appDir.endsWith(u'/') ? appDir : appDir + u'/';
    options.setPath(state.AppDir + QStringLiteral("optionen.ini"));

    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    // Set before the components are built, since makeLabel and the row height of the content table
    // measure text in the inherited font.
    setFont(font);
    setWindowTitle(Texts::kApplicationTitle);
    setMinimumSize(640, 480);

    buildComponents();
    buildMenus();
    FitCaptions(this);

    Timer1.setInterval(1000);
    Timer2.setInterval(1000);
    Timer3.setInterval(500);
    Timer4.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(&Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    connect(&Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);

    // The design-time size, in the middle of the screen.
    resize(777, 531);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Subtracting the window's own centre gives its top left corner. On a free area of 1920 x
        // 1080 at the origin, (959, 539) - (388, 265) puts the window at (571, 274).
        move(area.center() - rect().center());
    }

    FormCreate();

    // Timer3 is missing here because FormResize starts it. The ticks arrive only once an event
    // loop runs, so none of them can cut into the constructor.
    Timer1.start();
    Timer2.start();
    Timer4.start();
}

TForm1::~TForm1()
{
    // Clears the global pointer only if it still names this window, so that a window created later
    // keeps its own entry.
    if (Form1 == this)
        Form1 = nullptr;
}

// The positions are those of the design size. FormResize repeats many of the margins as fixed
// offsets, so a widget moved or resized here usually needs the matching change there.
void TForm1::buildComponents()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);

    // Left notebook: the folder to list, and its files.
    TabbedNotebook2 = new TabbedNotebook(3, client);
    TabbedNotebook2->setGeometry(0, 0, 217, 401);
    QWidget* folderPage = TabbedNotebook2->addPage(QStringLiteral("Ordner wählen"));
    QWidget* contentPage = TabbedNotebook2->addPage(QStringLiteral("Inhalt des Ordners zeigen"));

    folderModel = new QFileSystemModel(this);
    folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Drives);
    folderModel->setReadOnly(true);
    folderModel->setRootPath(QStringLiteral("/"));
    ShellTreeView1 = new QTreeView(folderPage);
    ShellTreeView1->setGeometry(0, 4, 208, 277);
    ShellTreeView1->setModel(folderModel);
    // Column 0 holds the name; the further columns of the file system model are hidden so that the
    // tree shows folder names alone.
    for (int c = 1; c < folderModel->columnCount(); ++c)
        ShellTreeView1->hideColumn(c);
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see the Return and Enter keys released in the tree.
    ShellTreeView1->installEventFilter(this);

    CheckBox1 = makeCheckBox(folderPage, QStringLiteral("Auch Unterordner durchsuchen"), 8, 287, 200, 17);
    Button1 = makeButton(folderPage, QStringLiteral("Eintragen"), 8, 312, 193, 23);
    Button6 = makeButton(folderPage, QStringLiteral("Als *.txt, *.xls oder *.htm speichern"), 8, 344, 193, 23);

    shellListModel = new FolderContentModel(this);
    ShellListView1 = new QTableView(contentPage);
    ShellListView1->setGeometry(0, 4, 208, 301);
    ShellListView1->setModel(shellListModel);
    ShellListView1->setShowGrid(true);
    ShellListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ShellListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShellListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellListView1->setWordWrap(false);
    ShellListView1->verticalHeader()->hide();
    ShellListView1->verticalHeader()->setDefaultSectionSize(ShellListView1->fontMetrics().height() + 4);
    ShellListView1->horizontalHeader()->setHighlightSections(false);
    ShellListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    Button5 = makeButton(contentPage, QStringLiteral("Eintragen"), 8, 312, 193, 23);
    Button2 = makeButton(contentPage, QStringLiteral("Als *.txt, *.xls oder *.htm speichern"), 8, 344, 193, 23);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    // Has to follow setModel, which gives the tree a new selection model; a connection made
    // earlier would stay with the old one. Mouse, keyboard and selectFolder all reach the content
    // page through this signal.
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Without a current folder the model is given an empty path.
                shellListModel->setFolder(current.isValid() ? folderModel->filePath(current) : QString());
                ShellListView1->resizeColumnToContents(0);
            });

    // Right notebook: the three views.
    TabbedNotebook1 = new TabbedNotebook(3, client);
    TabbedNotebook1->setGeometry(222, 0, 472, 401);
    QWidget* textPage = TabbedNotebook1->addPage(QStringLiteral("          Text-Datei (*.txt)          "));
    QWidget* gridPage = TabbedNotebook1->addPage(QStringLiteral("          Excel-Datei (*.xls)          "));
    QWidget* htmlPage = TabbedNotebook1->addPage(QStringLiteral("           HTML-Datei (*.htm)          "));

    Memo1 = new MemoView(views.text, textPage);
    Memo1->setGeometry(0, 4, 464, 370);

    StringGrid1 = new GridView(views.grid, gridPage);
    StringGrid1->setGeometry(0, 4, 464, 331);
    GroupBox2 = new QGroupBox(QStringLiteral("Breite :"), gridPage);
    GroupBox2->setGeometry(0, 335, 464, 37);
    GroupBox2->setFlat(true);
    static const char* const widthCaptions[] = {"Nr :", "File :", "Size :", "Typ :", "Date :"};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    // Label i stands at 60 + i * 80 and its edit field 36 further right: i = 2 puts "Size :" at
    // 220 and Edit3 at 256. The pointers in edits let one loop fill Edit1 to Edit5.
    for (int i = 0; i < 5; ++i) {
        WidthLabels[i] = makeLabel(GroupBox2, QString::fromUtf8(widthCaptions[i]), 60 + i * 80, 15);
        auto* edit = new QLineEdit(GroupBox2);
        edit->setGeometry(60 + i * 80 + 36, 12, 34, 20);
        *edits[i] = edit;
    }

    Memo2 = new MemoView(views.html, htmlPage);
    Memo2->setGeometry(0, 4, 463, 331);
    Button4 = makeButton(htmlPage, QStringLiteral("Aktualisieren"), 64, 344, 130, 23);
    Button3 = makeButton(htmlPage, QStringLiteral("Quelltext bearbeiten"), 271, 344, 130, 23);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setGeometry(8, 404, 694, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    // Options panel: lies hidden over the window until called.
    GroupBox1 = new QGroupBox(QStringLiteral("Optionen"), client);
    GroupBox1->setGeometry(172, 32, 353, 313);
    // The panel overlaps the notebooks. Being created after them it is stacked on top, and the
    // filled background keeps them from showing through.
    GroupBox1->setAutoFillBackground(true);
    PanelLabel1 = makeLabel(GroupBox1, QStringLiteral("Info zeigen :"), 10, 24);
    InfozeigefalskeineMp3DateinenimOrdnersind1 = makeCheckBox(GroupBox1, QString(), 30, 46, 219, 17);
    InfozeigenwievieleDateiengefundenwurden1 = makeCheckBox(
        GroupBox1, QStringLiteral("wie viele Dateien gefunden wurden und wie lange es dauerte"), 30, 70, 313, 17);
    PanelLabel2 = makeLabel(GroupBox1, QStringLiteral("Anzeigen :"), 16, 100);
    Dateiendungenmitanzeigen1 = makeCheckBox(
        GroupBox1, QStringLiteral("Dateiendungen von gesuchten Dateien nicht anzeigen"), 32, 122, 290, 17);
    GanzenDateifahrtanzeigen1 = makeCheckBox(GroupBox1, QStringLiteral("Ganzen Dateifahrt anzeigen"), 32, 146, 265, 17);
    LinkzudenDateienbeiHTML1 = makeCheckBox(GroupBox1, QStringLiteral("Link zu aufgelisteten Dateien"), 32, 170, 289, 17);
    PanelLabel3 = makeLabel(GroupBox1, QStringLiteral("(bei HTML-Datei)"), 50, 188);
    versuch1 = makeCheckBox(GroupBox1, QStringLiteral("Auch Größe, Typ und Datum der Datei anzeigen"), 32, 210, 289, 17);
    PanelLabel4 = new QLabel(
        QStringLiteral("(Bei \"Auch Unterordner durchsuchen\", kann leider der Typ der Datei nicht angezeigt werden)"),
        GroupBox1);
    PanelLabel4->setWordWrap(true);
    PanelLabel4->setGeometry(50, 228, 226, 26);
    Button7 = makeButton(GroupBox1, QStringLiteral("Einstellungen speichern"), 32, 272, 129, 25);
    Button12 = makeButton(GroupBox1, QStringLiteral("Abbrechen"), 192, 272, 129, 25);
    GroupBox1->hide();
    connect(GanzenDateifahrtanzeigen1, &QCheckBox::toggled, this, &TForm1::GanzenDateifahrtanzeigen1Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button12, &QPushButton::clicked, this, &TForm1::Button12Click);
    setUpWidthBoxes();

    TabbedNotebook2->setFocus();
}

// Creates the fixed entries and connects them. Dateiarten1 stays empty here, as do the two popup
// menus; BuildCatalogueMenus fills all three from Memo9, so this must run before FormCreate.
void TForm1::buildMenus()
{
    QMenuBar* bar = menuBar();
    Datei1 = bar->addMenu(QStringLiteral("Datei"));
    Neu1 = Datei1->addAction(QStringLiteral("Neu"));
    ffnen1 = Datei1->addAction(QStringLiteral("Öffnen"));
    Speichern2 = Datei1->addAction(QStringLiteral("Speichern"));
    Speichern1 = Datei1->addAction(QStringLiteral("Speichern unter"));
    connect(Neu1, &QAction::triggered, this, &TForm1::Neu1Click);
    connect(ffnen1, &QAction::triggered, this, &TForm1::ffnen1Click);
    connect(Speichern2, &QAction::triggered, this, &TForm1::Speichern2Click);
    connect(Speichern1, &QAction::triggered, this, &TForm1::Speichern1Click);
    Exit1 = Datei1->addAction(QStringLiteral("Exit"));
    // Takes the same way as the window's close button, so FormClose can still ask about a modified
    // list.
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    Optionen1 = bar->addAction(QStringLiteral("Optionen"));
    connect(Optionen1, &QAction::triggered, this, &TForm1::Optionen1Click);
    Dateiarten1 = bar->addMenu(QStringLiteral("Dateiarten"));
    SpracheLanguage1 = bar->addMenu(QStringLiteral("Sprache / Language"));
    Deutsch1 = SpracheLanguage1->addAction(QStringLiteral("Deutsch"));
    Deutsch1->setCheckable(true);
    English1 = SpracheLanguage1->addAction(QStringLiteral("English"));
    English1->setCheckable(true);
    connect(Deutsch1, &QAction::triggered, this, &TForm1::Deutsch1Click);
    connect(English1, &QAction::triggered, this, &TForm1::English1Click);
    buildHelpMenu();
    PopupMenu1 = new QMenu(this);
    PopupMenu2 = new QMenu(this);

    // Makes one handler per view. The position arrives in viewport coordinates, so both the lookup
    // of the row and the mapping to the screen go through the viewport.
    auto popupAt = [this](QAbstractItemView* view) {
        return [this, view](const QPoint& pos) {
            const QModelIndex index = view->indexAt(pos);
            // Only in the tree does the handler move the current index, which also refills the
            // content page. A click beside the entries leaves the chosen folder alone.
            if (view == ShellTreeView1 && index.isValid())
                view->setCurrentIndex(index); // right click selects
            PopupMenu1->popup(view->viewport()->mapToGlobal(pos));
        };
    };
    connect(ShellTreeView1, &QWidget::customContextMenuRequested, this, popupAt(ShellTreeView1));
    connect(ShellListView1, &QWidget::customContextMenuRequested, this, popupAt(ShellListView1));
}

ListingOptions TForm1::listingOptions() const
{
    ListingOptions o;
    o.IncludeSubfolders = CheckBox1->isChecked();
    o.InfoWhenNoneFound = InfozeigefalskeineMp3DateinenimOrdnersind1->isChecked();
    o.HideExtension = Dateiendungenmitanzeigen1->isChecked();
    o.ShowFullPath = GanzenDateifahrtanzeigen1->isChecked();
    // isEnabled() is also false while a parent is disabled, so this reads as off while ShowOver
    // keeps the main window disabled. Read the options while the window is usable.
    o.LinkToFiles = LinkzudenDateienbeiHTML1->isChecked() && LinkzudenDateienbeiHTML1->isEnabled();
    o.ShowDetails = versuch1->isChecked();
    o.InfoCountAndTime = InfozeigenwievieleDateiengefundenwurden1->isChecked();
    return o;
}

QString TForm1::selectedFolder() const
{
    const QModelIndex current = ShellTreeView1->currentIndex();
    return current.isValid() ? folderModel->filePath(current) : QString();
}

void TForm1::selectFolder(const QString& path)
{
    // A path the model cannot find gives an invalid index, and the previous choice then stays.
    const QModelIndex index = folderModel->index(path);
    if (!index.isValid())
        return;
    // If this changes the current folder, currentChanged has already filled the content page when
    // the call returns; the comparison below then avoids reading the folder twice.
    ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->scrollTo(index);
    // The content page follows at once, also when the folder was chosen before.
    if (shellListModel->folder() != folderModel->filePath(index))
        shellListModel->setFolder(folderModel->filePath(index));
}

void TForm1::stepProgress()
{
    // From 90 the bar goes to 100; the next step would be 110, which is past the maximum, so it
    // starts again at 0.
    int v = ProgressBar1->value() + 10;
    if (v > ProgressBar1->maximum())
        v = ProgressBar1->minimum();
    ProgressBar1->setValue(v);
    // Draws at once. A normal update would wait for the event loop, which gets no turn while a
    // scan is working.
    ProgressBar1->repaint();
}

void TForm1::refreshViews()
{
    Memo1->refresh();
    StringGrid1->refresh();
    Memo2->refresh();
}

// Returns copies in the order of the table, not in the order of clicking, so the result outlives a
// later change of folder. Row numbers equal positions in items(), and a row counts only if all its
// cells are selected, which SelectRows ensures.
std::vector<FolderItem> TForm1::selectedContentItems() const
{
    std::vector<FolderItem> selected;
    const QItemSelectionModel* selection = ShellListView1->selectionModel();
    const auto& items = shellListModel->items();
    for (int i = 0; i < int(items.size()); ++i)
        if (selection->isRowSelected(i, QModelIndex()))
            selected.push_back(items[size_t(i)]);
    return selected;
}

void TForm1::clearContentSelection()
{
    ShellListView1->clearSelection();
}

bool TForm1::isGerman() const
{
    // The check mark of Deutsch1 is the record of the active language, so a language switch must
    // set it before anything that asks here.
    return Deutsch1->isChecked();
}

// Depends on SearchAllFiles, SelectedExtension and the active slots, so call it after changing any
// of them. With ".mp3" selected, the extension, dot included, goes between the prefix and the
// suffix of both texts.
void TForm1::ApplySearchCaptions()
{
    if (state.SearchAllFiles) {
        setWindowTitle(slots->SearchTitleAll);
        InfozeigefalskeineMp3DateinenimOrdnersind1->setText(slots->NoFilesCheckAll);
    } else {
        setWindowTitle(slots->SearchTitlePrefix + state.SelectedExtension + slots->SearchTitleSuffix);
        InfozeigefalskeineMp3DateinenimOrdnersind1->setText(slots->NoFilesCheckPrefix + state.SelectedExtension
                                                            + slots->NoFilesCheckSuffix);
    }
}

// The leading :: in the call is needed: inside the class the plain name finds this member and not
// the free function. The views are refreshed afterwards, as the function changes only the data
// behind them.
void TForm1::ApplyHeaders(bool germanLettersDirect)
{
    ::ApplyHeaders(views, Deutsch1->isChecked() ? Language::German : Language::English, versuch1->isChecked(),
                   state.DetailsInList, germanLettersDirect);
    refreshViews();
}

void TForm1::setNotebooksEnabled(bool enabled)
{
    TabbedNotebook1->setEnabled(enabled);
    TabbedNotebook2->setEnabled(enabled);
}

void TForm1::reportFileError(const FileError& error)
{
    // Both values go into one arg() call, so a "%2" that happens to be part of the path is not
    // replaced by the reason.
    dialogs_.showMessage(QStringLiteral("Die Datei %1 konnte nicht gelesen oder geschrieben werden:\n%2")
                             .arg(QDir::toNativeSeparators(error.path()), error.reason()),
                         UserDialogs::Icon::Error);
}

bool TForm1::saveOptionsReporting()
{
    // A settings file that cannot be written is reported once, not on every
    // resize; the program goes on working without it.
    try {
        options.SaveOptions();
        // A successful write clears the flag, so a failure after it is reported again.
        optionsWriteReported_ = false;
        return true;
    } catch (const FileError& e) {
        if (!optionsWriteReported_) {
            // Set before the message appears, so that a save triggered while it is open does not
            // bring up a second one.
            optionsWriteReported_ = true;
            reportFileError(e);
        }
        return false;
    }
}

// Runs at the end of the constructor, before the window is visible. Each failure shows its
// message, sets StartupFailed and returns; the close itself is left to FormShow, and the catalogue
// menus stay unbuilt.
void TForm1::FormCreate()
{
    const QString catalogue = state.AppDir + QStringLiteral("endungen.ini");
    if (!QFileInfo::exists(catalogue) || !QFileInfo::exists(options.path())) {
        dialogs_.showMessage(Texts::kMissingConfigFile, UserDialogs::Icon::Information);
        state.StartupFailed = true;
        return;
    }
    try {
        // readLines may throw FileError even though the file was found above, for instance when it
        // may not be read.
        Memo9.assign(TextFile::readLines(catalogue));
    } catch (const FileError& e) {
        reportFileError(e);
        state.StartupFailed = true;
        return;
    }
    // Checked before the menus are built, because BuildCatalogueMenus works from the lines in
    // Memo9.
    if (!Catalogue::IsUsable(Memo9)) {
        dialogs_.showMessage(Texts::kUnusableCataloguePrefix + u'\n' + Texts::kUnusableCatalogueMiddle
                                 + Texts::kHomePage + Texts::kUnusableCatalogueSuffix,
                             UserDialogs::Icon::Information);
        state.StartupFailed = true;
        return;
    }
    BuildCatalogueMenus(true);
    // The program starts by listing every file; no extension has been selected here.
    state.SearchAllFiles = true;
    // Fills the content page as well, through the tree's currentChanged signal.
    selectFolder(QDir::homePath());
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown again after being hidden; the flag limits
    // FormShow to the first.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    if (state.StartupFailed) {
        // Closing from inside the show would be lost; close once it is done.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // Reached only when FormCreate succeeded, so the catalogue and its menus are in place.
    ApplyOptionsAtStartup();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize()
{
    // The window's size is its outer size without the desktop's frame: the
    // menu bar counts, the title bar does not, so a stored size comes back
    // exactly on every desktop.
    const int W = width();
    const int H = height();
    // Saves the option lines as they stand. The new size enters them later, in Timer3Timer.
    saveOptionsReporting();

    // At 777 x 531 both notebooks become 465 high and the right one 547 wide; the left one keeps
    // its width. The values are read back below because everything inside the notebooks is placed
    // from them.
    TabbedNotebook1->resize(W - 230, H - 66);
    TabbedNotebook2->resize(TabbedNotebook2->width(), H - 66);
    const int n1w = TabbedNotebook1->width();
    const int n1h = TabbedNotebook1->height();
    const int n2h = TabbedNotebook2->height();

    // The bar starts 3 below the notebooks: H - 63 against their height of H - 66.
    ProgressBar1->setGeometry(ProgressBar1->x(), H - 63, W - 8, ProgressBar1->height());
    Memo1->resize(n1w - 9, n1h - 33);
    StringGrid1->resize(n1w - 9, n1h - 70);
    Memo2->resize(n1w - 9, n1h - 70);
    GroupBox2->setGeometry(GroupBox2->x(), n1h - 66, StringGrid1->width() + 1, GroupBox2->height());
    // The two buttons stay centred as a pair with a fixed distance of 207: a notebook 547 wide
    // gives 273 - 173 = 100 for Button4 and 307 for Button3.
    Button4->move(n1w / 2 - 173, n1h - 57);
    Button3->move(Button4->x() + 207, n1h - 57);
    Button6->move(Button6->x(), n2h - 57);
    Button2->move(Button2->x(), n2h - 57);
    Button1->move(Button1->x(), n2h - 89);
    Button5->move(Button5->x(), n2h - 89);
    CheckBox1->move(CheckBox1->x(), n2h - 113);
    // The offsets keep the tree clear of the check box: at a height of 465 the tree ends at 4 +
    // 341 = 345 and CheckBox1 starts at 352.
    ShellTreeView1->resize(ShellTreeView1->width(), n2h - 124);
    ShellListView1->resize(ShellListView1->width(), n2h - 100);

    // A running timer is not restarted, so a long drag stores the size about every half second
    // instead of at every step. After a failed start nothing is stored this way.
    if (!state.StartupFailed && !Timer3.isActive())
        Timer3.start();
}

// Ends the start-up phase one second after the event loop begins. Timer4 stopped itself after its
// first tick, so starting it again gives StartMaximized a second look.
void TForm1::Timer1Timer()
{
    setNotebooksEnabled(true);
    Timer1.stop();
    state.StartingUp = false;
    Timer4.start();
}

void TForm1::Timer2Timer()
{
    setNotebooksEnabled(true);
    Timer2.stop();
}

void TForm1::Timer3Timer()
{
    // Only a window that is neither maximized, minimized nor full screen has a size worth
    // restoring.
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    options.SetOptionLine(18, normal ? QStringLiteral("0") : QStringLiteral("1"));
    if (normal) {
        options.SetOptionLine(16, QString::number(width()));
        options.SetOptionLine(17, QString::number(height()));
    }
    saveOptionsReporting();
    // Stopped after one tick; the next resize starts it again.
    Timer3.stop();
}

void TForm1::Timer4Timer()
{
    // Acts on the flag as it is at this tick, and a tick with the flag unset changes nothing.
    if (state.StartMaximized)
        showMaximized();
    Timer4.stop();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose(event);
}

// Decides whether the window may close. Without Form6 there is nobody to ask, so the window closes
// even with a modified list.
void TForm1::FormClose(QCloseEvent* event)
{
    if (state.AskOnClose && state.Modified && Form6) {
        // Refusing the event keeps the window open while Form6 is shown. As ShowOver returns
        // without waiting for an answer, the actual close has to be requested anew, with Modified
        // or AskOnClose cleared by then.
        event->ignore();
        Form6->showGerman(isGerman());
        ShowOver(Form6, this);
        return;
    }
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to the release of the key, not the press, so a key held down starts one action at
    // most per release.
    if (watched == ShellTreeView1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ShellTreeView1KeyUp(key);
    }
    // The event is passed on even when it was handled, so the tree still gets its key releases.
    return QMainWindow::eventFilter(watched, event);
}

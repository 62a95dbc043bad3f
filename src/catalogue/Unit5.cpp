/*
 * Lets the user add and delete categories and file types in a small frameless window with two
 * notebooks lying on each other, one for categories and one for file types. The main window fills
 * the boxes and shows one notebook before it opens the window. A click turns the input into an
 * edit of the main window's catalogue lines, and commit stores the result there and has the main
 * window rebuild its menus, write the file and close this window. The form is reached through the
 * global pointer Form5, and the extension removed last is remembered in it between edits.
 */
#include "Unit5.h"

#include "CatalogueTexts.h"
#include "app/CaptionFit.h"
#include "app/TabbedNotebook.h"
#include "app/Unit1.h"
#include "common/UserDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Set by the constructor and cleared by the destructor. The main window tests it for null before
// it uses the editor.
TForm5* Form5 = nullptr;

namespace {

// Labels end just before the box they name, which starts at 120.
constexpr int kLabelRightEdge = 117;

// The left edge of 0 is provisional: placeLabel sets it once the caption is known and keeps only
// the height given here.
QLabel* makeLabel(QWidget* parent, int y)
{
    auto* label = new QLabel(parent);
    label->move(0, y);
    return label;
}

QPushButton* makeButton(QWidget* parent, int x, int y, int w, int h)
{
    auto* button = new QPushButton(parent);
    button->setGeometry(x, y, w, h);
    return button;
}

QComboBox* makeChoice(QWidget* parent, int x, int y)
{
    auto* box = new QComboBox(parent); // a drop-down list the user can only pick from
    box->setEditable(false);
    box->setGeometry(x, y, 153, 21);
    return box;
}

QLineEdit* makeEdit(QWidget* parent, int x, int y)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, 153, 21);
    return edit;
}

// At its designed left where the caption fits before the box; otherwise
// further left, and in a smaller font only when even that is not enough.
void placeLabel(QLabel* label, int left)
{
    // Back to the font of the page first, so that a font made smaller for a longer caption in one
    // language does not stay for the next.
    label->setFont(label->parentWidget()->font());
    label->adjustSize();
    QFont f = label->font();
    // At most 115 wide, which leaves 2 free on the left of the edge at 117. From 8 points the font
    // shrinks in at most three steps, 7.5, 7 and 6.5. A font sized in pixels reports -1 points and
    // is left as it is.
    while (label->width() > kLabelRightEdge - 2 && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        label->setFont(f);
        label->adjustSize();
    }
    // A caption 60 wide with a designed left of 76 would end at 136, so it moves to 117 - 60 = 57.
    // One 80 wide designed for 28 ends at 108 and stays. A caption too wide even in the smallest
    // font starts at 2.
    label->move(std::max(2, std::min(left, kLabelRightEdge - label->width())), label->y());
}

} // namespace

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    Form5 = this;
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    setFont(font);

    // Categories.
    TabbedNotebook1 = new TabbedNotebook(2, this);
    TabbedNotebook1->setGeometry(0, 0, 299, 120);
    // The pages are made without titles, which ApplyTexts sets by index: page 0 adds and page 1
    // deletes, in both notebooks.
    QWidget* newCategory = TabbedNotebook1->addPage(QString());
    Label1 = makeLabel(newCategory, 24);
    Edit1 = makeEdit(newCategory, 120, 21);
    Button1 = makeButton(newCategory, 32, 56, 91, 22);
    Button3 = makeButton(newCategory, 166, 56, 91, 22);
    QWidget* deleteCategory = TabbedNotebook1->addPage(QString());
    Label4 = makeLabel(deleteCategory, 24);
    ComboBox2 = makeChoice(deleteCategory, 120, 21);
    Button5 = makeButton(deleteCategory, 32, 56, 91, 22);
    Button6 = makeButton(deleteCategory, 166, 56, 91, 22);

    // File types.
    TabbedNotebook2 = new TabbedNotebook(2, this);
    TabbedNotebook2->setGeometry(0, 0, 297, 150);
    QWidget* newFileType = TabbedNotebook2->addPage(QString());
    Label3 = makeLabel(newFileType, 24);
    ComboBox1 = makeChoice(newFileType, 120, 21);
    Label2 = makeLabel(newFileType, 56);
    Edit2 = makeEdit(newFileType, 120, 53);
    Edit2->setText(QStringLiteral("."));
    Button2 = makeButton(newFileType, 32, 88, 89, 22);
    Button4 = makeButton(newFileType, 168, 88, 89, 22);
    QWidget* deleteFileType = TabbedNotebook2->addPage(QString());
    Label6 = makeLabel(deleteFileType, 24);
    ComboBox4 = makeChoice(deleteFileType, 120, 21);
    Label5 = makeLabel(deleteFileType, 56);
    ComboBox3 = makeChoice(deleteFileType, 120, 53);
    Button7 = makeButton(deleteFileType, 32, 88, 89, 22);
    Button8 = makeButton(deleteFileType, 168, 88, 89, 22);
    // Both notebooks start at the top left corner, so one of them has to be hidden. The main
    // window swaps them and sets the matching window size each time it opens the editor.
    TabbedNotebook2->hide();

    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button5, &QPushButton::clicked, this, &TForm5::Button5Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(Button7, &QPushButton::clicked, this, &TForm5::Button7Click);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm5::Button4Click);
    connect(Button8, &QPushButton::clicked, this, &TForm5::Button4Click);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so code that
    // fills this box must call ComboBox4Change itself, as the main window does.
    connect(ComboBox4, &QComboBox::activated, this, &TForm5::ComboBox4Change);

    resize(300, 120);
    // Comes last, because it writes to all the labels and buttons made above.
    ApplyTexts(CatalogueEditorTexts::German());
}

TForm5::~TForm5()
{
    // Another form may have registered itself since, and its pointer must not be cleared.
    if (Form5 == this)
        Form5 = nullptr;
}

void TForm5::ApplyTexts(const CatalogueEditorTexts& t)
{
    TabbedNotebook1->setTabText(0, t.NewCategoryPage);
    TabbedNotebook1->setTabText(1, t.DeleteCategoryPage);
    Label1->setText(t.Label1);
    Button1->setText(t.Button1);
    Button3->setText(t.Button3);
    Label4->setText(t.Label4);
    Button5->setText(t.Button5);
    Button6->setText(t.Button6);
    TabbedNotebook2->setTabText(0, t.NewFileTypePage);
    TabbedNotebook2->setTabText(1, t.DeleteFileTypePage);
    Label3->setText(t.Label3);
    Label2->setText(t.Label2);
    Button2->setText(t.Button2);
    Button4->setText(t.Button4);
    Label6->setText(t.Label6);
    Label5->setText(t.Label5);
    Button7->setText(t.Button7);
    Button8->setText(t.Button8);
    // The captions must be set by now, since the labels are placed by their measured width. Three
    // of the left edges are the same in both languages, the others come from the table.
    FitCaptions(this);
    placeLabel(Label1, 76);
    placeLabel(Label4, 28);
    placeLabel(Label3, t.Label3Left);
    placeLabel(Label2, t.Label2Left);
    placeLabel(Label6, t.Label6Left);
    placeLabel(Label5, 67);
}

// Looked up anew at each call, so a message follows the language checked in the menu at that
// moment. Without a main window it is German.
const CatalogueEditorTexts& TForm5::texts() const
{
    return Form1 && !Form1->Deutsch1->isChecked() ? CatalogueEditorTexts::English() : CatalogueEditorTexts::German();
}

// Uses Form1 without a test, so each caller must have made sure that it exists. A refused edit
// changes nothing and leaves the window open; deleting the only category is such a case, as no
// line would remain.
void TForm5::commit(const Catalogue::EditResult& edit)
{
    // The next start refuses an unusable catalogue, so such an edit is not made.
    if (!Catalogue::IsUsable(edit.lines)) {
        Form1->dialogs().showMessage(texts().EditRefused, UserDialogs::Icon::Warning);
        return;
    }
    // The lines and the removed extension must both be stored before the menus are rebuilt,
    // because RebuildCatalogueMenus reads them to make the entries and to decide whether the
    // selected extension still holds. It also closes this window, so it comes last.
    Form1->Memo9.assign(edit.lines);
    RemovedExtension = edit.removedExtension;
    Form1->RebuildCatalogueMenus();
}

void TForm5::Button1Click()
{
    const QString name = Edit1->text();
    if (name.isEmpty() || !Form1)
        return;
    if (Catalogue::HoldsLineBreak(name)) {
        Form1->dialogs().showMessage(texts().LineBreakRefused, UserDialogs::Icon::Warning);
        return;
    }
    // The remembered extension is passed through unchanged, as adding a category removes none.
    // Without a result nothing is stored and the window stays open.
    if (const auto edit = Catalogue::AddCategory(Form1->Memo9, name, RemovedExtension))
        commit(*edit);
}

void TForm5::Button2Click()
{
    // An index below 0 means that there is no category to add to.
    if (ComboBox1->currentIndex() < 0 || !Form1)
        return;
    const QString fileType = Edit2->text();
    if (Catalogue::HoldsLineBreak(fileType)) {
        Form1->dialogs().showMessage(texts().LineBreakRefused, UserDialogs::Icon::Warning);
        return;
    }
    // The text goes on as typed; AddFileType puts the missing full stop in front, so "txt" becomes
    // ".txt".
    if (const auto edit = Catalogue::AddFileType(Form1->Memo9, ComboBox1->currentText(), fileType, RemovedExtension))
        commit(*edit);
}

void TForm5::Button5Click()
{
    if (!Form1)
        return;
    // Unlike the other edits this one always gives a result, so commit runs without a test. The
    // selected extension goes along so that the edit can record it as removed when it was in the
    // deleted block.
    commit(Catalogue::DeleteCategory(Form1->Memo9, ComboBox2->currentText(), Form1->state.SelectedExtension,
                                     RemovedExtension));
}

void TForm5::Button7Click()
{
    if (ComboBox3->count() == 0 || !Form1)
        return;
    // The lower box was filled from the category chosen in the upper one, so the two texts
    // together name a line of that block.
    if (const auto edit =
            Catalogue::DeleteFileType(Form1->Memo9, ComboBox4->currentText(), ComboBox3->currentText()))
        commit(*edit);
}

void TForm5::ComboBox4Change()
{
    // Emptied first, or the types of the category chosen before would stay in the list. With
    // nothing to offer, the delete button is disabled too.
    ComboBox3->clear();
    if (Form1)
        ComboBox3->addItems(Catalogue::FileTypesOf(Form1->Memo9, ComboBox4->currentText()));
    ComboBox3->setCurrentIndex(ComboBox3->count() > 0 ? 0 : -1);
    Button7->setEnabled(ComboBox3->count() > 0);
}

// Serves the cancel buttons of both category pages. Nothing typed is stored, and close() leads to
// closeEvent, which enables the main window again.
void TForm5::Button3Click()
{
    close();
}

void TForm5::Button4Click()
{
    close();
}

void TForm5::closeEvent(QCloseEvent* event)
{
    // Every way out gives the main window back.
    QWidget::closeEvent(event);
    // This also runs when RebuildCatalogueMenus closes the editor after an edit; that method then
    // repeats the same three calls, which changes nothing more. Closing merely hides the form, so
    // it can be shown again.
    if (Form1) {
        Form1->setEnabled(true);
        Form1->activateWindow();
        Form1->setFocus();
    }
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueEditor.h"

#include "common/ProgramState.h"
#include "common/UserDialogs.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/TabbedNotebook.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Labels end just before the box they name, which starts at 120.
constexpr int kLabelRightEdge = 117;

// The label stands at x 0 only until placeLabel() moves it; its y is final, since placeLabel()
// keeps it.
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
    // An empty QFont drops the font set on the label itself, so a size reduced for a long caption
    // in one language does not stay for the next one.
    label->setFont(QFont()); // the window's own again
    label->adjustSize();
    QFont f = label->font();
    // A caption may be 115 pixels wide: the right edge of 117 less a margin of 2 on the left. Each
    // step takes one pixel off the font, and it stops at 8 even if the caption is still wider.
    // QFont::pixelSize() is -1 for a font sized in points, which ends the loop at once.
    while (label->width() > kLabelRightEdge - 2 && f.pixelSize() > 8) {
        f.setPixelSize(f.pixelSize() - 1);
        label->setFont(f);
        label->adjustSize();
    }
    // With a designed left of 38, a label 60 wide stays at 38 and ends at 98. One 90 wide would
    // run into the box, so it moves to 117 - 90 = 27 and ends at the right edge.
    label->move(std::max(2, std::min(left, kLabelRightEdge - label->width())), label->y());
}

} // namespace

// Builds both notebooks with empty captions, wires the buttons and then fills in the German texts.
// The context and the catalogue lines are held by reference, so both must outlive the editor.
CatalogueEditor::CatalogueEditor(WindowContext& context, LineList& catalogueLines)
    : SecondaryWindow(), context_(context), catalogueLines_(catalogueLines)
{
    // A top-level window does not take over the main window's font by itself. It is set before
    // applyTexts() runs, because placeLabel() measures the captions in this font.
    if (QWidget* main = context.window())
        setFont(main->font());

    // Categories.
    categoryPages = new TabbedNotebook(2, this);
    categoryPages->setGeometry(0, 0, 299, 120);
    // The order of the addPage() calls fixes the page numbers: 0 adds and 1 deletes, in both
    // notebooks. applyTexts() and defaultButton() rely on these numbers.
    QWidget* newCategory = categoryPages->addPage(QString());
    newCategoryLabel = makeLabel(newCategory, 24);
    newCategoryEdit = makeEdit(newCategory, 120, 21);
    addCategoryButton = makeButton(newCategory, 32, 56, 91, 22);
    newCategoryCancelButton = makeButton(newCategory, 166, 56, 91, 22);
    QWidget* deleteCategory = categoryPages->addPage(QString());
    deleteCategoryLabel = makeLabel(deleteCategory, 24);
    categoryToDeleteBox = makeChoice(deleteCategory, 120, 21);
    deleteCategoryButton = makeButton(deleteCategory, 32, 56, 91, 22);
    deleteCategoryCancelButton = makeButton(deleteCategory, 166, 56, 91, 22);

    // File types.
    fileTypePages = new TabbedNotebook(2, this);
    fileTypePages->setGeometry(0, 0, 297, 150);
    QWidget* newFileType = fileTypePages->addPage(QString());
    newFileTypeCategoryLabel = makeLabel(newFileType, 24);
    newFileTypeCategoryBox = makeChoice(newFileType, 120, 21);
    newFileTypeLabel = makeLabel(newFileType, 56);
    newFileTypeEdit = makeEdit(newFileType, 120, 53);
    newFileTypeEdit->setText(QStringLiteral("."));
    addFileTypeButton = makeButton(newFileType, 32, 88, 89, 22);
    newFileTypeCancelButton = makeButton(newFileType, 168, 88, 89, 22);
    QWidget* deleteFileType = fileTypePages->addPage(QString());
    deleteFileTypeCategoryLabel = makeLabel(deleteFileType, 24);
    deleteFileTypeCategoryBox = makeChoice(deleteFileType, 120, 21);
    deleteFileTypeLabel = makeLabel(deleteFileType, 56);
    fileTypeToDeleteBox = makeChoice(deleteFileType, 120, 53);
    deleteFileTypeButton = makeButton(deleteFileType, 32, 88, 89, 22);
    deleteFileTypeCancelButton = makeButton(deleteFileType, 168, 88, 89, 22);
    // Both notebooks lie at the window's top left corner, so one must be hidden whenever the other
    // is shown. firstControl() and defaultButton() tell from this which of them is in use.
    fileTypePages->hide();

    connect(addCategoryButton, &QPushButton::clicked, this, &CatalogueEditor::addCategory);
    connect(deleteCategoryButton, &QPushButton::clicked, this, &CatalogueEditor::deleteCategory);
    connect(addFileTypeButton, &QPushButton::clicked, this, &CatalogueEditor::addFileType);
    connect(deleteFileTypeButton, &QPushButton::clicked, this, &CatalogueEditor::deleteFileType);
    connect(newCategoryCancelButton, &QPushButton::clicked, this, &CatalogueEditor::cancelCategoryEdit);
    connect(deleteCategoryCancelButton, &QPushButton::clicked, this, &CatalogueEditor::cancelCategoryEdit);
    connect(newFileTypeCancelButton, &QPushButton::clicked, this, &CatalogueEditor::cancelFileTypeEdit);
    connect(deleteFileTypeCancelButton, &QPushButton::clicked, this, &CatalogueEditor::cancelFileTypeEdit);
    // activated comes only from a choice by the user; code that fills this box must call
    // showFileTypesOfCategory() itself.
    connect(deleteFileTypeCategoryBox, &QComboBox::activated, this, &CatalogueEditor::showFileTypesOfCategory);

    resize(300, 120);
    // Must stay at the end: it writes to the labels, buttons and pages created above.
    applyTexts(CatalogueEditorTexts::german(), true);
}

// The flag only selects the label places and is not checked against the texts, so a caller must
// pass the two as a matching pair.
void CatalogueEditor::applyTexts(const CatalogueEditorTexts& t, bool german)
{
    categoryPages->setTabText(0, t.newCategoryPage);
    categoryPages->setTabText(1, t.deleteCategoryPage);
    newCategoryLabel->setText(t.newCategoryLabel);
    addCategoryButton->setText(t.addCategoryButton);
    newCategoryCancelButton->setText(t.newCategoryCancelButton);
    deleteCategoryLabel->setText(t.deleteCategoryLabel);
    deleteCategoryButton->setText(t.deleteCategoryButton);
    deleteCategoryCancelButton->setText(t.deleteCategoryCancelButton);
    fileTypePages->setTabText(0, t.newFileTypePage);
    fileTypePages->setTabText(1, t.deleteFileTypePage);
    newFileTypeCategoryLabel->setText(t.newFileTypeCategoryLabel);
    newFileTypeLabel->setText(t.newFileTypeLabel);
    addFileTypeButton->setText(t.addFileTypeButton);
    newFileTypeCancelButton->setText(t.newFileTypeCancelButton);
    deleteFileTypeCategoryLabel->setText(t.deleteFileTypeCategoryLabel);
    deleteFileTypeLabel->setText(t.deleteFileTypeLabel);
    deleteFileTypeButton->setText(t.deleteFileTypeButton);
    deleteFileTypeCancelButton->setText(t.deleteFileTypeCancelButton);
    // placeLabel() has to follow the setText() calls, as it measures the finished captions. It
    // also gives the six labels a fresh font, so it comes after fitCaptions().
    fitCaptions(this);
    placeLabel(newCategoryLabel, 76);
    placeLabel(deleteCategoryLabel, 28);
    // Where each language's label stands, as the editor was laid out for it.
    placeLabel(newFileTypeCategoryLabel, german ? 16 : 38);
    placeLabel(newFileTypeLabel, german ? 32 : 34);
    placeLabel(deleteFileTypeCategoryLabel, german ? 7 : 18);
    placeLabel(deleteFileTypeLabel, 67);
}

// Looked up anew for each message, so that a change of language takes effect without the editor
// having to store it.
const CatalogueEditorTexts& CatalogueEditor::texts() const
{
    return !context_.isGerman() ? CatalogueEditorTexts::english() : CatalogueEditorTexts::german();
}

// The four editing methods all end here. A refused edit leaves the lines and removedExtension as
// they were and the editor open, so the user can try something else.
void CatalogueEditor::commit(const Catalogue::EditResult& edit)
{
    // The next start refuses an unusable catalogue, so such an edit is not made.
    if (!Catalogue::isUsable(edit.lines)) {
        context_.dialogs().showMessage(texts().editRefused, UserDialogs::Icon::Warning);
        return;
    }
    // Lines and removedExtension are both set before onEdited runs, because its handler builds the
    // menus from the one and checks the selection against the other.
    catalogueLines_.assign(edit.lines);
    removedExtension = edit.removedExtension;
    if (onEdited)
        onEdited();
}

void CatalogueEditor::addCategory()
{
    const QString name = newCategoryEdit->text();
    if (name.isEmpty())
        return;
    // The catalogue is a list of lines, so a name with a line break in it would not stay one
    // entry.
    if (Catalogue::holdsLineBreak(name)) {
        context_.dialogs().showMessage(texts().lineBreakRefused, UserDialogs::Icon::Warning);
        return;
    }
    // Categories and file types share one list and are told apart by the form of the line; a
    // category that looks like a file type would be read as one.
    if (Catalogue::isFileTypeLine(name)) {
        context_.dialogs().showMessage(texts().categoryFullStopRefused, UserDialogs::Icon::Warning);
        return;
    }
    // Without a result there is no edit to commit, and the editor stays open with no message.
    if (const auto edit = Catalogue::addCategory(catalogueLines_, name, removedExtension))
        commit(*edit);
}

void CatalogueEditor::addFileType()
{
    // The index is negative when the catalogue has no category that could take the file type.
    if (newFileTypeCategoryBox->currentIndex() < 0)
        return;
    const QString category = newFileTypeCategoryBox->currentText();
    const QString fileType = newFileTypeEdit->text();
    const CatalogueEditorTexts& t = texts();
    QString refusal;
    // None leaves the refusal text empty and the method goes on to the edit, while NothingTyped
    // ends it silently. The other cases each choose a message that is shown below.
    switch (Catalogue::fileTypeRefusal(catalogueLines_, category, fileType)) {
    case Catalogue::FileTypeRefusal::None: break;
    case Catalogue::FileTypeRefusal::NothingTyped: return;
    case Catalogue::FileTypeRefusal::LineBreak: refusal = t.lineBreakRefused; break;
    case Catalogue::FileTypeRefusal::Blank: refusal = t.fileTypeBlankRefused; break;
    case Catalogue::FileTypeRefusal::PathSeparator: refusal = t.fileTypeSeparatorRefused; break;
    case Catalogue::FileTypeRefusal::AlreadyThere:
        // The arg() call with two strings fills both places in one pass, so a "%2" within a
        // category name is not taken for a place to fill.
        refusal = t.fileTypeThereAlready.arg(category, Catalogue::fileTypeLine(fileType));
        break;
    }
    if (!refusal.isEmpty()) {
        context_.dialogs().showMessage(refusal, UserDialogs::Icon::Warning);
        return;
    }
    if (const auto edit = Catalogue::addFileType(catalogueLines_, category, fileType, removedExtension))
        commit(*edit);
}

void CatalogueEditor::deleteCategory()
{
    // A category goes with all its file types and the file is written at
    // once, so the user confirms it first.
    const QString category = categoryToDeleteBox->currentText();
    const qsizetype fileTypes = Catalogue::fileTypesOf(catalogueLines_, category).size();
    if (context_.dialogs().ask(texts().deleteCategoryQuestion.arg(category).arg(fileTypes)) != UserDialogs::Answer::Yes)
        return;
    // The selected extension goes along so that removedExtension can take it over if this category
    // held it. commit() can still refuse the edit after the user has said yes.
    commit(Catalogue::deleteCategory(catalogueLines_, category, context_.state().selectedExtension, removedExtension));
}

// Unlike a category, a single file type is deleted without a question.
void CatalogueEditor::deleteFileType()
{
    if (fileTypeToDeleteBox->count() == 0)
        return;
    if (const auto edit = Catalogue::deleteFileType(catalogueLines_, deleteFileTypeCategoryBox->currentText(),
                                                    fileTypeToDeleteBox->currentText()))
        commit(*edit);
}

// Runs when the user picks a category and when the editor opens on its file types. It reads the
// category box, so that box must be filled and its index set beforehand.
void CatalogueEditor::showFileTypesOfCategory()
{
    fileTypeToDeleteBox->clear();
    fileTypeToDeleteBox->addItems(Catalogue::fileTypesOf(catalogueLines_, deleteFileTypeCategoryBox->currentText()));
    // A category without file types gives index -1 and a disabled delete button; with three of
    // them the first is selected and the button is enabled.
    fileTypeToDeleteBox->setCurrentIndex(fileTypeToDeleteBox->count() > 0 ? 0 : -1);
    deleteFileTypeButton->setEnabled(fileTypeToDeleteBox->count() > 0);
}

// There is nothing to undo on cancelling, since typed text and choices reach the catalogue only
// through commit().
void CatalogueEditor::cancelCategoryEdit()
{
    close();
}

void CatalogueEditor::cancelFileTypeEdit()
{
    close();
}

QWidget* CatalogueEditor::firstControl() const
{
    // isVisibleTo() tells whether the notebook would show along with the editor, so the answer is
    // right even before the editor is on screen, when isVisible() would still be false.
    const TabbedNotebook* pages = categoryPages->isVisibleTo(this) ? categoryPages : fileTypePages;
    QWidget* first = firstControlIn(pages->currentWidget());
    return first ? first : SecondaryWindow::firstControl();
}

// Follows the page in front, so the default button changes from adding to deleting when the user
// switches pages.
QPushButton* CatalogueEditor::defaultButton() const
{
    if (categoryPages->isVisibleTo(this))
        return categoryPages->currentIndex() == 0 ? addCategoryButton : deleteCategoryButton;
    return fileTypePages->currentIndex() == 0 ? addFileTypeButton : deleteFileTypeButton;
}

// The editor is hidden, not destroyed: CatalogueMenus opens the same object again, and
// removedExtension has to last until then.
void CatalogueEditor::cancelWindow()
{
    hide();
    giveBack(context_.window());
}

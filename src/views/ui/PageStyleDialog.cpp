// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageStyleDialog.h"

#include "common/FileError.h"
#include "common/ProgramState.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"
#include "options/OptionsFile.h"
#include "views/PageStyle.h"
#include "views/RunningList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUrl>

namespace {

// The item order is the order of PageStyle's colour table, so the list's current index can go
// straight to PageStyle::colorName() and into the stored options. Sorting or adding an item here
// would shift those numbers.
QComboBox* colorBox(QWidget* parent, int x, int y, int w)
{
    auto* box = new QComboBox(parent);
    box->setGeometry(x, y, w, 22);
    for (int i = 0; i < PageStyle::colorNames().size(); ++i) {
        QPixmap swatch(14, 14);
        swatch.fill(QColor(PageStyle::colorValue(i)));
        QPainter p(&swatch);
        p.setPen(Qt::darkGray);
        // A one-pixel pen draws a rectangle on its right and bottom edge too, so 0 to 13 in both
        // directions puts the border on the outermost pixels of the 14 by 14 swatch.
        p.drawRect(0, 0, 13, 13);
        box->addItem(QIcon(swatch), PageStyle::colorNames()[i]);
    }
    box->setCurrentIndex(0);
    return box;
}

QComboBox* listBox(QWidget* parent, const QStringList& items, int index, int x, int y, int w)
{
    auto* box = new QComboBox(parent);
    box->setGeometry(x, y, w, 22);
    box->addItems(items);
    // This runs before the constructor connects any handler, so the starting index changes no line
    // of the page copy.
    box->setCurrentIndex(index);
    return box;
}

// The label takes the size of the text it has now. Whoever changes the text later must call
// adjustSize() again, as applyTexts() does, or a longer caption is cut off.
QLabel* label(QWidget* parent, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, int x, int y, int w, int h = 25)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* c = new QCheckBox(text, parent);
    c->setGeometry(x, y, w, 20);
    return c;
}

} // namespace

// Each control has a handler that rewrites one or two lines of pageCopy, so the copy follows the
// choices at once. The HTML view itself changes only when applyStyle() or applyStoredStyle()
// assigns the copy back. open() and leave() frame one use of the window, while the controls and
// the style strings live on between uses.
PageStyleDialog::PageStyleDialog(WindowContext& context) : SecondaryWindow(), context_(context)
{
    // The controls start with the German texts; applyTexts() replaces them for another language.
    const LanguageTable& german = LanguageTable::german();
    // The dialog works on a copy of the page; an opened list replaces it.
    connect(&context.list(), &RunningList::replaced, this, [this] { pageCopy.assign(context_.list().views().html); });
    // The main window may still be absent when the dialog is built, and then the default font
    // stays. open() needs the window to exist.
    if (QWidget* main = context.window())
        setFont(main->font());
    setFixedSize(501, 220);

    frame = new QGroupBox(german.style.group, this);
    frame->setGeometry(0, 0, 501, 220);

    fontGroup = new QGroupBox(german.style.fontGroup, frame);
    fontGroup->setGeometry(10, 20, 236, 118);
    colourLabel = label(fontGroup, german.style.colour, 10, 28);
    fontColourBox = colorBox(fontGroup, 96, 24, 130);
    sizeLabel = label(fontGroup, german.style.size, 10, 58);
    fontSizeBox = listBox(fontGroup, PageStyle::sizeItemsGerman(), 2, 96, 54, 130);
    faceLabel = label(fontGroup, german.style.face, 10, 88);
    fontFaceBox = listBox(fontGroup, PageStyle::faceItems(), 0, 96, 84, 130);

    noLinesBox = checkBox(frame, german.style.noLines, 262, 24, 230);
    pageBackgroundBox = checkBox(frame, german.style.pageBackground, 262, 52, 230);
    pageColourBox = colorBox(frame, 282, 74, 130);
    // Both colour lists start disabled because their check boxes start unchecked. The toggle
    // handlers and closePanel() keep list and box in step.
    pageColourBox->setEnabled(false);
    tableBackgroundBox = checkBox(frame, german.style.tableBackground, 262, 104, 230);
    tableColourBox = colorBox(frame, 282, 126, 130);
    tableColourBox->setEnabled(false);
    storeAsDefaultBox = checkBox(frame, german.style.storeDefault, 20, 150, 230);

    applyButton = button(frame, german.style.apply, 96, 182, 97);
    previewButton = button(frame, german.style.preview, 202, 182, 97);
    cancelButton = button(frame, german.style.cancel, 308, 182, 97);

    // The panel lies over the controls of the frame from y 20 to 170. The three buttons at y 182
    // stay in sight below it, which is why fontSizeChosen() has to disable them.
    customSizePanel = new QFrame(frame);
    customSizePanel->setFrameShape(QFrame::StyledPanel);
    customSizePanel->setAutoFillBackground(true);
    customSizePanel->setGeometry(10, 20, 481, 150);
    customSizeLabel = label(customSizePanel, german.style.sizeEntryLabel, 150, 46);
    customSizeEdit = new QLineEdit(customSizePanel);
    customSizeEdit->setGeometry(250, 42, 34, 22);
    // Typing can give at most two digits. The validator does not check text set from code, but the
    // length limit cuts that too.
    customSizeEdit->setMaxLength(2);
    customSizeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")),
                                                                 customSizeEdit));
    // The filter lets the dialog see the key releases of this field in eventFilter().
    customSizeEdit->installEventFilter(this);
    customSizeOkButton = button(customSizePanel, german.style.sizeOk, 150, 90, 80);
    customSizeOkButton->setEnabled(false);
    customSizeCancelButton = button(customSizePanel, german.style.sizeCancel, 240, 90, 80);
    customSizePanel->hide();

    // A list's index set from code runs no handler; a check box whose state
    // changes runs its handler, by the user or from code.
    connect(fontColourBox, &QComboBox::activated, this, &PageStyleDialog::fontColourChosen);
    connect(fontSizeBox, &QComboBox::activated, this, &PageStyleDialog::fontSizeChosen);
    connect(fontFaceBox, &QComboBox::activated, this, &PageStyleDialog::fontFaceChosen);
    connect(tableColourBox, &QComboBox::activated, this, &PageStyleDialog::tableColourChosen);
    connect(pageColourBox, &QComboBox::activated, this, &PageStyleDialog::pageColourChosen);
    connect(noLinesBox, &QCheckBox::toggled, this, &PageStyleDialog::noLinesToggled);
    connect(tableBackgroundBox, &QCheckBox::toggled, this, &PageStyleDialog::tableBackgroundToggled);
    connect(pageBackgroundBox, &QCheckBox::toggled, this, &PageStyleDialog::pageBackgroundToggled);
    connect(applyButton, &QPushButton::clicked, this, &PageStyleDialog::applyStyle);
    connect(previewButton, &QPushButton::clicked, this, &PageStyleDialog::previewStyle);
    connect(cancelButton, &QPushButton::clicked, this, &PageStyleDialog::cancel);
    connect(customSizeOkButton, &QPushButton::clicked, this, &PageStyleDialog::acceptCustomSize);
    connect(customSizeCancelButton, &QPushButton::clicked, this, &PageStyleDialog::cancelCustomSize);

    fitCaptions(this);
}

// The release of a key is used rather than the press, because by then the field holds the new
// text. The event is only watched and still reaches the field.
bool PageStyleDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == customSizeEdit && event->type() == QEvent::KeyRelease)
        customSizeKeyReleased();
    return QWidget::eventFilter(watched, event);
}

// Disables the main window, takes a fresh copy of the page and writes it to vorschau.htm before
// the dialog appears. Since nothing has been shown when the write fails, that path enables the
// main window itself instead of going through leave().
void PageStyleDialog::open()
{
    QWidget* main = context_.window();
    main->setEnabled(false);
    // The fresh copy also drops whatever an earlier, cancelled use left in pageCopy.
    pageCopy.assign(context_.list().views().html);
    try {
        TextFile::writeLines(context_.state().appDir + QStringLiteral("vorschau.htm"), pageCopy);
    } catch (const FileError& e) {
        // Without its preview the dialog does not open; the window is usable again.
        main->setEnabled(true);
        context_.reportFileError(e);
        return;
    }
    showOver(this, main);
}

// The body line carries both the page background and the link colours, so it is always rebuilt
// whole from the box and the two kept strings. Callers update bodyColorName or linkAttributes
// first; otherwise the line repeats the old value.
void PageStyleDialog::writeBodyLine()
{
    pageCopy.setLine(PageStyle::kBodyLine,
                     PageStyle::bodyLine(pageBackgroundBox->isChecked(), bodyColorName, linkAttributes));
}

// Background, lines and colour share one table line, so a change to one of them rewrites it with
// the current state of the other two.
void PageStyleDialog::writeTableLine()
{
    pageCopy.setLine(PageStyle::kTableLine,
                     PageStyle::tableLine(tableBackgroundBox->isChecked(), noLinesBox->isChecked(), tableColorName));
}

// The font colour goes into two places: its own line and the link attributes of the body line. An
// empty name leaves the colour line and the last chosen colour as they are.
void PageStyleDialog::fontColourChosen()
{
    const QString name = PageStyle::colorName(fontColourBox->currentIndex());
    if (!name.isEmpty()) {
        pageCopy.setLine(PageStyle::kColorLine, PageStyle::fontColorLine(name));
        fontColorName = name;
    }
    // This is outside the test on purpose of order: the attributes come from the kept colour,
    // which the block above may just have replaced, and writeBodyLine() reads them next.
    linkAttributes = PageStyle::linkAttributes(fontColorName);
    writeBodyLine();
}

// Indexes 0 to 2 are fixed sizes and are written at once. Index 3 writes nothing yet; it opens the
// size entry, and acceptCustomSize() writes the line. Any other index, such as -1 for no choice,
// is ignored.
void PageStyleDialog::fontSizeChosen()
{
    const int index = fontSizeBox->currentIndex();
    if (index >= 0 && index <= 2) {
        pageCopy.setLine(PageStyle::kSizeLine, PageStyle::fontSizeLine(index));
        return;
    }
    if (index != 3)
        return;
    customSizePanel->show();
    customSizePanel->raise();
    // While the size entry is open the rest of the dialog is locked, so the page cannot be applied
    // or previewed with a size half entered. closePanel() must release every control named here.
    for (QWidget* w : std::initializer_list<QWidget*>{
             fontColourBox, tableColourBox, pageColourBox, applyButton, previewButton, cancelButton, fontSizeBox,
             fontFaceBox, tableBackgroundBox, noLinesBox, storeAsDefaultBox, pageBackgroundBox})
        w->setEnabled(false);
    // This has to come after the loop, which has just disabled the same box.
    if (!customSizeEdit->text().isEmpty())
        storeAsDefaultBox->setEnabled(true);
    customSizeEdit->setFocus();
}

// OK is available only while there is something to accept; deleting the last digit disables it
// again.
void PageStyleDialog::customSizeKeyReleased()
{
    customSizeOkButton->setEnabled(!customSizeEdit->text().isEmpty());
}

// Undoes the lock set by fontSizeChosen(), for both ways out of the size entry. The two colour
// lists are not simply enabled but follow their check boxes, so a list whose background is off
// stays disabled.
void PageStyleDialog::closePanel()
{
    customSizePanel->hide();
    fontColourBox->setEnabled(true);
    tableColourBox->setEnabled(tableBackgroundBox->isChecked());
    pageColourBox->setEnabled(pageBackgroundBox->isChecked());
    for (QWidget* w :
         std::initializer_list<QWidget*>{applyButton, previewButton, cancelButton, fontSizeBox, fontFaceBox,
                                         tableBackgroundBox, noLinesBox, pageBackgroundBox, storeAsDefaultBox})
        w->setEnabled(true);
}

// Also runs from setControlsFromStoredStyle() with the panel never shown. Closing it is harmless
// then, and the size line is taken from the text set just before.
void PageStyleDialog::acceptCustomSize()
{
    closePanel();
    pageCopy.setLine(PageStyle::kSizeLine, PageStyle::customFontSizeLine(customSizeEdit->text()));
}

// Only the panel goes away. The page keeps the size line it had, and the size list stays on its
// fourth item.
void PageStyleDialog::cancelCustomSize()
{
    closePanel();
}

// An empty line means there is no face for this index, and the face line of the page stays as it
// is.
void PageStyleDialog::fontFaceChosen()
{
    const QString line = PageStyle::fontFaceLine(fontFaceBox->currentIndex());
    if (!line.isEmpty())
        pageCopy.setLine(PageStyle::kFaceLine, line);
}

// The common end of all table handlers: it reads the colour again, then rewrites the table line.
// An empty colour name keeps the last valid one.
void PageStyleDialog::noLinesToggled()
{
    const QString name = PageStyle::colorName(tableColourBox->currentIndex());
    if (!name.isEmpty())
        tableColorName = name;
    writeTableLine();
}

void PageStyleDialog::tableColourChosen()
{
    noLinesToggled();
}

// The colour is looked up even when the box has just been cleared; whether the background is used
// is decided by the box state passed on in writeTableLine().
void PageStyleDialog::tableBackgroundToggled()
{
    tableColourBox->setEnabled(tableBackgroundBox->isChecked());
    noLinesToggled();
}

// Follows the box with the colour list, then lets pageColourChosen() take the shown colour and
// rewrite the body line.
void PageStyleDialog::pageBackgroundToggled()
{
    pageColourBox->setEnabled(pageBackgroundBox->isChecked());
    pageColourChosen();
}

void PageStyleDialog::pageColourChosen()
{
    const QString name = PageStyle::colorName(pageColourBox->currentIndex());
    if (!name.isEmpty())
        bodyColorName = name;
    writeBodyLine();
}

// Writes the restyled copy, not the HTML view, so the result can be seen before it is applied. The
// dialog stays open, and a failed write returns before a browser would show an older file.
void PageStyleDialog::previewStyle()
{
    const QString path = context_.state().appDir + QStringLiteral("vorschau.htm");
    try {
        TextFile::writeLines(path, pageCopy);
    } catch (const FileError& e) {
        context_.reportFileError(e);
        return;
    }
    context_.dialogs().openUrl(QUrl::fromLocalFile(path));
}

void PageStyleDialog::leave()
{
    hide();
    giveBack(context_.window());
}

// Storing comes first and applying second. If the options cannot be written, the method returns
// with the dialog open and the HTML view untouched, so the user can try again or clear the box.
void PageStyleDialog::applyStyle()
{
    if (storeAsDefaultBox->isChecked()) {
        const ListingOptions& listing = context_.state().listing;
        LineList& stored = context_.options().stored;
        using namespace OptionLines;
        setNumber(stored, OptionLine::FontColour, fontColourBox->currentIndex());
        setNumber(stored, OptionLine::FontSize, fontSizeBox->currentIndex());
        // An empty entry is stored as 0, because reading the style back fails on a line that holds
        // no number. The entry is stored whichever size is chosen.
        if (customSizeEdit->text().isEmpty())
            customSizeEdit->setText(QStringLiteral("0"));
        setText(stored, OptionLine::CustomFontSize, customSizeEdit->text());
        setNumber(stored, OptionLine::FontFace, fontFaceBox->currentIndex());
        setFlag(stored, OptionLine::TableWithoutLines, noLinesBox->isChecked());
        setFlag(stored, OptionLine::PageBackground, pageBackgroundBox->isChecked());
        // With the background off, the colour is stored as 0 whatever the disabled list shows:
        // index 5 with a cleared box gives 0, with a checked box 5. The table colour below follows
        // the same rule.
        setNumber(stored, OptionLine::PageColour, pageBackgroundBox->isChecked() ? pageColourBox->currentIndex() : 0);
        setFlag(stored, OptionLine::TableBackground, tableBackgroundBox->isChecked());
        setNumber(stored, OptionLine::TableColour,
                  tableBackgroundBox->isChecked() ? tableColourBox->currentIndex() : 0);
        // The listing switches and the language in force now are stored together with the style.
        setFlag(stored, OptionLine::InfoWhenNoneFound, listing.infoWhenNoneFound);
        setFlag(stored, OptionLine::HideExtension, listing.hideExtension);
        setFlag(stored, OptionLine::ShowFullPath, listing.showFullPath);
        setFlag(stored, OptionLine::LinkToFiles, listing.linkToFiles);
        setGerman(stored, context_.isGerman());
        setFlag(stored, OptionLine::ShowDetails, listing.showDetails);
        setFlag(stored, OptionLine::InfoCountAndTime, listing.infoCountAndTime);
        try {
            context_.options().commitStoredOptions();
        } catch (const FileError& e) {
            context_.reportFileError(e);
            return;
        }
    }
    context_.list().views().html.assign(pageCopy);
    context_.list().viewsChanged();
    leave();
}

// Without runHandlers the lists change silently, but a check box that changes state still runs its
// handler and so rewrites pageCopy. cancel() can accept that because the copy is not assigned back
// and open() takes a new one.
void PageStyleDialog::setControlsFromStoredStyle(bool runHandlers)
{
    // Every line is checked before any control changes, as the command
    // checks them: only what the controls would take reaches the page.
    const PageStyle::StoredStyle stored = PageStyle::readStoredStyle(context_.options().stored.toStringList());
    fontColourBox->setCurrentIndex(stored.fontColour);
    if (runHandlers)
        fontColourChosen();
    fontSizeBox->setCurrentIndex(stored.fontSize);
    // Index 3 goes to acceptCustomSize() directly, as fontSizeChosen() would open the size entry
    // and wait for the user. The text must be set before that call, which reads it.
    if (fontSizeBox->currentIndex() == 3) {
        customSizeEdit->setText(stored.customSize);
        if (runHandlers)
            acceptCustomSize();
    } else if (runHandlers) {
        fontSizeChosen();
    }
    fontFaceBox->setCurrentIndex(stored.fontFace);
    if (runHandlers)
        fontFaceChosen();

    auto setChecked = [](QCheckBox* box, bool on, bool runHandler, void (PageStyleDialog::*handler)(),
                         PageStyleDialog* self) {
        // Read before setChecked(), which would make the two equal. A changed box runs its handler
        // through the signal, an unchanged one through the call below, so with runHandler set the
        // handler runs exactly once.
        const bool changed = box->isChecked() != on;
        box->setChecked(on); // runs the handler when the state changes
        if (runHandler && !changed)
            (self->*handler)();
    };
    setChecked(noLinesBox, stored.noLines, runHandlers, &PageStyleDialog::noLinesToggled, this);

    // A background box is checked first, which runs its handler with the
    // colour its list shows; the stored colour is chosen after it, and then
    // the handler runs once more. A stored colour outside the list so keeps
    // the one the box took.
    auto setBackground = [runHandlers, this](QCheckBox* box, QComboBox* colours, bool on, int colour,
                                             void (PageStyleDialog::*handler)()) {
        // For example, with the box off, the list at 0 and a stored colour 4, the signal first
        // writes colour 0 and the last call then writes colour 4. When the stored background is
        // off, the list keeps its index.
        box->setChecked(on);
        if (on) {
            colours->setEnabled(true);
            colours->setCurrentIndex(colour);
        }
        if (runHandlers)
            (this->*handler)();
    };
    setBackground(pageBackgroundBox, pageColourBox, stored.pageBackground, stored.pageColour,
                  &PageStyleDialog::pageBackgroundToggled);
    setBackground(tableBackgroundBox, tableColourBox, stored.tableBackground, stored.tableColour,
                  &PageStyleDialog::tableBackgroundToggled);
}

// Returns the controls to the stored default style, not to their state when the dialog opened. The
// HTML view needs no undoing, since all changes went to pageCopy.
void PageStyleDialog::cancel()
{
    try {
        setControlsFromStoredStyle(false);
    } catch (const OptionLines::BadLine& e) {
        // The dialog is left all the same, so the main window is usable again.
        context_.reportBadOptionLine(e.line, e.text);
    }
    leave();
}

// Uses the controls and their handlers without showing the dialog. The view is assigned only after
// every line was accepted. Unlike applyStyle() this does not call viewsChanged(), so showing the
// new page is left to the caller.
bool PageStyleDialog::applyStoredStyle()
{
    pageCopy.assign(context_.list().views().html);
    try {
        setControlsFromStoredStyle(true);
    } catch (const OptionLines::BadLine& e) {
        context_.reportBadOptionLine(e.line, e.text);
        return false;
    }
    context_.list().views().html.assign(pageCopy);
    return true;
}

void PageStyleDialog::escape()
{
    // Esc in the size entry leaves the entry only.
    if (customSizePanel->isVisible())
        cancelCustomSize();
    else
        cancel();
}

// The apply button is disabled while the size entry is open, so the entry's own OK takes its
// place.
QPushButton* PageStyleDialog::defaultButton() const
{
    return customSizePanel->isVisible() ? customSizeOkButton : applyButton;
}

// Unlike escape(), this leaves both levels. The panel is closed first so that its lock on the
// controls is gone the next time the dialog opens.
void PageStyleDialog::cancelWindow()
{
    if (customSizePanel->isVisible())
        cancelCustomSize();
    cancel();
}

void PageStyleDialog::applyTexts(const StyleDialogTexts& t)
{
    applyButton->setText(t.apply);
    previewButton->setText(t.preview);
    cancelButton->setText(t.cancel);
    customSizeOkButton->setText(t.sizeOk);
    customSizeCancelButton->setText(t.sizeCancel);
    storeAsDefaultBox->setText(t.storeDefault);
    tableBackgroundBox->setText(t.tableBackground);
    noLinesBox->setText(t.noLines);
    pageBackgroundBox->setText(t.pageBackground);
    // Bounded by both counts, so a text table of another length neither overruns nor adds items.
    for (int i = 0; i < t.sizes.size() && i < fontSizeBox->count(); ++i)
        fontSizeBox->setItemText(i, t.sizes[i]); // in place: the chosen size stays chosen
    frame->setTitle(t.group);
    fontGroup->setTitle(t.fontGroup);
    customSizeLabel->setText(t.sizeEntryLabel);
    colourLabel->setText(t.colour);
    sizeLabel->setText(t.size);
    faceLabel->setText(t.face);
    // The labels were sized for their former texts.
    for (QLabel* l : {customSizeLabel, colourLabel, sizeLabel, faceLabel})
        l->adjustSize();
}

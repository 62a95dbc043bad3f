// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OptionsPanel.h"

#include "common/FileError.h"
#include "common/ProgramState.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/ObjectNames.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"
#include "options/OptionsFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Builds the options panel at fixed positions over the client area and carries its check marks to
// two places. Toggling a box copies the state of all six into the program's listing options at
// once, while the working lines of the options file change only on saving. Saving then emits a
// signal, asks the detailsSaved callback and commits, and the panel closes only if each step
// succeeds. The captions start in German and are replaced by applyTexts().
QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, int x, int y, int w)
{
    auto* c = new QCheckBox(caption, parent);
    c->setGeometry(x, y, w, 17);
    return c;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, int x, int y)
{
    auto* l = new QLabel(caption, parent);
    l->move(x, y);
    // No layout sizes these labels, so each takes the size of its caption here.
    l->adjustSize();
    return l;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int x, int y)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, 129, 25);
    return b;
}

} // namespace

// The client widget is the QObject parent of this object and the widget parent of the group box,
// so Qt deletes both along with it. The context is kept as a reference and must outlive the panel.
OptionsPanel::OptionsPanel(WindowContext& context, QMenuBar* menuBar, QWidget* client)
    : QObject(client), context_(context)
{
    const LanguageTable& german = LanguageTable::german();
    optionsAction = menuBar->addAction(german.menu.options);
    connect(optionsAction, &QAction::triggered, this, &OptionsPanel::open);

    panel = new QGroupBox(german.panel.group, client);
    panel->setGeometry(172, 32, 353, 313);
    panel->setAutoFillBackground(true);
    infoLabel = makeLabel(panel, german.panel.infoLabel, 10, 24);
    // It starts without a caption, because the text depends on the chosen type and comes through
    // setInfoBoxCaption().
    infoWhenNoneFoundBox = makeCheckBox(panel, QString(), 30, 46, 219);
    infoCountAndTimeBox = makeCheckBox(panel, german.panel.countAndTime, 30, 70, 313);
    showLabel = makeLabel(panel, german.panel.showLabel, 16, 100);
    hideExtensionBox = makeCheckBox(panel, german.panel.hideExtensions, 32, 122, 290);
    showFullPathBox = makeCheckBox(panel, german.panel.fullPath, 32, 146, 265);
    linkToFilesBox = makeCheckBox(panel, german.panel.link, 32, 170, 289);
    linkNoteLabel = makeLabel(panel, german.panel.linkNote, 50, 188);
    showDetailsBox = makeCheckBox(panel, german.panel.details, 32, 210, 289);
    typeNoteLabel = new QLabel(german.panel.typeNote, panel);
    typeNoteLabel->setWordWrap(true);
    typeNoteLabel->setGeometry(50, 228, 226, 26);
    saveButton = makeButton(panel, german.panel.save, 32, 272);
    cancelButton = makeButton(panel, german.panel.cancel, 192, 272);
    panel->hide();
    // The toggled signal also fires when code changes a box with setChecked(), so loading the
    // stored lines runs this slot and the copying below just as a click does.
    connect(showFullPathBox, &QCheckBox::toggled, this, &OptionsPanel::showFullPathToggled);
    // Each change of a box is the program's from then on, saved or not.
    for (QCheckBox* box :
         {infoWhenNoneFoundBox, infoCountAndTimeBox, hideExtensionBox, showFullPathBox, linkToFilesBox, showDetailsBox})
        connect(box, &QCheckBox::toggled, this, [this] { context_.state().listing = listingOptions(); });
    connect(saveButton, &QPushButton::clicked, this, &OptionsPanel::saveSettings);
    connect(cancelButton, &QPushButton::clicked, this, &OptionsPanel::cancel);
    setObjectNames({
        {optionsAction, "optionsOptionsAction"},
        {panel, "optionsPanel"},
        {infoWhenNoneFoundBox, "optionsInfoWhenNoneFoundBox"},
        {infoCountAndTimeBox, "optionsInfoCountAndTimeBox"},
        {hideExtensionBox, "optionsHideExtensionBox"},
        {showFullPathBox, "optionsShowFullPathBox"},
        {linkToFilesBox, "optionsLinkToFilesBox"},
        {showDetailsBox, "optionsShowDetailsBox"},
        {saveButton, "optionsSaveButton"},
        {cancelButton, "optionsCancelButton"},
    });
}

// Reads all the boxes afresh, so the result does not depend on which one changed. The link option
// is its bare check mark: with whole paths off it can still be true, and whoever uses it must look
// at showFullPath too.
ListingOptions OptionsPanel::listingOptions() const
{
    ListingOptions o;
    o.infoWhenNoneFound = infoWhenNoneFoundBox->isChecked();
    o.hideExtension = hideExtensionBox->isChecked();
    o.showFullPath = showFullPathBox->isChecked();
    o.linkToFiles = linkToFilesBox->isChecked(); // in effect only with whole paths
    o.showDetails = showDetailsBox->isChecked();
    o.infoCountAndTime = infoCountAndTimeBox->isChecked();
    return o;
}

void OptionsPanel::applyListingOptionLines()
{
    const LineList& o = context_.options().stored;
    using namespace OptionLines;
    // Each call that changes a box fires toggled and rewrites the program's listing options, which
    // therefore mix old and new values until the last box is set. The details box and the
    // count-and-time box are not set here.
    infoWhenNoneFoundBox->setChecked(isOn(o, OptionLine::InfoWhenNoneFound));
    hideExtensionBox->setChecked(isOn(o, OptionLine::HideExtension));
    showFullPathBox->setChecked(isOn(o, OptionLine::ShowFullPath));
    linkToFilesBox->setChecked(isOn(o, OptionLine::LinkToFiles));
    // Called directly because toggled stays silent when a box already has the stored value: an
    // unchecked box loaded as off would otherwise leave the link box enabled.
    showFullPathToggled(); // the link box follows the whole-path box
}

void OptionsPanel::setInfoBoxCaption(const QString& caption)
{
    // The caption names the chosen type, so its length changes with it.
    infoWhenNoneFoundBox->setText(caption);
    fitCaption(infoWhenNoneFoundBox);
}

void OptionsPanel::open()
{
    context_.setMenuBarEnabled(false);
    const QWidget* main = context_.window();
    // Centred, then moved up by 50 pixels. For a window of 800 by 600 and the panel's 353 by 313,
    // integer division gives x = 400 - 176 = 224 and y = 300 - 156 - 50 = 94.
    panel->move(main->width() / 2 - panel->width() / 2, main->height() / 2 - panel->height() / 2 - 50);
    panel->show();
    // Sibling widgets created after the panel would otherwise be drawn over it.
    panel->raise();
    context_.setNotebooksEnabled(false);
    // The focus is set last, after the notebooks are disabled, since disabling a widget that holds
    // the focus takes it away.
    infoWhenNoneFoundBox->setFocus();
}

void OptionsPanel::showFullPathToggled()
{
    linkToFilesBox->setEnabled(showFullPathBox->isChecked());
    linkNoteLabel->setEnabled(showFullPathBox->isChecked());
}

void OptionsPanel::close()
{
    context_.setNotebooksEnabled(true);
    context_.setMenuBarEnabled(true);
    panel->hide();
}

// Both early returns come after the working lines have changed but before close(), so the panel
// stays open, the menu bar stays disabled and the boxes can be corrected and saved again.
void OptionsPanel::saveSettings()
{
    OptionsFile& options = context_.options();
    LineList& working = options.working;
    using namespace OptionLines;
    setFlag(working, OptionLine::InfoWhenNoneFound, infoWhenNoneFoundBox->isChecked());
    setFlag(working, OptionLine::InfoCountAndTime, infoCountAndTimeBox->isChecked());
    setFlag(working, OptionLine::LinkToFiles, linkToFilesBox->isChecked()); // its check mark, enabled or not
    setFlag(working, OptionLine::HideExtension, hideExtensionBox->isChecked());
    setFlag(working, OptionLine::ShowFullPath, showFullPathBox->isChecked());
    setFlag(working, OptionLine::ShowDetails, showDetailsBox->isChecked());

    // Slots connected directly have finished when this line returns, so their work is done before
    // detailsSaved is asked.
    Q_EMIT listingOptionsSaved();

    // An empty callback counts as consent. The test for it must come first, because calling an
    // empty std::function throws.
    if (detailsSaved && !detailsSaved(showDetailsBox->isChecked()))
        return;

    try {
        options.commitWorkingOptions();
    } catch (const FileError& e) {
        context_.reportFileError(e);
        return;
    }
    close();
}

// Nothing is rolled back: changes to the boxes reached the program's listing options when they
// were toggled and stay in effect, while the working lines are left untouched.
void OptionsPanel::cancel()
{
    close();
}

void OptionsPanel::applyTexts(const OptionsPanelTexts& p, const MenuTexts& menu)
{
    optionsAction->setText(menu.options);
    hideExtensionBox->setText(p.hideExtensions);
    showFullPathBox->setText(p.fullPath);
    linkToFilesBox->setText(p.link);
    infoLabel->setText(p.infoLabel);
    showLabel->setText(p.showLabel);
    linkNoteLabel->setText(p.linkNote);
    cancelButton->setText(p.cancel);
    saveButton->setText(p.save);
    showDetailsBox->setText(p.details);
    panel->setTitle(p.group);
    // The width is held at 226 and the height kept, so a text in another language wraps within the
    // same space. This is why the label is missing from the loop below.
    typeNoteLabel->resize(226, typeNoteLabel->height());
    typeNoteLabel->setText(p.typeNote);
    infoCountAndTimeBox->setText(p.countAndTime);
    // A longer translation would be cut off at the old label's size.
    for (QLabel* l : {infoLabel, showLabel, linkNoteLabel})
        l->adjustSize();
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveFormatChooser.h"

#include "common/ui/CaptionFit.h"
#include "common/ui/ObjectNames.h"
#include "common/ui/SecondaryWindow.h"
#include "lang/LanguageTables.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// Builds a small fixed-size window of three check boxes and two buttons and turns its clicks into
// a save or a cancel. Saving passes the boxes' states to the onSave callback; a false result keeps
// the window open, while success and cancelling both end in closeChooser(). The controls must
// exist before setCaptions() runs, since it writes to them.
SaveFormatChooser::SaveFormatChooser(QWidget* mainWindow) : SecondaryWindow(), mainWindow_(mainWindow)
{
    if (mainWindow)
        setFont(mainWindow->font());
    setFixedSize(177, 145);

    frame = new QGroupBox(this);
    frame->setGeometry(0, 0, 177, 145);
    promptLabel = new QLabel(frame);
    promptLabel->move(16, 14);
    textFileBox = new QCheckBox(frame);
    textFileBox->setGeometry(24, 38, 145, 17);
    workbookBox = new QCheckBox(frame);
    workbookBox->setGeometry(24, 60, 145, 17);
    pageBox = new QCheckBox(frame);
    pageBox->setGeometry(24, 82, 145, 17);
    saveButton = new QPushButton(frame);
    // The two buttons fill the width evenly: 6 + 80 + 5 + 80 + 6 = 177.
    saveButton->setGeometry(6, 110, 80, 25);
    cancelButton = new QPushButton(frame);
    cancelButton->setGeometry(91, 110, 80, 25);
    setCaptions(ChooserCaptions::german());

    connect(saveButton, &QPushButton::clicked, this, &SaveFormatChooser::saveChosen);
    connect(cancelButton, &QPushButton::clicked, this, &SaveFormatChooser::cancel);
    setObjectNames({
        {frame, "saveFormatsFrame"},
        {textFileBox, "saveFormatsTextFileBox"},
        {workbookBox, "saveFormatsWorkbookBox"},
        {pageBox, "saveFormatsPageBox"},
        {saveButton, "saveFormatsSaveButton"},
        {cancelButton, "saveFormatsCancelButton"},
    });
}

void SaveFormatChooser::setCaptions(const ChooserCaptions& captions)
{
    promptLabel->setText(captions.label);
    // The label was only moved, not given a size, so it takes one from each new text.
    promptLabel->adjustSize();
    textFileBox->setText(captions.text);
    workbookBox->setText(captions.workbook);
    pageBox->setText(captions.page);
    saveButton->setText(captions.save);
    cancelButton->setText(captions.cancel);
    // The window is narrow: a short title that its title bar shows in full.
    setWindowTitle(captions.save);
    fitCaptions(this);
}

void SaveFormatChooser::saveChosen()
{
    // Without a callback the test stops at onSave and the chooser simply closes.
    if (onSave && !onSave(textFileBox->isChecked(), workbookBox->isChecked(), pageBox->isChecked()))
        return; // a file could not be written: the chooser stays over the disabled main window
    closeChooser();
}

void SaveFormatChooser::cancel()
{
    closeChooser();
}

void SaveFormatChooser::closeChooser()
{
    // Enabled before the chooser hides, because a disabled window cannot take the focus that
    // hiding this one releases.
    if (mainWindow_)
        mainWindow_->setEnabled(true);
    hide();
    giveBack(mainWindow_);
}

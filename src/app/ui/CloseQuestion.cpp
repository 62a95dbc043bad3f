// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CloseQuestion.h"

#include "app/Texts.h"
#include "common/ProgramState.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

// A question-mark icon with the question beside it, painted at run time.
QPixmap questionPicture(const QString& text, const QFont& font, qreal dpr)
{
    // The pixmap is sized in device pixels, and the ratio set next lets all painting below stay in
    // the 335 by 46 units of the labels. At a ratio of 2 it holds 670 by 92 pixels.
    QPixmap picture(QSize(335, 46) * dpr);
    picture.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined until it is filled.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    icon.paint(&p, QRect(10, 7, 32, 32));
    // The question stays on one line: a long one gets a slightly smaller font.
    const QRect room(52, 0, 335 - 56, 46);
    // The room is 279 wide. A font too wide for it shrinks in steps of half a point, 10 to 9.5 to
    // 9, until the text fits or the size is down to 6.5.
    QFont f = font;
    while (QFontMetrics(f).horizontalAdvance(text) > room.width() && f.pointSizeF() > 6.5)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    p.setFont(f);
    p.setPen(QApplication::palette().color(QPalette::WindowText));
    // Word wrap catches a question still too wide at the smallest size.
    p.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
    return picture;
}

} // namespace

// Both questions are painted once, here, and lie in the same place; a change of language only
// swaps which label is visible.
CloseQuestion::CloseQuestion(WindowContext& context, std::function<bool()> saveList)
    : SecondaryWindow(), context_(context), saveList_(std::move(saveList))
{
    const LanguageTable& german = LanguageTable::german();
    // The font has to be set before the pictures are painted from font(); a later change would not
    // reach them.
    if (QWidget* main = context.window())
        setFont(main->font());
    setWindowTitle(Texts::kApplicationTitle);
    setFixedSize(333, 80);

    const qreal dpr = devicePixelRatioF();
    germanQuestion = new QLabel(this);
    germanQuestion->setGeometry(0, 0, 335, 46);
    germanQuestion->setPixmap(questionPicture(LanguageSlots::german().saveChangesQuestion, font(), dpr));
    englishQuestion = new QLabel(this);
    englishQuestion->setGeometry(0, 0, 335, 46);
    englishQuestion->setPixmap(questionPicture(LanguageSlots::english().saveChangesQuestion, font(), dpr));
    englishQuestion->hide();

    yesButton = new QPushButton(german.close.yes, this);
    yesButton->setGeometry(30, 48, 75, 25);
    noButton = new QPushButton(german.close.no, this);
    noButton->setGeometry(129, 48, 75, 25);
    cancelButton = new QPushButton(german.close.cancel, this);
    cancelButton->setGeometry(228, 48, 75, 25);
    connect(yesButton, &QPushButton::clicked, this, &CloseQuestion::saveAndClose);
    connect(noButton, &QPushButton::clicked, this, &CloseQuestion::closeWithoutSaving);
    connect(cancelButton, &QPushButton::clicked, this, &CloseQuestion::goBack);
    fitCaptions(this);
}

void CloseQuestion::showGerman(bool german)
{
    germanQuestion->setVisible(german);
    englishQuestion->setVisible(!german);
}

void CloseQuestion::saveAndClose()
{
    // The main window is enabled before the save runs, so it already answers again if the save
    // does not succeed.
    QWidget* main = context_.window();
    main->setEnabled(true);
    hide();
    // The program ends only once the list is stored; a cancelled or failed
    // save goes back to the list, which is still there to be saved.
    if (!saveList_ || !saveList_()) {
        // A missing saveList_ ends here too. askOnClose is left as it was, so the next close of a
        // modified list asks again.
        main->activateWindow();
        return;
    }
    // Cleared before close(), because MainWindow::closeEvent() reads it to decide whether to ask.
    context_.state().askOnClose = false;
    main->close();
}

// The list is still modified here, so only the cleared askOnClose gets the close through; with it
// set, closeEvent() would refuse and show this question again.
void CloseQuestion::closeWithoutSaving()
{
    QWidget* main = context_.window();
    hide();
    main->setEnabled(true);
    context_.state().askOnClose = false;
    main->close();
}

// Cancelling the window by cancelWindow() comes here as well. Nothing is saved and askOnClose
// stays untouched.
void CloseQuestion::goBack()
{
    hide();
    giveBack(context_.window());
}

void CloseQuestion::applyTexts(const CloseTexts& t, bool german)
{
    showGerman(german);
    yesButton->setText(t.yes);
    noButton->setText(t.no);
    cancelButton->setText(t.cancel);
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AboutWindow.h"

#include "app/Texts.h"
#include "common/BuildInfo.h"
#include "common/UserDialogs.h"
#include "common/ui/SecondaryWindow.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// Builds a small window of fixed size with labels, three links and a button, and changes its words
// when the language changes. The constructor places everything with the German texts, and
// applyTexts later puts other texts into the same labels. Mouse releases on the links arrive in
// eventFilter, which picks the method that opens the matching address through the context's
// dialogs. The button calls dismiss, which hides the window and hands over to the main window.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int width = -1)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    // With a width the text wraps and the height follows from it; without one the label takes the
    // size its text needs.
    if (width > 0) {
        l->setWordWrap(true);
        l->resize(width, l->heightForWidth(width));
    } else {
        l->adjustSize();
    }
    return l;
}

// An address shown as a link: maroon, 13 pixels, a hand as cursor.
QLabel* linkLabel(QWidget* parent, const QString& text, int x, int y)
{
    QLabel* l = label(parent, text, x, y);
    QFont f = l->font();
    f.setPixelSize(13);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    l->setPalette(p);
    l->setCursor(Qt::PointingHandCursor);
    // label() measured the text in the inherited font, so the size is taken again after the change
    // to 13 pixels.
    l->adjustSize();
    return l;
}

} // namespace

AboutWindow::AboutWindow(WindowContext& context)
    // A title and a close button, nothing to minimise or maximise.
    : SecondaryWindow(), context_(context)
{
    const LanguageTable& german = LanguageTable::german();
    // Set before any label exists, because the labels inherit this font and are measured with it
    // as they are made.
    if (QWidget* main = context.window())
        setFont(main->font());
    setWindowTitle(german.about.title);
    setFixedSize(233, 306);

    frame = new QGroupBox(this);
    frame->setGeometry(0, 0, 233, 306);
    authorLabel = label(frame, german.about.from, 57, 17);
    QFont bold = authorLabel->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    authorLabel->setFont(bold);
    // The bold font needs other room than the one label() measured.
    authorLabel->adjustSize();
    versionLabel = label(frame, QStringLiteral("Version ") + BuildInfo::kVersion, 80, 38);
    criticismLabel = label(frame, german.about.criticism, 16, 56, 192);
    writeToLabel = label(frame, german.about.writeTo, 16, 73);
    mailLink = linkLabel(frame, Texts::kMailAddress, 38, 71);
    writeAfterLabel = label(frame, german.about.writeAfter, 170, 73);
    myPagesLabel = label(frame, german.about.myPages, 16, 96);
    homePageLink = linkLabel(frame, Texts::kHomePage, 16, 114);
    clubPageLink = linkLabel(frame, Texts::kClubPage, 16, 134);
    // This label and the next start empty; applyTexts gives them their words.
    freewareLabel = label(frame, QString(), 16, 156, 207);
    noWarrantyLabel = label(frame, QString(), 16, 199, 201);
    okButton = new QPushButton(german.about.ok, frame);
    // 16 + 201 = 217, which leaves the same 16 pixels free on the right of the 233 wide window.
    okButton->setGeometry(16, 272, 201, 25);
    connect(okButton, &QPushButton::clicked, this, &AboutWindow::dismiss);
    // A QLabel has no clicked signal, so the window watches the events of its links itself.
    for (QLabel* l : {homePageLink, clubPageLink, mailLink})
        l->installEventFilter(this);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == homePageLink)
            openHomePage();
        else if (watched == clubPageLink)
            openClubPage();
        else if (watched == mailLink)
            writeMail();
    }
    // The event is passed on even after a link was opened, so the label still gets its release.
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::dismiss()
{
    // The window is only hidden, so its labels keep their texts for the next time it is shown.
    hide();
    giveBack(context_.window());
}

void AboutWindow::openHomePage()
{
    context_.dialogs().openUrl(QUrl(Texts::kHomePage));
}

void AboutWindow::openClubPage()
{
    context_.dialogs().openUrl(QUrl(Texts::kClubPage));
}

void AboutWindow::writeMail()
{
    context_.dialogs().openUrl(QUrl(QStringLiteral("mailto:") + Texts::kMailAddress));
}

void AboutWindow::applyTexts(const AboutTexts& t, bool german)
{
    // The three wrapped labels get the widths the constructor gave them and keep their heights.
    freewareLabel->resize(207, freewareLabel->height());
    noWarrantyLabel->resize(201, noWarrantyLabel->height());
    criticismLabel->resize(192, criticismLabel->height());
    authorLabel->setText(t.from);
    criticismLabel->setText(t.criticism);
    writeToLabel->setText(t.writeTo);
    // The address follows "an :" or the longer "write to :"; only German
    // has words after it ("schreiben").
    mailLink->move(german ? 38 : 59, mailLink->y());
    writeAfterLabel->setText(t.writeAfter);
    // In other languages the label is hidden, whatever text it was just given.
    writeAfterLabel->setVisible(german);
    myPagesLabel->setText(t.myPages);
    freewareLabel->setText(t.freeware);
    noWarrantyLabel->setText(t.noWarranty);
    okButton->setText(t.ok);
    setWindowTitle(t.title);
    // Runs after the new texts are set, since a label does not grow by itself and a longer text
    // would be cut off. The wrapped labels are left out to keep their widths.
    for (QLabel* l : {authorLabel, writeToLabel, writeAfterLabel, myPagesLabel})
        l->adjustSize();
}

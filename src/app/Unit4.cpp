/*
 * Builds a small window of fixed size with text labels, three of which act as links, and an OK
 * button. The constructor puts an event filter on the link labels; it turns a mouse release into
 * one of the click methods, which hand a URL to the dialogs object of Form1. The button hides the
 * window and gives the main window its input back. Form4 points to the window built last, until
 * that one is destroyed.
 */
#include "Unit4.h"

#include "Texts.h"
#include "Unit1.h"
#include "common/UserDialogs.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

TForm4* Form4 = nullptr;

namespace {

QLabel* label(QWidget* parent, const QString& text, int x, int y, int width = -1)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    if (width > 0) {
        // Wrapping is switched on before the height is asked for, so that the height counts the
        // lines the text takes at this width.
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
    // label() measured the text in the old font, so the size is taken again.
    l->adjustSize();
    return l;
}

} // namespace

TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    Form4 = this;
    if (Form1)
        setFont(Form1->font());
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(233, 306);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(0, 0, 233, 306);
    Label1 = label(GroupBox1, QStringLiteral("Von Tamsel"), 57, 17);
    QFont bold = Label1->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->adjustSize();
    Label3 = label(GroupBox1, QStringLiteral("Version 1.4"), 80, 38);
    Label7 = label(GroupBox1, QStringLiteral("Bei Kritik, Anregung oder Sonstigem bitte"), 16, 56, 192);
    Label9 = label(GroupBox1, QStringLiteral("an :"), 16, 73);
    Label8 = linkLabel(GroupBox1, Texts::kMailAddress, 38, 71);
    Label10 = label(GroupBox1, QStringLiteral("schreiben"), 170, 73);
    Label11 = label(GroupBox1, QStringLiteral("Internetseiten von mir :"), 16, 96);
    Label2 = linkLabel(GroupBox1, Texts::kHomePage, 16, 114);
    Label6 = linkLabel(GroupBox1, Texts::kClubPage, 16, 134);
    Label4 = label(GroupBox1, QString(), 16, 156, 207);
    Label5 = label(GroupBox1, QString(), 16, 199, 201);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), GroupBox1);
    BitBtn1->setGeometry(16, 272, 201, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    for (QLabel* l : {Label2, Label6, Label8})
        l->installEventFilter(this);
}

TForm4::~TForm4()
{
    // A window that was replaced by a newer one leaves the newer one's pointer alone.
    if (Form4 == this)
        Form4 = nullptr;
}

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    // A QLabel has no signal for a click, so the release of a mouse button stands for it. The
    // event is passed on afterwards and still reaches the label.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label2)
            Label2Click();
        else if (watched == Label6)
            Label6Click();
        else if (watched == Label8)
            Label8Click();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm4::BitBtn1Click()
{
    hide();
    if (Form1) {
        // Enabled first, because setFocus does nothing on a disabled widget.
        Form1->setEnabled(true);
        Form1->activateWindow();
        Form1->setFocus();
    }
}

void TForm4::Label2Click()
{
    Form1->dialogs().openUrl(QUrl(Texts::kHomePage));
}

void TForm4::Label6Click()
{
    Form1->dialogs().openUrl(QUrl(Texts::kClubPage));
}

void TForm4::Label8Click()
{
    // The scheme makes a URL of the bare address, so it can take the same way out as the pages.
    Form1->dialogs().openUrl(QUrl(QStringLiteral("mailto:") + Texts::kMailAddress));
}

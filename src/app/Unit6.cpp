/*
 * Shows a question with three buttons and settles from the one pressed how Form1 goes on. The
 * question is painted once for each language, into two labels at the same place, and showGerman
 * picks the visible one. Each button hides this window and enables the main one; the first two can
 * then close it, with AskOnClose cleared beforehand, and the third hands the focus back.
 */
#include "Unit6.h"

#include "CaptionFit.h"
#include "Texts.h"
#include "Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

TForm6* Form6 = nullptr;

namespace {

// A question-mark icon with the question beside it, painted at run time.
QPixmap questionPicture(const QString& text, const QFont& font, qreal dpr)
{
    // The pixmap holds real pixels while the painting below counts in logical ones: at a ratio of
    // 2 it is 670 by 92 pixels, still addressed as 335 by 46.
    QPixmap picture(QSize(335, 46) * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    icon.paint(&p, QRect(10, 7, 32, 32));
    // The question stays on one line: a long one gets a slightly smaller font.
    const QRect room(52, 0, 335 - 56, 46);
    QFont f = font;
    // Goes down by half a point at a time and stops at 6.5 or just below; a text still too wide
    // then wraps. A font sized in pixels reports -1 points and keeps its size.
    while (QFontMetrics(f).horizontalAdvance(text) > room.width() && f.pointSizeF() > 6.5)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    p.setFont(f);
    p.setPen(QApplication::palette().color(QPalette::WindowText));
    p.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
    return picture;
}

} // namespace

TForm6::TForm6(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    Form6 = this;
    if (Form1)
        setFont(Form1->font());
    setWindowTitle(Texts::kApplicationTitle);
    setFixedSize(333, 80);

    const qreal dpr = devicePixelRatioF();
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 335, 46);
    Image1->setPixmap(questionPicture(QStringLiteral("Sollen die Änderungen in der Datei gespeichert werden ?"), font(), dpr));
    Image2 = new QLabel(this);
    Image2->setGeometry(0, 0, 335, 46);
    Image2->setPixmap(questionPicture(QStringLiteral("Save changes of the file?"), font(), dpr));
    Image2->hide();

    Button1 = new QPushButton(QStringLiteral("Ja"), this);
    Button1->setGeometry(30, 48, 75, 25);
    Button2 = new QPushButton(QStringLiteral("Nein"), this);
    Button2->setGeometry(129, 48, 75, 25);
    Button3 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Button3->setGeometry(228, 48, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm6::Button3Click);
    FitCaptions(this);
}

TForm6::~TForm6()
{
    if (Form6 == this)
        Form6 = nullptr;
}

void TForm6::showGerman(bool german)
{
    Image1->setVisible(german);
    Image2->setVisible(!german);
}

void TForm6::Button1Click()
{
    TForm1& main = *Form1;
    main.setEnabled(true);
    hide();
    // The program ends only once the list is stored; a cancelled or failed
    // save goes back to the list, which is still there to be saved.
    if (!main.Speichern2Click()) {
        main.activateWindow();
        return;
    }
    // The early return above leaves this flag as it was for the next attempt to close.
    main.state.AskOnClose = false;
    main.close();
}

void TForm6::Button2Click()
{
    TForm1& main = *Form1;
    hide();
    main.setEnabled(true);
    // close() delivers its event before it returns, so the flag has to be cleared first.
    main.state.AskOnClose = false;
    main.close();
}

// Neither saves nor closes, and leaves AskOnClose untouched.
void TForm6::Button3Click()
{
    TForm1& main = *Form1;
    hide();
    main.setEnabled(true);
    main.activateWindow();
    main.setFocus();
}

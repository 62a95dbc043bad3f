/*
 * Edits the look of the web page by rewriting fixed lines of Memo1, a working copy of the main
 * window's HTML view. Open fills the copy and shows the dialog, and the handlers of the style
 * controls then replace single lines in it. Applying copies Memo1 back to the view; cancelling
 * leaves the view alone and resets the controls from the stored options. ApplyStoredStyle takes
 * the same path without showing the dialog, by running the handlers from code. Form1 must exist by
 * the time the dialog is opened or a stored style is applied.
 */
#include "Unit3.h"

#include "PageStyle.h"
#include "app/CaptionFit.h"
#include "app/SecondaryWindow.h"
#include "app/Unit1.h"
#include "common/FileError.h"
#include "common/TextFile.h"
#include "common/UserDialogs.h"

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

TForm3* Form3 = nullptr;

namespace {

// The list position is the colour number: entry i shows ColorValue(i) beside ColorNames()[i], so
// handlers can pass currentIndex straight to PageStyle::ColorName. The options store the same
// number, so reordering the colours would change what stored defaults mean.
QComboBox* colorBox(QWidget* parent, int x, int y, int w)
{
    auto* box = new QComboBox(parent);
    box->setGeometry(x, y, w, 22);
    for (int i = 0; i < PageStyle::ColorNames().size(); ++i) {
        QPixmap swatch(14, 14);
        swatch.fill(QColor(PageStyle::ColorValue(i)));
        QPainter p(&swatch);
        p.setPen(Qt::darkGray);
        // With a one-pixel pen this rectangle covers pixels 0 to 13 both ways, which frames the 14
        // by 14 swatch exactly.
        p.drawRect(0, 0, 13, 13);
        box->addItem(QIcon(swatch), PageStyle::ColorNames()[i]);
    }
    box->setCurrentIndex(0);
    return box;
}

QComboBox* listBox(QWidget* parent, const QStringList& items, int index, int x, int y, int w)
{
    auto* box = new QComboBox(parent);
    box->setGeometry(x, y, w, 22);
    box->addItems(items);
    box->setCurrentIndex(index);
    return box;
}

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

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    Form3 = this;
    // The font is set before any child is made, because label() measures its text at once with the
    // font it inherits.
    if (Form1)
        setFont(Form1->font());
    setFixedSize(501, 220);

    GroupBox1 = new QGroupBox(QStringLiteral("Optionen"), this);
    GroupBox1->setGeometry(0, 0, 501, 220);

    GroupBox3 = new QGroupBox(QStringLiteral("Schriftart der Einträge"), GroupBox1);
    GroupBox3->setGeometry(10, 20, 236, 118);
    Label4 = label(GroupBox3, QStringLiteral("Farbe :"), 10, 28);
    ColorBox3 = colorBox(GroupBox3, 96, 24, 130);
    Label5 = label(GroupBox3, QStringLiteral("Schriftgröße :"), 10, 58);
    ComboBox2 = listBox(GroupBox3, PageStyle::SizeItemsGerman(), 2, 96, 54, 130);
    Label7 = label(GroupBox3, QStringLiteral("Schriftart :"), 10, 88);
    ComboBox4 = listBox(GroupBox3, PageStyle::FaceItems(), 0, 96, 84, 130);

    CheckBox4 = checkBox(GroupBox1, QStringLiteral("Tabelle ohne Striche anzeigen"), 262, 24, 230);
    CheckBox5 = checkBox(GroupBox1, QStringLiteral("Hintergrundfarbe :"), 262, 52, 230);
    ColorBox7 = colorBox(GroupBox1, 282, 74, 130);
    // Its check box starts unticked; from then on CheckBox5Click keeps the two in step, as
    // CheckBox3Click does for ColorBox6.
    ColorBox7->setEnabled(false);
    CheckBox3 = checkBox(GroupBox1, QStringLiteral("Tabelle mit Hintergrundfarbe :"), 262, 104, 230);
    ColorBox6 = colorBox(GroupBox1, 282, 126, 130);
    ColorBox6->setEnabled(false);
    CheckBox1 = checkBox(GroupBox1, QStringLiteral("Als Grundeinstellungen speichern"), 20, 150, 230);

    Button1 = button(GroupBox1, QStringLiteral("Übernehmen"), 96, 182, 97);
    Button2 = button(GroupBox1, QStringLiteral("Vorschau"), 202, 182, 97);
    Button3 = button(GroupBox1, QStringLiteral("Abbrechen"), 308, 182, 97);

    Panel1 = new QFrame(GroupBox1);
    Panel1->setFrameShape(QFrame::StyledPanel);
    // The panel lies over the style controls, which would show through without a filled
    // background. It ends at y = 20 + 150 = 170, so the buttons at 182 stay in sight and
    // ComboBox2Change has to disable them.
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(10, 20, 481, 150);
    Label1 = label(Panel1, QStringLiteral("Schriftgröße :"), 150, 46);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setGeometry(250, 42, 34, 22);
    Edit1->setMaxLength(2);
    // Together with the length limit this allows an empty entry or one or two digits, 99 at most.
    // Edit1 is the validator's parent and deletes it.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    Edit1->installEventFilter(this);
    Button4 = button(Panel1, QStringLiteral("OK"), 150, 90, 80);
    Button4->setEnabled(false);
    Button5 = button(Panel1, QStringLiteral("Abbrechen"), 240, 90, 80);
    Panel1->hide();

    // A list's index set from code runs no handler; a check box whose state
    // changes runs its handler, by the user or from code.
    connect(ColorBox3, &QComboBox::activated, this, &TForm3::ColorBox3Change);
    connect(ComboBox2, &QComboBox::activated, this, &TForm3::ComboBox2Change);
    connect(ComboBox4, &QComboBox::activated, this, &TForm3::ComboBox4Change);
    connect(ColorBox6, &QComboBox::activated, this, &TForm3::ColorBox6Change);
    connect(ColorBox7, &QComboBox::activated, this, &TForm3::ColorBox7Change);
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm3::CheckBox4Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm3::CheckBox3Click);
    connect(CheckBox5, &QCheckBox::toggled, this, &TForm3::CheckBox5Click);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm3::Button5Click);

    FitCaptions(this);
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    // By the time a key is released the text has already changed, so Edit1KeyUp sees the new
    // content. The event is passed on, not swallowed.
    if (watched == Edit1 && event->type() == QEvent::KeyRelease)
        Edit1KeyUp();
    return QWidget::eventFilter(watched, event);
}

void TForm3::Open()
{
    TForm1& main = *Form1;
    main.setEnabled(false);
    // Each opening starts from the current view, so edits left in Memo1 by a cancelled use are
    // gone.
    Memo1.assign(main.views.html);
    try {
        TextFile::writeLines(main.state.AppDir + QStringLiteral("vorschau.htm"), Memo1.lines());
    } catch (const FileError& e) {
        // Without its preview the dialog does not open; the window is usable again.
        main.setEnabled(true);
        main.reportFileError(e);
        return;
    }
    ShowOver(this, &main);
}

// The body line holds the page background and the link attributes together, so a change to either
// writes the whole line from the kept state. The line number is fixed: a line added above it in
// the page's head would make this overwrite the wrong one.
void TForm3::writeBodyLine()
{
    Memo1.setLine(PageStyle::kBodyLine, PageStyle::BodyLine(CheckBox5->isChecked(), BodyColorName, LinkAttributes));
}

// Table lines and table background share one line as well, so it is built from both check boxes
// whichever of them changed.
void TForm3::writeTableLine()
{
    Memo1.setLine(PageStyle::kTableLine,
                  PageStyle::TableLine(CheckBox3->isChecked(), CheckBox4->isChecked(), TableColorName));
}

void TForm3::ColorBox3Change()
{
    const QString name = PageStyle::ColorName(ColorBox3->currentIndex());
    // An empty name keeps the earlier colour, both in the page and in FontColorName.
    if (!name.isEmpty()) {
        Memo1.setLine(PageStyle::kColorLine, PageStyle::FontColorLine(name));
        FontColorName = name;
    }
    // The links follow the font colour and are part of the body line, so that line has to be
    // written again too.
    LinkAttributes = PageStyle::LinkAttributes(FontColorName);
    writeBodyLine();
}

// Entries 0 to 2 are ready-made sizes and go straight into the page. Entry 3 only opens the panel;
// the size line stays as it was until Button4Click writes the typed number. Any other index, such
// as -1 for no selection, changes nothing.
void TForm3::ComboBox2Change()
{
    const int index = ComboBox2->currentIndex();
    if (index >= 0 && index <= 2) {
        Memo1.setLine(PageStyle::kSizeLine, PageStyle::FontSizeLine(index));
        return;
    }
    if (index != 3)
        return;
    Panel1->show();
    Panel1->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{ColorBox3, ColorBox6, ColorBox7, Button1, Button2, Button3,
                                                      ComboBox2, ComboBox4, CheckBox3, CheckBox4, CheckBox1, CheckBox5})
        w->setEnabled(false);
    if (!Edit1->text().isEmpty())
        CheckBox1->setEnabled(true);
    Edit1->setFocus();
}

void TForm3::Edit1KeyUp()
{
    Button4->setEnabled(!Edit1->text().isEmpty());
}

void TForm3::closePanel()
{
    Panel1->hide();
    ColorBox3->setEnabled(true);
    // The two background lists go back to following their check boxes; enabling them outright
    // would offer a colour for a background that is switched off.
    ColorBox6->setEnabled(CheckBox3->isChecked());
    ColorBox7->setEnabled(CheckBox5->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, ComboBox2, ComboBox4, CheckBox3,
                                                      CheckBox4, CheckBox5, CheckBox1})
        w->setEnabled(true);
}

// Also called by setControlsFromStoredStyle with the panel already hidden, so it must not rely on
// the panel being open.
void TForm3::Button4Click()
{
    closePanel();
    Memo1.setLine(PageStyle::kSizeLine, PageStyle::CustomFontSizeLine(Edit1->text()));
}

void TForm3::Button5Click()
{
    closePanel();
}

void TForm3::ComboBox4Change()
{
    const QString line = PageStyle::FontFaceLine(ComboBox4->currentIndex());
    // An index without a face line leaves the face already in the page.
    if (!line.isEmpty())
        Memo1.setLine(PageStyle::kFaceLine, line);
}

// Common end of the three table controls: ColorBox6Change and CheckBox3Click come here too. The
// colour name is taken over even while the background is off, since TableLine is told separately
// whether to use it.
void TForm3::CheckBox4Click()
{
    const QString name = PageStyle::ColorName(ColorBox6->currentIndex());
    if (!name.isEmpty())
        TableColorName = name;
    writeTableLine();
}

void TForm3::ColorBox6Change()
{
    CheckBox4Click();
}

void TForm3::CheckBox3Click()
{
    ColorBox6->setEnabled(CheckBox3->isChecked());
    CheckBox4Click();
}

void TForm3::CheckBox5Click()
{
    ColorBox7->setEnabled(CheckBox5->isChecked());
    // Takes the list's present colour and writes the body line, so ticking the box shows a colour
    // without a new choice from the list.
    ColorBox7Change();
}

void TForm3::ColorBox7Change()
{
    const QString name = PageStyle::ColorName(ColorBox7->currentIndex());
    if (!name.isEmpty())
        BodyColorName = name;
    writeBodyLine();
}

void TForm3::Button2Click()
{
    TForm1& main = *Form1;
    const QString path = main.state.AppDir + QStringLiteral("vorschau.htm");
    // The preview file is written anew from Memo1 each time, as the copy may have changed since
    // Open wrote it. If that fails the dialog stays and no page is opened.
    try {
        TextFile::writeLines(path, Memo1.lines());
    } catch (const FileError& e) {
        main.reportFileError(e);
        return;
    }
    main.dialogs().openUrl(QUrl::fromLocalFile(path));
}

void TForm3::leave()
{
    hide();
    Form1->setEnabled(true);
    Form1->activateWindow();
    Form1->setFocus();
}

void TForm3::Button1Click()
{
    TForm1& main = *Form1;
    if (CheckBox1->isChecked()) {
        LineList& stored = main.options.Memo3;
        auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        stored.setLine(0, QString::number(ColorBox3->currentIndex()));
        stored.setLine(1, QString::number(ComboBox2->currentIndex()));
        if (Edit1->text().isEmpty())
            Edit1->setText(QStringLiteral("0"));
        stored.setLine(2, Edit1->text());
        stored.setLine(3, QString::number(ComboBox4->currentIndex()));
        stored.setLine(4, flag(CheckBox4->isChecked()));
        stored.setLine(5, flag(CheckBox5->isChecked()));
        stored.setLine(6, CheckBox5->isChecked() ? QString::number(ColorBox7->currentIndex()) : QStringLiteral("0"));
        stored.setLine(7, flag(CheckBox3->isChecked()));
        stored.setLine(8, CheckBox3->isChecked() ? QString::number(ColorBox6->currentIndex()) : QStringLiteral("0"));
        stored.setLine(9, flag(main.InfozeigefalskeineMp3DateinenimOrdnersind1->isChecked()));
        stored.setLine(10, flag(main.Dateiendungenmitanzeigen1->isChecked()));
        stored.setLine(11, flag(main.GanzenDateifahrtanzeigen1->isChecked()));
        stored.setLine(12, flag(main.LinkzudenDateienbeiHTML1->isChecked()));
        stored.setLine(13, main.isGerman() ? QStringLiteral("0") : QStringLiteral("1"));
        stored.setLine(14, flag(main.versuch1->isChecked()));
        stored.setLine(15, flag(main.InfozeigenwievieleDateiengefundenwurden1->isChecked()));
        try {
            // Committed before the view is touched, so a failed write leaves the dialog open and
            // the HTML view unchanged.
            main.options.CommitStoredOptions();
        } catch (const FileError& e) {
            main.reportFileError(e);
            return;
        }
    }
    main.views.html.assign(Memo1);
    main.refreshViews();
    leave();
}

// Controls are set in line order, so a bad line throws with the earlier ones already changed. With
// runHandlers the handlers also rewrite Memo1, which the caller must have filled beforehand.
void TForm3::setControlsFromStoredStyle(bool runHandlers)
{
    const LineList& stored = Form1->options.Memo3;
    // Surrounding blanks are accepted, so " 3 " gives 3, while an empty line or "3px" throws with
    // its line number and text.
    auto number = [&stored](int i) {
        bool ok = false;
        const int v = stored.lineOrEmpty(i).trimmed().toInt(&ok);
        if (!ok)
            throw PageStyle::StyleLineError{i, stored.lineOrEmpty(i)};
        return v;
    };
    ColorBox3->setCurrentIndex(number(0));
    if (runHandlers)
        ColorBox3Change();
    ComboBox2->setCurrentIndex(number(1));
    if (ComboBox2->currentIndex() == 3) {
        Edit1->setText(stored.lineOrEmpty(2));
        // Writes the stored size directly; ComboBox2Change would open the panel for entry 3 and
        // wait for the user.
        if (runHandlers)
            Button4Click();
    } else if (runHandlers) {
        ComboBox2Change();
    }
    ComboBox4->setCurrentIndex(number(3));
    if (runHandlers)
        ComboBox4Change();

    // The toggled signal comes only when the state changes, so an unchanged box has its handler
    // called by hand. With runHandler set the handler thus runs exactly once. Without it a changed
    // box still runs its handler, which on cancelling writes only to the Memo1 copy and the kept
    // style state.
    auto setChecked = [](QCheckBox* box, bool on, bool runHandler, void (TForm3::*handler)(), TForm3* self) {
        const bool changed = box->isChecked() != on;
        box->setChecked(on); // runs the handler when the state changes
        if (runHandler && !changed)
            (self->*handler)();
    };
    setChecked(CheckBox4, stored.lineOrEmpty(4) == QLatin1String("1"), runHandlers, &TForm3::CheckBox4Click, this);

    const bool page = stored.lineOrEmpty(5) == QLatin1String("1");
    if (page) {
        ColorBox7->setEnabled(true);
        // The colour is chosen before the box is ticked, because the handler run by setChecked
        // reads the list. Lines "1" and "4" select entry 4 first, and CheckBox5Click then writes
        // that colour into the body line.
        ColorBox7->setCurrentIndex(number(6));
    }
    setChecked(CheckBox5, page, runHandlers, &TForm3::CheckBox5Click, this);

    const bool table = stored.lineOrEmpty(7) == QLatin1String("1");
    if (table) {
        ColorBox6->setEnabled(true);
        ColorBox6->setCurrentIndex(number(8));
    }
    setChecked(CheckBox3, table, runHandlers, &TForm3::CheckBox3Click, this);
}

// Goes back to the stored defaults, not to the settings the dialog was opened with. Memo1 is not
// copied to the view, so the page keeps its former style.
void TForm3::Button3Click()
{
    try {
        setControlsFromStoredStyle(false);
    } catch (const PageStyle::StyleLineError& e) {
        // The dialog is left all the same, so the main window is usable again.
        Form1->reportBadOptionLine(e.line, e.text);
    }
    leave();
}

bool TForm3::ApplyStoredStyle()
{
    TForm1& main = *Form1;
    Memo1.assign(main.views.html);
    try {
        setControlsFromStoredStyle(true);
    } catch (const PageStyle::StyleLineError& e) {
        main.reportBadOptionLine(e.line, e.text);
        return false;
    }
    // Reached only when every line could be read; until here the changes were made in Memo1 alone.
    // Unlike Button1Click this does not refresh the views.
    main.views.html.assign(Memo1);
    return true;
}

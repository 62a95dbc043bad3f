/*
 * Runs the save-format chooser: the constructor builds the controls, and the save button passes
 * the three ticks to Form1, which writes the files. Both buttons end in closeChooser, except that
 * a failed save returns before it. Form1 may be null; the chooser then just closes without saving.
 */
#include "Unit2.h"

#include "app/CaptionFit.h"
#include "app/Unit1.h"
#include "views/SaveFormats.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    Form2 = this;
    if (Form1)
        setFont(Form1->font());
    setFixedSize(177, 145);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(0, 0, 177, 145);
    Label1 = new QLabel(GroupBox1);
    Label1->move(16, 14);
    CheckBox1 = new QCheckBox(GroupBox1);
    CheckBox1->setGeometry(24, 38, 145, 17);
    CheckBox2 = new QCheckBox(GroupBox1);
    CheckBox2->setGeometry(24, 60, 145, 17);
    CheckBox3 = new QCheckBox(GroupBox1);
    CheckBox3->setGeometry(24, 82, 145, 17);
    Button1 = new QPushButton(GroupBox1);
    Button1->setGeometry(6, 110, 80, 25);
    Button2 = new QPushButton(GroupBox1);
    Button2->setGeometry(91, 110, 80, 25);
    SetCaptions(ChooserCaptions::German());

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

TForm2::~TForm2()
{
    // Cleared only while it still points here, so destroying an older chooser cannot wipe the
    // pointer to a newer one.
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::SetCaptions(const ChooserCaptions& captions)
{
    Label1->setText(captions.label);
    // The label was only moved into place, so it takes its size from the new text.
    Label1->adjustSize();
    CheckBox1->setText(captions.text);
    CheckBox2->setText(captions.workbook);
    CheckBox3->setText(captions.page);
    Button1->setText(captions.save);
    Button2->setText(captions.cancel);
    FitCaptions(this);
}

void TForm2::Button1Click()
{
    if (Form1 && !Form1->SaveChosenViews(CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()))
        return; // a file could not be written: the chooser stays over the disabled main window
    closeChooser();
}

void TForm2::Button2Click()
{
    closeChooser();
}

void TForm2::closeChooser()
{
    // Enabled before the focus calls below, because Qt ignores setFocus on a disabled widget.
    if (Form1)
        Form1->setEnabled(true);
    hide();
    if (Form1) {
        Form1->activateWindow();
        Form1->setFocus();
    }
}

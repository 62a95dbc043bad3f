#include "Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QWidget(parent)
{
    Form4 = this;
    setWindowTitle(QStringLiteral("Info"));
}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}

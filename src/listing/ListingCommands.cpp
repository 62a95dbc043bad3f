#include "app/Unit1.h"

void TForm1::Button1Click()
{
}

void TForm1::Button5Click()
{
}

void TForm1::ShellTreeView1KeyUp(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Button1Click();
}

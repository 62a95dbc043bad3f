// The five width boxes under the grid view.
#include "app/Unit1.h"
#include "common/FileError.h"
#include "common/TextFile.h"
#include "views/ViewWidgets.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void TForm1::setUpWidthBoxes()
{
    QLineEdit* boxes[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = boxes[i];
        // Only digits reach a box: two for the number column, three for the others.
        box->setMaxLength(i == 0 ? 2 : 3);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        connect(box, &QLineEdit::textChanged, this, [this, i] { EditChange(i + 1); });
    }
}

void TForm1::EditChange(int n)
{
    QLineEdit* boxes[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
    const QString text = boxes[n - 1]->text();
    if (text.isEmpty() || state.StartingUp)
        return;
    try {
        // The file may have changed since: its other lines are kept as they are now.
        options.Memo3.assign(TextFile::readLines(options.path()));
    } catch (const FileError& e) {
        reportFileError(e);
        return;
    }
    views.grid.setColWidth(n - 1, text.toInt());
    StringGrid1->refresh();
    options.SetOptionLine(18 + n, text);
    try {
        options.SaveOptions();
    } catch (const FileError& e) {
        reportFileError(e);
    }
}

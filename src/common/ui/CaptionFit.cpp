#include "CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

namespace {

int roomToTheRight(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent ? parent->width() - w->x() - 4 : w->width();
}

void fit(QWidget* w)
{
    if (w->isWindow())
        return;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
        // A text that fits on one line where the parent has room stays one line.
        const int oneLine = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin() + 4;
        if (oneLine > label->width() && oneLine <= roomToTheRight(label) && !label->text().contains(u'\n')) {
            label->resize(oneLine, label->fontMetrics().height() + 2);
            return;
        }
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            label->resize(label->width(), needed);
        return;
    }
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w))
        return;
    if (w->parentWidget())
        w->setFont(w->parentWidget()->font()); // a caption that changed may fit in full again
    int needed = w->sizeHint().width();
    if (needed <= w->width())
        return;
    if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) {
        w->resize(std::min(needed, std::max(roomToTheRight(w), w->width())), w->height());
        if (needed <= w->width())
            return;
    }
    QFont f = w->font();
    while (w->sizeHint().width() > w->width() && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        w->setFont(f);
    }
}

} // namespace

void fitCaptions(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        fit(w);
}

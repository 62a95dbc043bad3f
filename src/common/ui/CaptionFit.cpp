// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

namespace {

// Set on a control whose font this pass made smaller, and only there: a font
// a window gave a control on purpose (the About window's links) is its own.
constexpr char kShrunk[] = "quarnelShrunkCaption";

int roomToTheRight(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent ? parent->width() - w->x() - 4 : w->width();
}

// A push button's caption inside its frame, with some room on either side.
// Its size hint would ask for the style's full margins and for a minimum
// width some styles give every button, which the design's buttons never have.
int neededWidth(const QWidget* w)
{
    if (auto* button = qobject_cast<const QPushButton*>(w); button && button->icon().isNull()) {
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 2 * (frame + 2);
    }
    return w->sizeHint().width();
}

} // namespace

void fitCaption(QWidget* w)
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
    if (w->property(kShrunk).toBool()) {
        // A caption that changed may fit in full again.
        w->setFont(QFont());
        w->setProperty(kShrunk, false);
    }
    const int needed = neededWidth(w);
    if (needed <= w->width())
        return;
    if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) {
        w->resize(std::min(needed, std::max(roomToTheRight(w), w->width())), w->height());
        if (needed <= w->width())
            return;
    }
    // The last resort, for this one caption only.
    QFont f = w->font();
    const bool inPixels = f.pixelSize() > 0;
    w->setProperty(kShrunk, true);
    while (neededWidth(w) > w->width() && (inPixels ? f.pixelSize() > 8 : f.pointSizeF() > 6.5)) {
        if (inPixels)
            f.setPixelSize(f.pixelSize() - 1);
        else
            f.setPointSizeF(f.pointSizeF() - 0.5);
        w->setFont(f);
    }
}

void fitCaptions(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        fitCaption(w);
}

QString shownCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

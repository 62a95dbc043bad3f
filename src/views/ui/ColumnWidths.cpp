// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColumnWidths.h"

#include "ViewWidgets.h"
#include "common/FileError.h"
#include "common/ProgramState.h"
#include "common/SettingsFolder.h"
#include "common/TextFile.h"
#include "common/ui/ObjectNames.h"
#include "common/ui/WindowContext.h"
#include "lang/LanguageTables.h"
#include "options/OptionsFile.h"
#include "views/RunningList.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
constexpr int kLabelGap = 4;
// Three digits with the box's frame; narrow enough that a label fits between
// two boxes with room on both sides.
constexpr int kEditWidth = 28;
} // namespace

ColumnWidths::ColumnWidths(WindowContext& context, GridView& gridView, QWidget* gridPage)
    : QObject(gridPage), context_(context), gridView_(gridView)
{
    const LanguageTable& german = LanguageTable::german();
    widthBox = new QGroupBox(german.main.widthGroup, gridPage);
    widthBox->setGeometry(0, 335, 464, 37);
    widthBox->setFlat(true);
    // The title sits on the group's top line, as the edit boxes' caption, and
    // the line runs above the boxes, not through them.
    widthBox->setStyleSheet(QStringLiteral(
        "QGroupBox { border: none; border-top: 1px solid palette(mid); margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: border; subcontrol-position: top left; left: 4px; top: -6px;"
        " padding: 0 3px; }"));
    static const char* const captions[] = {"Nr :", "File :", "Size :", "Typ :", "Date :"};
    QLineEdit** boxes[] = {&numberWidthEdit, &nameWidthEdit, &sizeWidthEdit, &typeWidthEdit, &dateWidthEdit};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), widthBox);
        label->move(60 + i * 80, 15);
        label->adjustSize();
        widthLabels[i] = label;
        auto* box = new QLineEdit(widthBox);
        box->setGeometry(60 + i * 80 + 36, 12, kEditWidth, 20);
        // Only digits reach a box: two for the number column, three for the others.
        box->setMaxLength(i == 0 ? 2 : 3);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        connect(box, &QLineEdit::textChanged, this, [this, i] { widthChanged(i); });
        *boxes[i] = box;
    }
    setObjectNames({
        {widthBox, "widthBox"},
        {numberWidthEdit, "numberWidthEdit"},
        {nameWidthEdit, "nameWidthEdit"},
        {sizeWidthEdit, "sizeWidthEdit"},
        {typeWidthEdit, "typeWidthEdit"},
        {dateWidthEdit, "dateWidthEdit"},
    });
}

std::array<QLineEdit*, 5> ColumnWidths::edits() const
{
    return {numberWidthEdit, nameWidthEdit, sizeWidthEdit, typeWidthEdit, dateWidthEdit};
}

void ColumnWidths::widthChanged(int column)
{
    const QString text = edits()[size_t(column)]->text();
    if (text.isEmpty() || context_.state().startingUp)
        return;
    OptionsFile& options = context_.options();
    try {
        // The file may have changed since: its other lines are kept as they are now.
        options.stored.assign(readSettingsFile(options.path()));
    } catch (const FileError& e) {
        context_.reportFileError(e);
        return;
    }
    context_.list().views().grid.setColWidth(column, text.toInt());
    gridView_.refresh();
    options.setOptionLine(OptionLines::columnWidth(column), text);
    try {
        options.saveOptions();
    } catch (const FileError& e) {
        context_.reportFileError(e);
    }
}

bool ColumnWidths::showDetailColumns(bool details)
{
    RunningList& list = context_.list();
    if (list.hasDetailEntries())
        return true;
    if (details) {
        int widths[3];
        try {
            for (int i = 0; i < 3; ++i)
                widths[i] = OptionLines::wholeNumber(context_.options().stored, OptionLines::columnWidth(2 + i));
        } catch (const OptionLines::BadLine& e) {
            context_.reportBadOptionLine(e.line, e.text);
            return false;
        }
        for (int i = 0; i < 3; ++i)
            list.views().grid.setColWidth(2 + i, widths[i]);
        gridView_.refresh();
    }
    setDetailWidthsEnabled(details);
    return true;
}

void ColumnWidths::setDetailWidthsEnabled(bool enabled)
{
    for (QLineEdit* edit : {sizeWidthEdit, typeWidthEdit, dateWidthEdit})
        edit->setEnabled(enabled);
}

void ColumnWidths::placeControls(int notebookHeight)
{
    widthBox->setGeometry(widthBox->x(), notebookHeight - 66, gridView_.width() + 1, widthBox->height());
}

namespace {

// Where each width label ends at the latest and each box begins, from the
// left of the width group: the German labels are wider.
struct WidthPlaces {
    int labelLeft[5];
    int editLeft[5];
};
constexpr WidthPlaces kGermanPlaces{{24, 78, 155, 236, 306}, {44, 112, 193, 263, 352}};
constexpr WidthPlaces kEnglishPlaces{{24, 78, 146, 218, 288}, {44, 103, 175, 245, 320}};

} // namespace

void ColumnWidths::applyTexts(const MainWindowTexts& texts, bool german)
{
    const WidthPlaces& places = german ? kGermanPlaces : kEnglishPlaces;
    const auto boxes = edits();
    for (int i = 0; i < 5; ++i) {
        widthLabels[i]->setText(texts.widthLabels[i]);
        widthLabels[i]->adjustSize();
        // A label ends a few pixels before its box, further left if need be,
        // but never onto the box before it: then it takes the middle between.
        const int width = widthLabels[i]->width();
        const int boxLeft = places.editLeft[i];
        const int before = i > 0 ? places.editLeft[i - 1] + kEditWidth : 0;
        int left = std::min(places.labelLeft[i], boxLeft - kLabelGap - width);
        if (left < before + kLabelGap)
            left = before + (boxLeft - before - width) / 2;
        widthLabels[i]->move(left, widthLabels[i]->y());
        boxes[size_t(i)]->move(places.editLeft[i], boxes[size_t(i)]->y());
    }
    widthBox->setTitle(texts.widthGroup);
}

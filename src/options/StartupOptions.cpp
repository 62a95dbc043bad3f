// The options file applied when the main window is first shown.
#include "app/Unit1.h"
#include "common/FileError.h"
#include "common/UserDialogs.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/Unit3.h"
#include "views/ViewWidgets.h"
#include "app/CaptionFit.h"
#include "app/TabbedNotebook.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A line that must hold a whole number and does not.
struct OptionValueError {
    int line;
    QString text;
};

} // namespace

void TForm1::applyListingOptionLines()
{
    const LineList& o = options.Memo3;
    auto on = [&o](int i) { return o.lineOrEmpty(i) != QLatin1String("0"); };
    InfozeigefalskeineMp3DateinenimOrdnersind1->setChecked(on(9));
    Dateiendungenmitanzeigen1->setChecked(on(10));
    GanzenDateifahrtanzeigen1->setChecked(on(11));
    LinkzudenDateienbeiHTML1->setChecked(on(12));
    GanzenDateifahrtanzeigen1Click(); // the link box follows the whole-path box
}

void TForm1::applyLanguageLine()
{
    const bool german = options.Memo3.lineOrEmpty(13) == QLatin1String("0");
    if (german)
        ApplyGermanTexts();
    else
        ApplyEnglishTexts();
    Deutsch1->setChecked(german);
    English1->setChecked(!german);
}

void TForm1::ApplyOptionsAtStartup()
{
    // 1. Both copies from the file.
    try {
        options.LoadOptions();
    } catch (const FileError& e) {
        reportFileError(e);
        return;
    }
    const LineList& o = options.Memo3;
    auto on = [&o](int i) { return o.lineOrEmpty(i) != QLatin1String("0"); };
    auto number = [&o](int i) {
        bool ok = false;
        const int v = o.lineOrEmpty(i).trimmed().toInt(&ok);
        if (!ok)
            throw OptionValueError{i, o.lineOrEmpty(i)};
        return v;
    };

    try {
        // 2.
        views.grid.setColWidth(1, 600);
        TabbedNotebook1->setCurrentIndex(0);
        TabbedNotebook2->setCurrentIndex(0);
        // 3., 4. The page head, styled from lines 0..8.
        AddPageHead(views.html);
        if (Form3 && !Form3->ApplyStoredStyle())
            throw OptionValueError{-1, QString()}; // already reported
        // 5. Lines 9..12.
        applyListingOptionLines();
        // 6. Line 13: the language.
        applyLanguageLine();
        // 7. Line 14, then the header rows.
        versuch1->setChecked(on(14));
        ::ApplyHeaders(views, isGerman() ? Language::German : Language::English, versuch1->isChecked(),
                       state.DetailsInList);
        // 8. Line 15.
        InfozeigenwievieleDateiengefundenwurden1->setChecked(on(15));
        // The numbers the last steps read are checked before the file is
        // written, so a bad one leaves the user's file as it is.
        {
            QStringList completed = o.lines();
            while (completed.size() < OptionsFile::kLineCount)
                completed.append(QString());
            const QStringList defaults = OptionsFile::DefaultLines();
            for (int i = 16; i < OptionsFile::kLineCount; ++i)
                if (completed[i].isEmpty())
                    completed[i] = defaults[i - 16];
            QList<int> numbers = {19, 20};
            if (completed[14] == QLatin1String("1"))
                numbers << 21 << 22 << 23;
            if (completed[18] == QLatin1String("0"))
                numbers << 16 << 17;
            for (int i : numbers) {
                bool ok = false;
                completed[i].trimmed().toInt(&ok);
                if (!ok)
                    throw OptionValueError{i, completed[i]};
            }
        }
        // 9. Missing lines completed and written. A program folder that
        // cannot be written is reported once; the program goes on with the
        // completed lines in memory.
        try {
            options.CompleteOptionLines();
        } catch (const FileError& e) {
            reportFileError(e);
            optionsWriteReported_ = true;
            options.Memo7.assign(options.Memo3);
        }
        // 10. Width boxes; the change handlers do nothing while starting up.
        const bool detailWidths = o.line(14) == QLatin1String("1");
        QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
        for (int i = 0; i < 5; ++i)
            edits[i]->setText(o.line(19 + i));
        for (int i = 2; i < 5; ++i)
            edits[i]->setEnabled(detailWidths);
        // 11. Column widths.
        views.grid.setColWidth(0, number(19));
        views.grid.setColWidth(1, number(20));
        if (detailWidths)
            for (int c = 2; c < 5; ++c)
                views.grid.setColWidth(c, number(19 + c));
        refreshViews();
        // 12. The window's size, or maximized shortly after.
        if (o.line(18) == QLatin1String("0")) {
            const int w = number(16);
            const int h = number(17);
            setWindowState(Qt::WindowNoState);
            resize(w, h);
        } else {
            state.StartMaximized = true;
        }
    } catch (const OptionValueError& e) {
        if (e.line >= 0)
            reportBadOptionLine(e.line, e.text);
        // The window opens with what was applied so far. The user's file is
        // not written again in this run, so it stays as they left it.
        options.OptionsLoaded = false;
    } catch (const FileError& e) {
        reportFileError(e);
    }
    refreshViews();
}

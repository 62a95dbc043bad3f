// The options file applied when the main window is first shown.
#include "app/Unit1.h"
#include "common/FileError.h"
#include "common/UserDialogs.h"
#include "views/PageTemplate.h"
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
    slots = german ? &LanguageSlots::German() : &LanguageSlots::English();
    Deutsch1->setChecked(german);
    English1->setChecked(!german);
    ApplySearchCaptions();
}

void TForm1::ApplyOptionsAtStartup()
{
    try {
        options.LoadOptions();
    } catch (const FileError& e) {
        reportFileError(e);
        return;
    }
    const LineList& o = options.Memo3;
    auto flagOffOnlyIfZero = [&o](int i) { return o.lineOrEmpty(i) != QLatin1String("0"); };
    auto number = [&o](int i) {
        bool ok = false;
        const int v = o.lineOrEmpty(i).trimmed().toInt(&ok);
        if (!ok)
            throw OptionValueError{i, o.lineOrEmpty(i)};
        return v;
    };

    try {
        views.grid.setColWidth(1, 600);
        TabbedNotebook1->setCurrentIndex(0);
        TabbedNotebook2->setCurrentIndex(0);
        AddPageHead(views.html);
        // A stored style that cannot be read leaves the plain head; start-up goes on.
        if (Form3)
            Form3->ApplyStoredStyle();

        applyListingOptionLines();
        applyLanguageLine();

        versuch1->setChecked(flagOffOnlyIfZero(14));
        ApplyHeaders();
        InfozeigenwievieleDateiengefundenwurden1->setChecked(flagOffOnlyIfZero(15));

        options.CompleteOptionLines();

        const bool detailWidths = o.line(14) == QLatin1String("1");
        QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
        for (int i = 0; i < 5; ++i)
            edits[i]->setText(o.line(19 + i));
        for (int i = 2; i < 5; ++i)
            edits[i]->setEnabled(detailWidths);
        views.grid.setColWidth(0, number(19));
        views.grid.setColWidth(1, number(20));
        if (detailWidths)
            for (int c = 2; c < 5; ++c)
                views.grid.setColWidth(c, number(19 + c));
        refreshViews();
        FitCaptions(this);

        if (o.line(18) == QLatin1String("0")) {
            const int w = number(16);
            const int h = number(17);
            setWindowState(Qt::WindowNoState);
            resize(w, h);
        } else {
            state.StartMaximized = true;
        }
    } catch (const OptionValueError& e) {
        reportBadOptionLine(e.line, e.text);
    } catch (const FileError& e) {
        reportFileError(e);
    }
}

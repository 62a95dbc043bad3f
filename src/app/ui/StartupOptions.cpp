// The options file applied when the main window is first shown.
#include "StartupOptions.h"

#include "MainWindow.h"
#include "common/FileError.h"
#include "lang/ui/LanguageSwitch.h"
#include "options/ui/OptionsPanel.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/ui/ColumnWidths.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// A line that must hold a whole number and does not.
struct OptionValueError {
    int line;
    QString text;
};

} // namespace

void applyOptionsAtStartup(MainWindow& window, bool& writeReported)
{
    OptionsFile& options = window.options();
    ListViews& views = window.views();
    // 1. Both copies from the file.
    try {
        options.loadOptions();
    } catch (const FileError& e) {
        window.reportFileError(e);
        return;
    }
    const LineList& o = options.stored;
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
        window.showFirstPages();
        // 3., 4. The page head, styled from lines 0..8.
        addPageHead(views.html);
        if (!window.applyStoredStyle())
            throw OptionValueError{-1, QString()}; // already reported
        // 5. Lines 9..12.
        window.optionsPanel().applyListingOptionLines();
        // 6. Line 13: the language.
        window.languageSwitch().applyLanguageLine();
        // 7. Line 14, then the header rows.
        window.optionsPanel().showDetailsBox->setChecked(on(14));
        ::applyHeaders(views, window.isGerman() ? Language::German : Language::English, on(14),
                       window.state().detailsInList);
        // 8. Line 15.
        window.optionsPanel().infoCountAndTimeBox->setChecked(on(15));
        // The numbers the last steps read are checked before the file is
        // written, so a bad one leaves the user's file as it is.
        {
            QStringList completed = o.lines();
            while (completed.size() < OptionsFile::kLineCount)
                completed.append(QString());
            const QStringList defaults = OptionsFile::defaultLines();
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
            options.completeOptionLines();
        } catch (const FileError& e) {
            window.reportFileError(e);
            writeReported = true;
            options.working.assign(options.stored);
        }
        // 10. Width boxes; the change handlers do nothing while starting up.
        const bool detailWidths = o.line(14) == QLatin1String("1");
        const auto edits = window.columnWidths().edits();
        for (int i = 0; i < 5; ++i)
            edits[size_t(i)]->setText(o.line(19 + i));
        window.columnWidths().setDetailWidthsEnabled(detailWidths);
        // 11. Column widths.
        views.grid.setColWidth(0, number(19));
        views.grid.setColWidth(1, number(20));
        if (detailWidths)
            for (int c = 2; c < 5; ++c)
                views.grid.setColWidth(c, number(19 + c));
        window.refreshViews();
        // 12. The window's size, or maximized shortly after.
        if (o.line(18) == QLatin1String("0")) {
            const int w = number(16);
            const int h = number(17);
            window.setWindowState(Qt::WindowNoState);
            window.resize(w, h);
            window.centreOnScreen();
        } else {
            window.state().startMaximized = true;
        }
    } catch (const OptionValueError& e) {
        // The window opens with what was applied so far; the report stops
        // the file from being written again in this run.
        if (e.line >= 0)
            window.reportBadOptionLine(e.line, e.text);
    } catch (const FileError& e) {
        window.reportFileError(e);
    }
    window.refreshViews();
}


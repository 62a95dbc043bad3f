// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list as Excel 97-2003 workbooks: the grid's cells as text; a long list
// goes on in further workbooks.
#include "OutputFormat.h"

#include "views/ListViews.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"

namespace {

// More workbooks than this would be a list no grid holds.
constexpr int kWorkbooks = 64;

class XlsOutput final : public OutputFormat {
public:
    const char* name() const override { return "xls"; }
    QString suffix() const override { return QStringLiteral("xls"); }
    const char* help() const override
    {
        return "the list as an Excel 97-2003 workbook; more than\n"
               "65,536 rows continue in FILE_2.xls, FILE_3.xls ...,\n"
               "each starting with the header row";
    }
    const char* manual() const override
    {
        return "The list as an Excel 97\\-2003 workbook; more than 65,536 rows continue in\n"
               ".IR FILE _2.xls,\n"
               ".IR FILE _3.xls\n"
               "and so on, each starting with the header row.";
    }
    bool renamedIntoPlace() const override { return true; }
    unsigned sources() const override { return Grid; }
    SaveChoice saveChoice() const override { return SaveChoice::Workbook; }
    QString dialogFilter() const override { return QStringLiteral("Excel-Datei (*.xls)"); }
    QStringList outputFiles(const QString& name) const override { return workbookFileNames(name, kWorkbooks); }
    void write(const QString& name, const OutputSources& sources) const override
    {
        saveGridAsWorkbook(sources.views.grid, kSavedSheetName, name);
    }
};

} // namespace

const OutputFormat& xlsOutput()
{
    static const XlsOutput format;
    return format;
}

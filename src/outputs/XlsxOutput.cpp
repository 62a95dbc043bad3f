// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list as Office Open XML workbooks: numbers, sizes and dates as values
// where the records know them.
#include "OutputFormat.h"

#include "views/ListViews.h"
#include "views/SaveFormats.h"
#include "views/SpreadsheetExport.h"
#include "views/XlsxWorkbook.h"

namespace {

// A million rows each: more workbooks than this would be a list no grid holds.
constexpr int kWorkbooks = 8;

class XlsxOutput final : public OutputFormat {
public:
    const char* name() const override { return "xlsx"; }
    QString suffix() const override { return QStringLiteral("xlsx"); }
    const char* help() const override
    {
        return "the list as an Excel workbook (Office Open XML),\n"
               "sizes in bytes and dates as date cells (a date\n"
               "before 1900 or after 9999 as ISO 8601 text)";
    }
    const char* manual() const override
    {
        return "The list as an Excel workbook (Office Open XML), with sizes in bytes and\n"
               "dates as date cells, a frozen header row and a filter. A date a workbook\n"
               "cannot hold (before 1900 or after 9999) is written as ISO 8601 text, as in\n"
               "the CSV.";
    }
    bool renamedIntoPlace() const override { return true; }
    unsigned sources() const override { return Grid | Records; }
    SaveChoice saveChoice() const override { return SaveChoice::Workbook; }
    QString dialogFilter() const override { return QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"); }
    QStringList outputFiles(const QString& name) const override { return workbookFileNames(name, kWorkbooks); }
    void write(const QString& name, const OutputSources& sources) const override
    {
        saveGridAsXlsx(sources.views.grid, kSavedSheetName, name, sources.records);
    }
};

} // namespace

const OutputFormat& xlsxOutput()
{
    static const XlsxOutput format;
    return format;
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list as a web page: the HTML view and the page's closing lines, which
// the view never holds.
#include "OutputFormat.h"

#include "common/OutputFile.h"
#include "views/ListViews.h"
#include "views/PageTemplate.h"

namespace {

class PageOutput final : public OutputFormat {
public:
    const char* name() const override { return "htm"; }
    QString suffix() const override { return QStringLiteral("htm"); }
    const char* help() const override { return "the list as a web page, styled by optionen.ini"; }
    const char* manual() const override
    {
        return "The list as a web page, styled by\n"
               ".IR optionen.ini .";
    }
    bool toStandardOutput() const override { return true; }
    unsigned sources() const override { return PageView; }
    SaveChoice saveChoice() const override { return SaveChoice::Page; }
    QString dialogFilter() const override { return QStringLiteral("HTML-Datei (*.htm)"); }
    void write(const QString& name, const OutputSources& sources) const override
    {
        TextFile::writeLines(*openOutput(name, sources.standardOutput), sources.views.html, pageClosingLines(), {});
    }
};

} // namespace

const OutputFormat& pageOutput()
{
    static const PageOutput format;
    return format;
}

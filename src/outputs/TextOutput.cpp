// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list as text, line by line as the text view shows it.
#include "OutputFormat.h"

#include "common/OutputFile.h"
#include "views/ListViews.h"

namespace {

// Offers the text view as an output format and hands its lines to the text writer, in the text
// format the sources carry. textOutput() gives out one shared object, which holds no state of its
// own.
class TextOutput final : public OutputFormat {
public:
    const char* name() const override { return "txt"; }
    QString suffix() const override { return QStringLiteral("txt"); }
    const char* help() const override { return "the list as text"; }
    const char* manual() const override { return "The list as text."; }
    bool toStandardOutput() const override { return true; }
    unsigned sources() const override { return TextView; }
    SaveChoice saveChoice() const override { return SaveChoice::Text; }
    QString dialogFilter() const override { return QStringLiteral("Text-Datei (*.txt)"); }
    void write(const QString& name, const OutputSources& sources) const override
    {
        // The opened output is a temporary that lives to the end of this statement, so it outlasts
        // the writing. The empty argument stands where the page format passes its closing lines.
        TextFile::writeLines(*openOutput(name, sources.standardOutput), sources.views.text, {}, sources.textFormat);
    }
};

} // namespace

const OutputFormat& textOutput()
{
    static const TextOutput format;
    return format;
}

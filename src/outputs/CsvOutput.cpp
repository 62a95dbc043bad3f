// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list as CSV: one row per listed file, for spreadsheets and programs.
#include "OutputFormat.h"

#include "common/FileNames.h"
#include "common/OutputFile.h"

#include <string>

namespace {

// Whether a field begins like a formula, which a spreadsheet would run:
// =, +, -, @, or a tab or CR, which some skip before one.
bool beginsLikeFormula(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return false;
    switch (bytes.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return true;
    default: return false;
    }
}

// A CSV text field, always quoted: a spreadsheet that guesses the
// separator would otherwise count the slashes of the paths. A shown field
// (name, folder) that begins like a formula gets a ' first, so a file named
// "=HYPERLINK(...)" shows as text; the path stays exact for programs.
void putCsvField(std::string& line, QByteArrayView bytes, bool shown = false)
{
    line += '"';
    if (shown && beginsLikeFormula(bytes))
        line += '\'';
    for (;;) {
        const qsizetype quote = bytes.indexOf('"');
        if (quote < 0)
            break;
        line.append(bytes.data(), size_t(quote + 1));
        line += '"';
        bytes = bytes.sliced(quote + 1);
    }
    line.append(bytes.data(), size_t(bytes.size()));
    line += '"';
}

constexpr char kCsvHead[] = "\"number\",\"name\",\"folder\",\"size\",\"type\",\"modified\",\"path\"\r\n";

// One record's row.
void putCsvRow(std::string& line, const FileRecord& r)
{
    // The path's bytes once; name, folder and type are parts of them.
    const QByteArray path = encodeFileName(r.path());
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArrayView name = QByteArrayView(path).sliced(slash + 1);
    const QByteArrayView folder = QByteArrayView(path).first(slash <= 0 ? slash + 1 : slash);
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArrayView type = dot > 0 ? name.sliced(dot) : QByteArrayView();
    line += std::to_string(r.number);
    line += ',';
    putCsvField(line, name, true);
    line += ',';
    putCsvField(line, folder, true);
    line += ',';
    if (r.facts)
        line += std::to_string(r.facts->size);
    line += ',';
    putCsvField(line, type);
    line += ',';
    if (r.facts)
        appendIsoLocalTime(line, r.facts->mtime);
    line += ',';
    putCsvField(line, path);
    line += "\r\n";
}

// RFC 4180 CSV in UTF-8 with a header row: number, name, folder, size,
// type, modified, path; text fields quoted. A name that is no UTF-8 keeps
// its bytes, so the path still opens the file. Commits the output.
void writeCsv(OutputFile& out, const FileRecords& records)
{
    out.write(kCsvHead);
    std::string line;
    for (const FileRecord& r : records) {
        line.clear();
        putCsvRow(line, r);
        out.write(line.data(), qsizetype(line.size()));
    }
    out.commit();
}

class CsvOutput final : public OutputFormat {
public:
    const char* name() const override { return "csv"; }
    QString suffix() const override { return QStringLiteral("csv"); }
    const char* help() const override
    {
        return "one row per file (RFC 4180, UTF-8): number, name,\n"
               "folder, size in bytes, type, modified (ISO 8601\n"
               "local time), full path; a name that is no UTF-8\n"
               "keeps its bytes; a name or folder that begins with\n"
               "=, +, -, @, a tab or a CR gets a ' before it, so a\n"
               "spreadsheet shows it as text and runs no formula\n"
               "(the full path stays exact)";
    }
    const char* manual() const override
    {
        return "One row per file (RFC 4180, UTF\\-8, a header row): number, name, folder,\n"
               "size in bytes, type, modified (ISO 8601 local time with its offset), full\n"
               "path. A name that is no UTF\\-8 keeps its bytes. A name or folder that\n"
               "begins with\n"
               ".BR = ,\n"
               ".BR + ,\n"
               ".BR \\- ,\n"
               ".BR @ ,\n"
               "a tab or a carriage return gets a\n"
               ".B \\(aq\n"
               "before it, so that a spreadsheet shows it as text and runs no formula; the\n"
               "full path stays exact, for programs that read the file.";
    }
    bool toStandardOutput() const override { return true; }
    unsigned sources() const override { return Records; }
    void write(const QString& name, const OutputSources& sources) const override
    {
        writeCsv(*openOutput(name, sources.standardOutput), sources.records);
    }
    bool streamsRecords() const override { return true; }
    std::unique_ptr<RecordStream> recordStream(const QString& name, QIODevice* standardOutput) const override
    {
        return std::make_unique<RecordStream>([name, standardOutput] { return openOutput(name, standardOutput); },
                                              kCsvHead,
                                              [](std::string& bytes, const FileRecord& r, bool) {
                                                  putCsvRow(bytes, r);
                                              },
                                              [](std::string&, bool) {});
    }
};

} // namespace

const OutputFormat& csvOutput()
{
    static const CsvOutput format;
    return format;
}

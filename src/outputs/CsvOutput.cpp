// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list as CSV: one row per listed file, for spreadsheets and programs.
#include "OutputFormat.h"

#include "common/FileNames.h"
#include "common/OutputFile.h"

#include <charconv>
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

// The bytes of a quoted field, each '"' doubled.
void putQuotedPart(std::string& line, QByteArrayView bytes)
{
    for (;;) {
        const qsizetype quote = bytes.indexOf('"');
        if (quote < 0)
            break;
        line.append(bytes.data(), size_t(quote + 1));
        line += '"';
        bytes = bytes.sliced(quote + 1);
    }
    line.append(bytes.data(), size_t(bytes.size()));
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
    putQuotedPart(line, bytes);
    line += '"';
}

constexpr char kCsvHead[] = "\"number\",\"name\",\"folder\",\"size\",\"type\",\"modified\",\"path\"\r\n";

// Makes each record's row. The files of one folder come one after the
// other: the folder's bytes are encoded once for all of them.
class CsvRows {
public:
    void put(std::string& line, const FileRecord& r)
    {
        // A record is read in its two parts where it can be, else from its
        // whole path's bytes.
        QByteArrayView folderPart;
        QByteArrayView name;
        if (r.splitAtLastSlash()) {
            if (r.folder.constData() != folder_.constData() && r.folder != folder_) {
                folder_ = r.folder;
                folderBytes_ = encodeFileName(folder_);
            }
            folderPart = folderBytes_;
            nameBytes_ = encodeFileName(r.name);
            name = nameBytes_;
        } else {
            nameBytes_ = encodeFileName(r.path());
            const qsizetype slash = nameBytes_.lastIndexOf('/');
            folderPart = QByteArrayView(nameBytes_).first(slash + 1);
            name = QByteArrayView(nameBytes_).sliced(slash + 1);
        }
        // The folder without its final '/', but for the root.
        const QByteArrayView folder = folderPart.size() <= 1 ? folderPart : folderPart.chopped(1);
        const qsizetype dot = name.lastIndexOf('.');
        const QByteArrayView type = dot > 0 ? name.sliced(dot) : QByteArrayView();
        char number[16];
        line.append(number, size_t(std::to_chars(number, number + sizeof number, r.number).ptr - number));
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
        line += '"';
        putQuotedPart(line, folderPart);
        putQuotedPart(line, name);
        line += "\"\r\n";
    }

private:
    QString folder_;         // the folder last encoded, kept so its text stays
    QByteArray folderBytes_; // its bytes, the final '/' included
    QByteArray nameBytes_;   // the name's bytes, or the whole path's
};

// RFC 4180 CSV in UTF-8 with a header row: number, name, folder, size,
// type, modified, path; text fields quoted. A name that is no UTF-8 keeps
// its bytes, so the path still opens the file. Commits the output.
void writeCsv(OutputFile& out, const FileRecords& records)
{
    out.write(kCsvHead);
    std::string line;
    CsvRows rows;
    for (const FileRecord& r : records) {
        line.clear();
        rows.put(line, r);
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
                                              [rows = CsvRows()](std::string& bytes, const FileRecord& r,
                                                                 bool) mutable { rows.put(bytes, r); },
                                              [](std::string&, bool) {});
    }
};

} // namespace

const OutputFormat& csvOutput()
{
    static const CsvOutput format;
    return format;
}

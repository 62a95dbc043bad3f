// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list as JSON: one array of objects, one per listed file.
#include "OutputFormat.h"

#include "common/OutputFile.h"

#include <QStringView>

#include <cstdio>
#include <string>

namespace {

// The characters of a JSON string in UTF-8, encoded here rather than by
// toUtf8(), which made a text of its own for every run of plain characters.
// Each character is written on its own (a pair of surrogates as one), so a
// text's characters are those of its parts one after the other.
void putJsonChars(std::string& out, QStringView text)
{
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    auto plain = [](char16_t c) { return c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\'; };
    for (qsizetype i = 0; i < n; ++i) {
        // A run of plain characters goes on at once.
        qsizetype end = i;
        while (end < n && plain(p[end]))
            ++end;
        if (end > i) {
            const size_t at = out.size();
            out.resize(at + size_t(end - i));
            for (qsizetype k = i; k < end; ++k)
                out[at + size_t(k - i)] = char(p[k]);
            i = end;
            if (i == n)
                break;
        }
        const char16_t c = p[i];
        if (c >= 0x20 && c < 0x80) {
            if (c == u'"')
                out += "\\\"";
            else if (c == u'\\')
                out += "\\\\";
            else
                out += char(c);
            continue;
        }
        if (c >= 0x80 && c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t u = QChar::surrogateToUcs4(c, p[++i]);
            out += char(0xF0 | (u >> 18));
            out += char(0x80 | ((u >> 12) & 0x3F));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
            continue;
        }
        if (c >= 0x800 && !QChar::isSurrogate(c)) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
            continue;
        }
        char escape[8];
        switch (c) {
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            // Control characters, and a lone surrogate: a byte that is no
            // UTF-8 is U+DC80..U+DCFF already.
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        }
    }
}

// Makes each record's object, after the separator from the one before.
// The files of one folder come one after the other: the folder's characters
// are encoded once for all of them, and the path is the folder's and the
// name's.
class JsonItems {
public:
    void put(std::string& item, const FileRecord& r, bool first)
    {
        item += first ? "\n" : ",\n";
        item += "{\"number\":";
        item += std::to_string(r.number);
        // A record is read in its two parts where it can be, else from its
        // whole path.
        QString path;
        QStringView folderPart = r.folder;
        QStringView name = r.name;
        if (!r.splitAtLastSlash()) {
            path = r.path();
            const qsizetype start = path.lastIndexOf(u'/') + 1;
            folderPart = QStringView(path).first(start);
            name = QStringView(path).sliced(start);
        }
        // The folder without its final '/', but for the root. The records of
        // a folder share its text: the text of the record before needs no
        // look at its characters.
        const QStringView folder = folderPart.size() <= 1 ? folderPart : folderPart.chopped(1);
        const bool sameText = path.isEmpty() && r.folder.constData() == recordFolder_.constData()
                           && r.folder.size() == recordFolder_.size();
        if (!sameText) {
            if (folder != QStringView(folder_)) {
                folder_ = folder.toString();
                folderChars_.clear();
                putJsonChars(folderChars_, folder);
            }
            recordFolder_ = path.isEmpty() ? r.folder : QString();
        }
        name_.clear();
        putJsonChars(name_, name);
        item += ",\"name\":\"";
        item += name_;
        item += "\",\"folder\":\"";
        item += folderChars_;
        item += "\",\"size\":";
        item += r.facts ? std::to_string(r.facts->size) : std::string("null");
        item += ",\"type\":\"";
        // The type as fileTypeOf() gives it: from the name's last dot.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot > 0)
            putJsonChars(item, name.sliced(dot));
        item += "\",\"modified\":";
        if (r.facts) {
            item += '"';
            appendIsoLocalTime(item, r.facts->mtime);
            item += '"';
        } else {
            item += "null";
        }
        item += ",\"path\":\"";
        item += folderChars_;
        if (folderPart.size() > 1)
            item += '/';
        item += name_;
        item += "\"}";
    }

private:
    QString folder_;
    std::string folderChars_;
    QString recordFolder_; // the folder text of the record before, kept so its characters stay
    std::string name_;
};

void putJsonEnd(std::string& bytes, bool none)
{
    bytes += none ? "]\n" : "\n]\n";
}

// One JSON array of objects with the same fields, size a number. A byte that
// is no UTF-8 is written as the escape \udcXX (XX its value), the form that
// Python's "surrogateescape" reads back to the same bytes. Commits the output.
void writeJson(OutputFile& out, const FileRecords& records)
{
    out.write("[");
    std::string item;
    JsonItems items;
    bool first = true;
    for (const FileRecord& r : records) {
        item.clear();
        items.put(item, r, first);
        first = false;
        out.write(item.data(), qsizetype(item.size()));
    }
    item.clear();
    putJsonEnd(item, first);
    out.write(item.data(), qsizetype(item.size()));
    out.commit();
}

class JsonOutput final : public OutputFormat {
public:
    const char* name() const override { return "json"; }
    QString suffix() const override { return QStringLiteral("json"); }
    const char* help() const override
    {
        return "one array of objects with the same fields; a byte\n"
               "of a name that is no UTF-8 is written as \\udcXX\n"
               "(XX its value), which Python's \"surrogateescape\"\n"
               "turns back into the same byte";
    }
    const char* manual() const override
    {
        return "One array of objects with the same fields, the size a number. A byte of a\n"
               "name that is no UTF\\-8 is written as\n"
               ".BI \\eudc XX\n"
               ".RI ( XX\n"
               "its value), which Python's \"surrogateescape\" turns back into the same byte.";
    }
    bool toStandardOutput() const override { return true; }
    unsigned sources() const override { return Records; }
    void write(const QString& name, const OutputSources& sources) const override
    {
        writeJson(*openOutput(name, sources.standardOutput), sources.records);
    }
    bool streamsRecords() const override { return true; }
    std::unique_ptr<RecordStream> recordStream(const QString& name, QIODevice* standardOutput) const override
    {
        return std::make_unique<RecordStream>([name, standardOutput] { return openOutput(name, standardOutput); }, "[",
                                              [items = JsonItems()](std::string& bytes, const FileRecord& r,
                                                                    bool first) mutable { items.put(bytes, r, first); },
                                              putJsonEnd);
    }
};

} // namespace

const OutputFormat& jsonOutput()
{
    static const JsonOutput format;
    return format;
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list as JSON: one array of objects, one per listed file.
#include "OutputFormat.h"

#include "common/FileNames.h"
#include "common/OutputFile.h"

#include <QStringView>

#include <cstdio>
#include <string>

namespace {

qsizetype nameStart(const QString& path)
{
    return path.lastIndexOf(u'/') + 1;
}

QString folderOf(const QString& path)
{
    const qsizetype start = nameStart(path);
    return start <= 1 ? path.left(start) : path.left(start - 1);
}

void putJsonString(std::string& out, const QString& text)
{
    out += '"';
    const qsizetype n = text.size();
    qsizetype runStart = 0;
    auto flushRun = [&](qsizetype end) {
        if (end > runStart) {
            const QByteArray bytes = QStringView(text).mid(runStart, end - runStart).toUtf8();
            out.append(bytes.constData(), size_t(bytes.size()));
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        const int byte = escapedFileNameByte(text, i);
        const bool plain =
            byte < 0 && c >= 0x20 && c != u'"' && c != u'\\'
            && !(QChar::isLowSurrogate(c) && (i == 0 || !QChar::isHighSurrogate(text.at(i - 1).unicode())))
            && !(QChar::isHighSurrogate(c) && (i + 1 >= n || !QChar::isLowSurrogate(text.at(i + 1).unicode())));
        if (plain)
            continue;
        flushRun(i);
        runStart = i + 1;
        char escape[8];
        switch (c) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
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
    flushRun(n);
    out += '"';
}

// One record's object, after the separator from the one before.
void putJsonItem(std::string& item, const FileRecord& r, bool first)
{
    item += first ? "\n" : ",\n";
    item += "{\"number\":";
    item += std::to_string(r.number);
    item += ",\"name\":";
    const QString path = r.path();
    putJsonString(item, path.mid(nameStart(path)));
    item += ",\"folder\":";
    putJsonString(item, folderOf(path));
    item += ",\"size\":";
    item += r.found ? std::to_string(r.size) : std::string("null");
    item += ",\"type\":";
    putJsonString(item, fileTypeOf(path));
    item += ",\"modified\":";
    if (r.found) {
        item += '"';
        appendIsoLocalTime(item, r.mtime);
        item += '"';
    } else {
        item += "null";
    }
    item += ",\"path\":";
    putJsonString(item, path);
    item += '}';
}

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
    bool first = true;
    for (const FileRecord& r : records) {
        item.clear();
        putJsonItem(item, r, first);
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
                                              putJsonItem, putJsonEnd);
    }
};

} // namespace

const OutputFormat& jsonOutput()
{
    static const JsonOutput format;
    return format;
}

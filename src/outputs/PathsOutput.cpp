// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The listed files' paths for pipes: one a line (or NUL-ended), as the user
// gave the folder, the names' bytes as they are.
#include "OutputFormat.h"

#include "common/FileNames.h"
#include "common/OutputFile.h"

#include <algorithm>
#include <vector>

namespace {

// "music/" for "music", "music/" and "music//"; "/" for "/"; "" for the
// current folder named by no folder at all.
QByteArray prefixOf(const QString& folder)
{
    if (folder.isEmpty())
        return QByteArray();
    QByteArray bytes = encodeFileName(folder);
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    return bytes.endsWith('/') ? bytes : bytes + '/';
}

class PathsOutput final : public OutputFormat {
public:
    const char* name() const override { return "paths"; }
    QString suffix() const override { return QString(); }
    const char* valueName() const override { return ""; }
    const char* help() const override
    {
        return "instead of the list, each file's path on a line of\n"
               "its own, as the folder was given (relative stays\n"
               "relative), its bytes as they are: no header, no\n"
               "numbers; in the order of the bytes (LC_ALL=C sort)";
    }
    const char* manual() const override
    {
        return "Instead of the list, each file's path on a line of its own to standard output,\n"
               "as the folder was given (a relative folder stays relative), with the bytes of\n"
               "its name as they are: no header, no numbers, no character replaced; each\n"
               "folder's paths in the order of their bytes, as\n"
               ".B \"LC_ALL=C sort\"\n"
               "orders them. With\n"
               ".BR \\-0 ,\n"
               "each path ends with a NUL byte instead, for\n"
               ".BR \"xargs \\-0\" .";
    }
    bool toStandardOutput() const override { return true; }
    unsigned sources() const override { return RecordPaths; }
    void write(const QString& name, const OutputSources& sources) const override
    {
        const std::unique_ptr<OutputFile> out = openOutput(name, sources.standardOutput);
        const char end = sources.nulTerminated ? '\0' : '\n';
        const auto& folders = sources.listedFolders;
        const auto& records = sources.records;
        // Each folder's paths as it was given and in the order of their
        // bytes, as a run that writes only paths gives them; the files of
        // --files-from in their own order.
        std::vector<QByteArray> lines;
        for (size_t group = 0; group <= folders.size(); ++group) {
            const size_t from = group == 0 ? 0 : folders[group - 1].firstRecord;
            const size_t to = group < folders.size() ? folders[group].firstRecord : records.size();
            lines.clear();
            QByteArray absolute, given;
            if (group > 0) {
                absolute = prefixOf(folders[group - 1].absolute);
                given = prefixOf(folders[group - 1].given);
            }
            for (size_t i = from; i < to && i < records.size(); ++i) {
                QByteArray line = encodeFileName(records[i].path());
                if (!absolute.isEmpty() && line.startsWith(absolute))
                    line.replace(0, absolute.size(), given);
                lines.push_back(std::move(line));
            }
            if (group > 0 && !folders[group - 1].inGivenOrder)
                std::sort(lines.begin(), lines.end());
            for (QByteArray& line : lines) {
                line += end;
                out->write(line.constData(), line.size());
            }
        }
        out->commit();
    }
};

} // namespace

const OutputFormat& pathsOutput()
{
    static const PathsOutput format;
    return format;
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListCommandOptions.h"
#include "views/FileRecords.h"

#include <utility>
#include <vector>

class QIODevice;
class QTextStream;
class WorkbookStream;
class XlsxStream;
struct ListViews;
namespace ListDocument {
class Lock;
}

// The outputs written while the list is made, to be completed.
struct OutputStreams {
    TextFile::LineStream* text = nullptr;
    TextFile::LineStream* page = nullptr;
    XlsxStream* xlsx = nullptr;
    WorkbookStream* xls = nullptr;
    std::vector<std::pair<const OutputFormat*, RecordStream*>> records;
};

// Writes every output asked for, side by side; failures are reported
// afterwards in the order the options list them. Returns false when one failed.
bool writeOutputs(const ListCommand& command, const ListViews& views, FileRecords& records,
                  const ListDocument::Lock* documentLock, const OutputStreams& streams,
                  std::vector<OutputSources::ListedFolder> listedFolders, QIODevice& out, QTextStream& err);

// Whether a text output can take its lines while the list is made: a file,
// which can still be turned into UTF-8 when a later line needs it; standard
// output in plain UTF-8 when it is no terminal, where the lines would mix
// with the progress and the messages. Other devices are written at the end.
// A file in a listed folder is written at the end: the file it is written
// to while the list is made would be listed.
bool streamable(const QString& name, const TextFile::TextFormat& format, QIODevice& out, const QStringList& folders);

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/TextFile.h"
#include "views/FileRecords.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QIODevice;
class RecordStream;
struct ListViews;
namespace ListDocument {
class Lock;
}

// The file name that stands for standard output.
inline const QString kStandardOutput = QStringLiteral("-");

// What a listing hands the outputs it is written to.
struct OutputSources {
    const ListViews& views;
    // The listed files, looked up, for the outputs made from records.
    const FileRecords& records;
    // The list document's lock, held by whoever read it first.
    const ListDocument::Lock* documentLock = nullptr;
    // How the text list is written.
    TextFile::TextFormat textFormat = {};
    // Where "-" writes, for the outputs that may go there.
    QIODevice* standardOutput = nullptr;
    // Each folder as it was given, where its records begin, so a path can
    // be written as the user gave the folder.
    struct ListedFolder {
        size_t firstRecord = 0;
        QString given;
        QString absolute;          // without a trailing '/', but for the root
        bool inGivenOrder = false; // a file of --files-from, not a folder's files
    };
    std::vector<ListedFolder> listedFolders;
    // Paths end with NUL instead of a line end.
    bool nulTerminated = false;
};

// One format a list is written in: the command's option for it and its
// texts, what it is made from, and how it is written. Each format is one
// file of this folder, listed once in OutputFormats.cpp.
class OutputFormat {
public:
    // What a format is made from, so a run keeps only that: the views, the
    // records with sizes and times, or the records' paths alone.
    enum Source : unsigned { TextView = 1, PageView = 2, Grid = 4, Records = 8, RecordPaths = 16, AllViews = 7 };
    // Which of the window's save choices writes it, if any.
    enum class SaveChoice { None, Text, Workbook, Page };

    virtual ~OutputFormat() = default;

    // The command's option without its dashes ("txt"), and the file name
    // extension without the dot.
    virtual const char* name() const = 0;
    virtual QString suffix() const = 0;
    // The option's value and its texts for --help (wrapped to its column)
    // and the manual page (roff). Without a value the option is a switch and
    // the format goes to standard output.
    virtual const char* valueName() const { return "FILE"; }
    virtual const char* help() const = 0;
    virtual const char* manual() const = 0;
    // Whether "-", standard output, may be given for the file.
    virtual bool toStandardOutput() const { return false; }

    virtual unsigned sources() const = 0;
    virtual SaveChoice saveChoice() const { return SaveChoice::None; }
    // The save dialog's filter; German in both languages.
    virtual QString dialogFilter() const { return {}; }

    // Whether its files are written beside their targets and renamed over
    // them, which a pipe or a terminal cannot take.
    virtual bool renamedIntoPlace() const { return false; }
    // Every file that writing to name may replace, the further workbooks
    // of a long list and a document's three files included.
    virtual QStringList outputFiles(const QString& name) const { return {name}; }
    // Throws FileError naming the file and the reason; ReaderGone when the
    // reader of standard output has gone.
    virtual void write(const QString& name, const OutputSources& sources) const = 0;

    // A format made from records alone may be written record by record
    // while the list is made, to the same bytes as write().
    virtual bool streamsRecords() const { return false; }
    virtual std::unique_ptr<RecordStream> recordStream(const QString& name, QIODevice* standardOutput) const;
};

class OutputFile;
// The output a name stands for: standard output for "-", else the file.
std::unique_ptr<OutputFile> openOutput(const QString& name, QIODevice* standardOutput);

// A data output written while the list is made: its head, then each
// record's bytes as the record comes (one the listing gave no size and time
// is looked up first, as lookUpFiles does), then its tail. A failure is
// kept and ends the writing; finish() throws it (FileError, ReaderGone, or
// running out of memory), or else commits the output.
class RecordStream final : public RecordSink {
public:
    // Appends a record's bytes; first: no record came before it.
    using Row = std::function<void(std::string& bytes, const FileRecord& record, bool first)>;
    // Appends the tail; none: no record came at all.
    using Tail = std::function<void(std::string& bytes, bool none)>;
    RecordStream(const std::function<std::unique_ptr<OutputFile>()>& open, const char* head, Row row, Tail tail);
    ~RecordStream() override;
    void put(const FileRecord& record) override;
    void finish();

private:
    void write();

    std::unique_ptr<OutputFile> file_;
    Row row_;
    Tail tail_;
    FileLooker looker_;
    std::string bytes_;
    std::exception_ptr failure_;
    bool first_ = true;
};

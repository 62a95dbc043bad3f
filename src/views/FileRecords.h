// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/FileFacts.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

// One listed file as the data outputs give it: its entry number and path,
// and its size and time: as the listing read them, or looked up once the
// listing is done where it read none (a list of names only).
struct FileRecord {
    int number = 0;
    // The path is folder + name: a folder's text is shared by the records of
    // its files, so a million records need not hold a million paths. A
    // record may hold its whole path as name, its folder empty.
    QString folder;
    QString name;
    // Size and time where known: read by the listing, or looked up after;
    // none once looked up means the file has gone since it was listed.
    std::optional<FileFacts> facts;

    QString path() const { return folder + name; }
    // Whether folder and name are the path's parts on either side of its
    // last '/', so a writer can take them without joining them.
    bool splitAtLastSlash() const { return folder.endsWith(u'/') && !name.contains(u'/'); }
};

// Takes each record as the listing makes it: an output written while the
// list is made.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void put(const FileRecord& record) = 0;
};

// The listed files' records, in the order of their numbers. Each record
// goes to the sinks as it comes, and is kept unless no output wants it
// once the list is made.
class FileRecords {
public:
    void push_back(FileRecord record)
    {
        for (RecordSink* sink : sinks_)
            sink->put(record);
        if (kept_)
            records_.push_back(std::move(record));
    }
    void reserve(size_t n)
    {
        if (kept_)
            records_.reserve(n);
    }
    void passTo(RecordSink& sink) { sinks_.push_back(&sink); }
    void keep(bool kept) { kept_ = kept; }

    // The records kept.
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    FileRecord& operator[](size_t i) { return records_[i]; }
    const FileRecord& operator[](size_t i) const { return records_[i]; }
    const FileRecord& front() const { return records_.front(); }
    const FileRecord& back() const { return records_.back(); }
    std::vector<FileRecord>::iterator begin() { return records_.begin(); }
    std::vector<FileRecord>::iterator end() { return records_.end(); }
    std::vector<FileRecord>::const_iterator begin() const { return records_.begin(); }
    std::vector<FileRecord>::const_iterator end() const { return records_.end(); }

private:
    std::vector<FileRecord> records_;
    std::vector<RecordSink*> sinks_;
    bool kept_ = true;
};

// Looks files up relative to their folder, opened once for the files of
// one folder in a row: a listing sorted by path looks each folder up once,
// not once per file. Fills in size and time as lookUpFiles does.
class FileLooker {
public:
    FileLooker() = default;
    ~FileLooker();
    FileLooker(const FileLooker&) = delete;
    FileLooker& operator=(const FileLooker&) = delete;
    void lookUp(FileRecord& r);

private:
    QByteArray folder_;
    int fd_ = -1;
};

// Fills in size and time of every record not found yet, as the listing
// does: a link's target, or the link itself when its target is missing.
// Runs on threads.
void lookUpFiles(FileRecords& records);

// The type column: the extension, dot included, as the name has it.
QString fileTypeOf(const QString& path);
// A time in the local time zone, with its offset from UTC in seconds.
struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    long offset = 0;
};
LocalTime localTime(qint64 secondsSinceEpoch);
// ISO 8601 local time with its offset: 2024-03-01T14:05:09+01:00.
QByteArray isoLocalTime(qint64 secondsSinceEpoch);
// The same appended to out.
void appendIsoLocalTime(std::string& out, qint64 secondsSinceEpoch);

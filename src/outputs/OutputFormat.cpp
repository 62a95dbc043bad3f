// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutputFormat.h"

#include "common/OutputFile.h"

// Picks where an output goes and carries a record-by-record output from opening to commit. The
// constructor opens the file and writes the head, put() adds one row per record, and finish()
// writes the tail and commits, so it comes last. They share failure_: once it is set the file is
// dropped, put() does nothing and finish() rethrows it.
std::unique_ptr<OutputFile> openOutput(const QString& name, QIODevice* standardOutput)
{
    if (name == kStandardOutput && standardOutput)
        return std::make_unique<OutputFile>(*standardOutput, QStringLiteral("standard output"));
    return std::make_unique<OutputFile>(name);
}

std::unique_ptr<RecordStream> OutputFormat::recordStream(const QString&, QIODevice*) const
{
    return nullptr;
}

RecordStream::RecordStream(const std::function<std::unique_ptr<OutputFile>()>& open, const char* head, Row row,
                           Tail tail)
    : row_(std::move(row)), tail_(std::move(tail))
{
    try {
        file_ = open();
        file_->write(head);
    } catch (...) {
        failure_ = std::current_exception();
        file_.reset();
    }
}

RecordStream::~RecordStream() = default;

void RecordStream::put(const FileRecord& record)
{
    if (failure_)
        return;
    try {
        bytes_.clear();
        if (record.facts) {
            row_(bytes_, record, first_);
        } else {
            // The record comes in const, so the look-up fills in a copy.
            FileRecord looked = record;
            looker_.lookUp(looked);
            row_(bytes_, looked, first_);
        }
        first_ = false;
        write();
    } catch (...) {
        failure_ = std::current_exception();
        file_.reset();
    }
}

void RecordStream::write()
{
    file_->write(bytes_.data(), qsizetype(bytes_.size()));
}

void RecordStream::finish()
{
    if (failure_)
        std::rethrow_exception(failure_);
    try {
        bytes_.clear();
        // With no record written first_ is still true, which tells the tail that none came.
        tail_(bytes_, first_);
        write();
        file_->commit();
    } catch (...) {
        file_.reset();
        throw;
    }
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/FileFacts.h"
#include "common/StringGrid.h"
#include "views/FileRecords.h"
#include "views/ListViews.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

// The most rows one sheet holds.
inline constexpr int kXlsxMaxRows = 1048576;

// Writes rows of the grid into Office Open XML workbooks (.xlsx) as they
// come: one sheet of up to 1,048,576 rows, the header row first, frozen and
// with an autofilter. Entry numbers are numbers; with details (five columns)
// the size is a number of bytes and the date a date cell where the row's
// file facts are known; other rows (such as those of an opened document)
// keep their texts. More rows go on in FILE_2.xlsx ..., each again starting
// with the header row. Each file replaces its target only once it is
// complete; files not finished are removed. Throws FileError.
class XlsxWriter {
public:
    // rowsPerSheet, the header row counted, is the format's limit but in tests.
    XlsxWriter(const QString& fileName, const QString& sheetName, std::vector<QString> header,
               int rowsPerSheet = kXlsxMaxRows);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // One row of grid texts; the entry's number, where the row has one, goes
    // in as a number in place of the first text. Texts beyond the header's
    // columns are left out.
    void addRow(std::optional<int> number, const QString* texts, int count, const FileFacts* facts);
    // Completes the last workbook; returns every file written.
    QStringList finish();

private:
    class Book;
    void startBook();
    void commitBook();

    QString fileName_, sheetName_;
    std::vector<QString> header_;
    int rowsPerSheet_;
    std::unique_ptr<Book> book_;
    int books_ = 0;
    QStringList written_;
};

// A workbook written while the list is made: each entry goes in as it is
// rendered, so the grid need not be kept. A failure, from the start on, is
// held and thrown by finish(), which returns the files written.
class XlsxStream : public GridRowSink {
public:
    XlsxStream(const QString& fileName, const QString& sheetName, std::vector<QString> header);
    void put(const Entry& entry, const GridRowTexts& row) override;
    bool wantsFacts() const override { return true; }
    QStringList finish();

private:
    std::optional<XlsxWriter> writer_;
    std::exception_ptr failure_;
};

// The whole grid at once; the records, by entry number, give the facts.
// Returns the files written.
QStringList saveGridAsXlsx(const StringGrid& grid, const QString& sheetName, const QString& fileName,
                           const FileRecords& records);

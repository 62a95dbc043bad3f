#pragma once

#include "common/StringGrid.h"
#include "views/FileRecords.h"

#include <QString>
#include <QStringList>

// Writes the grid as Office Open XML workbooks (.xlsx): one sheet of up to
// 1,048,576 rows, header row frozen and with an autofilter. Entry numbers are
// numbers; with details the size is a number of bytes and the date a date
// cell, taken from the records of the same entry number (rows without one,
// such as those of an opened document, keep their texts). More rows continue
// in FILE_2.xlsx ..., each starting with the header row. Replaces each file
// only once it is complete. Returns the files written; throws FileError.
QStringList saveGridAsXlsx(const StringGrid& grid, const QString& sheetName, const QString& fileName,
                           const FileRecords& records);

// The most rows one sheet holds.
inline constexpr int kXlsxMaxRows = 1048576;

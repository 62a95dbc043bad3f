// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The file behind each entry listed in this run of the program, so that the
// window can open it, its folder, or copy its path. Entries are numbered
// consecutively; a folder's path is kept once for all its files and each name
// as its bytes in large blocks, so a million entries cost some 30 bytes each.
class EntryFiles {
public:
    EntryFiles() = default;
    EntryFiles(const EntryFiles& other) { *this = other; }
    EntryFiles& operator=(const EntryFiles& other);
    EntryFiles(EntryFiles&&) noexcept = default;
    EntryFiles& operator=(EntryFiles&&) noexcept = default;

    // Keeps nothing; the next entry added starts the store.
    void clear();
    // Entry number's file. An entry that does not follow the last one kept
    // starts the store again from it (the list was replaced meanwhile).
    void add(int number, const QString& path);
    // Keeps the entries up to lastNumber, as a listing that was stopped leaves them.
    void truncate(int lastNumber);
    // The file of an entry; empty where the entry's file is not kept.
    QString path(int number) const;

    int firstNumber() const { return first_; }
    qsizetype count() const { return count_; }
    // The room taken, in bytes.
    size_t memoryUsed() const;

private:
    struct Record {
        uint32_t folder;
        uint32_t nameStart; // in the name blocks, each name followed by a 0 byte
    };
    static constexpr int kRecordBits = 16;
    static constexpr size_t kRecordsPerBlock = size_t(1) << kRecordBits;
    static constexpr int kNameBits = 18;
    static constexpr size_t kNameBlockSize = size_t(1) << kNameBits;

    uint32_t folderIndex(const QString& folder);

    int first_ = 1;
    qsizetype count_ = 0;
    std::vector<std::unique_ptr<Record[]>> records_;
    std::vector<std::unique_ptr<char[]>> names_;
    size_t nameEnd_ = 0; // where the next name goes
    QStringList folders_;
    QHash<QString, uint32_t> folderIndexes_;
    uint32_t lastFolder_ = 0;
};

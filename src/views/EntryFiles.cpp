// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntryFiles.h"

#include "common/FileNames.h"

#include <algorithm>
#include <cstring>

// Keeps the paths of consecutively numbered entries in compact form, each split into a folder
// index and an offset into shared name blocks. Adding an entry first brings the store in line with
// its number, then appends the name and a record pointing to it; looking one up reverses the
// split. Records hold offsets and indexes rather than pointers, so copying the blocks whole and in
// order keeps them valid.
EntryFiles& EntryFiles::operator=(const EntryFiles& other)
{
    if (this == &other)
        return *this;
    first_ = other.first_;
    count_ = other.count_;
    records_.clear();
    for (const auto& block : other.records_) {
        records_.push_back(std::make_unique<Record[]>(kRecordsPerBlock));
        std::copy_n(block.get(), kRecordsPerBlock, records_.back().get());
    }
    names_.clear();
    for (const auto& block : other.names_) {
        names_.push_back(std::make_unique<char[]>(kNameBlockSize));
        std::copy_n(block.get(), kNameBlockSize, names_.back().get());
    }
    nameEnd_ = other.nameEnd_;
    folders_ = other.folders_;
    folderIndexes_ = other.folderIndexes_;
    lastFolder_ = other.lastFolder_;
    return *this;
}

void EntryFiles::clear()
{
    first_ = 1;
    count_ = 0;
    records_.clear();
    names_.clear();
    nameEnd_ = 0;
    folders_.clear();
    folderIndexes_.clear();
    lastFolder_ = 0;
}

// The index is the folder's position in folders_, so the list and the hash must grow together and
// nothing may be removed from the list alone.
uint32_t EntryFiles::folderIndex(const QString& folder)
{
    // Files of one folder mostly come one after the other.
    if (lastFolder_ < uint32_t(folders_.size()) && folders_[lastFolder_] == folder)
        return lastFolder_;
    auto found = folderIndexes_.constFind(folder);
    if (found == folderIndexes_.cend()) {
        found = folderIndexes_.insert(folder, uint32_t(folders_.size()));
        folders_.append(folder);
    }
    lastFolder_ = *found;
    return lastFolder_;
}

void EntryFiles::add(int number, const QString& path)
{
    // With entries 5 to 9 kept, 10 is appended, 12 leaves a gap and clears the store, and 7 cuts
    // it back to 5 and 6 first.
    if (count_ > 0 && number > first_ + count_)
        clear();
    else if (count_ > 0 && number < first_ + count_)
        truncate(number - 1);
    if (count_ == 0) {
        clear();
        first_ = number;
    }
    const qsizetype slash = path.lastIndexOf(u'/');
    const QByteArray name = encodeFileName(path.mid(slash + 1));
    const size_t size = size_t(name.size()) + 1;
    // nameStart has 32 bits, so the store is emptied before an offset could outgrow it.
    if (size > kNameBlockSize || nameEnd_ + kNameBlockSize > size_t(UINT32_MAX)) {
        clear(); // no file name is that long; a store this full keeps nothing more
        return;
    }
    // A name never spans two blocks.
    if (nameEnd_ + size > names_.size() * kNameBlockSize) {
        nameEnd_ = names_.size() * kNameBlockSize;
        names_.push_back(std::make_unique<char[]>(kNameBlockSize));
    }
    std::memcpy(names_.back().get() + (nameEnd_ & (kNameBlockSize - 1)), name.constData(), size);
    const size_t slot = size_t(count_) & (kRecordsPerBlock - 1);
    if (slot == 0)
        records_.push_back(std::make_unique<Record[]>(kRecordsPerBlock));
    records_.back()[slot] = Record{folderIndex(path.left(slash + 1)), uint32_t(nameEnd_)};
    nameEnd_ += size;
    ++count_;
}

void EntryFiles::truncate(int lastNumber)
{
    const qsizetype keep = qsizetype(lastNumber) - first_ + 1;
    if (keep <= 0) {
        clear();
        return;
    }
    if (keep >= count_)
        return;
    count_ = keep;
    // Rounds up to whole blocks: 65536 entries need one, 65537 need two.
    records_.resize((size_t(count_) + kRecordsPerBlock - 1) >> kRecordBits);
    const Record& last = records_[size_t(count_ - 1) >> kRecordBits][size_t(count_ - 1) & (kRecordsPerBlock - 1)];
    const char* lastName = names_[last.nameStart >> kNameBits].get() + (last.nameStart & (kNameBlockSize - 1));
    // The next name goes right after the last kept one's 0 byte; folders stay, even those no
    // longer used.
    nameEnd_ = last.nameStart + std::strlen(lastName) + 1;
    names_.resize((nameEnd_ + kNameBlockSize - 1) >> kNameBits);
}

QString EntryFiles::path(int number) const
{
    const qsizetype i = qsizetype(number) - first_;
    if (i < 0 || i >= count_)
        return QString();
    const Record& r = records_[size_t(i) >> kRecordBits][size_t(i) & (kRecordsPerBlock - 1)];
    const char* name = names_[r.nameStart >> kNameBits].get() + (r.nameStart & (kNameBlockSize - 1));
    // The folder text still ends in its slash, so joining the two restores the path.
    return folders_[r.folder] + decodeFileName(name, qsizetype(std::strlen(name)));
}

size_t EntryFiles::memoryUsed() const
{
    size_t folders = 0;
    for (const QString& f : folders_)
        folders += size_t(f.size()) * 2 + 32 + 48; // the text, and its place in the list and the hash
    return records_.size() * kRecordsPerBlock * sizeof(Record) + names_.size() * kNameBlockSize + folders;
}

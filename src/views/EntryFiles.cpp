// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntryFiles.h"

#include "common/FileNames.h"
#include "views/Renderings.h"

#include <algorithm>
#include <cstring>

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
    records_.resize((size_t(count_) + kRecordsPerBlock - 1) >> kRecordBits);
    const Record& last = records_[size_t(count_ - 1) >> kRecordBits][size_t(count_ - 1) & (kRecordsPerBlock - 1)];
    const char* lastName = names_[last.nameStart >> kNameBits].get() + (last.nameStart & (kNameBlockSize - 1));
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
    return folders_[r.folder] + decodeFileName(name, qsizetype(std::strlen(name)));
}

size_t EntryFiles::memoryUsed() const
{
    size_t folders = 0;
    for (const QString& f : folders_)
        folders += size_t(f.size()) * 2 + 32 + 48; // the text, and its place in the list and the hash
    return records_.size() * kRecordsPerBlock * sizeof(Record) + names_.size() * kNameBlockSize + folders;
}

namespace EntryLines {

int numberAt(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ')
        ++i;
    qint64 n = 0;
    const qsizetype digits = i;
    while (i < line.size() && line[i].isDigit() && line[i].unicode() < 128 && n < INT_MAX / 10)
        n = n * 10 + (line[i++].unicode() - u'0');
    if (i == digits || i >= line.size() || line[i] != u'.' || n <= 0)
        return 0;
    return int(n);
}

namespace {

bool isRowStart(const LineList& html, qsizetype line)
{
    return line >= 0 && line + 1 < html.size() && html.line(line).startsWith(QLatin1String("<tr>"))
        && numberAt(html.line(line + 1)) > 0;
}

// The number and length of the block starting at a row's first line.
int blockLength(const LineList& html, qsizetype start)
{
    // A detail block goes on after the name's cell with three more cells.
    const QString after = html.lineOrEmpty(start + 4);
    return after.endsWith(QLatin1String("<td>")) ? 12 : 6;
}

struct Block {
    qsizetype start = -1;
    int number = 0;
};

// The block that holds the line or the nearest one after it.
Block blockNear(const LineList& html, qsizetype line)
{
    for (qsizetype l = line; l >= 0 && l > line - 12; --l) {
        if (isRowStart(html, l)) {
            if (line < l + blockLength(html, l))
                return {l, numberAt(html.line(l + 1))};
            break;
        }
    }
    for (qsizetype l = line + 1; l < html.size() && l <= line + 12; ++l)
        if (isRowStart(html, l))
            return {l, numberAt(html.line(l + 1))};
    return {};
}

} // namespace

int entryAtHtmlLine(const LineList& html, qsizetype line)
{
    for (qsizetype l = line; l >= 0 && l > line - 12; --l) {
        if (isRowStart(html, l))
            return line < l + blockLength(html, l) ? numberAt(html.line(l + 1)) : 0;
    }
    return 0;
}

qsizetype htmlBlockOf(const LineList& html, int number)
{
    // Blocks follow the page head in the order of their numbers, 6 or 12
    // lines each; past the last one, no line is near a block.
    qsizetype low = 0;
    while (low < html.size() && low < 256 && !isRowStart(html, low))
        ++low;
    qsizetype high = html.size() - 1;
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        const Block b = blockNear(html, middle);
        if (b.start < 0 || b.number > number)
            high = middle - 1;
        else if (b.number == number)
            return b.start;
        else
            low = b.start + blockLength(html, b.start); // beyond middle: the block holds it or follows it
    }
    return -1;
}

QString linkedFile(const LineList& html, int number)
{
    const qsizetype start = htmlBlockOf(html, number);
    if (start < 0)
        return QString();
    const QString& link = html.line(start + 2);
    const qsizetype href = link.indexOf(QLatin1String("href=\""));
    if (href < 0)
        return QString();
    const qsizetype from = href + 6;
    const qsizetype to = link.indexOf(u'"', from);
    if (to < 0)
        return QString();
    QString target = htmlUnescape(link.mid(from, to - from));
    if (target.startsWith(QLatin1String("file://")))
        target = target.mid(7);
    if (!target.startsWith(u'/'))
        return QString();
    return decodeFileName(QByteArray::fromPercentEncoding(target.toUtf8()));
}

} // namespace EntryLines

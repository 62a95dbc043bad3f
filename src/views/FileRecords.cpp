// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/FileRecords.h"

#include "common/FileNames.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <exception>
#include <limits>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qsizetype nameStart(const QString& path)
{
    return path.lastIndexOf(u'/') + 1;
}

} // namespace

FileLooker::~FileLooker()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FileLooker::lookUp(FileRecord& r)
{
    const QByteArray bytes = encodeFileName(r.path());
    const qsizetype slash = bytes.lastIndexOf('/');
    struct stat st;
    bool ok;
    if (slash > 0) {
        const QByteArrayView folder(bytes.constData(), slash);
        if (folder != QByteArrayView(folder_)) {
            if (fd_ >= 0)
                ::close(fd_);
            folder_ = folder.toByteArray();
            fd_ = ::open(folder_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        const char* name = bytes.constData() + slash + 1;
        ok = fd_ >= 0 && (::fstatat(fd_, name, &st, 0) == 0 || ::fstatat(fd_, name, &st, AT_SYMLINK_NOFOLLOW) == 0);
    } else {
        ok = ::stat(bytes.constData(), &st) == 0 || ::lstat(bytes.constData(), &st) == 0;
    }
    if (!ok)
        return;
    r.facts = FileFacts{S_ISREG(st.st_mode) ? qint64(st.st_size) : 0, st.st_mtim.tv_sec};
}

void lookUpFiles(FileRecords& records)
{
    // Only the records the listing gave no facts need looking up.
    std::vector<uint32_t> wanted;
    for (size_t i = 0; i < records.size(); ++i)
        if (!records[i].facts)
            wanted.push_back(uint32_t(i));
    const size_t n = wanted.size();
    if (n == 0)
        return;
    // The files of one folder are looked up one after the other, so each
    // folder is opened once: a listing in name order is grouped by folder
    // first (a counting sort on the folders' first appearance).
    std::vector<uint32_t> order(n);
    {
        QHash<QStringView, uint32_t> folders;
        std::vector<uint32_t> folderOf(n);
        std::vector<uint32_t> counts;
        for (size_t i = 0; i < n; ++i) {
            // A view into the record's own text: its folder, or its path.
            const FileRecord& r = records[wanted[i]];
            const QString& path = r.folder.isEmpty() ? r.name : r.folder;
            const QStringView folder = QStringView(path).left(std::max<qsizetype>(0, path.lastIndexOf(u'/')));
            const auto it = folders.constFind(folder);
            uint32_t id;
            if (it == folders.constEnd()) {
                id = uint32_t(counts.size());
                folders.insert(folder, id);
                counts.push_back(0);
            } else {
                id = it.value();
            }
            folderOf[i] = id;
            ++counts[id];
        }
        uint32_t start = 0;
        for (uint32_t& c : counts) {
            const uint32_t k = c;
            c = start;
            start += k;
        }
        for (size_t i = 0; i < n; ++i)
            order[counts[folderOf[i]]++] = wanted[i];
    }
    std::vector<uint32_t>().swap(wanted);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    auto part = [&records, &order](size_t from, size_t to) {
        FileLooker looker;
        for (size_t i = from; i < to; ++i)
            looker.lookUp(records[order[i]]);
    };
    if (n < 4096 || threads == 1) {
        part(0, n);
        return;
    }
    const size_t per = (n + threads - 1) / threads;
    // A helper's failure (memory running out) is the caller's, once every
    // helper has ended.
    std::vector<std::exception_ptr> failures(threads);
    auto guarded = [&part, &failures](size_t helper, size_t from, size_t to) {
        try {
            part(from, to);
        } catch (...) {
            failures[helper] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads);
    size_t k = 1;
    for (; k < threads; ++k) {
        try {
            helpers.emplace_back(guarded, k, k * per, std::min(n, (k + 1) * per));
        } catch (const std::system_error&) {
            break;
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    for (size_t rest = k; rest < threads; ++rest)
        guarded(rest, rest * per, std::min(n, (rest + 1) * per));
    guarded(0, 0, std::min(n, per));
    for (std::thread& t : helpers)
        t.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

QString fileTypeOf(const QString& path)
{
    const qsizetype start = nameStart(path);
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > start ? path.mid(dot) : QString();
}

LocalTime localTime(qint64 secondsSinceEpoch)
{
    // The offset from UTC is asked of the time zone once per quarter hour
    // (offsets change on such boundaries); the fields follow from the local
    // seconds, as the zone's lookup is the costly part.
    // The offsets of 64 quarters are kept, each in the place of its number
    // modulo 64: a tree's files were mostly written in a few quarters, in
    // any order.
    struct Quarter {
        qint64 quarter = std::numeric_limits<qint64>::min();
        long offset = 0;
    };
    thread_local Quarter known[64];
    const qint64 quarter = secondsSinceEpoch >= 0 ? secondsSinceEpoch / 900 : (secondsSinceEpoch - 899) / 900;
    Quarter& cached = known[quint64(quarter) % 64];
    if (cached.quarter != quarter) {
        const time_t t = time_t(secondsSinceEpoch);
        struct tm local;
        cached.offset = localtime_r(&t, &local) ? local.tm_gmtoff : 0;
        cached.quarter = quarter;
    }
    LocalTime lt;
    lt.offset = cached.offset;
    const qint64 localSeconds = secondsSinceEpoch + lt.offset;
    qint64 days = localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    const qint64 secondOfDay = localSeconds - days * 86400;
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    lt.day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    lt.month = int(mp < 10 ? mp + 3 : mp - 9);
    lt.year = int(yearOfEra + era * 400 + (lt.month <= 2 ? 1 : 0));
    lt.hour = int(secondOfDay / 3600);
    lt.minute = int(secondOfDay / 60 % 60);
    lt.second = int(secondOfDay % 60);
    return lt;
}

namespace {

// At least width digits of a number not negative.
char* putDigits(char* at, qint64 value, int width)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n < width)
        digits[n++] = '0';
    while (n > 0)
        *at++ = digits[--n];
    return at;
}

// Written by hand: a million dates through snprintf took a twentieth of a
// CSV listing.
qsizetype writeIsoLocalTime(char* text, qint64 secondsSinceEpoch)
{
    const LocalTime t = localTime(secondsSinceEpoch);
    const long minutes = (t.offset < 0 ? -t.offset : t.offset) / 60;
    char* at = text;
    // A year before 1 BC keeps four digits after its sign, as ISO 8601 writes it.
    if (t.year < 0)
        *at++ = '-';
    at = putDigits(at, t.year < 0 ? -qint64(t.year) : t.year, 4);
    *at++ = '-';
    at = putDigits(at, t.month, 2);
    *at++ = '-';
    at = putDigits(at, t.day, 2);
    *at++ = 'T';
    at = putDigits(at, t.hour, 2);
    *at++ = ':';
    at = putDigits(at, t.minute, 2);
    *at++ = ':';
    at = putDigits(at, t.second, 2);
    *at++ = t.offset < 0 ? '-' : '+';
    at = putDigits(at, minutes / 60, 2);
    *at++ = ':';
    at = putDigits(at, minutes % 60, 2);
    return at - text;
}

} // namespace

QByteArray isoLocalTime(qint64 secondsSinceEpoch)
{
    char text[64];
    return QByteArray(text, writeIsoLocalTime(text, secondsSinceEpoch));
}

void appendIsoLocalTime(std::string& out, qint64 secondsSinceEpoch)
{
    char text[64];
    out.append(text, size_t(writeIsoLocalTime(text, secondsSinceEpoch)));
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/TextFile.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// What every fuzz target shares: the input as the program reads a file, and a
// check that ends the run as a crash (so libFuzzer keeps the input) when a
// property of the code under test does not hold.

namespace Fuzz {

// A text for a report: printable ASCII as it is, everything else as \uXXXX.
inline std::string shown(const QString& text)
{
    std::string out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != u'\\') {
            out += char(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(u));
            out += buf;
        }
    }
    return out;
}

[[noreturn]] inline void fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "\n*** fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    std::abort();
}

// The bytes as TextFile::readLines takes a file apart.
inline QStringList linesOf(const QByteArray& bytes)
{
    return TextFile::splitLines(TextFile::decode(bytes));
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The program runs with the user's locale; the fuzz runs, like the tests, with
// the German one, so sorting and texts are the same on every machine.
inline void useGermanLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

} // namespace Fuzz

#define FUZZ_CHECK(cond)                             \
    do {                                             \
        if (!(cond))                                 \
            ::Fuzz::fail(#cond, __FILE__, __LINE__); \
    } while (0)

// The same with the texts involved written out first.
#define FUZZ_CHECK_EQ(a, b)                                 \
    do {                                                    \
        const auto& fuzzA_ = (a);                           \
        const auto& fuzzB_ = (b);                           \
        if (!(fuzzA_ == fuzzB_)) {                          \
            ::Fuzz::report(fuzzA_, fuzzB_);                 \
            ::Fuzz::fail(#a " == " #b, __FILE__, __LINE__); \
        }                                                   \
    } while (0)

namespace Fuzz {

inline void report(const QString& a, const QString& b)
{
    std::fprintf(stderr, "  left:  \"%s\"\n  right: \"%s\"\n", shown(a).c_str(), shown(b).c_str());
}

inline void report(const QStringList& a, const QStringList& b)
{
    std::fprintf(stderr, "  left has %lld lines, right %lld\n", (long long)a.size(), (long long)b.size());
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString l = i < a.size() ? a[i] : QStringLiteral("<none>");
        const QString r = i < b.size() ? b[i] : QStringLiteral("<none>");
        if (l != r || i < a.size() != i < b.size()) {
            std::fprintf(stderr, "  first difference at line %lld:\n", (long long)i);
            report(l, r);
            return;
        }
    }
}

inline void report(const QByteArray& a, const QByteArray& b)
{
    std::fprintf(stderr, "  left:  %s\n  right: %s\n", a.toHex(' ').constData(), b.toHex(' ').constData());
}

template <typename A, typename B>
void report(const A&, const B&)
{
}

} // namespace Fuzz

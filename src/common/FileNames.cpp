// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileNames.h"

#include <QByteArrayView>

namespace {

// The length of a valid UTF-8 sequence at p (at most n bytes), or 0.
int validSequence(const unsigned char* p, qsizetype n)
{
    const unsigned char b = p[0];
    int len;
    char32_t min;
    if (b < 0x80)
        return 1;
    // C0 and C1 could only start an overlong form, and F5 to FF a code point past U+10FFFF, so
    // none of them is taken as a lead byte.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (n < len)
        return 0;
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    char32_t cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Surrogates must fail here: ED B2 80 would decode to U+DC80, the escape for the byte 80, and
    // encoding would give back one byte instead of three.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

QString decodeFileName(const char* bytes, qsizetype size)
{
    const QByteArrayView view(bytes, size);
    if (view.isValidUtf8())
        return QString::fromUtf8(view);
    QString out;
    out.reserve(size);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    while (i < size) {
        const int len = validSequence(p + i, size - i);
        if (len == 0) {
            // ASCII counts as a valid sequence, so a byte that gets here is 0x80 or above and
            // lands in U+DC80..U+DCFF.
            out += QChar(char16_t(0xDC00 + p[i]));
            ++i;
        } else {
            out += QString::fromUtf8(bytes + i, len);
            i += len;
        }
    }
    return out;
}

QByteArray encodeFileName(const QString& name)
{
    bool escaped = false;
    const char16_t* p = reinterpret_cast<const char16_t*>(name.constData());
    for (qsizetype i = 0; i < name.size() && !escaped; ++i)
        escaped = p[i] >= 0xDC80 && p[i] <= 0xDCFF && escapedFileNameByte(name, i) >= 0;
    if (!escaped)
        return name.toUtf8();
    QByteArray out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const int byte = escapedFileNameByte(name, i);
        if (byte < 0)
            continue;
        // The run since the last escape goes out first: a, U+DCFF, b gives 61, then FF, then 62.
        out += QStringView(name).mid(start, i - start).toUtf8();
        out += char(byte);
        start = i + 1;
    }
    out += QStringView(name).mid(start).toUtf8();
    return out;
}

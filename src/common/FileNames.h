// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// File names are bytes. Names that are valid UTF-8 decode as usual; each byte
// of a name that is not becomes the lone surrogate U+DC80..U+DCFF, so no name
// is ever lost: the bytes come back exactly, links can name the file, and
// visibleText shows such a byte as U+FFFD.
QString decodeFileName(const char* bytes, qsizetype size);
inline QString decodeFileName(const QByteArray& bytes)
{
    return decodeFileName(bytes.constData(), bytes.size());
}
QByteArray encodeFileName(const QString& name);

// The byte a decoded name keeps in place of a character, or -1.
inline int escapedFileNameByte(const QString& text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    if (c < 0xDC80 || c > 0xDCFF)
        return -1;
    if (i > 0 && QChar::isHighSurrogate(text.at(i - 1).unicode()))
        return -1; // the second half of a real character
    return c - 0xDC00;
}

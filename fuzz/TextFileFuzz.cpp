// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text decoder: every file the program reads goes through TextFile::decode
// and splitLines; every file it writes through encode and joinLines.
#include "FuzzSupport.h"

namespace {

const QByteArray kMark("\xEF\xBB\xBF", 3);

// CR LF, CR and LF each become CR LF, and a last line gets its line end.
QString withCrLf(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    if (!text.isEmpty() && !out.endsWith(QLatin1String("\r\n")))
        out += QLatin1String("\r\n");
    return out;
}

// What is written is what is read back.
void checkRoundTrip(const QString& text)
{
    const QByteArray bytes = TextFile::encode(text);
    FUZZ_CHECK_EQ(TextFile::decode(bytes), text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Fuzz::bytesOf(data, size);
    const QString text = TextFile::decode(bytes);

    // Windows-1252: one character per byte, and every byte comes back.
    if (!bytes.startsWith(kMark)) {
        FUZZ_CHECK(text.size() == bytes.size());
        FUZZ_CHECK(TextFile::fitsWindows1252(text));
        FUZZ_CHECK_EQ(TextFile::toWindows1252(text), bytes);
        FUZZ_CHECK_EQ(TextFile::fromWindows1252(bytes), text);
    }

    // Lines: no line end inside one, nothing lost between them.
    const QStringList lines = TextFile::splitLines(text);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    FUZZ_CHECK_EQ(TextFile::joinLines(lines), withCrLf(text));
    FUZZ_CHECK_EQ(TextFile::splitLines(TextFile::joinLines(lines)), lines);

    // Writing the lines and reading them again gives the same lines, for the
    // decoded text and for the input taken as any text a user could type.
    checkRoundTrip(text);
    const QString typed = QString::fromUtf8(bytes);
    checkRoundTrip(typed);
    const QStringList typedLines = TextFile::splitLines(typed);
    FUZZ_CHECK_EQ(Fuzz::linesOf(TextFile::encode(TextFile::joinLines(typedLines))), typedLines);
    FUZZ_CHECK_EQ(Fuzz::linesOf(TextFile::encode(TextFile::joinLines(lines))), lines);
    return 0;
}

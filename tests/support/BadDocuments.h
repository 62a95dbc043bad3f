// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>

#include <random>

// Three files that do not make a list document, built from the three files
// of a good one (with at least two entries): what each case is, its files,
// the file to be named, and a piece of the reason in German and in English.
struct BadDocument {
    const char* what;
    QByteArray names, text, html;
    const char* badFile; // ".mpl", ".mpl2" or ".mpl3"
    const char* reason;
    const char* englishReason;
};

inline QByteArray randomBytes(int size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random());
    return bytes;
}

inline QList<BadDocument> badDocuments(const QByteArray& names, const QByteArray& text, const QByteArray& html)
{
    const QByteArray head = html.left(html.indexOf("<tr><td align=\"right\">"));
    const QByteArray firstLine = text.left(text.indexOf('\n') + 1);
    return {
        {"three empty files", "", "", "", ".mpl", "leer", "is empty"},
        {"random bytes", randomBytes(100000, 1), randomBytes(100000, 2), randomBytes(100000, 3), ".mpl",
         "keine Textdatei", "not a text file"},
        {"a NUL byte in the text view", names, firstLine + QByteArray("x\0y\r\n", 5) + text.mid(firstLine.size()), html,
         ".mpl2", "NUL-Byte", "holds a NUL byte"},
        {"a NUL byte in the page", names, text, html + QByteArray(1, '\0'), ".mpl3", "NUL-Byte", "holds a NUL byte"},
        {"an escape sequence in the names", names + "\x1b[2J\r\n", text + "x\r\n", html, ".mpl", "Steuerzeichen 0x1b",
         "control character 0x1b"},
        {"a text view of one line less", names, firstLine, html, ".mpl2", "Zeilen", "lines, but the name list"},
        {"a name column of one line more", names + "z.mp3\r\n", text, html, ".mpl2", "Zeilen",
         "lines, but the name list"},
        {"a page without its entries", names, text, head, ".mpl3", "Einträge", "entries need"},
        {"a UTF-8 mark before bytes that are no UTF-8", "\xEF\xBB\xBF" + names + "\xFF\r\n", text + "x\r\n", html,
         ".mpl", "UTF-8-Marke", "no valid UTF-8"},
    };
}

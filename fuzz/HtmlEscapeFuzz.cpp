// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The HTML escaping of names: the listed text of a name, its HTML form, and
// the link target of its path.
//
// Input: byte 0 says how the rest is a name: even, UTF-8 as most file names
// are; odd, raw UTF-16, so also names that carry bytes that are no text.
#include "FuzzSupport.h"

#include "views/EntryTexts.h"
#include "views/Renderings.h"

namespace {

bool isControl(char16_t u)
{
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

// A byte of a name that is no text, as a decoded name keeps it.
bool isKeptByte(const QString& text, qsizetype i)
{
    const char16_t u = text.at(i).unicode();
    return u >= 0xDC80 && u <= 0xDCFF && !(i > 0 && QChar::isHighSurrogate(text.at(i - 1).unicode()));
}

void checkEscape(const QString& text)
{
    const QString html = htmlEscape(text);
    FUZZ_CHECK(!html.contains(u'<') && !html.contains(u'>') && !html.contains(u'"'));
    // Every '&' starts one of the four entities.
    for (qsizetype i = html.indexOf(u'&'); i >= 0; i = html.indexOf(u'&', i + 1)) {
        const QStringView rest = QStringView(html).mid(i);
        FUZZ_CHECK(rest.startsWith(u"&amp;") || rest.startsWith(u"&lt;") || rest.startsWith(u"&gt;")
                   || rest.startsWith(u"&quot;"));
    }
    FUZZ_CHECK_EQ(htmlUnescape(html), text);
    if (!text.contains(u'&') && !text.contains(u'<') && !text.contains(u'>') && !text.contains(u'"'))
        FUZZ_CHECK_EQ(html, text);
    htmlUnescape(text); // any line of a hand-edited page
}

void checkVisible(const QString& name)
{
    const QString visible = visibleText(name);
    FUZZ_CHECK(visible.size() == name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        if (isControl(u))
            FUZZ_CHECK(visible.at(i) == u'?');
        else if (isKeptByte(name, i))
            FUZZ_CHECK(visible.at(i) == QChar(0xFFFD));
        else
            FUZZ_CHECK(visible.at(i) == name.at(i));
    }
    // One entry, one line, in every view and file.
    const QString line = htmlEscape(visible);
    FUZZ_CHECK_EQ(TextFile::splitLines(line), line.isEmpty() ? QStringList() : QStringList{line});
}

void checkLinkTarget(const QString& path)
{
    const QString target = htmlLinkTarget(path);
    FUZZ_CHECK(!target.contains(u'<') && !target.contains(u'>') && !target.contains(u'"'));
    FUZZ_CHECK(!target.contains(u'#') && !target.contains(u'?'));
    for (QChar c : target)
        FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7F);
    // The address names the file itself: its escapes undone give the path.
    const QString address = htmlUnescape(target);
    QString decoded;
    for (qsizetype i = 0; i < address.size(); ++i) {
        if (address.at(i) != u'%') {
            decoded += address.at(i);
            continue;
        }
        FUZZ_CHECK(i + 2 < address.size() && isHexDigit(address.at(i + 1)) && isHexDigit(address.at(i + 2)));
        const int byte = address.mid(i + 1, 2).toInt(nullptr, 16);
        decoded += byte < 0x80 ? QChar(byte) : QChar(0xDC00 + byte);
        i += 2;
    }
    FUZZ_CHECK_EQ(decoded, path);
}

// The entry of a file with this name, rendered with details and a link, is
// one line in the text view and one block of whole lines in the HTML view.
void checkRendered(const QString& name)
{
    ListViews views;
    applyHeaders(views, {.language = Language::German, .details = true});
    const qsizetype before = views.html.size();
    renderEntry(views,
                Entry{1, name, true, QStringLiteral("1 KB"), QStringLiteral("MP3-Datei"),
                      QStringLiteral("01.01.2000 10:00"), true, QStringLiteral("/m/") + name},
                false);
    FUZZ_CHECK(views.html.size() == before + 12);
    FUZZ_CHECK(views.text.size() == 2);
    FUZZ_CHECK_EQ(views.grid.cell(1, 1), visibleText(name));
    for (const QString& line : views.html.toStringList() + views.text.toStringList())
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    QString name;
    if (data[0] % 2 == 0)
        name = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    else
        for (size_t i = 1; i + 1 < size; i += 2)
            name += QChar(char16_t(data[i] | data[i + 1] << 8));
    checkEscape(name);
    checkVisible(name);
    checkLinkTarget(name);
    checkLinkTarget(QStringLiteral("/home/user/") + name);
    checkRendered(name);
    return 0;
}

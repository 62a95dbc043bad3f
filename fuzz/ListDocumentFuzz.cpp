// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list document Open: the three files' lines put into the views, and the
// grid rebuilt from the name column and the HTML rows.
//
// Input: byte 0 holds the flags (1 German headers, 2 a list made by the
// program rather than raw lines, 4 details, 8 links); then, for raw lines,
// byte 1 the number of name lines and the rest the lines, names first, HTML
// after; for a made list, the rest gives four lines per entry: name, size,
// type and date.
#include "FuzzSupport.h"

#include "documents/ListDocument.h"
#include "views/EntryTexts.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"

namespace {

// The three files as written and read back.
QStringList stored(const QStringList& lines)
{
    return Fuzz::linesOf(TextFile::encode(TextFile::joinLines(lines)));
}

// Any other list open before; Open replaces it.
ListViews openList()
{
    ListViews views;
    addPageHead(views.html);
    applyHeaders(views, {.language = Language::English, .details = true, .listHasDetails = true});
    renderEntry(views,
                Entry{1, QStringLiteral("old.mp3"), true, QStringLiteral("1 KB"), QStringLiteral("MP3"),
                      QStringLiteral("01.01.2000 10:00"), false, QString()},
                false);
    return views;
}

void checkOpened(const ListViews& views, const ListDocument::Content& content)
{
    const QStringList names = content.names.toStringList();
    FUZZ_CHECK_EQ(views.text.toStringList(), content.text.toStringList());
    FUZZ_CHECK_EQ(views.html.toStringList(), content.html.toStringList());
    FUZZ_CHECK(views.grid.rowCount() == std::max<qsizetype>(names.size(), 1));
    FUZZ_CHECK(views.grid.colCount() == 5);
    FUZZ_CHECK(views.grid.colWidth(1) == 600);
    if (names.isEmpty() || names[0].isEmpty())
        return;
    for (int r = 1; r < names.size(); ++r) {
        FUZZ_CHECK_EQ(views.grid.cell(0, r), QString::number(r));
        FUZZ_CHECK_EQ(views.grid.cell(1, r), names[r]);
    }
}

void openRawLines(const uint8_t* data, size_t size, bool german)
{
    if (size < 2)
        return;
    const QStringList lines = Fuzz::linesOf(Fuzz::bytesOf(data + 2, size - 2));
    const qsizetype split = std::min<qsizetype>(data[1], lines.size());
    ListDocument::Content content;
    content.names = LineList(lines.mid(0, split));
    content.html = LineList(lines.mid(split));
    content.text = content.names;
    ListViews views = openList();
    ListDocument::apply(views, content, german);
    checkOpened(views, content);

    StringGrid narrow(2, 1);
    ListDocument::rebuildGrid(narrow, content.names, content.html, german);
    FUZZ_CHECK(narrow.colCount() == 2 || narrow.colCount() == 5);
}

// A list the program made, saved and opened again, gives back its grid.
void openMadeList(const uint8_t* data, size_t size, bool german, bool details, bool links)
{
    const QStringList lines = Fuzz::linesOf(Fuzz::bytesOf(data + 1, size - 1));
    ListViews made;
    addPageHead(made.html);
    applyHeaders(made, {.language = german ? Language::German : Language::English, .details = details});
    std::vector<Entry> entries;
    for (qsizetype i = 0; i + 3 < lines.size(); i += 4) {
        Entry e;
        e.number = int(entries.size()) + 1;
        e.name = lines[i];
        e.details = details;
        // Detail texts are the program's own, one line each.
        e.size = visibleText(lines[i + 1]);
        e.type = visibleText(lines[i + 2]);
        e.date = visibleText(lines[i + 3]);
        e.link = links;
        e.linkTarget = QStringLiteral("/music/") + lines[i];
        renderEntry(made, e, false);
        entries.push_back(e);
    }

    ListDocument::Content content;
    for (int r = 0; r < made.grid.rowCount(); ++r)
        content.names.append(made.grid.cell(1, r));
    content.text = made.text;
    content.html = made.html;
    for (const LineList* file : {&content.names, &content.text, &content.html})
        FUZZ_CHECK_EQ(stored(file->toStringList()), file->toStringList());

    ListViews opened = openList();
    ListDocument::apply(opened, content, german);
    checkOpened(opened, content);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int r = e.number;
        // A row named like the header row is taken for one and keeps no details.
        if (content.names[r] == QLatin1String("Datei"))
            continue;
        FUZZ_CHECK_EQ(opened.grid.cell(1, r), visibleText(e.name));
        FUZZ_CHECK_EQ(opened.grid.cell(2, r), details ? e.size : QString());
        FUZZ_CHECK_EQ(opened.grid.cell(3, r), details ? e.type : QString());
        FUZZ_CHECK_EQ(opened.grid.cell(4, r), details ? e.date : QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::useGermanLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const bool german = flags & 1;
    if (flags & 2)
        openMadeList(data, size, german, flags & 4, flags & 8);
    else
        openRawLines(data, size, german);
    return 0;
}

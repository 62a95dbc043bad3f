// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times opening a list document: the name column matched against the HTML
// rows to take the detail cells back.
//
//   open_bench [NAMES] [PAGE_ENTRIES]
//       Matches NAMES names (default 40000) against a page of PAGE_ENTRIES
//       entries (default 200000, 1.2 million lines): the page's own names
//       ("own") and names the page lacks, as when the page belongs to another
//       list ("foreign"); then the foreign match again at a quarter of both
//       sizes. Prints "key value" lines, then a summary with the ratio of the
//       foreign match at full and at quarter size against its target (at
//       most 6; a match that passes over the page for every missing name
//       grows 16 times).

#include "documents/ListDocument.h"
#include "views/ListViews.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kTargetRatio = 6.0;

LineList pageOf(int entries)
{
    ListViews page;
    addPageHead(page.html);
    applyHeaders(page, {.language = Language::German});
    for (int n = 1; n <= entries; ++n)
        renderEntry(page, Entry{n, QStringLiteral("page song %1.mp3").arg(n), false, {}, {}, {}, false, {}}, false);
    return page.html;
}

LineList namesOf(int count, const char* kind)
{
    LineList names;
    names.append(QStringLiteral("Datei"));
    for (int n = 1; n <= count; ++n)
        names.append(QStringLiteral("%1 song %2.mp3").arg(QLatin1String(kind)).arg(n));
    return names;
}

double secondsToRebuild(const LineList& names, const LineList& html)
{
    StringGrid grid(2, 1);
    const auto start = std::chrono::steady_clock::now();
    ListDocument::rebuildGrid(grid, names, html, true);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int names = argc > 1 ? std::atoi(argv[1]) : 40000;
    const int entries = argc > 2 ? std::atoi(argv[2]) : 200000;
    const LineList html = pageOf(entries);
    const double own = secondsToRebuild(namesOf(names, "page"), html);
    const double foreign = secondsToRebuild(namesOf(names, "other"), html);
    const double quarter = secondsToRebuild(namesOf(names / 4, "other"), pageOf(entries / 4));
    std::printf("page_lines %lld\nnames %d\nown_seconds %.3f\nforeign_seconds %.3f\nforeign_quarter_seconds %.3f\n",
                (long long)html.size(), names, own, foreign, quarter);
    const double ratio = foreign / std::max(quarter, 1e-6);
    std::printf("open_bench: foreign full/quarter size %.1f (target at most %.0f) %s\n", ratio, kTargetRatio,
                ratio <= kTargetRatio ? "ok" : "MISSED");
    return ratio <= kTargetRatio ? 0 : 1;
}

// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times a whole folder tree listing as the window runs it: the detail scan,
// the sort, and the rendering of every entry into the text, grid and HTML
// views, with German headers and a German default locale.
//
//   listing_bench DIR [REPEATS] [--full-path]
//       Lists the .mp3 files (letter case ignored) of DIR and all folders
//       below it REPEATS times (default 5), each time into fresh views, and
//       prints "key value" lines: the best wall time, the files found, the
//       lines of the HTML view, and the peak resident memory (VmHWM) in MB
//       once the first listing is done, so that it reflects one listing.
//       --full-path lists full paths linked to the files instead of names.

#include "common/ProgramState.h"
#include "listing/Lister.h"
#include "views/PageTemplate.h"
#include "views/Renderings.h"
#include "views/RunningList.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace {

struct RunResult {
    double seconds = 0;
    int found = 0;
    qsizetype htmlLines = 0;
    qsizetype textLines = 0;
    int gridRows = 0;
};

// A "VmHWM:  12345 kB" style line of /proc/self/status, in MB; -1 if missing.
double statusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t keyLength = std::strlen(key);
    while (std::getline(status, line)) {
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength && line[keyLength] == ':')
            return std::strtod(line.c_str() + keyLength + 1, nullptr) / 1024.0;
    }
    return -1;
}

RunResult listOnce(const QString& folder, bool fullPath)
{
    using Clock = std::chrono::steady_clock;
    ProgramState state;
    state.searchAllFiles = false;
    state.selectedExtension = QStringLiteral(".mp3");

    RunningList list;
    ListViews& views = list.views();
    addPageHead(views.html);
    applyHeaders(views, {.language = Language::German, .details = true});

    ListingOptions options;
    options.includeSubfolders = true;
    options.showDetails = true;
    if (fullPath) {
        options.showFullPath = true;
        options.linkToFiles = true;
    }
    ListingProgress progress; // shows nothing, as in a batch run

    RunResult r;
    const auto t0 = Clock::now();
    {
        Lister lister(state, list);
        lister.list({.kind = ListingRun::Kind::FolderTree, .folder = folder, .options = options}, progress);
        r.found = lister.counts().foundCount;
    } // the lister's holders go, as they do when a run ends
    r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.htmlLines = views.html.size();
    r.textLines = views.text.size();
    r.gridRows = views.grid.rowCount();
    return r;
}

void usage()
{
    std::fprintf(stderr, "usage: listing_bench DIR [REPEATS] [--full-path]\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QString folder;
    int repeats = 5;
    bool fullPath = false;
    bool haveRepeats = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full-path") == 0) {
            fullPath = true;
        } else if (folder.isEmpty()) {
            folder = QString::fromLocal8Bit(argv[i]);
        } else if (!haveRepeats) {
            char* end = nullptr;
            const long n = std::strtol(argv[i], &end, 10);
            if (!end || *end != '\0' || n < 1 || n > 1000) {
                usage();
                return 2;
            }
            repeats = int(n);
            haveRepeats = true;
        } else {
            usage();
            return 2;
        }
    }
    if (folder.isEmpty()) {
        usage();
        return 2;
    }

    const double baseMb = statusMegabytes("VmRSS");
    double best = std::numeric_limits<double>::max();
    double peakAfterFirst = -1;
    RunResult first;
    for (int i = 0; i < repeats; ++i) {
        const RunResult r = listOnce(folder, fullPath);
        if (i == 0) {
            first = r;
            peakAfterFirst = statusMegabytes("VmHWM");
        } else if (r.found != first.found || r.htmlLines != first.htmlLines) {
            std::fprintf(stderr, "listing_bench: run %d found %d files (%lld HTML lines), the first %d (%lld)\n", i + 1,
                         r.found, (long long)r.htmlLines, first.found, (long long)first.htmlLines);
            return 1;
        }
        best = std::min(best, r.seconds);
    }
    std::printf("seconds %.6f\n", best);
    std::printf("found %d\n", first.found);
    std::printf("html_lines %lld\n", (long long)first.htmlLines);
    std::printf("text_lines %lld\n", (long long)first.textLines);
    std::printf("grid_rows %d\n", first.gridRows);
    std::printf("peak_mb %.1f\n", peakAfterFirst);
    std::printf("base_mb %.1f\n", baseMb);
    std::printf("peak_end_mb %.1f\n", statusMegabytes("VmHWM"));
    std::printf("repeats %d\n", repeats);
    std::printf("full_path %d\n", fullPath ? 1 : 0);
    return 0;
}

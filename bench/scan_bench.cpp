// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times a detail scan of a folder tree followed by the sort by found path, as
// a listing run does it.
//
//   scan_bench DIR EXT [REPEATS]
//       Runs the scan REPEATS times (default 5) and prints the best wall time
//       of scan plus sort, the best times of each part, and the files found.
//       The lines are "key value", so scripts can pick them out.
//   scan_bench --gbench DIR EXT [Google Benchmark options]
//       The same work as a Google Benchmark case.

#include "common/ProgramState.h"
#include "listing/FolderScanner.h"

#include <QCoreApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

struct RunResult {
    double scanSeconds = 0;
    double sortSeconds = 0;
    int found = 0;
    int rows = 0;
};

RunResult scanAndSort(const QString& folder, const QString& pattern)
{
    using Clock = std::chrono::steady_clock;
    ListingOptions options;
    RunValues run;
    ScannedFiles files;
    FolderScanner scanner(options, run);

    const auto t0 = Clock::now();
    scanner.scanFolderDetails(folder, pattern, true, files);
    const auto t1 = Clock::now();
    sortByFoundPath(files);
    const auto t2 = Clock::now();

    RunResult r;
    r.scanSeconds = std::chrono::duration<double>(t1 - t0).count();
    r.sortSeconds = std::chrono::duration<double>(t2 - t1).count();
    r.found = run.foundCount;
    r.rows = int(files.size());
    return r;
}

int runPlain(const QString& folder, const QString& pattern, int repeats)
{
    double best = std::numeric_limits<double>::max();
    double bestScan = best;
    double bestSort = best;
    int found = -1;
    for (int i = 0; i < repeats; ++i) {
        const RunResult r = scanAndSort(folder, pattern);
        if (found >= 0 && r.found != found) {
            std::fprintf(stderr, "scan_bench: run %d found %d files, an earlier run %d\n", i + 1, r.found, found);
            return 1;
        }
        found = r.found;
        best = std::min(best, r.scanSeconds + r.sortSeconds);
        bestScan = std::min(bestScan, r.scanSeconds);
        bestSort = std::min(bestSort, r.sortSeconds);
    }
    std::printf("seconds %.6f\n", best);
    std::printf("scan_seconds %.6f\n", bestScan);
    std::printf("sort_seconds %.6f\n", bestSort);
    std::printf("found %d\n", found);
    std::printf("repeats %d\n", repeats);
    return 0;
}

int runGoogleBenchmark(const QString& folder, const QString& pattern, int argc, char** argv)
{
    benchmark::RegisterBenchmark("ScanFolderDetailsAndSort",
                                 [folder, pattern](benchmark::State& state) {
                                     int found = 0;
                                     for (auto _ : state) {
                                         const RunResult r = scanAndSort(folder, pattern);
                                         found = r.found;
                                         benchmark::DoNotOptimize(r.rows);
                                     }
                                     state.counters["found"] = found;
                                     state.SetItemsProcessed(int64_t(state.iterations()) * found);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

void usage()
{
    std::fprintf(stderr, "usage: scan_bench DIR EXT [REPEATS]\n"
                         "       scan_bench --gbench DIR EXT [benchmark options]\n"
                         "EXT is an extension such as .mp3, or * for every file.\n");
}

QString patternFor(const char* ext)
{
    const QString e = QString::fromLocal8Bit(ext);
    return e.startsWith(u'*') ? e : QStringLiteral("*") + e;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    if (argc >= 4 && std::strcmp(argv[1], "--gbench") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        const QString pattern = patternFor(argv[3]);
        // Google Benchmark sees the program name and whatever follows EXT.
        std::vector<char*> rest{argv[0]};
        for (int i = 4; i < argc; ++i)
            rest.push_back(argv[i]);
        int restCount = int(rest.size());
        rest.push_back(nullptr);
        return runGoogleBenchmark(folder, pattern, restCount, rest.data());
    }

    if (argc < 3 || argc > 4) {
        usage();
        return 2;
    }
    int repeats = 5;
    if (argc == 4) {
        char* end = nullptr;
        const long n = std::strtol(argv[3], &end, 10);
        if (!end || *end != '\0' || n < 1 || n > 1000) {
            usage();
            return 2;
        }
        repeats = int(n);
    }
    return runPlain(QString::fromLocal8Bit(argv[1]), patternFor(argv[2]), repeats);
}

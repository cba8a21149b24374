// SPDX-License-Identifier: GPL-3.0-or-later
// `korvalis-catalog dump` against mdbtools' `mdb-export` of the same table, as whole
// processes side by side: wall time per run and the peak memory of the process, on the
// 50,000-row fixture and on a 500,000-row file written from it.

#include "BenchData.h"

#include "tools/catalog/MdbWriter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakBytes = 0;
};

// Runs the program with its output thrown away, through the helper that reports its peak
// resident memory.
Run runProcess(const std::vector<std::string>& args) {
    static QTemporaryDir dir;
    const std::string peakFile = dir.filePath(QStringLiteral("peak")).toStdString();
    std::vector<char*> argv{const_cast<char*>(DUMP_BENCH_PEAK), const_cast<char*>(peakFile.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run run;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        run.ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (FILE* in = std::fopen(peakFile.c_str(), "r")) {
        long kilobytes = 0;
        run.ok = run.ok && std::fscanf(in, "%ld", &kilobytes) == 1;
        run.peakBytes = double(kilobytes) * 1024.0;
        std::fclose(in);
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The 500,000-row file, written once per run of the benchmark by a child process, so
// that the rows it is made of never fill this one.
QString largeCatalogPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("catalog-500k-jet4.mdb"));
        const pid_t pid = fork();
        if (pid == 0)
            _exit(catalogtool::writeMdb(bench::benchCatalog(500000).rows(), p, catalogtool::JetVersion::Jet4) ? 0 : 1);
        int status = 0;
        const bool written =
            pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return written ? p : QString();
    }();
    return path;
}

QString catalogFor(const benchmark::State& state) {
    return state.range(0) == 50000 ? bench::fixtureCatalogPath() : largeCatalogPath();
}

void measure(benchmark::State& state, const std::vector<std::string>& args, const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        state.SkipWithError("catalog file missing");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const Run run = runProcess(args);
        if (!run.ok) {
            state.SkipWithError(("failed: " + args.front()).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakBytes);
    }
    const double fileBytes = double(QFileInfo(path).size());
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_per_file"] = peak / fileBytes;
}

void BM_KorvalisCatalogDump(benchmark::State& state) {
    const QString path = catalogFor(state);
    measure(state, {KORVALIS_CATALOG_TOOL, "dump", path.toStdString()}, path);
}
BENCHMARK(BM_KorvalisCatalogDump)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_MdbExport(benchmark::State& state) {
    const QString path = catalogFor(state);
    measure(state, {"mdb-export", path.toStdString(), "DatenbankCD1"}, path);
}
BENCHMARK(BM_MdbExport)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

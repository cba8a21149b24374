// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the catalog with the project's loader, side by side with libmdb reading every row
// of the same table in this process (its own bound buffers, nothing kept), and as whole
// processes: korvalis-catalog dump against mdbtools' mdb-export, both writing to /dev/null.
// At 50,000 rows (the fixture) and 500,000 (written once per run by the project's writer from
// the benchmarks' 500,000-row catalog, distinct names). And what a row costs in memory.

#include "BenchData.h"

#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryTexts.h"
#include "tools/catalog/MdbWriter.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <mdbtools.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The catalog file for a size: the fixture, or a Jet 4 file written once per run.
QString catalogFile(int rows) {
    if (rows == 50000) return bench::fixtureCatalogPath();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalog-%1.mdb").arg(rows));
    if (!QFile::exists(path)) {
        QString error;
        if (!catalogtool::writeMdb(bench::benchCatalog(rows).rows(), path, catalogtool::JetVersion::Jet4, &error)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(error));
            std::exit(1);
        }
    }
    return path;
}

void BM_LoadCatalog(benchmark::State& state) {
    const QString path = catalogFile(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        catalog::LoadResult r = catalog::loadCatalog(path);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        rows = r.catalog.rowCount();
        benchmark::DoNotOptimize(r);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadCatalog)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

// libmdb alone: every column bound, every row fetched (memos included), nothing kept.
void BM_LibmdbEveryRow(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(catalogFile(int(state.range(0))));
    long rows = 0;
    for (auto _ : state) {
        MdbHandle* mdb = mdb_open(path.constData(), MDB_NOFLAGS);
        if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) {
            state.SkipWithError("libmdb cannot open the file");
            return;
        }
        MdbTableDef* table = mdb_read_table_by_name(mdb, const_cast<char*>("DatenbankCD1"), MDB_TABLE);
        if (!table || !mdb_read_columns(table)) {
            state.SkipWithError("libmdb cannot read the table");
            return;
        }
        std::vector<std::vector<char>> buffers(table->num_cols, std::vector<char>(MDB_BIND_SIZE));
        std::vector<int> lengths(table->num_cols);
        for (unsigned c = 0; c < table->num_cols; ++c)
            mdb_bind_column(table, int(c) + 1, buffers[c].data(), &lengths[c]);
        mdb_rewind_table(table);
        rows = 0;
        while (mdb_fetch_row(table)) ++rows;
        benchmark::DoNotOptimize(buffers.front().data());
        mdb_free_tabledef(table);
        mdb_close(mdb);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LibmdbEveryRow)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

void runProcess(benchmark::State& state, const QString& program, const QStringList& arguments) {
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(program, arguments);
        if (!p.waitForFinished(300000) || p.exitCode() != 0) {
            state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
            return;
        }
    }
}

void BM_ProcessKorvalisCatalogDump(benchmark::State& state) {
    runProcess(state, QStringLiteral(KORVALIS_CATALOG_TOOL),
               {QStringLiteral("dump"), catalogFile(int(state.range(0)))});
}
BENCHMARK(BM_ProcessKorvalisCatalogDump)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessMdbExport(benchmark::State& state) {
    runProcess(state, QStringLiteral("mdb-export"), {catalogFile(int(state.range(0))), QStringLiteral("DatenbankCD1")});
}
BENCHMARK(BM_ProcessMdbExport)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Heap bytes: the loaded catalog alone, then with everything the query engine builds for the
// menus' queries (orders, the item-number index); and the peak while loading: the kernel's
// high-water mark of this process (reset before the load, and counting the pages of the
// mapped catalog file), and the process's own pages sampled every millisecond.
void BM_Memory(benchmark::State& state) {
    const QString path = catalogFile(int(state.range(0)));
    double catalogBytes = 0, engineBytes = 0, counted = 0, rows = 0, peakDuringLoad = 0, steady = 0;
    auto inUse = [] {
        // Small blocks from the arenas plus large blocks that malloc maps apart.
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd);
    };
    auto residentKb = [](const char* key) {
        FILE* f = std::fopen("/proc/self/status", "r");
        char line[256];
        double kb = 0;
        while (f && std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, key, std::strlen(key)) == 0) kb = std::atof(line + std::strlen(key));
        }
        if (f) std::fclose(f);
        return kb * 1024;
    };
    auto resetPeak = [] {
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
    };
    // The process's own memory (resident, less pages of mapped files such as the catalog
    // file the loader maps), sampled every millisecond while the load runs.
    auto anonymous = [] {
        long pages = 0, resident = 0, shared = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld %ld", &pages, &resident, &shared) != 3) resident = shared = 0;
            std::fclose(f);
        }
        return double(resident - shared) * double(sysconf(_SC_PAGESIZE));
    };
    double anonPeak = 0, anonSteady = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = inUse();
        const double rssBefore = residentKb("VmRSS:");
        const double anonBefore = anonymous();
        std::atomic<bool> loading{true};
        std::atomic<double> sampledPeak{anonBefore};
        std::thread sampler([&] {
            while (loading) {
                sampledPeak = std::max(sampledPeak.load(), anonymous());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        resetPeak();
        catalog::LoadResult r = catalog::loadCatalog(path);
        loading = false;
        sampler.join();
        malloc_trim(0);
        const double loaded = inUse();
        peakDuringLoad = residentKb("VmHWM:") - rssBefore;
        steady = residentKb("VmRSS:") - rssBefore;
        anonPeak = sampledPeak - anonBefore;
        anonSteady = anonymous() - anonBefore;
        catalog::QueryEngine engine(r.catalog);
        engine.prepareStandardOrders();
        engine.run(catalog::queries::d1(QStringLiteral("00001")));
        engine.run(catalog::queries::s7(QString()));
        const double withEngine = inUse();
        rows = r.catalog.rowCount();
        catalogBytes = (loaded - before) / rows;
        engineBytes = (withEngine - loaded) / rows;
        counted = double(r.catalog.memoryBytes()) / rows;
    }
    state.counters["catalog_B_per_row"] = catalogBytes;
    state.counters["catalog_counted_B_per_row"] = counted;
    state.counters["engine_indexes_B_per_row"] = engineBytes;
    state.counters["load_peak_rss_MB"] = peakDuringLoad / 1e6;  // with the mapped file
    state.counters["loaded_rss_MB"] = steady / 1e6;
    state.counters["load_peak_own_MB"] = anonPeak / 1e6;
    state.counters["loaded_own_MB"] = anonSteady / 1e6;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Memory)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

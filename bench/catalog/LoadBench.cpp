// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the 50,000-row fixture with the project's loader, side by side with mdbtools'
// own mdb-export reading the same table; and what a row costs in memory.

#include "BenchData.h"

#include "catalog/Loader.h"
#include "catalog/QueryEngine.h"
#include "catalog/QueryTexts.h"

#include <QProcess>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

void BM_LoadCatalog(benchmark::State& state)
{
    const QString path = bench::fixtureCatalogPath();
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
BENCHMARK(BM_LoadCatalog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MdbExport(benchmark::State& state)
{
    const QString path = bench::fixtureCatalogPath();
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("mdb-export"), {path, QStringLiteral("DatenbankCD1")});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            state.SkipWithError("mdb-export failed");
            return;
        }
    }
}
BENCHMARK(BM_MdbExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Heap bytes per row: the loaded catalog alone, then with everything the query engine
// builds for the menus' queries (folded texts, orders, the item-number index).
void BM_MemoryPerRow(benchmark::State& state)
{
    const QString path = bench::fixtureCatalogPath();
    double catalogBytes = 0, engineBytes = 0, counted = 0, rows = 0;
    for (auto _ : state) {
        // In use: small blocks from the arenas plus large blocks that malloc maps apart.
        auto inUse = [] {
            const struct mallinfo2 m = mallinfo2();
            return m.uordblks + m.hblkhd;
        };
        malloc_trim(0);
        const size_t before = inUse();
        catalog::LoadResult r = catalog::loadCatalog(path);
        malloc_trim(0);
        const size_t loaded = inUse();
        catalog::QueryEngine engine(r.catalog);
        engine.prepareStandardOrders();
        engine.run(catalog::queries::d1(QStringLiteral("00001")));
        engine.run(catalog::queries::s7(QString()));
        const size_t withEngine = inUse();
        rows = r.catalog.rowCount();
        catalogBytes = double(loaded - before) / rows;
        engineBytes = double(withEngine - loaded) / rows;
        counted = double(r.catalog.memoryBytes()) / rows;
    }
    state.counters["catalog_B_per_row"] = catalogBytes;
    state.counters["catalog_counted_B_per_row"] = counted;
    state.counters["engine_indexes_B_per_row"] = engineBytes;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

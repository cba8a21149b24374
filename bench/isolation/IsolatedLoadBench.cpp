// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of reading the catalog in a reader process of its own: the 50,000-row fixture
// loaded in this process and through korvalis-catalog-reader, side by side. The program
// loads once, in a fresh process, so each load runs in a fresh child of the benchmark
// (fork): a second load in the same process would find its memory already mapped and run
// faster than any real start.

#include "model/catalog/IsolatedLoader.h"
#include "model/catalog/Loader.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString fixture() {
    const QByteArray dir = qgetenv("KORVALIS_FIXTURES");
    return (dir.isEmpty() ? QStringLiteral(KORVALIS_FIXTURES_DIR) : QString::fromLocal8Bit(dir)) +
           QStringLiteral("/catalog-50k-jet4.mdb");
}

// Exit code of the child that ran load: 0 when it read every row of the fixture.
template <class Load>
void measure(benchmark::State& state, Load load) {
    const QString path = fixture();
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            const catalog::LoadResult r = load(path);
            if (!r.ok) std::fprintf(stderr, "%s\n", qPrintable(r.error));
            ::_exit(r.ok && r.catalog.rowCount() == 50'000 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the fixture was not read");
            return;
        }
    }
}

void BM_LoadInThisProcess(benchmark::State& state) {
    measure(state, [](const QString& path) { return catalog::loadCatalog(path); });
}
BENCHMARK(BM_LoadInThisProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadInReaderProcess(benchmark::State& state) {
    const QString reader = QStringLiteral(KORVALIS_CATALOG_READER);
    measure(state, [&](const QString& path) {
        return catalog::runCatalogReader(path, reader, catalog::readerLimitsFor(QFileInfo(path).size()));
    });
}
BENCHMARK(BM_LoadInReaderProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

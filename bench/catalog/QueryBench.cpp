// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' queries on catalogs of 2,000, 50,000 and 500,000 rows (500,000 distinct names):
// the query engine against SQLite in memory, set up as its user would (native LIKE, an index
// per order on rank columns of the same collation, an index on the item number; see
// SqliteCatalog.h), running the same selection and order. Each pair is checked to give the
// same rows before it is timed. What each side prepares once is timed apart (BM_Prepare*).
// The name search S3 also shows its bound: the bytes it must read over the bandwidth this
// machine reads memory with; S5 the same (it must read nearly every description, which
// bounds it at about 25 times SQLite's time); D1 what reading its query text costs, which
// is most of it (the look-up itself is a binary search over the item numbers).

#include "BenchData.h"
#include "SqliteCatalog.h"

#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryParser.h"
#include "model/catalog/QueryTexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace q = catalog::queries;

namespace {

enum class Query { S3, S5, S6, D1 };

QString middleLeitzahl(const catalog::Catalog& cat) { return cat.text(cat.rowCount() / 2, catalog::Field::Leitzahl); }

QString engineText(Query query, const catalog::Catalog& cat) {
    switch (query) {
    case Query::S3: return q::s3(QStringLiteral("a"));
    case Query::S5: return q::s5(QStringLiteral("nieuw"), QStringLiteral("a"));
    case Query::S6: return q::s6(QString());
    case Query::D1: return q::d1(middleLeitzahl(cat));
    }
    return QString();
}

QString sqliteText(Query query, const catalog::Catalog& cat) {
    const QString select = QStringLiteral("SELECT rowid FROM DatenbankCD1 WHERE ");
    const QString byCdName = QStringLiteral(" ORDER BY CdProduktPlace");
    switch (query) {
    case Query::S3: return select + QStringLiteral("Produkt LIKE '%a%'") + byCdName;
    case Query::S5:
        // A table scan and one sort beats walking the order's index with a row lookup each.
        return select + QStringLiteral("Beschreibung LIKE '%nieuw%' AND Produkt LIKE '%a%' ORDER BY +CdProduktPlace");
    case Query::S6: return select + QStringLiteral("Produkt LIKE '%' ORDER BY ProduktPlace");
    case Query::D1:
        return select + QStringLiteral("Leitzahl = '%1' COLLATE NOCASE ORDER BY rowid").arg(middleLeitzahl(cat));
    }
    return QString();
}

// One engine per catalog size, with the standard orders built (a one-time cost, measured
// by BM_PrepareEngine) and the full path only: no narrowing from a previous result, and no
// reuse of the previous result for the same text.
catalog::QueryEngine& engineFor(int rows) {
    static std::map<int, std::unique_ptr<catalog::QueryEngine>> engines;
    auto& e = engines[rows];
    if (!e) {
        catalog::QueryEngine::Options options;
        options.narrowing = false;
        options.reuse = false;
        e = std::make_unique<catalog::QueryEngine>(bench::benchCatalog(rows), options);
        e->prepareStandardOrders();
    }
    return *e;
}

bench::SqliteCatalog& sqliteFor(int rows) {
    static std::map<int, std::unique_ptr<bench::SqliteCatalog>> dbs;
    auto& db = dbs[rows];
    if (!db) db = std::make_unique<bench::SqliteCatalog>(bench::benchCatalog(rows));
    return *db;
}

bool sameRows(Query query, int rows, size_t* matched) {
    const catalog::Catalog& cat = bench::benchCatalog(rows);
    const catalog::QueryResult ours = engineFor(rows).run(engineText(query, cat));
    const std::vector<int> theirs = sqliteFor(rows).select(sqliteText(query, cat));
    *matched = theirs.size();
    return ours.ok && ours.rows == theirs;
}

// Bytes a second one core reads from memory, streaming over a buffer far larger than the
// caches (best of three passes).
double readBandwidth() {
    static double measured = [] {
        std::vector<uint64_t> buffer(size_t(512) << 17, 1);  // 512 MiB
        double best = 0;
        for (int pass = 0; pass < 3; ++pass) {
            const auto start = std::chrono::steady_clock::now();
            uint64_t sum = 0;
            for (uint64_t v : buffer) sum += v;
            benchmark::DoNotOptimize(sum);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            best = std::max(best, double(buffer.size() * sizeof(uint64_t)) / s);
        }
        return best;
    }();
    return measured;
}

// What S3 cannot avoid reading: every name with its end offset and NULL bit, and the
// order's row list it picks the result from.
double s3BoundMicroseconds(const catalog::Catalog& cat) {
    const catalog::TextColumn& names = cat.column(catalog::Field::Produkt);
    const double bytes = double(names.charCount()) * (names.isWide() ? 2 : 1) + double(names.size()) * (4 + 4 + 0.125);
    return bytes / readBandwidth() * 1e6;
}

// What S5 cannot avoid reading: the names as S3 does, and the descriptions of the rows
// whose name holds its letter (nearly all), each with its end offset and NULL bit.
double s5BoundMicroseconds(const catalog::Catalog& cat) {
    const catalog::TextColumn& texts = cat.column(catalog::Field::Beschreibung);
    const double bytes = double(texts.charCount()) * (texts.isWide() ? 2 : 1) + double(texts.size()) * (4 + 0.125);
    return s3BoundMicroseconds(cat) + bytes / readBandwidth() * 1e6;
}

// What D1 costs before any row is looked at: reading its query text (mean of many reads).
double parseMicroseconds(const QString& sql) {
    constexpr int reads = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reads; ++i) {
        auto parsed = catalog::parseQuery(sql, nullptr);
        benchmark::DoNotOptimize(parsed);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / reads;
}

void runEngine(benchmark::State& state, Query query) {
    const int rows = int(state.range(0));
    size_t matched = 0;
    if (!sameRows(query, rows, &matched)) {
        state.SkipWithError("engine and SQLite disagree");
        return;
    }
    catalog::QueryEngine& engine = engineFor(rows);
    const QString sql = engineText(query, bench::benchCatalog(rows));
    for (auto _ : state) {
        catalog::QueryResult r = engine.run(sql);
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.counters["matched"] = double(matched);
    if (query == Query::S3) state.counters["bound_us"] = s3BoundMicroseconds(bench::benchCatalog(rows));
    if (query == Query::S5) state.counters["bound_us"] = s5BoundMicroseconds(bench::benchCatalog(rows));
    if (query == Query::D1) state.counters["parse_us"] = parseMicroseconds(sql);
}

void runSqlite(benchmark::State& state, Query query) {
    const int rows = int(state.range(0));
    bench::SqliteCatalog& db = sqliteFor(rows);
    const QString sql = sqliteText(query, bench::benchCatalog(rows));
    // The plan in the output, to show that the index is used and no sort is needed.
    state.SetLabel(db.plan(sql).trimmed().replace(u'\n', QStringLiteral("; ")).toStdString());
    size_t matched = 0;
    for (auto _ : state) {
        std::vector<int> r = db.select(sql);
        matched = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["matched"] = double(matched);
}

void BM_Engine_S3(benchmark::State& s) { runEngine(s, Query::S3); }
void BM_Sqlite_S3(benchmark::State& s) { runSqlite(s, Query::S3); }
void BM_Engine_S5(benchmark::State& s) { runEngine(s, Query::S5); }
void BM_Sqlite_S5(benchmark::State& s) { runSqlite(s, Query::S5); }
void BM_Engine_S6(benchmark::State& s) { runEngine(s, Query::S6); }
void BM_Sqlite_S6(benchmark::State& s) { runSqlite(s, Query::S6); }
void BM_Engine_D1(benchmark::State& s) { runEngine(s, Query::D1); }
void BM_Sqlite_D1(benchmark::State& s) { runSqlite(s, Query::D1); }

#define KORVALIS_SIZES ->Arg(2000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Engine_S3) KORVALIS_SIZES;
BENCHMARK(BM_Sqlite_S3) KORVALIS_SIZES;
BENCHMARK(BM_Engine_S5) KORVALIS_SIZES;
BENCHMARK(BM_Sqlite_S5) KORVALIS_SIZES;
BENCHMARK(BM_Engine_S6) KORVALIS_SIZES;
BENCHMARK(BM_Sqlite_S6) KORVALIS_SIZES;
BENCHMARK(BM_Engine_D1) KORVALIS_SIZES;
BENCHMARK(BM_Sqlite_D1) KORVALIS_SIZES;

// The one-time work of a fresh engine: folded texts and the three standard orders.
void BM_PrepareEngine(benchmark::State& state) {
    const catalog::Catalog& cat = bench::benchCatalog(int(state.range(0)));
    for (auto _ : state) {
        catalog::QueryEngine engine(cat);
        engine.prepareStandardOrders();
        benchmark::DoNotOptimize(engine.indexMemoryBytes());
    }
}
BENCHMARK(BM_PrepareEngine)->Arg(2000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The one-time work on the SQLite side: the rows inserted, the rank columns computed with
// the same collation, the four indexes built.
void BM_PrepareSqlite(benchmark::State& state) {
    const catalog::Catalog& cat = bench::benchCatalog(int(state.range(0)));
    for (auto _ : state) {
        bench::SqliteCatalog db(cat);
        benchmark::DoNotOptimize(&db);
    }
}
BENCHMARK(BM_PrepareSqlite)->Arg(2000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A search text of a set written out as 10,000 characters (S3 "[...]"), which the matcher
// must test per character as fast as a short one: one full run on every name.
void BM_Engine_LongSet(benchmark::State& state) {
    const int rows = int(state.range(0));
    QString set = QStringLiteral("[");
    for (int i = 0; i < 9990; ++i) set += QChar(char16_t(0x4E00 + i));
    set += QStringLiteral("qxzjvwy?!]");
    const QString sql = q::s3(set);
    catalog::QueryEngine& engine = engineFor(rows);
    size_t matched = 0;
    for (auto _ : state) {
        catalog::QueryResult r = engine.run(sql);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        matched = r.rows.size();
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.counters["matched"] = double(matched);
}
BENCHMARK(BM_Engine_LongSet)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

// A name search box filled to its limit (8,192 characters) with a pattern of many stars
// ('*a' 4,095 times, then '*b') or of '?' only: the matcher's cost grows with the pattern's
// length, not with its length times the text's (which took seconds at 30,000 characters).
void BM_Engine_LongPattern(benchmark::State& state) {
    const int rows = int(state.range(0));
    QString pattern;
    if (state.range(1) == 0) {
        for (int i = 0; i < 4095; ++i) pattern += QStringLiteral("*a");
        pattern += QStringLiteral("*b");
    } else {
        pattern = QString(8192, u'?');
    }
    const QString sql = q::s3(pattern);
    catalog::QueryEngine& engine = engineFor(rows);
    for (auto _ : state) {
        catalog::QueryResult r = engine.run(sql);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.SetLabel(state.range(1) == 0 ? "'*a' x 4095, '*b'" : "'?' x 8192");
}
BENCHMARK(BM_Engine_LongPattern)->Args({50000, 0})->Args({50000, 1})->Unit(benchmark::kMillisecond);

// Typing a name into the search box one letter at a time (S3 after each letter), with and
// without filtering the previous result; time per keystroke.
void typeName(benchmark::State& state, bool narrowing) {
    const int rows = int(state.range(0));
    const catalog::Catalog& cat = bench::benchCatalog(rows);
    catalog::QueryEngine::Options options;
    options.narrowing = narrowing;
    catalog::QueryEngine engine(cat, options);
    engine.prepareStandardOrders();
    const QString word = QStringLiteral("pistarda");
    for (auto _ : state) {
        engine.run(q::s3(QString()));
        for (qsizetype n = 1; n <= word.size(); ++n) {
            catalog::QueryResult r = engine.run(q::s3(word.left(n)));
            benchmark::DoNotOptimize(r.rows.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * (word.size() + 1));
}
void BM_Typing_Narrowing(benchmark::State& s) { typeName(s, true); }
void BM_Typing_FullRuns(benchmark::State& s) { typeName(s, false); }
BENCHMARK(BM_Typing_Narrowing)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Typing_FullRuns)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

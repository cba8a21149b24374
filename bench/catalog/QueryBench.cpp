// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' queries on catalogs of 2,000, 50,000 and 500,000 rows (500,000 distinct names):
// the query engine against SQLite in memory, set up as its user would (native LIKE, an index
// per order on rank columns of the same collation, indexes on the item number and the
// category, every statement prepared once and run with its parameters bound; see
// SqliteCatalog.h), running the same selection and order; the selective name searches also
// against an FTS5 trigram index. Each pair is checked to give the same rows before it is
// timed. What each side prepares once is timed apart (BM_Prepare*).
// The name search S3 also shows its bound: the bytes it must read over the bandwidth this
// machine reads memory with; S5 the same (it must read nearly every description, which
// bounds it at about 25 times SQLite's time); D1 what reading its query text costs.

#include "BenchData.h"
#include "SqliteCatalog.h"

#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryParser.h"
#include "model/catalog/QueryTexts.h"
#include "model/catalog/TrigramIndex.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace q = catalog::queries;

namespace {

QString middleLeitzahl(const catalog::Catalog& cat) { return cat.text(cat.rowCount() / 2, catalog::Field::Leitzahl); }

// One query of the menus: its text for the engine, and the same selection and order as a
// statement for SQLite with its parameters.
struct Case {
    QString engine;
    QString sqlite;
    QStringList parameters;
};

const QString selectRowid = QStringLiteral("SELECT rowid FROM DatenbankCD1 WHERE ");

Case nameSearch(const QString& n) {
    return {q::s3(n),
            selectRowid + QStringLiteral("Produkt LIKE ?1 ORDER BY CdProduktPlace"),
            {QStringLiteral("%") + n + QStringLiteral("%")}};
}

// The same through the trigram index: the names found there, put in the order.
Case nameSearchTrigram(const QString& n) {
    return {q::s3(n),
            selectRowid + QStringLiteral("rowid IN (SELECT rowid FROM Namen WHERE Produkt LIKE ?1) "
                                         "ORDER BY CdProduktPlace"),
            {QStringLiteral("%") + n + QStringLiteral("%")}};
}

enum class Query { S2, S3, S3Two, S3Pis, S3Nieuw, S5, S6, S7, D1, S3PisTrigram, S3NieuwTrigram };

Case caseOf(Query query, const catalog::Catalog& cat) {
    switch (query) {
    case Query::S2:
        // One category, as the list's click asks for it: an index range already in order.
        return {q::s2(QString(), 3),
                selectRowid + QStringLiteral("Kategorie = ?1 COLLATE NOCASE AND Produkt LIKE ?2 "
                                             "ORDER BY CdProduktPlace"),
                {QStringLiteral("3"), QStringLiteral("%%")}};
    case Query::S3: return nameSearch(QStringLiteral("a"));
    case Query::S3Two: return nameSearch(QStringLiteral("al"));
    case Query::S3Pis: return nameSearch(QStringLiteral("pis"));
    case Query::S3Nieuw: return nameSearch(QStringLiteral("nieuw"));
    case Query::S3PisTrigram: return nameSearchTrigram(QStringLiteral("pis"));
    case Query::S3NieuwTrigram: return nameSearchTrigram(QStringLiteral("nieuw"));
    case Query::S5:
        // A table scan and one sort beats walking the order's index with a row lookup each.
        return {q::s5(QStringLiteral("nieuw"), QStringLiteral("a")),
                selectRowid + QStringLiteral("Beschreibung LIKE ?1 AND Produkt LIKE ?2 ORDER BY +CdProduktPlace"),
                {QStringLiteral("%nieuw%"), QStringLiteral("%a%")}};
    case Query::S6:
        return {q::s6(QString()),
                selectRowid + QStringLiteral("Produkt LIKE ?1 ORDER BY ProduktPlace"),
                {QStringLiteral("%%")}};
    case Query::S7:
        return {q::s7(QString()),
                selectRowid + QStringLiteral("Produkt LIKE ?1 ORDER BY AutorPlace"),
                {QStringLiteral("%%")}};
    case Query::D1:
        return {q::d1(middleLeitzahl(cat)),
                selectRowid + QStringLiteral("Leitzahl = ?1 COLLATE NOCASE ORDER BY rowid"),
                {middleLeitzahl(cat)}};
    }
    return {};
}

bool usesTrigrams(Query query) { return query == Query::S3PisTrigram || query == Query::S3NieuwTrigram; }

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

bench::SqliteCatalog& sqliteFor(int rows, bool trigrams) {
    static std::map<int, std::unique_ptr<bench::SqliteCatalog>> dbs;
    static std::map<int, bool> withTrigrams;
    auto& db = dbs[rows];
    if (!db) db = std::make_unique<bench::SqliteCatalog>(bench::benchCatalog(rows));
    if (trigrams && !withTrigrams[rows]) {
        db->addTrigramIndex();
        withTrigrams[rows] = true;
    }
    return *db;
}

bool sameRows(Query query, int rows, size_t* matched) {
    const catalog::Catalog& cat = bench::benchCatalog(rows);
    const Case c = caseOf(query, cat);
    const catalog::QueryResult ours = engineFor(rows).run(c.engine);
    const std::vector<int> theirs = sqliteFor(rows, usesTrigrams(query)).prepare(c.sqlite).select(c.parameters);
    *matched = theirs.size();
    return ours.ok && ours.rows == theirs;
}

// Bytes a second one core reads from memory, streaming over a buffer far larger than the
// caches with 16-byte loads into four sums (best of five passes).
double readBandwidth() {
    static double measured = [] {
        std::vector<uint64_t> buffer(size_t(512) << 17, 1);  // 512 MiB
        double best = 0;
        for (int pass = 0; pass < 5; ++pass) {
            const auto start = std::chrono::steady_clock::now();
#if defined(__SSE2__)
            __m128i s0 = _mm_setzero_si128(), s1 = s0, s2 = s0, s3 = s0;
            const __m128i* p = reinterpret_cast<const __m128i*>(buffer.data());
            for (size_t i = 0; i + 4 <= buffer.size() / 2; i += 4) {
                s0 = _mm_add_epi64(s0, _mm_load_si128(p + i));
                s1 = _mm_add_epi64(s1, _mm_load_si128(p + i + 1));
                s2 = _mm_add_epi64(s2, _mm_load_si128(p + i + 2));
                s3 = _mm_add_epi64(s3, _mm_load_si128(p + i + 3));
            }
            const __m128i sum = _mm_add_epi64(_mm_add_epi64(s0, s1), _mm_add_epi64(s2, s3));
            benchmark::DoNotOptimize(sum);
#else
            uint64_t sum = 0;
            for (uint64_t v : buffer) sum += v;
            benchmark::DoNotOptimize(sum);
#endif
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

// What a description search cannot avoid reading on one core: every description with its
// end offset and NULL bit (a long column is searched in parts on several cores, which read
// more together).
double descriptionBoundMicroseconds(const catalog::Catalog& cat) {
    const catalog::TextColumn& texts = cat.column(catalog::Field::Beschreibung);
    const double bytes = double(texts.charCount()) * (texts.isWide() ? 2 : 1) + double(texts.size()) * (4 + 0.125);
    return bytes / readBandwidth() * 1e6;
}

// What S5 cannot avoid reading: the names as S3 does, and the descriptions of the rows
// whose name holds its letter (nearly all).
double s5BoundMicroseconds(const catalog::Catalog& cat) {
    return s3BoundMicroseconds(cat) + descriptionBoundMicroseconds(cat);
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
    const QString sql = caseOf(query, bench::benchCatalog(rows)).engine;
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
    bench::SqliteCatalog& db = sqliteFor(rows, usesTrigrams(query));
    const Case c = caseOf(query, bench::benchCatalog(rows));
    // The plan in the output, to show that the index is used and no sort is needed.
    QString shown = c.sqlite;
    for (int i = 0; i < c.parameters.size(); ++i)
        shown.replace(QStringLiteral("?%1").arg(i + 1), QStringLiteral("'%1'").arg(c.parameters[i]));
    state.SetLabel(db.plan(shown).trimmed().replace(u'\n', QStringLiteral("; ")).toStdString());
    bench::SqliteCatalog::Statement statement = db.prepare(c.sqlite);
    size_t matched = 0;
    for (auto _ : state) {
        std::vector<int> r = statement.select(c.parameters);
        matched = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["matched"] = double(matched);
}

#define KORVALIS_PAIR(NAME, QUERY)                                             \
    void BM_Engine_##NAME(benchmark::State& s) { runEngine(s, Query::QUERY); } \
    void BM_Sqlite_##NAME(benchmark::State& s) { runSqlite(s, Query::QUERY); }
KORVALIS_PAIR(S2, S2)
KORVALIS_PAIR(S3, S3)
KORVALIS_PAIR(S3_al, S3Two)
KORVALIS_PAIR(S3_pis, S3Pis)
KORVALIS_PAIR(S3_nieuw, S3Nieuw)
KORVALIS_PAIR(S5, S5)
KORVALIS_PAIR(S6, S6)
KORVALIS_PAIR(S7, S7)
KORVALIS_PAIR(D1, D1)
void BM_SqliteTrigram_S3_pis(benchmark::State& s) { runSqlite(s, Query::S3PisTrigram); }
void BM_SqliteTrigram_S3_nieuw(benchmark::State& s) { runSqlite(s, Query::S3NieuwTrigram); }

#define KORVALIS_SIZES ->Arg(2000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond)
#define KORVALIS_BOTH(NAME)                     \
    BENCHMARK(BM_Engine_##NAME) KORVALIS_SIZES; \
    BENCHMARK(BM_Sqlite_##NAME) KORVALIS_SIZES;
KORVALIS_BOTH(S2)
KORVALIS_BOTH(S3)
KORVALIS_BOTH(S3_al)
KORVALIS_BOTH(S3_pis)
BENCHMARK(BM_SqliteTrigram_S3_pis) KORVALIS_SIZES;
KORVALIS_BOTH(S3_nieuw)
BENCHMARK(BM_SqliteTrigram_S3_nieuw) KORVALIS_SIZES;
// The description search goes in parts on Qt's thread pool: wall time, not this thread's.
BENCHMARK(BM_Engine_S5) KORVALIS_SIZES->UseRealTime();
BENCHMARK(BM_Sqlite_S5) KORVALIS_SIZES->UseRealTime();
KORVALIS_BOTH(S6)
KORVALIS_BOTH(S7)
KORVALIS_BOTH(D1)

// The one-time work of a fresh engine: the standard orders, the item numbers' hash, the
// category's grouped order and the names' trigram index (its build and memory also apart:
// trigram_ms, trigram_mb).
void BM_PrepareEngine(benchmark::State& state) {
    const catalog::Catalog& cat = bench::benchCatalog(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        catalog::QueryEngine engine(cat);
        engine.prepareStandardOrders();
        bytes = engine.indexMemoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["index_mb"] = double(bytes) / 1e6;
    // The trigram index of the names apart: its build (best of three) and its memory.
    double best = 0;
    size_t trigramBytes = 0;
    for (int pass = 0; pass < 3; ++pass) {
        catalog::TrigramIndex index;
        const auto start = std::chrono::steady_clock::now();
        index.build(cat.column(catalog::Field::Produkt));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = pass == 0 ? ms : std::min(best, ms);
        trigramBytes = index.memoryBytes();
    }
    state.counters["trigram_ms"] = best;
    state.counters["trigram_mb"] = double(trigramBytes) / 1e6;
}
BENCHMARK(BM_PrepareEngine)->Arg(2000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The one-time work on the SQLite side: the rows inserted, the rank columns computed with
// the same collation, the five indexes built; and the trigram index over the names apart.
void BM_PrepareSqlite(benchmark::State& state) {
    const catalog::Catalog& cat = bench::benchCatalog(int(state.range(0)));
    for (auto _ : state) {
        bench::SqliteCatalog db(cat);
        benchmark::DoNotOptimize(&db);
    }
}
BENCHMARK(BM_PrepareSqlite)->Arg(2000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrepareSqliteTrigram(benchmark::State& state) {
    const catalog::Catalog& cat = bench::benchCatalog(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench::SqliteCatalog db(cat);
        state.ResumeTiming();
        db.addTrigramIndex();
        benchmark::DoNotOptimize(&db);
    }
}
BENCHMARK(BM_PrepareSqliteTrigram)->Arg(2000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// A key in the description box after a clear, as the search menu runs it (S5 with an
// empty name; the engine as the program has it, narrowing and reuse on): "a", "al", "alp"
// and BackSpace back to "al", each step timed after the steps before it (untimed); the
// second argument is the step. FullRuns: the same text run without a previous result.
const QString descriptionSteps[] = {QStringLiteral("a"), QStringLiteral("al"), QStringLiteral("alp"),
                                    QStringLiteral("al")};

void typeDescription(benchmark::State& state, bool narrowing) {
    const int rows = int(state.range(0));
    const int step = int(state.range(1));
    const catalog::Catalog& cat = bench::benchCatalog(rows);
    catalog::QueryEngine::Options options;
    options.narrowing = narrowing;
    options.reuse = narrowing;
    catalog::QueryEngine engine(cat, options);
    engine.prepareStandardOrders();
    size_t matched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.run(q::s5(QString(), QString()));  // the clear
        for (int s = 0; s < step; ++s) engine.run(q::s5(descriptionSteps[s], QString()));
        state.ResumeTiming();
        catalog::QueryResult r = engine.run(q::s5(descriptionSteps[step], QString()));
        matched = r.rows.size();
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.SetLabel(QStringLiteral("\"%1\"").arg(descriptionSteps[step]).toStdString());
    state.counters["matched"] = double(matched);
    state.counters["bound_us"] = descriptionBoundMicroseconds(cat);
}
void BM_DescriptionKey_Narrowing(benchmark::State& s) { typeDescription(s, true); }
void BM_DescriptionKey_FullRuns(benchmark::State& s) { typeDescription(s, false); }
BENCHMARK(BM_DescriptionKey_Narrowing)
    ->ArgsProduct({{50000, 500000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_DescriptionKey_FullRuns)
    ->ArgsProduct({{50000, 500000}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

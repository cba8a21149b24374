// SPDX-License-Identifier: GPL-3.0-or-later
// A search over a long column goes in parts side by side on Qt's thread pool: the rows are
// the ones the search on one thread gives, in the same order, whatever the parts (texts of
// one and two bytes, row counts that are not whole words of bits, a pool with no free
// thread, the 50,000-row fixture's descriptions).
#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryTexts.h"
#include "tests/support/CatalogBuilder.h"

#include <QDir>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

using namespace catalog;
namespace q = catalog::queries;

namespace {

QueryEngine::Options searchedIn(size_t parallelScanChars) {
    QueryEngine::Options o;
    o.narrowing = false;
    o.reuse = false;
    o.parallelScanChars = parallelScanChars;
    return o;
}

// `rows` rows with descriptions of 60 to 400 characters from a few words, the letter or
// word a search looks for near their start, their end or not at all; with `wide`, one
// description needs two bytes a character.
Catalog descriptionsCatalog(int rows, bool wide) {
    static const char* words[] = {"vallen", "levels", "scherm", "muziek", "kleur", "café", "puzzel", "ruimte"};
    testing::CatalogBuilder b({Field::Leitzahl, Field::Produkt, Field::Kategorie, Field::CD, Field::Beschreibung});
    b.rows(rows, [&](int i) -> testing::CatalogBuilder::Row {
        QString text;
        if (i % 5 == 0) text += QStringLiteral("Alpen ");
        for (int w = 0; text.size() < 60 + (i * 37) % 340; ++w)
            text += QString::fromUtf8(words[(i + w * 3) % 8]) + u' ';
        if (i % 7 == 0) text += QStringLiteral("zeeën");
        if (wide && i == rows / 2) text += QStringLiteral(" € ");
        return {QString::number(i), QStringLiteral("Spel %1").arg(i % 100), QString::number(1 + i % 10),
                QString::number(1 + i % 2), i % 31 == 0 ? testing::Value(nullptr) : text};
    });
    return b.catalog();
}

const QStringList searches = {q::s5("a", ""),      q::s5("alp", ""),      q::s5("zeeën", ""), q::s5("ALPEN", "spel"),
                              q::s5("é", "1"),     q::s5("qqq", ""),      q::s5("€", ""),     q::s4("muz", "", 3),
                              q::s4("al", "2", 7), q::s5("puzzel r", ""), q::s5("en z", "3")};

QString fixture(const QString& name) { return QDir(qEnvironmentVariable("KORVALIS_FIXTURES")).filePath(name); }

// The rows of each search with the column searched in parts and on one thread alone.
void compareParts(const Catalog& cat, size_t parallelScanChars) {
    QueryEngine parts(cat, searchedIn(parallelScanChars));
    QueryEngine alone(cat, searchedIn(0));
    for (const QString& sql : searches) {
        const QueryResult got = parts.run(sql);
        const QueryResult expected = alone.run(sql);
        QVERIFY(got.ok && expected.ok);
        QVERIFY2(got.rows == expected.rows, qPrintable(sql));
    }
}

}  // namespace

class ParallelScanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void partsGiveTheRowsOfOneThread_data();
    void partsGiveTheRowsOfOneThread();
    void aBusyPoolLeavesThePartsToTheCaller();
    void fixtureDescriptionsInParts();
};

void ParallelScanTest::partsGiveTheRowsOfOneThread_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("charsPerPart");
    QTest::newRow("four parts, a row count of whole words") << 4096 << false << 1000;
    QTest::newRow("four parts, a row count of no whole word") << 4099 << false << 1000;
    QTest::newRow("two parts") << 3001 << false << 300000;
    QTest::newRow("two bytes a character, four parts") << 4099 << true << 1000;
    QTest::newRow("fewer rows than parts of whole words") << 200 << false << 10;
    QTest::newRow("one part") << 3001 << false << 100000000;
}

void ParallelScanTest::partsGiveTheRowsOfOneThread() {
    QFETCH(int, rows);
    QFETCH(bool, wide);
    QFETCH(int, charsPerPart);
    const Catalog cat = descriptionsCatalog(rows, wide);
    QCOMPARE(cat.column(Field::Beschreibung).isWide(), wide);
    compareParts(cat, size_t(charsPerPart));
}

// With every thread of the pool taken, the parts run on the calling thread, one after the
// other, and give the same rows.
void ParallelScanTest::aBusyPoolLeavesThePartsToTheCaller() {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore release, started;
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            started.release();
            release.acquire();
        });
    QVERIFY(started.tryAcquire(threads, 10000));
    QVERIFY(!pool->tryStart([] {}));
    compareParts(descriptionsCatalog(4099, false), 1000);
    release.release(threads);
    pool->waitForDone();
}

// The fixture's descriptions (11 MB) in four parts against one thread.
void ParallelScanTest::fixtureDescriptionsInParts() {
    const QString path = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
    if (!QFileInfo::exists(path)) QSKIP("fixture catalog-50k-jet4.mdb not present");
    const LoadResult loaded = loadCatalog(path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    QVERIFY(loaded.catalog.column(Field::Beschreibung).charCount() > 4 * 1000000);
    compareParts(loaded.catalog, 1000000);
}

QTEST_GUILESS_MAIN(ParallelScanTest)
#include "tst_parallelscan.moc"

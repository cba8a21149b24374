// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog read in a reader process of its own: a sound file comes back row for row as
// the loader reads it here; whatever the reader does wrong (crash, hang, noise, too much
// memory) gives the message that the file is damaged, naming it, in bounded time.

#include "model/catalog/IsolatedLoader.h"
#include "tests/support/DamagedCatalogs.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace catalog;

namespace {

QString fixture(const QString& name) { return QDir(qEnvironmentVariable("KORVALIS_FIXTURES")).filePath(name); }

QString fakeReader(const QString& script) {
    return qEnvironmentVariable("KORVALIS_SOURCE_DIR") + QStringLiteral("/tests/model/catalog/readers/") + script;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif

}  // namespace

class IsolatedLoadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void soundFileGivesTheRowsOfTheLoader() {
        const QString path = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
        const LoadResult here = loadCatalog(path);
        const LoadResult there = loadCatalogIsolated(path);
        QVERIFY2(here.ok, qPrintable(here.error));
        QVERIFY2(there.ok, qPrintable(there.error));
        QCOMPARE(there.catalog.rowCount(), 50'000);
        for (int f = 0; f < FieldCount; ++f) {
            const Field field = Field(f);
            QCOMPARE(there.catalog.column(field).isWide(), here.catalog.column(field).isWide());
            for (int row = 0; row < here.catalog.rowCount(); ++row) {
                if (here.catalog.isNull(row, field) != there.catalog.isNull(row, field) ||
                    here.catalog.text(row, field) != there.catalog.text(row, field))
                    QFAIL(qPrintable(QStringLiteral("row %1, field %2 differs").arg(row).arg(FieldNames[size_t(f)])));
            }
        }
    }

    void refusalOfTheLoaderComesBackAsItIs() {
        const QString path = fixture(QStringLiteral("no such catalog.mdb"));
        const LoadResult here = loadCatalog(path);
        const LoadResult there = loadCatalogIsolated(path);
        QVERIFY(!there.ok);
        QCOMPARE(there.error, here.error);
    }

    void readerThatFails_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("why");
        QTest::newRow("crashes") << fakeReader("crashes.sh") << "het lezen brak af met signaal 11";
        QTest::newRow("hangs") << fakeReader("hangs.sh") << "het lezen duurde langer dan 0.5 seconden";
        QTest::newRow("sends garbage") << fakeReader("sends-garbage.sh") << "onleesbaar antwoord";
        QTest::newRow("stops halfway") << fakeReader("stops-halfway.sh") << "onleesbaar antwoord";
        QTest::newRow("lies about sizes") << fakeReader("lies-about-sizes.sh") << "onleesbaar antwoord";
        QTest::newRow("runs out of memory") << fakeReader("out-of-memory.sh") << "meer dan 64 MB geheugen";
    }
    void readerThatFails() {
        QFETCH(QString, reader);
        QFETCH(QString, why);
        const QString path = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
        QElapsedTimer clock;
        clock.start();
        const LoadResult r = runCatalogReader(path, reader, {std::chrono::milliseconds(500), 64u << 20});
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!r.ok);
        QCOMPARE(r.catalog.rowCount(), 0);
        QVERIFY2(r.error.startsWith(QStringLiteral("De catalogus \"%1\" kan niet worden gelezen: het bestand is "
                                                   "beschadigd (")
                                        .arg(path)),
                 qPrintable(r.error));
        QVERIFY2(r.error.contains(why), qPrintable(r.error));
    }

    void readerThatIsMissingIsNamed() {
        const LoadResult r = runCatalogReader(fixture(QStringLiteral("catalog-50k-jet4.mdb")),
                                              QStringLiteral("/nowhere/korvalis-catalog-reader"), readerLimitsFor(0));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("/nowhere/korvalis-catalog-reader")), qPrintable(r.error));
    }

    // The real reader under a memory limit far below what 50,000 rows need.
    void memoryLimitHolds() {
        if (AddressSanitizer)
            QSKIP("the address sanitizer's shadow memory leaves no room for a limit on address space");
        const QString path = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
        const LoadResult r = runCatalogReader(path, catalogReaderProgram(), {std::chrono::seconds(20), 80u << 20});
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(path) && r.error.contains(QStringLiteral("het bestand is beschadigd")),
                 qPrintable(r.error));
    }

    void limitsGrowWithTheFile() {
        const ReaderLimits small = readerLimitsFor(100'000), large = readerLimitsFor(20'000'000);
        QVERIFY(small.time >= std::chrono::seconds(3));
        QVERIFY(large.time > small.time);
        QVERIFY(large.memoryBytes > small.memoryBytes + 200'000'000u);
    }

    void damagedFiles_data() {
        QTest::addColumn<testing::DamagedCatalog>("damaged");
        const auto all = testing::damagedCatalogs();
        QVERIFY(all.size() >= 11);
        for (const auto& d : all) QTest::newRow(qPrintable(d.name)) << d;
    }
    void damagedFiles() {
        QFETCH(testing::DamagedCatalog, damaged);
        QTemporaryDir dir;
        const QString path = damaged.materialize(QDir(dir.path()));
        const ReaderLimits limits = readerLimitsFor(QFileInfo(path).size());
        QElapsedTimer clock;
        clock.start();
        const LoadResult r = loadCatalogIsolated(path);
        QVERIFY(clock.elapsed() < limits.time.count() + 2000);
        QVERIFY(!r.ok);
        QCOMPARE(r.catalog.rowCount(), 0);
        QVERIFY2(r.error.contains(QStringLiteral("\"%1\"").arg(path)), qPrintable(r.error));
        QVERIFY2(r.error.contains(QStringLiteral("het bestand is beschadigd")), qPrintable(r.error));
    }
};

QTEST_GUILESS_MAIN(IsolatedLoadTest)
#include "tst_isolatedload.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the catalog at start: where it is found, how a catalog that cannot be read
// is reported (once, on stderr and in a box) while the program goes on with empty lists,
// and a load that waits to be asked for, which every way of asking starts.

#include "program/CatalogStartup.h"
#include "services/DiscImages.h"
#include "tests/support/CatalogBuilder.h"
#include "tests/support/DiscImageMaker.h"
#include "tests/support/FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// Runs shell::CatalogStartup on small one-row catalogs in a temporary folder, with a fake world in
// place of the platform. initTestCase writes the catalogs, the CD image and a junk file before the
// first test. StartIn then builds a start-up for a chosen working folder and list of drives, while
// startThatWaits builds one that counts its reads and holds the load back. The catalogs differ
// only in the Produkt text of row 0, which is how a test tells which file was read.
bool writeCatalog(const QString& path, const QString& produkt) {
    using catalog::Field;
    QString error;
    return testing::CatalogBuilder({Field::Leitzahl, Field::Produkt})
        .row({"0001", produkt})
        .writeMdb(path, catalogtool::JetVersion::Jet3, &error);
}

// Runs the start-up with the working directory set to `dir`.
struct StartIn {
    StartIn(const QString& dir, const QString& explicitFile, const QStringList& cds) {
        // The working directory belongs to the whole process, so it is put back before the
        // constructor ends. The tests thus expect the start-up to take its work folder while it is
        // being constructed.
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir);
        // Set before the start-up exists, so the drives are in place whenever it first looks at
        // them.
        world.drives.roots = cds;
        startup = std::make_unique<shell::CatalogStartup>(explicitFile, world.platform);
        QDir::setCurrent(before);
    }
    testing::FakeWorld world;
    // Declared after the world, so it is destroyed first, while the platform it was given still
    // exists.
    std::unique_ptr<shell::CatalogStartup> startup;
};

}  // namespace

class CatalogStartupTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    QString path(const QString& rel) const { return m_root.filePath(rel); }

    // The work folder's catalog, read when it is asked for; each read counted in `reads`.
    std::unique_ptr<shell::CatalogStartup> startThatWaits(testing::FakeWorld& world, std::atomic<int>& reads) const {
        // The reader keeps a reference to `reads`, so the caller's counter must outlive the
        // start-up. It is atomic so that the reader may run on another thread than the test's.
        return std::make_unique<shell::CatalogStartup>(
            path("work/Korvalis.mdb"), world.platform,
            [&reads](const QString& file) {
                // Counted before the read, so a read that fails would count too.
                ++reads;
                return catalog::loadCatalogIsolated(file);
            },
            shell::CatalogStartup::Start::WhenAsked);
    }

private Q_SLOTS:
    void initTestCase() {
        // Only work and cd2 get a catalog below; empty and cd1 stay without one, so that a search
        // has places to pass over.
        for (const char* d : {"work", "empty", "cd1", "cd2"}) QVERIFY(QDir().mkpath(path(d)));
        QVERIFY(writeCatalog(path("work/Korvalis.mdb"), "Uit de werkmap"));
        // In capitals, unlike the work folder's file: where file names are case-sensitive, only a
        // search that ignores case finds it.
        QVERIFY(writeCatalog(path("cd2/KORVALIS.MDB"), "Van cd 2"));
        // Neither its name nor its folder is one the searches look for, so it is read only when
        // its path is given.
        QVERIFY(writeCatalog(path("elsewhere.mdb"), "Gegeven"));
        // A CD image with the catalog in its root, level 1: KORVALIS.MDB;1.
        QVERIFY(QDir().mkpath(path("imagetree")));
        QVERIFY(writeCatalog(path("imagetree/Korvalis.mdb"), "Uit het image"));
        QVERIFY(testing::makeIso(path("imagetree"), path("CD1.iso"), {"-iso-level", "1"}));
        // Checked here so that a bad image fails the setup, not later as a catalog that was not
        // found.
        QVERIFY(cd::programImages().check(path("CD1.iso")));
        QFile junk(path("junk.mdb"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The file exists and has content, so its test row fails on what the bytes are. They are
        // flushed when `junk` closes at the end of this function, before any test reads them.
        junk.write(QByteArray(4096, 'x'));
    }

    void whereTheCatalogComesFrom_data() {
        QTest::addColumn<QString>("workingDir");
        QTest::addColumn<QString>("explicitFile");
        QTest::addColumn<QString>("produkt");
        // clang-format off
        QTest::newRow("working directory") << "work" << "" << "Uit de werkmap";
        // The work folder has a catalog as well, so this row shows which of the two is preferred.
        QTest::newRow("given file wins") << "work" << "elsewhere.mdb" << "Gegeven";
        // Two misses come first here: the working folder `empty`, then cd1.
        QTest::newRow("root of the second CD, any case") << "empty" << "" << "Van cd 2";
        // clang-format on
    }

    // The reader process reads it out of the image itself.
    void fromTheRootOfACdImage() {
        // Neither the working folder nor cd1 has a catalog, so the text can come only from the
        // image.
        StartIn s(path("empty"), QString(), {path("CD1.iso"), path("cd1")});
        QVERIFY2(s.startup->problem().isEmpty(), qPrintable(s.startup->problem()));
        QCOMPARE(s.startup->catalog().text(0, catalog::Field::Produkt), QString("Uit het image"));
    }
    void whereTheCatalogComesFrom() {
        QFETCH(QString, workingDir);
        QFETCH(QString, explicitFile);
        QFETCH(QString, produkt);
        // An empty column means no file was given; path() would turn it into the temporary folder
        // itself.
        StartIn s(path(workingDir), explicitFile.isEmpty() ? QString() : path(explicitFile),
                  {path("cd1"), path("cd2")});
        QVERIFY2(s.startup->problem().isEmpty(), qPrintable(s.startup->problem()));
        QCOMPARE(s.startup->catalog().rowCount(), 1);
        QCOMPARE(s.startup->catalog().text(0, catalog::Field::Produkt), produkt);
        // With no problem to tell, reporting must not open a box.
        s.startup->reportProblem(s.world.messageBoxes);
        QVERIFY(s.world.messageBoxes.shown.isEmpty());
    }

    void catalogFoundNowhereNamesEveryPlaceSearched_data() {
        QTest::addColumn<QStringList>("cds");
        QTest::addColumn<QStringList>("named");
        // clang-format off
        QTest::newRow("two drives") << QStringList{"cd1", "empty"} << QStringList{"empty/Korvalis.mdb", "cd1/Korvalis.mdb", "empty/Korvalis.mdb (cd-station 2)"};
        QTest::newRow("no drive") << QStringList{} << QStringList{"empty/Korvalis.mdb (de werkmap)", "geen cd-station"};
        QTest::newRow("a drive without a disc") << QStringList{"/dev/sr0"} << QStringList{"empty/Korvalis.mdb", "cd-station 1 (/dev/sr0): geen schijf"};
        // clang-format on
    }
    void catalogFoundNowhereNamesEveryPlaceSearched() {
        QFETCH(QStringList, cds);
        QFETCH(QStringList, named);
        QStringList roots;
        // A device such as /dev/sr0 is passed on as it is; a name such as cd1 becomes a folder
        // under m_root.
        for (const QString& cd : cds) roots.append(cd.startsWith('/') ? cd : path(cd));
        StartIn s(path("empty"), QString(), roots);
        const QString problem = s.startup->problem();
        for (const QString& place : named) {
            // Texts starting with "geen" or "cd-station" are pieces of the message and are
            // compared as they stand. The others begin with a file, so cd1/Korvalis.mdb gets the
            // temporary folder put in front.
            const QString expected =
                place.startsWith("geen") || place.startsWith("cd-station") ? place : m_root.filePath(place);
            QVERIFY2(problem.contains(expected), qPrintable(problem + "\nlacks " + expected));
        }
        QVERIFY2(problem.contains("--catalog"), qPrintable(problem));
    }

    // The program's start: nothing is read until the load is asked for; each way of
    // asking reads the catalog once, and they agree.
    void aLoadThatWaitsIsStartedByEveryWayOfAsking_data() {
        QTest::addColumn<QString>("route");
        for (const char* route : {"startLoading", "query", "problem", "waitForCatalog", "waitUntilLoaded"})
            QTest::newRow(route) << route;
    }
    void aLoadThatWaitsIsStartedByEveryWayOfAsking() {
        QFETCH(QString, route);
        testing::FakeWorld world;
        std::atomic<int> reads{0};
        const std::unique_ptr<shell::CatalogStartup> waiting = startThatWaits(world, reads);
        shell::CatalogStartup& startup = *waiting;
        // Gives a load that wrongly starts by itself 100 ms to show up in the counter.
        QTest::qWait(100);
        QCOMPARE(reads.load(), 0);
        QVERIFY(!startup.isLoaded());

        if (route == "startLoading") {
            // Asked twice on purpose: the count of 1 below fails if the second call reads again.
            startup.startLoading();
            startup.startLoading();
            // This route may return before the load is done, so it is polled; the others must have
            // loaded the catalog by the time they return.
            QTRY_VERIFY(startup.isLoaded());
        } else if (route == "query") {
            // The one row proves that the query waited for the catalog and did not run on an empty
            // one.
            QCOMPARE(startup.queries().run("SELECT * FROM DatenbankCD1 ORDER BY CD, PRODUKT").rows.size(), size_t(1));
        } else if (route == "problem") {
            QCOMPARE(startup.problem(), QString());
        } else if (route == "waitForCatalog") {
            QVERIFY(startup.waitForCatalog());
        } else {
            startup.waitUntilLoaded();
        }
        QVERIFY(startup.isLoaded());
        // Compared before catalog() is called below, so the single read is the route's own.
        QCOMPARE(reads.load(), 1);
        QCOMPARE(startup.catalog().text(0, catalog::Field::Produkt), QString("Uit de werkmap"));
    }

    void aLoadNeverAskedForReadsNothing() {
        testing::FakeWorld world;
        std::atomic<int> reads{0};
        // Destroys the start-up at once; giving up a waiting load must not start it.
        startThatWaits(world, reads).reset();
        QCOMPARE(reads.load(), 0);
    }

    void unreadableCatalogIsReportedOnceAndListsStayEmpty_data() {
        QTest::addColumn<QString>("explicitFile");
        QTest::addColumn<QString>("named");
        // clang-format off
        QTest::newRow("nowhere") << "" << "empty/Korvalis.mdb";
        QTest::newRow("given file missing") << "missing.mdb" << "missing.mdb";
        QTest::newRow("not an Access file") << "junk.mdb" << "junk.mdb";
        // clang-format on
    }
    void unreadableCatalogIsReportedOnceAndListsStayEmpty() {
        QFETCH(QString, explicitFile);
        QFETCH(QString, named);
        StartIn s(path("empty"), explicitFile.isEmpty() ? QString() : path(explicitFile), {path("cd1")});
        // Only the file name is compared, so empty/Korvalis.mdb is looked for as Korvalis.mdb.
        QVERIFY(s.startup->problem().contains(QFileInfo(path(named)).fileName()));
        QCOMPARE(s.startup->catalog().rowCount(), 0);
        // Queries must still run without a catalog and give no rows.
        QVERIFY(s.startup->queries().run("SELECT * FROM DatenbankCD1 ORDER BY CD, PRODUKT").rows.empty());

        s.startup->reportProblem(s.world.messageBoxes);
        // The second call must add nothing: one box is expected after both.
        s.startup->reportProblem(s.world.messageBoxes);
        QCOMPARE(s.world.messageBoxes.shown.size(), 1);
        QCOMPARE(s.world.messageBoxes.shown.first().message, s.startup->problem());
    }
};

// No GUI application is needed, since the boxes are recorded in the fake world.
QTEST_GUILESS_MAIN(CatalogStartupTest)
#include "tst_catalogstartup.moc"

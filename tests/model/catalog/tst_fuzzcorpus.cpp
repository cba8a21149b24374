// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzers' seeds and what they found: the seed catalogs load with their rows; every
// seed text and every kept query input goes through the parser, the search box query and
// the matcher as in the fuzzer. (Kept catalog inputs are among the damaged catalogs.)

#include "model/catalog/Loader.h"
#include "fuzz/QueryInput.h"
#include "tools/catalog/JsonLines.h"
#include "tools/catalog/MdbWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Feeds the files under the fuzz directories to the code they exercise, finding them through
// KORVALIS_SOURCE_DIR in the source tree. Ready-made catalogs are loaded and their rows counted;
// row files are first written to a temporary catalog, which is then loaded; query files go as text
// to the fuzzers' own check functions. The tables for row files and queries come from directory
// listings, so a file added there is tested without a change here.
QString sourceDir(const QString& rel) { return qEnvironmentVariable("KORVALIS_SOURCE_DIR") + QLatin1Char('/') + rel; }

}  // namespace

class FuzzCorpusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seedCatalogsLoad_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("rows");
        const QDir seeds(sourceDir(QStringLiteral("fuzz/corpus/catalog")));
        QTest::newRow("one row, Jet 4") << seeds.filePath("one-row-jet4.mdb") << 1;
        QTest::newRow("three rows, Jet 4") << seeds.filePath("three-rows-jet4.mdb") << 3;
        QTest::newRow("three rows, Jet 3") << seeds.filePath("three-rows-jet3.mdb") << 3;
    }
    void seedCatalogsLoad() {
        QFETCH(QString, file);
        QFETCH(int, rows);
        const catalog::LoadResult r = catalog::loadCatalog(file);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.catalog.rowCount(), rows);
    }

    // The rows scripts/fuzz writes its larger Jet 4 seeds from: each file, and each with
    // its edits, gives a catalog that loads with the rows it should have.
    void seedRowsWriteCatalogsThatLoad_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("edits");
        const QDir dir(sourceDir(QStringLiteral("fuzz/corpus/catalog-rows")));
        for (const QString& name : dir.entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name)) {
            // The pattern *.jsonl matches the edit files as well; they hold no rows of their own
            // and only count beside their row file.
            if (name.endsWith(QLatin1String(".edits.jsonl"))) continue;
            QTest::newRow(qPrintable(name)) << dir.filePath(name) << QString();
            // Cuts the six characters of ".jsonl" off: many.jsonl leads to many.edits.jsonl.
            const QString edits = dir.filePath(name.chopped(6) + QStringLiteral(".edits.jsonl"));
            if (QFileInfo::exists(edits))
                QTest::newRow(qPrintable(name + QStringLiteral(", edited"))) << dir.filePath(name) << edits;
        }
    }
    void seedRowsWriteCatalogsThatLoad() {
        QFETCH(QString, rows);
        QFETCH(QString, edits);
        const catalogtool::JsonLinesResult read = catalogtool::readJsonLines(rows);
        QVERIFY2(read.ok, qPrintable(read.error));
        std::vector<catalogtool::RowEdit> changes;
        // An empty path stands for the run without edits, and the list of changes then stays
        // empty.
        if (!edits.isEmpty()) {
            const catalogtool::EditLinesResult e = catalogtool::readEditLines(edits);
            QVERIFY2(e.ok, qPrintable(e.error));
            changes = e.edits;
        }
        // Removes the directory and the catalog in it when the slot ends, also when a check fails
        // halfway. It has to live until the catalog has been loaded.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("seed.mdb"));
        QString error;
        // The edits go to the writer beside the rows, so read.rows still counts the rows that are
        // to be deleted.
        QVERIFY2(catalogtool::writeMdb(read.rows, changes, path, catalogtool::JetVersion::Jet4, &error),
                 qPrintable(error));
        const catalog::LoadResult r = catalog::loadCatalog(path);
        QVERIFY2(r.ok, qPrintable(r.error));
        // Only deletions may change the number of rows: ten rows with two deletions and three
        // other edits must load as eight.
        const qsizetype deleted = std::count_if(changes.begin(), changes.end(), [](const catalogtool::RowEdit& c) {
            return c.kind == catalogtool::RowEdit::Kind::Delete;
        });
        QCOMPARE(r.catalog.rowCount(), qsizetype(read.rows.size()) - deleted);
    }

    void queryInputs_data() {
        QTest::addColumn<QString>("file");
        int count = 0;
        for (const QString& dir :
             {QStringLiteral("fuzz/corpus/query"), QStringLiteral("tests/model/catalog/query-regressions")}) {
            const QDir d(sourceDir(dir));
            for (const QString& name : d.entryList(QDir::Files, QDir::Name)) {
                if (name == QLatin1String("README.md")) continue;
                // The directory is part of the row's name, which keeps files of the same name in
                // the two directories apart.
                QTest::newRow(qPrintable(dir + QLatin1Char('/') + name)) << d.filePath(name);
                ++count;
            }
        }
        // Listing a directory that does not exist gives an empty list, not an error. This floor
        // makes a wrong path fail instead of leaving nothing to test.
        QVERIFY(count >= 6);
    }
    void queryInputs() {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Kept inputs can be any bytes: fromUtf8 puts replacement characters for invalid
        // sequences, so there is always a text to run.
        const QString text = QString::fromUtf8(f.readAll());
        // Both checks get the same text, and the search check runs only if this one passes.
        QVERIFY(fuzzing::runQueryInput(text));
        QVERIFY2(fuzzing::runSearchInput(text),
                 "the indexed and narrowed searches give the whole-column search's rows");
    }
};

QTEST_GUILESS_MAIN(FuzzCorpusTest)
#include "tst_fuzzcorpus.moc"

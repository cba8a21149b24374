// SPDX-License-Identifier: GPL-3.0-or-later
// The rows an engine hands over shared (the record sets' way) against those it copies, and
// the lookups of an engine whose standard orders are made (and the category's sorted rows
// let go) against a fresh engine's.
#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryTexts.h"
#include "tests/support/CatalogBuilder.h"

#include <QtTest>

using namespace catalog;
namespace q = catalog::queries;

namespace {

// Categories 1 and 3 of several rows each, a NULL category, names and authors in another
// order than the item numbers, CD 1 and 2.
Catalog sharedCatalog() {
    testing::CatalogBuilder b({Field::Leitzahl, Field::Produkt, Field::Autor, Field::Kategorie, Field::CD});
    b.always(Field::Preis, "Shareware").always(Field::Beschreibung, "tekst").always(Field::Homepage, "");
    return b
        .rows({
            {"01", "Zebra", "Bert", "1", "1"},
            {"02", "aap", "Zed", "3", "2"},
            {"03", "Mol", "anna", "1", "2"},
            {"04", "Kip", "Cor", nullptr, "1"},
            {"05", "Bever", "Anna", "3", "1"},
            {"06", "eend", "dirk", "1", "1"},
            {"07", nullptr, "Bert", "3", "2"},
        })
        .catalog();
}

QStringList leitzahlen(const Catalog& cat, const std::vector<int>& rows) {
    QStringList out;
    for (int row : rows) out << cat.text(row, Field::Leitzahl);
    return out;
}

QStringList split(const char* s) { return QString::fromUtf8(s).split(u' ', Qt::SkipEmptyParts); }

}  // namespace

class SharedResultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharedAndCopiedAgree_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("whole order, CD and name") << q::s1() << split("05 06 04 01 07 02 03");
        QTest::newRow("whole order, name")
            << QStringLiteral("SELECT * FROM DatenbankCD1 ORDER BY Produkt") << split("07 02 05 06 04 03 01");
        QTest::newRow("every name, CD and name") << q::s3("") << split("05 06 04 01 02 03");
        QTest::newRow("category in the menus' order") << q::s2("", 1) << split("06 01 03");
        QTest::newRow("category by author")
            << QStringLiteral("SELECT * FROM DatenbankCD1 where Kategorie LIKE '3' ORDER BY Autor")
            << split("05 07 02");
        QTest::newRow("category in catalog order")
            << QStringLiteral("SELECT * FROM DatenbankCD1 where Kategorie='1'") << split("01 03 06");
        QTest::newRow("item number") << q::d1("05") << split("05");
        QTest::newRow("nothing") << q::s3("xyz") << QStringList();
    }
    // Each query three times over: copied and shared by an engine with its orders made, by
    // one without, with the result before it reused or narrowed or not.
    void sharedAndCopiedAgree() {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        const Catalog cat = sharedCatalog();
        QueryEngine prepared(cat);
        prepared.prepareStandardOrders();
        QueryEngine::Options fullRun;
        fullRun.narrowing = false;
        fullRun.reuse = false;
        QueryEngine fresh(cat, fullRun);
        for (const QString& before : {QString(), q::s1(), q::s3(""), sql}) {
            if (!before.isEmpty()) {
                prepared.run(before);
                fresh.runShared(before);
            }
            const SharedQueryResult shared = prepared.runShared(sql);
            QVERIFY(shared.ok && shared.rows);
            QCOMPARE(leitzahlen(cat, *shared.rows), expected);
            const QueryResult copied = prepared.run(sql);
            QCOMPARE(leitzahlen(cat, copied.rows), expected);
            QCOMPARE(leitzahlen(cat, *fresh.runShared(sql).rows), expected);
            QCOMPARE(leitzahlen(cat, fresh.run(sql).rows), expected);
        }
    }

    // A result of every row in an order is that order itself: each such query shares it,
    // whatever ran between, and a copy of it stays the caller's own.
    void wholeOrderIsShared() {
        const Catalog cat = sharedCatalog();
        QueryEngine engine(cat);
        engine.prepareStandardOrders();
        const SharedRows first = engine.runShared(q::s1()).rows;
        engine.runShared(q::s3("e"));
        QCOMPARE(engine.runShared(q::s1()).rows.get(), first.get());
        QVERIFY(engine.runShared(q::s3("")).rows.get() != first.get());  // NULL names are left out
        QueryResult copy = engine.run(q::s1());
        copy.rows.clear();
        QCOMPARE(leitzahlen(cat, *first), split("05 06 04 01 07 02 03"));
        QCOMPARE(leitzahlen(cat, *engine.runShared(q::v1()).rows), split("05 06 04 01 07 02 03"));
    }

    // A refused text shares nothing.
    void refusedText() {
        const Catalog cat = sharedCatalog();
        QueryEngine engine(cat);
        const SharedQueryResult r = engine.runShared(QStringLiteral("DELETE FROM DatenbankCD1"));
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(SharedResultsTest)
#include "tst_sharedresults.moc"

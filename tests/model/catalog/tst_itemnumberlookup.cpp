// SPDX-License-Identifier: GPL-3.0-or-later
// The item number's lookup through the hash of its rows (made with the standard orders)
// against the lookup without it: numbers that differ only in letter case, a number on
// several rows, NULL and empty numbers, among enough rows that probe sequences run long.
#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryTexts.h"
#include "tests/support/CatalogBuilder.h"

#include <QtTest>

using namespace catalog;
namespace q = catalog::queries;

namespace {

// Rows 0..5 as listed, then "n0000" .. "n2999".
Catalog numbers() {
    testing::CatalogBuilder b({Field::Leitzahl, Field::Produkt});
    b.always(Field::CD, "1").always(Field::Kategorie, "1");
    return b
        .rows({
            {"a1", "Een"},
            {nullptr, "Geen nummer"},
            {"A1", "Twee"},
            {"", "Leeg"},
            {"b7", "Drie"},
            {"a1", "Vier"},
        })
        .rows(3000,
              [](int i) {
                  return testing::CatalogBuilder::Row{QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')),
                                                      QStringLiteral("Spel %1").arg(i)};
              })
        .catalog();
}

}  // namespace

class ItemNumberLookupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameRowsWithAndWithoutTheHash_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<std::vector<int>>("expected");
        QTest::newRow("on three rows, letter case aside") << "a1" << std::vector<int>{0, 2, 5};
        QTest::newRow("the same in capitals") << "A1" << std::vector<int>{0, 2, 5};
        QTest::newRow("on one row") << "b7" << std::vector<int>{4};
        QTest::newRow("empty, not NULL") << "" << std::vector<int>{3};
        QTest::newRow("first of the many") << "n0000" << std::vector<int>{6};
        QTest::newRow("last of the many") << "N2999" << std::vector<int>{3005};
        QTest::newRow("none") << "n3000" << std::vector<int>{};
        QTest::newRow("a prefix of one") << "n000" << std::vector<int>{};
    }
    void sameRowsWithAndWithoutTheHash() {
        QFETCH(QString, number);
        QFETCH(std::vector<int>, expected);
        const Catalog cat = numbers();
        QueryEngine hashed(cat);
        hashed.prepareStandardOrders();
        QueryEngine plain(cat);
        QCOMPARE(hashed.run(q::d1(number)).rows, expected);
        QCOMPARE(plain.run(q::d1(number)).rows, expected);
    }

    // Every number of the many is found on its own row.
    void everyNumberIsFound() {
        const Catalog cat = numbers();
        QueryEngine hashed(cat);
        hashed.prepareStandardOrders();
        for (int i = 0; i < 3000; ++i) {
            const QString number = QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0'));
            QCOMPARE(hashed.run(q::d1(number)).rows, std::vector<int>{6 + i});
        }
    }
};

QTEST_GUILESS_MAIN(ItemNumberLookupTest)
#include "tst_itemnumberlookup.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' first order (CD, then name) is kept as the names' order split by the CD: its
// results, whole, large and small, against that order made here from the CD texts and the
// names' own order, with NULL and empty CDs and names equal but for letter case.
#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryTexts.h"
#include "tests/support/CatalogBuilder.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace catalog;
namespace q = catalog::queries;

namespace {

constexpr int Rows = 2000;

Catalog splitCatalog() {
    testing::CatalogBuilder b({Field::Leitzahl, Field::Produkt, Field::CD});
    b.always(Field::Kategorie, "1").always(Field::Beschreibung, "tekst");
    return b
        .rows(Rows,
              [](int i) {
                  static const char* const cds[] = {"1", "2", nullptr, "", "2", "1", "1"};
                  static const char* const names[] = {"pacman",   "Zebra", "Pacman", nullptr,
                                                      "éénarmig", "aap",   "Bob's",  ""};
                  const char* name = names[(i * 7) % 8];
                  const testing::Value shown =
                      name ? testing::Value(QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(i % 13))
                           : testing::Value(nullptr);
                  return testing::CatalogBuilder::Row{QString::number(i), shown, cds[(i * 3) % 7]};
              })
        .catalog();
}

// NULL first, then the texts as collated: "", "1", "2".
int cdRank(const Catalog& cat, int row) {
    if (cat.isNull(row, Field::CD)) return 0;
    const QString cd = cat.text(row, Field::CD);
    return cd.isEmpty() ? 1 : cd == QLatin1String("1") ? 2 : 3;
}

}  // namespace

class SplitOrderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inTheOrderOfCdThenName_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("whole") << q::s1();
        QTest::newRow("every name") << q::s3("");
        QTest::newRow("large share") << q::s3("pac");
        QTest::newRow("small share") << q::s3("pacman 3");
        QTest::newRow("accented") << q::s3("ÉÉN");
        QTest::newRow("a category") << q::s2("b", 1);
    }
    void inTheOrderOfCdThenName() {
        QFETCH(QString, sql);
        const Catalog cat = splitCatalog();
        QueryEngine engine(cat);
        engine.prepareStandardOrders();
        // The names' own order, then stably by the CD's rank.
        std::vector<int> order = engine.run(QStringLiteral("SELECT * FROM DatenbankCD1 ORDER BY Produkt")).rows;
        QCOMPARE(order.size(), size_t(Rows));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cdRank(cat, a) < cdRank(cat, b); });

        const std::vector<int> got = engine.run(sql).rows;
        const std::set<int> chosen(got.begin(), got.end());
        QVERIFY(!chosen.empty());
        std::vector<int> expected;
        for (int row : order)
            if (chosen.count(row)) expected.push_back(row);
        QCOMPARE(got, expected);
        QCOMPARE(*engine.runShared(sql).rows, expected);
    }
};

QTEST_GUILESS_MAIN(SplitOrderTest)
#include "tst_splitorder.moc"

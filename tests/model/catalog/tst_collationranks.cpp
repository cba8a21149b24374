// SPDX-License-Identifier: GPL-3.0-or-later
// The collation ranks of a column order its texts as Qt's own collator does, letter case
// ignored: every pair of a table of texts that Dutch collation sets apart from code order,
// in a Latin-1 column and in a UTF-16 one, and the names and authors of the fixture.

#include "model/catalog/CollationRanks.h"
#include "model/catalog/Loader.h"

#include <QCollator>
#include <QDir>
#include <QtTest>

#include <numeric>

using namespace catalog;

namespace {

// Holds the numbers from collationRanks against the answers of a QCollator for the same locale;
// what counts is which of two texts comes first or whether they tie, not the rank values. One test
// fills a TextColumn from a table and tries each text against each other one. The other loads the
// fixture catalog, sorts its row numbers by rank and compares neighbours only. Both pass this
// locale to the ranks and to the collator, as a difference there would show up as false failures.
const QLocale Dutch(QLocale::Dutch, QLocale::Netherlands);

QCollator caseInsensitive() {
    QCollator c(Dutch);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare one by one, so "10" comes before "9"; numeric mode would turn that round.
    c.setNumericMode(false);
    return c;
}

// QCollator::compare promises only the sign of its result, and ranks can lie any distance apart,
// so both are cut down to -1, 0 or 1 before they are compared.
int sign(long long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Each character here must fit in Latin-1: a single one beyond U+00FF would make the first column
// wide and fail its isWide check.
const QStringList Latin1Texts = {
    QStringLiteral("appel"),
    QStringLiteral("Appel"),
    QStringLiteral("APPEL"),
    QStringLiteral("äppel"),
    QStringLiteral("Äppel"),
    QStringLiteral("apen"),
    QStringLiteral("aap"),
    QStringLiteral("Aap"),
    QStringLiteral("ij"),
    QStringLiteral("IJ"),
    QStringLiteral("ijsje"),
    QStringLiteral("y"),
    QStringLiteral("z"),
    QStringLiteral("é"),
    QStringLiteral("e"),
    QStringLiteral("E"),
    QStringLiteral("è"),
    QStringLiteral("10"),
    QStringLiteral("9"),
    QStringLiteral("2"),
    QStringLiteral("a-b"),
    QStringLiteral("ab"),
    QStringLiteral("a b"),
    QString(),
    QStringLiteral("ß"),
    QStringLiteral("ss"),
    QStringLiteral("oeuvre"),
    QStringLiteral("Zoë"),
    QStringLiteral("zoe"),
    QStringLiteral("  voor"),
    QStringLiteral("_x"),
    QStringLiteral("'s-Hertogenbosch"),
    QStringLiteral("s-Hertogenbosch"),
    QStringLiteral("Ça"),
    QStringLiteral("ca"),
    QStringLiteral("ÿ"),
};

}  // namespace

class CollationRanksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreesWithQCollatorOnEveryPair_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Latin-1 column") << Latin1Texts;
        QStringList wide = Latin1Texts;
        // Letters such as ĳ, œ, Ω and Ł lie outside Latin-1, which forces the column to UTF-16;
        // the texts before them are tried again in that form.
        wide << QStringLiteral("ĳsje") << QStringLiteral("œuvre") << QStringLiteral("Ωmega") << QStringLiteral("ωmega")
             << QStringLiteral("Łódź") << QStringLiteral("lodz");
        QTest::newRow("UTF-16 column") << wide;
    }
    void agreesWithQCollatorOnEveryPair() {
        QFETCH(QStringList, texts);
        TextColumn column;
        // The NULL takes row 0, so text i stands in row i + 1 from here on.
        column.appendNull();
        for (const QString& t : texts) column.append(t);
        // Only the second table is longer than Latin1Texts, so its length tells which width to
        // expect.
        QCOMPARE(column.isWide(), texts.size() > Latin1Texts.size());
        const std::vector<uint32_t> ranks = collationRanks(column, Dutch);
        QCOMPARE(ranks.size(), size_t(texts.size() + 1));
        QCOMPARE(ranks[0], 0u);  // NULL before every text, the empty one too
        const QCollator collator = caseInsensitive();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QVERIFY(ranks[size_t(i + 1)] > 0);
            // Runs over all j, not just those after i, so each pair is tried both ways round and
            // each text against itself.
            for (qsizetype j = 0; j < texts.size(); ++j) {
                // Ranks are unsigned: 1 minus 2 would wrap to 4294967295 and count as greater,
                // hence the widening before the subtraction.
                const int ours = sign(qint64(ranks[size_t(i + 1)]) - qint64(ranks[size_t(j + 1)]));
                const int qt = sign(collator.compare(texts[i], texts[j]));
                if (ours != qt)
                    QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\": %3, QCollator says %4")
                                         .arg(texts[i], texts[j])
                                         .arg(ours)
                                         .arg(qt)));
            }
        }
    }

    // Rows in the order of their ranks: each one after the one before it as QCollator
    // sees them, and of the same rank exactly when QCollator holds them equal.
    void ordersTheFixtureAsQCollator_data() {
        QTest::addColumn<int>("field");
        QTest::newRow("Produkt") << int(Field::Produkt);
        QTest::newRow("Autor") << int(Field::Autor);
        QTest::newRow("CD") << int(Field::CD);
    }
    void ordersTheFixtureAsQCollator() {
        QFETCH(int, field);
        const LoadResult loaded = loadCatalog(
            QDir(qEnvironmentVariable("KORVALIS_FIXTURES")).filePath(QStringLiteral("catalog-50k-jet4.mdb")));
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        const TextColumn& column = loaded.catalog.column(Field(field));
        const std::vector<uint32_t> ranks = collationRanks(column, Dutch);
        std::vector<int> rows(ranks.size());
        std::iota(rows.begin(), rows.end(), 0);
        // Sorts row numbers, not ranks, so that each place leads back to its text. Being stable,
        // it keeps rows of equal rank in row order.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return ranks[size_t(a)] < ranks[size_t(b)]; });
        const QCollator collator = caseInsensitive();
        // Neighbours are enough, since an order that holds from each row to the next holds
        // throughout. For 50,000 rows that is 49,999 comparisons instead of over a billion.
        for (size_t i = 1; i < rows.size(); ++i) {
            const size_t a = size_t(rows[i - 1]), b = size_t(rows[i]);
            // Works both ways: a text with rank 0 fails, and so does a NULL with a higher one.
            QCOMPARE(ranks[a] == 0, column.isNull(a));
            if (column.isNull(a) || column.isNull(b)) continue;
            const int qt = collator.compare(column.text(a), column.text(b));
            // Equal ranks demand a tie. Otherwise a has the lower rank and must come strictly
            // first: ranks 7 and 8 for texts the collator holds equal are an error too.
            if (ranks[a] == ranks[b] ? qt != 0 : qt >= 0)
                QFAIL(qPrintable(QStringLiteral("rows %1 and %2 (\"%3\", \"%4\") in the wrong order")
                                     .arg(a)
                                     .arg(b)
                                     .arg(column.text(a), column.text(b))));
        }
    }
};

QTEST_GUILESS_MAIN(CollationRanksTest)
#include "tst_collationranks.moc"

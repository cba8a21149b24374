// SPDX-License-Identifier: GPL-3.0-or-later
// A catalog filled in shared memory, sealed and taken over as the catalog reader and the
// program do it (here in one process), holds what the same rows give in private memory:
// through growing past every reserve, a column that turns to UTF-16 halfway, NULLs and
// empty texts. What is taken over cannot be changed.

#include "model/catalog/Catalog.h"

#include <QtTest>

#include <stdexcept>

using namespace catalog;

namespace {

// Row r: every field a text of its own, a NULL in every seventh row, an empty text in
// every eleventh, and from row `wideFrom` on a name that is not Latin-1.
void fill(Catalog* c, int rows, int wideFrom) {
    c->reserve(16, 64);  // far too small: every buffer grows past it, moved as it grows
    for (int r = 0; r < rows; ++r) {
        for (int f = 0; f < FieldCount; ++f) {
            if ((r + f) % 7 == 0) {
                c->appendNull(Field(f));
            } else if ((r + f) % 11 == 0) {
                c->appendValue(Field(f), QString());
            } else {
                QString text =
                    QStringLiteral("%1 %2 rij %3").arg(QLatin1StringView(FieldNames[size_t(f)])).arg(r).arg(f);
                if (Field(f) == Field::Produkt && r >= wideFrom) text += QStringLiteral(" Ωmega");
                c->appendValue(Field(f), text);
            }
        }
        c->finishRow();
    }
    c->shrinkToFit();
}

}  // namespace

class SharedCatalogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sealedAndTakenOverHoldsTheRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("wideFrom");
        QTest::newRow("no rows") << 0 << 0;
        QTest::newRow("one row") << 1 << 1;
        QTest::newRow("Latin-1 throughout") << 20'000 << 20'000;
        QTest::newRow("UTF-16 from the first row") << 20'000 << 0;
        QTest::newRow("UTF-16 from halfway") << 20'000 << 10'000;
        QTest::newRow("64 rows, NULL bits filling their word") << 64 << 64;
    }
    void sealedAndTakenOverHoldsTheRows() {
        QFETCH(int, rows);
        QFETCH(int, wideFrom);
        Catalog privately;
        fill(&privately, rows, wideFrom);
        Catalog shared;
        shared.useSharedMemory();
        fill(&shared, rows, wideFrom);

        std::array<TextColumn::Sealed, FieldCount> sealed = shared.seal();
        QCOMPARE(shared.rowCount(), 0);
        for (const TextColumn::Sealed& s : sealed) {
            QVERIFY(s.chars.valid() && s.ends.valid() && s.nulls.valid());
            QCOMPARE(s.rows, uint64_t(rows));
        }
        Catalog taken;
        QVERIFY(taken.adoptSealed(sealed));
        QCOMPARE(taken.rowCount(), rows);
        for (int f = 0; f < FieldCount; ++f) {
            QCOMPARE(taken.column(Field(f)).isWide(), privately.column(Field(f)).isWide());
            for (int r = 0; r < rows; ++r) {
                if (taken.isNull(r, Field(f)) != privately.isNull(r, Field(f)) ||
                    taken.text(r, Field(f)) != privately.text(r, Field(f)))
                    QFAIL(qPrintable(QStringLiteral("row %1, field %2 differs").arg(r).arg(f)));
            }
        }
        QCOMPARE(taken.column(Field::Produkt).isWide(), wideFrom < rows);
    }

    // A column in private memory is sealed as a copy, and taken over the same way.
    void privateMemoryIsSealedAsACopy() {
        Catalog privately;
        fill(&privately, 500, 250);
        Catalog copy = privately;
        Catalog taken;
        QVERIFY(taken.adoptSealed(copy.seal()));
        QCOMPARE(taken.rowCount(), 500);
        for (int r = 0; r < 500; ++r) QCOMPARE(taken.text(r, Field::Produkt), privately.text(r, Field::Produkt));
    }

    // The pages are the other process's, mapped read only: a change is refused before it
    // writes.
    void whatIsTakenOverCannotChange() {
        Catalog shared;
        shared.useSharedMemory();
        fill(&shared, 100, 100);
        Catalog taken;
        QVERIFY(taken.adoptSealed(shared.seal()));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, taken.appendValue(Field::Produkt, QStringLiteral("meer")));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, taken.appendNull(Field::Autor));
        // Not into memory of its own either, as a column turning to UTF-16 would.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, taken.appendValue(Field::Preis, QStringLiteral("Ωmega")));
        QVERIFY(!taken.column(Field::Preis).isWide());
        QCOMPARE(taken.rowCount(), 100);
        QCOMPARE(taken.text(99, Field::Leitzahl), privatelyFilledText(99, Field::Leitzahl));
    }

private:
    static QString privatelyFilledText(int row, Field f) {
        Catalog c;
        fill(&c, row + 1, row + 1);
        return c.text(row, f);
    }
};

QTEST_GUILESS_MAIN(SharedCatalogTest)
#include "tst_sharedcatalog.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The trigram index of the names: the blocks it leaves hold every name that holds the
// literal, and a query answered through it gives the rows, in their order, that the search
// over the whole column gives (a table of queries on a catalog made for it, in one and in
// two bytes a character, typing with the previous result kept, and the 50,000-row fixture).
#include "model/catalog/LikePattern.h"
#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryTexts.h"
#include "model/catalog/TrigramIndex.h"
#include "tests/support/CatalogBuilder.h"

#include <QDir>
#include <QSet>
#include <QtTest>

using namespace catalog;
namespace q = catalog::queries;

namespace {

constexpr int B = int(TrigramIndex::BlockRows);

// 4,000 rows of names of three syllables from ten, every third one with a common word, and
// rare names among them: at the first and last row of blocks, on both sides of a block's
// edge, in other letter case, with accents, NULL and empty names, names shorter than
// three letters. With `wide`, one name needs two bytes a character.
Catalog namesCatalog(bool wide) {
    static const char* syllables[] = {"ka", "lo", "mu", "ne", "ri", "to", "va", "ze", "bo", "di"};
    const QHash<int, QString> rare = {
        {0, "Pistache"},
        {B - 1, "Grote Pistool"},
        {B, "pistache deluxe"},
        {2 * B - 1, "PISTE"},
        {2 * B, "Épistel"},
        {5 * B + 3, "ÉPISTEL II"},
        {7 * B + 1, "Kapis"},
        {9 * B + 2, "Xylofoon"},
        {11 * B, "Café Noir"},
        {11 * B + 1, "café crème"},
        {13 * B + 5, "Bob's Game"},
        {17 * B + 7, "Ab"},
        {19 * B, "pi"},
        {23 * B + 4, "x"},
        {29 * B + 9, "50% [Special] Game?"},
        {3999, "Laatste Pistache"},
    };
    testing::CatalogBuilder b({Field::Leitzahl, Field::Produkt, Field::Kategorie, Field::CD, Field::Beschreibung});
    b.always(Field::Autor, [](const Item& item) { return testing::Value(item.text(Field::Produkt).left(3)); });
    b.rows(4000, [&](int i) -> testing::CatalogBuilder::Row {
        testing::Value name = nullptr;
        if (rare.contains(i))
            name = rare[i];
        else if (i % 97 == 0)
            name = nullptr;
        else if (i % 89 == 0)
            name = "";
        else
            name = QString::fromUtf8(syllables[i % 10]) + syllables[(i / 10) % 10] + syllables[(i / 100) % 10] +
                   (i % 3 ? "" : " Spel");
        if (wide && i == 1234) name = "Pis € Pot";
        return {QString::number(i), name, QString::number(1 + i % 10), QString::number(1 + i % 2),
                i % 3 ? "Een spel met pistes" : "Zonder"};
    });
    return b.catalog();
}

QueryEngine::Options fullRuns(bool substringIndex) {
    QueryEngine::Options o;
    o.narrowing = false;
    o.reuse = false;
    o.substringIndex = substringIndex;
    return o;
}

QString fixture(const QString& name) { return QDir(qEnvironmentVariable("KORVALIS_FIXTURES")).filePath(name); }

// The blocks of the index as a set of block numbers.
QSet<size_t> blocksOf(const std::vector<uint64_t>& bits) {
    QSet<size_t> out;
    for (size_t w = 0; w < bits.size(); ++w)
        for (uint64_t b = bits[w]; b; b &= b - 1) out.insert(w * 64 + size_t(__builtin_ctzll(b)));
    return out;
}

// Checks that every text of `column` that holds `folded` lies in a block the index leaves;
// returns how many blocks it leaves.
size_t checkCandidates(const TextColumn& column, const TrigramIndex& index, const QString& folded) {
    const auto blocks = index.candidateBlocks(folded);
    if (!blocks) return SIZE_MAX;
    const QSet<size_t> left = blocksOf(*blocks);
    for (size_t row = 0; row < column.size(); ++row) {
        const bool holds = foldCase(column.text(row)).contains(folded);
        if (holds && !left.contains(row / TrigramIndex::BlockRows)) {
            qWarning("row %zu holds '%s' but its block is not left", row, qPrintable(folded));
            return SIZE_MAX - 1;
        }
    }
    return size_t(left.size());
}

}  // namespace

class SubstringIndexTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void candidatesHoldEveryMatch_data();
    void candidatesHoldEveryMatch();
    void searchesOfARangeOfTextsMatchEachText();
    void indexedQueriesGiveTheScansRows_data();
    void indexedQueriesGiveTheScansRows();
    void typingGivesTheFullResult();
    void fixtureSearchesGiveTheScansRows();
    void isBuiltWithTheStandardOrders();
};

void SubstringIndexTest::candidatesHoldEveryMatch_data() {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<int>("fewest");  // blocks left at least (the blocks of its names) ...
    QTest::addColumn<int>("most");    // ... and at most
    const int all = (4000 + B - 1) / B;
    QTest::newRow("rare, at block edges") << false << "pis" << 6 << 6;
    QTest::newRow("rare, longer") << false << "pistache" << 3 << 3;
    QTest::newRow("accented") << false << "épis" << 2 << 2;
    QTest::newRow("two words") << false << "é noir" << 1 << 1;
    QTest::newRow("quote and blank") << false << "b's g" << 1 << 1;
    QTest::newRow("pattern characters as text") << false << "% [spe" << 1 << 1;
    QTest::newRow("held by no text") << false << "qqq" << 0 << 0;
    QTest::newRow("trigram held by no text") << false << "pisxyl" << 0 << 0;
    QTest::newRow("each trigram held, never together") << false << "kapistache" << 0 << 0;
    // Its trigrams are each in many blocks, in some of them in different names.
    QTest::newRow("common trigrams, rare together") << false << "kalomu" << 4 << all / 4;
    QTest::newRow("common") << false << "spel" << all << all;
    QTest::newRow("two bytes, rare") << true << "pis" << 7 << 7;
    QTest::newRow("two bytes, the wide text") << true << "s € p" << 1 << 1;
}

// Every text that holds the literal lies in a block the index leaves, and a rare literal
// leaves only the blocks of its texts (the counts are the table's blocks with such a name).
void SubstringIndexTest::candidatesHoldEveryMatch() {
    QFETCH(bool, wide);
    QFETCH(QString, literal);
    QFETCH(int, fewest);
    QFETCH(int, most);
    const Catalog cat = namesCatalog(wide);
    const TextColumn& names = cat.column(Field::Produkt);
    QCOMPARE(names.isWide(), wide);
    TrigramIndex index;
    index.build(names);
    QCOMPARE(index.blockCount(), size_t((4000 + B - 1) / B));
    const size_t left = checkCandidates(names, index, literal);
    QVERIFY(left < SIZE_MAX - 1);
    QVERIFY2(left >= size_t(fewest) && left <= size_t(most), qPrintable(QString::number(left)));
    QVERIFY(!index.candidateBlocks(u"pi"));  // under three letters: not answered
}

// A search over a range of the texts finds what matching each of them finds and touches no
// bit outside the range: ranges at every edge of a block, of one and many texts, texts of
// one and two bytes.
void SubstringIndexTest::searchesOfARangeOfTextsMatchEachText() {
    for (const bool wide : {false, true}) {
        const Catalog cat = namesCatalog(wide);
        const TextColumn& names = cat.column(Field::Produkt);
        const size_t n = names.size();
        for (const char* text : {"*pis*", "*a*", "*ka*", "*é*", "*s € p*"}) {
            const auto p = LikePattern::compile(QString::fromUtf8(text), nullptr);
            QVERIFY(p && p->kind() == LikePattern::Kind::Contains);
            const std::pair<size_t, size_t> ranges[] = {{0, 1},  {0, 32},   {1, 31},    {31, 2},
                                                        {32, 1}, {33, 200}, {n - 1, 1}, {n - 40, 40},
                                                        {0, n},  {100, 0},  {1234, 1}};
            for (const auto& [first, count] : ranges) {
                std::vector<uint64_t> bits((n + 63) / 64, 0);
                if (wide)
                    p->containsEachOf(names.wideChars(), names.ends(), first, count, bits.data());
                else
                    p->containsEachOf(names.narrowChars(), names.ends(), first, count, bits.data());
                for (size_t row = 0; row < n; ++row) {
                    const bool expected =
                        row >= first && row < first + count && names.visit(row, [&](auto t) { return p->matches(t); });
                    QVERIFY2(
                        bool((bits[row / 64] >> (row % 64)) & 1) == expected,
                        qPrintable(QStringLiteral("%1, row %2, range %3+%4").arg(text).arg(row).arg(first).arg(count)));
                }
            }
        }
    }
}

void SubstringIndexTest::indexedQueriesGiveTheScansRows_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("selective");  // the index leaves a small share of the blocks
    auto add = [](const char* name, const QString& sql, bool selective) { QTest::newRow(name) << sql << selective; };
    add("S3 rare", q::s3("pis"), true);
    add("S3 rare, capitals", q::s3("PISTACHE"), true);
    add("S3 accented", q::s3("ÉPIS"), true);
    add("S3 no name holds it", q::s3("qqq"), true);
    add("S3 trigrams apart", q::s3("kapistache"), true);
    add("S3 two words", q::s3("é noir"), true);
    add("S3 quote", q::s3("b's g"), true);
    add("S3 fairly common", q::s3("kal"), false);
    add("S3 common", q::s3("spel"), false);
    add("S3 fairly common trigrams, rare together", q::s3("kalomu"), true);
    add("S3 one letter", q::s3("p"), false);
    add("S3 two letters", q::s3("pi"), false);
    add("S3 wildcard inside", q::s3("pi?t"), false);
    add("S3 star inside", q::s3("pis*che"), false);
    add("S3 set", q::s3("[pk]is"), false);
    add("S2 rare, a category", q::s2("pis", 1), true);
    add("S2 rare, category 10", q::s2("pistache", 10), true);
    add("S2 common, a category", q::s2("spel", 3), false);
    add("S4 description, rare name, category", q::s4("pist", "pis", 1), true);
    add("S5 description and rare name", q::s5("spel", "pis"), true);
    add("S5 rare description, common name", q::s5("pist", "ka"), false);
    add("S6 rare, by name", q::s6("pis"), true);
    add("S7 rare, by author", q::s7("pis"), true);
    add("D1", q::d1("1234"), false);
}

// The same query with the index and with the search over the whole column: the same rows in
// the same order, for names of one and of two bytes a character.
void SubstringIndexTest::indexedQueriesGiveTheScansRows() {
    QFETCH(QString, sql);
    QFETCH(bool, selective);
    for (const bool wide : {false, true}) {
        const Catalog cat = namesCatalog(wide);
        QueryEngine indexed(cat, fullRuns(true));
        indexed.prepareStandardOrders();
        QueryEngine plain(cat, fullRuns(false));
        plain.prepareStandardOrders();
        const QueryResult got = indexed.run(sql);
        const QueryResult expected = plain.run(sql);
        QVERIFY(got.ok && expected.ok);
        QCOMPARE(got.rows, expected.rows);
        // The table's selective queries take the index: their literal leaves few blocks.
        if (selective) {
            TrigramIndex index;
            index.build(cat.column(Field::Produkt));
            QString name = sql.section(QStringLiteral("Produkt LIKE '*"), 1).section(u'*', 0, 0);
            const auto blocks =
                index.candidateBlocks(foldCase(name.replace(QStringLiteral("''"), QStringLiteral("'"))));
            QVERIFY2(blocks && size_t(blocksOf(*blocks).size()) * 4 <= index.blockCount(), qPrintable(name));
        }
    }
}

// Typing a name and deleting letters, with a category and without, as the search menu runs
// it (the previous result kept for narrowing and reuse): every step gives what a fresh run
// without the index gives.
void SubstringIndexTest::typingGivesTheFullResult() {
    const Catalog cat = namesCatalog(false);
    QueryEngine typing(cat);
    typing.prepareStandardOrders();
    QueryEngine plain(cat, fullRuns(false));
    plain.prepareStandardOrders();
    const QStringList steps = {
        q::s3(""),        q::s3("p"),           q::s3("pi"),   q::s3("pis"), q::s3("pist"),   q::s3("pista"),
        q::s3("pist"),    q::s3("pis"),         q::s3("pi"),   q::s3("pis"), q::s2("pis", 1), q::s2("pist", 1),
        q::s2("pis", 1),  q::s3("k"),           q::s3("ka"),   q::s3("kal"), q::s3("kalo"),   q::s3("kapis"),
        q::s5("", "pis"), q::s5("spel", "pis"), q::s5("", ""), q::s3("é"),   q::s3("ép"),     q::s3("épi"),
        q::s3("épis"),    q::s6("pis"),         q::s3("pis")};
    for (const QString& sql : steps) {
        const QueryResult got = typing.run(sql);
        const QueryResult expected = plain.run(sql);
        QVERIFY(got.ok && expected.ok);
        QVERIFY2(got.rows == expected.rows, qPrintable(sql));
    }
}

// The 50,000-row fixture: every run of three to six letters of every 50th name, some with
// a letter changed so that few or no names hold them, the same rows with and without the
// index, and every name holding one in a block the index leaves.
void SubstringIndexTest::fixtureSearchesGiveTheScansRows() {
    const QString path = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
    if (!QFileInfo::exists(path)) QSKIP("fixture catalog-50k-jet4.mdb not present");
    LoadResult loaded = loadCatalog(path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    const Catalog& cat = loaded.catalog;
    QueryEngine indexed(cat, fullRuns(true));
    indexed.prepareStandardOrders();
    QueryEngine plain(cat, fullRuns(false));
    plain.prepareStandardOrders();
    TrigramIndex index;
    index.build(cat.column(Field::Produkt));

    QSet<QString> literals;
    for (int row = 0; row < cat.rowCount(); row += 50) {
        const QString name = foldCase(cat.text(row, Field::Produkt));
        for (qsizetype length = 3; length <= 6; ++length) {
            for (qsizetype at = 0; at + length <= name.size(); at += 2) {
                QString literal = name.mid(at, length);
                if (literal.contains(u'*') || literal.contains(u'?') || literal.contains(u'#') ||
                    literal.contains(u'['))
                    continue;
                literals.insert(literal);
                literal[length / 2] = QChar(u'a' + char16_t((row + at) % 26));
                literals.insert(literal);
            }
        }
    }
    QVERIFY(literals.size() > 1000);
    size_t selective = 0;
    for (const QString& literal : std::as_const(literals)) {
        QString quoted = literal;
        quoted.replace(u'\'', QStringLiteral("''"));
        const QString sql = q::s3(quoted);
        const QueryResult got = indexed.run(sql);
        const QueryResult expected = plain.run(sql);
        QVERIFY(got.ok && expected.ok);
        QVERIFY2(got.rows == expected.rows, qPrintable(sql));
        const auto blocks = index.candidateBlocks(literal);
        QVERIFY(blocks);
        const QSet<size_t> left = blocksOf(*blocks);
        for (int row : expected.rows) QVERIFY2(left.contains(size_t(row) / TrigramIndex::BlockRows), qPrintable(sql));
        if (size_t(left.size()) * 4 <= index.blockCount()) ++selective;
    }
    // Most of them are searched through the index.
    QVERIFY(selective * 2 > size_t(literals.size()));
}

// The program's engine has the index after the standard orders, within a few bytes a row.
void SubstringIndexTest::isBuiltWithTheStandardOrders() {
    const Catalog cat = namesCatalog(false);
    QueryEngine engine(cat);
    const size_t before = engine.indexMemoryBytes();
    engine.prepareStandardOrders();
    QueryEngine withoutTrigrams(cat, fullRuns(false));
    withoutTrigrams.prepareStandardOrders();
    // Both prepare the same orders; the index is what the first has more of.
    const size_t trigrams = engine.indexMemoryBytes() - withoutTrigrams.indexMemoryBytes();
    QVERIFY(before == 0);
    QVERIFY(trigrams > 0);
    QVERIFY(trigrams < size_t(cat.rowCount()) * 16);
}

QTEST_GUILESS_MAIN(SubstringIndexTest)
#include "tst_substringindex.moc"

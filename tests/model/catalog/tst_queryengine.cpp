// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/LikePattern.h"
#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryTexts.h"
#include "tests/support/CatalogBuilder.h"

#include <QtTest>

using namespace catalog;
namespace q = catalog::queries;

namespace {

// Rows of Leitzahl, Produkt, Autor, Kategorie, CD and Beschreibung; every item is
// shareware, without an address, with an empty home page.
testing::CatalogBuilder queryRows() {
    // The order of this list is the order of the values in each row that callers add, so {"001",
    // "Pacman", "Zed", "1", "1", ...} sets Leitzahl, Produkt, Autor, Kategorie, CD and
    // Beschreibung. A field inserted here shifts the meaning of the rows in smallRows and of the
    // generated rows in narrowingGivesTheFullResult.
    testing::CatalogBuilder b(
        {Field::Leitzahl, Field::Produkt, Field::Autor, Field::Kategorie, Field::CD, Field::Beschreibung});
    b.always(Field::Preis, "Shareware").always(Field::Homepage, "");
    return b;
}

// NULLs and empty texts, accents, quotes, pattern characters in names, codes 1, 10 and 16,
// item numbers with leading zeros, names equal but for letter case.
testing::CatalogBuilder smallRows() {
    // Position matters as well as content: keepsCatalogApi reads rows 1, 3, 4 and 9 by index and
    // counts 14, and the expected lists below rely on ties keeping this order. nullptr stores NULL
    // and "" an empty text, which the conditions tell apart. The item numbers all differ, even
    // with letter case ignored, so a number names exactly one row.
    return queryRows().rows({
        {"001", "Pacman", "Zed", "1", "1", "Eet stippen op"},
        {"0010", "Über Blocks", "alpha", "10", "2", "Blokken vallen"},
        {"016", "Éénarmige Bandiet", "Émile", "16", "1", ""},
        {"100", nullptr, "Bert", "6", "2", "Geen naam"},
        {"A7", "", nullptr, "6", "1", nullptr},
        {"a7b", "Bob's Game", "bert", "2", "1", "It's Bob's"},
        {"x1", "50% [Special] *Star* Game?", "Xavier", "3", "2", "Patroon # tekens"},
        {"y1", "pacman deluxe", "Yves", "1", "1", "Meer stippen"},
        {"z1", "PACMAN", "zed", "1", "1", "Hoofdletters"},
        {"q1", "café", "Anna", nullptr, nullptr, "Koffie"},
        {"Q2", "Cafe", "anna", "5", "2", "Koffie zonder accent"},
        {"e9", "Eend", "Ursula", "7", "2", "Vogel"},
        {"u1", "Uil", "Ödön", "8", "1", "Vogel 2"},
        {"zz", "Zebra", "Émile", "9", "1", "Dier"},
    });
}

Catalog smallCatalog() { return smallRows().catalog(); }

// Turns row indices into item numbers in the order of the result, so that a comparison checks the
// sorting as well as the choice of rows.
QStringList leitzahlen(const Catalog& cat, const QueryResult& r) {
    QStringList out;
    for (int row : r.rows) out << cat.text(row, Field::Leitzahl);
    return out;
}

// Works for lists of item numbers because none in smallRows holds a space. The text is read as
// UTF-8.
QStringList split(const char* s) { return QString::fromUtf8(s).split(u' ', Qt::SkipEmptyParts); }

// A set written out as 10,000 characters: `count` CJK ideographs, one by one, then `tail`.
QString longSet(const char* head, const char* tail) {
    // `head` must bring the opening bracket, with a '!' or a leading star where wanted; the
    // closing one is added at the end. The tail is measured after decoding, in characters and not
    // bytes: "xé" counts 2, which leaves 9,998 ideographs. With the tail "q" there are 9,999, from
    // U+4E00 to U+4E00 + 9998.
    QString set = QString::fromUtf8(head);
    const int count = 10000 - int(QString::fromUtf8(tail).size());
    for (int i = 0; i < count; ++i) set += QChar(char16_t(0x4E00 + i));
    return set + QString::fromUtf8(tail) + u']';
}

}  // namespace

// Qt Test calls the private slots in the order of declaration and fills a slot's table from the
// slot of the same name ending in _data. The slots share no members; catalogs and engines are
// built inside the slot, once per data row where there is a table, so no result depends on a slot
// that ran before.
class QueryEngineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void likePatterns_data();
    void likePatterns();
    void runsEveryQueryShape_data();
    void runsEveryQueryShape();
    // Borrows the whole table of runsEveryQueryShape, so a query added there is also run on
    // two-byte columns. The expected column goes unused here: that test compares two engines
    // instead.
    void twoByteColumnsGiveTheSameRows_data() { runsEveryQueryShape_data(); }
    void twoByteColumnsGiveTheSameRows();
    void rejectsTextsItCannotRead_data();
    void rejectsTextsItCannotRead();
    void narrowingGivesTheFullResult();
    void knownShapesReadAsNew();
    void wholeColumnSearchesMatchEachText();
    void keepsCatalogApi();
};

// Each row is a pattern, a text and whether the pattern covers the whole text; a part of the text
// is enough only where stars allow it. likePatterns puts the rows through more than one way of
// matching, so a row added here tests the one-byte and whole-column searches too, where they
// apply.
void QueryEngineTest::likePatterns_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("matches");
    // The pattern and the text go in as arguments of the name's format, not as the format itself,
    // so the rows with '%' keep their names.
    auto row = [](const char* p, const char* v, bool m) {
        QTest::addRow("'%s' ~ '%s'", p, v) << QString::fromUtf8(p) << QString::fromUtf8(v) << m;
    };
    row("a?c", "abc", true);
    row("a?c", "ac", false);
    row("#", "5", true);
    row("#", "x", false);
    row("##", "5", false);
    row("[abc]", "B", true);
    row("[!abc]", "b", false);
    row("[!abc]", "d", true);
    row("[a-c]x", "Bx", true);
    row("[A-C]x", "bx", true);
    row("[a-c]x", "dx", false);
    // An empty set takes no character and is passed over, so the pattern reads as "ab".
    row("a[]b", "ab", true);
    row("[*]", "*", true);
    row("[*]", "a", false);
    row("[?]", "a", false);
    // Inside a set '[' is an ordinary character, which is how a search finds a bracket; outside,
    // an unclosed one makes the pattern unreadable.
    row("[[]", "[", true);
    // A '-' with nothing after it is a member of the set and not a range.
    row("[a-]", "-", true);
    row("*", "", true);
    row("**", "anything", true);
    row("", "", true);
    row("", "a", false);
    row("ab*", "ABc", true);
    row("*AB", "cab", true);
    row("*é", "CAFÉ", true);
    // Letter case is ignored but accents count: 'é' is not 'e', while 'É' in the row above is 'é'.
    row("*e", "café", false);
    row("*É*", "Über Éclair", true);
    row("ü*", "Über", true);
    row("a*b*c", "axxbyyc", true);
    row("a*b*c", "acb", false);
    // Four runs of 'a' need four separate letters and "banana" has three; the next row asks for
    // three and matches.
    row("*a*a*a*a", "banana", false);
    row("*a*a*a*", "banana", true);
    // The set stands last, so it is the final character that must not be a digit: '1' in "a1"
    // fails, 'a' in "1a" passes.
    row("*[!0-9]", "a1", false);
    row("*[!0-9]", "1a", true);
    // The signs '%' and '_' of standard SQL stand for themselves here.
    row("%", "%", true);
    row("%", "abc", false);
    row("a_c", "abc", false);
    row("*bob's*", "Bob's Game", true);
    // Long texts: the search tests eight places at once and must still see every place.
    row("*needle*", "a long haystack with a NeEdLe inside", true);
    row("*needle*", "a long haystack with a needl", false);
    row("*ne*le*", "neXle in a long haystack", true);
    // The near misses share letters with "nxxe" at different places: "nooe" the first and last,
    // "nxye" all but the third, "nxxf" all but the last. A search that compared just some of the
    // letters would stop at one of them; the row below, with its text cut one letter short, would
    // then match wrongly.
    row("*nxxe*", "nooe nxye nxxf ... and finally the end: NXXE", true);
    row("*nxxe*", "nooe nxye nxxf ... and finally the end: NXX", false);
    row("*a*", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbA", true);
    row("*abz*", "a long text that ends in ABZ", true);
    row("*abz*", "a long text with abx and bz but not all three", false);
    row("*z1 q*", "some long text, then Z1 Q at last", true);
    row("*éé*", "Een lange tekst over een ÉÉnarmige bandiet", true);
    // The plain 'E' before the 'é' breaks the pair, although the two letters differ by an accent
    // alone.
    row("*éé*", "Een lange tekst over een Eénarmige bandiet", false);
    // Unicode folds these signs onto ASCII letters too.
    row("*k*", "\u212A", true);
    // U+017F is the long s, and U+212A above is the Kelvin sign. Both lie outside Latin-1, so
    // likePatterns leaves out the one-byte match for these two rows.
    row("*s*", "\u017F", true);

    // Sets of 10,000 characters: every member still counts, folded like the text.
    auto longRow = [](const char* name, const QString& p, const QString& v, bool m) {
        // The name is given by hand, because a pattern of thousands of characters would make an
        // unreadable one.
        QTest::newRow(name) << p << v << m;
    };
    longRow("long set, last member", longSet("[", "q"), QStringLiteral("Q"), true);
    longRow("long set, first member", longSet("[", "q"), QString(QChar(0x4E00)), true);
    longRow("long set, a wide member", longSet("[", "q"), QString(QChar(0x4E00 + 5000)), true);
    longRow("long set, no member", longSet("[", "q"), QStringLiteral("r"), false);
    // With the tail "q" the last ideograph is U+4E00 + 9998, so this is the first character beyond
    // the run: it catches an end taken one too far.
    longRow("long set, just past its members", longSet("[", "q"), QString(QChar(0x4E00 + 9999)), false);
    longRow("long negated set", longSet("[!", "q"), QStringLiteral("r"), true);
    longRow("long negated set, member", longSet("[!", "q"), QString(QChar(0x4E00 + 17)), false);
    longRow("long set with ranges", longSet("*[", "\u0430-\u044Fa-c") + u'*', QStringLiteral("xx\u0416xx"), true);
    longRow("long set with ranges, upper case", longSet("*[", "\u0430-\u044Fa-c") + u'*', QStringLiteral("xxBxx"),
            true);
    // U+0450 comes right after U+044F and 'd' right after 'c', so both ranges are tested just past
    // their ends.
    longRow("long set with ranges, outside", longSet("*[", "\u0430-\u044Fa-c") + u'*', QStringLiteral("xx\u0450d"),
            false);

    // Runs between stars: each takes its leftmost place after the one before, the first
    // stays at the start and the last at the end.
    row("a*?b", "ab", false);
    row("a*?b", "axb", true);
    row("*ab*ab", "abab", true);
    row("*ab*ab", "aab", false);
    // "abc" takes a?c, the star takes "ab" and the final '1' takes '#'.
    row("*a?c*#", "xabcab1", true);
    row("*a?c*#", "xabc1", true);
    row("*a?c*#", "xab1c", false);
    // Two '?' need two characters even with a star between them, which may take none.
    row("?*?", "x", false);
    row("?*?", "xy", true);
    // The first run and the last may not share a letter: "ab" and "ba" need four characters
    // together and "aba" has three.
    row("ab*ba", "aba", false);
    row("ab*ba", "abba", true);
    // Patterns longer than any text, as a search box takes them: '*a' 4,000 times and '*b',
    // 8,000 '?'; and the same with a text long enough.
    QString manyA;
    for (int i = 0; i < 4000; ++i) manyA += QStringLiteral("*a");
    // 3,000 letters cannot serve 4,000 runs. In the next row the runs use the first 4,000 of
    // 5,000, the star takes the rest and 'b' is at the end; in the one after, everything fits but
    // the final 'b'. A matcher that tried other places for earlier runs after a failure would take
    // far too long here.
    longRow("'*a' 4,000 times, then '*b', short text", manyA + QStringLiteral("*b"), QString(3000, u'a') + u'b', false);
    longRow("'*a' 4,000 times, then '*b', long text", manyA + QStringLiteral("*b"), QString(5000, u'a') + u'b', true);
    longRow("'*a' 4,000 times, then '*b', no b", manyA + QStringLiteral("*b"), QString(5000, u'a'), false);
    longRow("8,000 '?', short text", QString(8000, u'?'), QString(7999, u'x'), false);
    longRow("8,000 '?', as long", QString(8000, u'?'), QString(8000, u'x'), true);
}

// Matches the text alone in two bytes a character, then in one byte if it fits, then as rows of a
// column if the pattern is of the kind Contains. The answers must agree.
void QueryEngineTest::likePatterns() {
    QFETCH(QString, pattern);
    QFETCH(QString, value);
    QFETCH(bool, matches);
    QString error;
    const auto p = LikePattern::compile(pattern, &error);
    QVERIFY2(p, qPrintable(error));
    QCOMPARE(p->matches(value), matches);
    // Stored one byte a character, a Latin-1 text matches the same.
    const bool latin1 = std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x100; });
    if (latin1) {
        // The view below does not own its characters, so the bytes are kept in a variable that
        // outlives it.
        const QByteArray bytes = value.toLatin1();
        QCOMPARE(p->matches(QLatin1StringView(bytes)), matches);
    }
    // A whole column searched at once finds it in the same texts, never across two.
    if (p->kind() == LikePattern::Kind::Contains) {
        for (const bool wide : {false, true}) {
            // One character above U+00FF makes the whole column two bytes wide, so a narrow column
            // can be built only from Latin-1 texts.
            if (!wide && !latin1) continue;
            TextColumn column;
            // Row 0 is NULL, rows 1 and 4 hold the text, and row 3 its first half directly before
            // row 4, so that a search running on past the end of a text could join the two. Row 1
            // is the one counted below.
            for (const QString& t : {QString(), value, QStringLiteral("xx"), value.left(value.size() / 2), value})
                column.append(t);
            // The euro sign lies outside Latin-1 and so turns the column to two bytes, even when
            // the text itself would fit in one.
            if (wide) column.append(QStringLiteral("\u20AC"));
            QCOMPARE(column.isWide(), wide);
            std::vector<int> found;
            if (wide)
                p->containsEach(column.wideChars(), column.ends(), column.size(), &found);
            else
                p->containsEach(column.narrowChars(), column.ends(), column.size(), &found);
            std::vector<int> expected;
            for (int r = 0; r < int(column.size()); ++r) {
                if (column.visit(size_t(r), [&](auto text) { return p->matches(text); })) expected.push_back(r);
            }
            QCOMPARE(found, expected);
            // Ties the column search to the table's own answer and not merely to matches(): row 1
            // must be listed once if the text matches and not at all if it does not.
            QCOMPARE(std::count(found.begin(), found.end(), 1), qsizetype(matches));
        }
    }
}

// Most texts come from the query builders, the last ones are written out to vary keywords, sets
// and the number of conditions. The expected lists follow from the 14 rows of smallRows and name
// them by item number.
void QueryEngineTest::runsEveryQueryShape_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");  // Leitzahl of the rows, in order

    // Order by CD, then name: q1 has no CD; A7 to zz are on CD 1, with the empty name first; 100
    // to 0010 are on CD 2, with the NULL name first.
    const QStringList all = split("q1 A7 a7b 016 001 z1 y1 u1 zz 100 x1 Q2 e9 0010");
    // Row 100 has a NULL name, which no LIKE matches, not even '*'.
    QStringList withName = all;
    withName.removeAll(QStringLiteral("100"));
    // A7 has a NULL description and drops out; 016 has an empty one and stays, since a star
    // matches an empty text.
    QStringList withNameAndText = withName;
    withNameAndText.removeAll(QStringLiteral("A7"));

    // NULL CD first; "" before every name; ties (Pacman/PACMAN) in catalog order;
    // "Éénarmige" with the E's, "Über" with the U's.
    // clang-format off
    QTest::newRow("S1") << q::s1() << all;
    QTest::newRow("S3 empty N: every name, also the empty one") << q::s3("") << withName;
    QTest::newRow("S3 contains, any case") << q::s3("pAc") << split("001 z1 y1");
    // A star typed in the search box stays a wildcard: "pacman deluxe" has a 'p' and later an 'x'.
    QTest::newRow("S3 star between letters") << q::s3("p*x") << split("y1");
    QTest::newRow("S3 quote") << q::s3("bob's") << split("a7b");
    QTest::newRow("S3 accent kept, case ignored") << q::s3("é") << split("q1 016");
    QTest::newRow("S3 no accent") << q::s3("cafe") << split("Q2");
    QTest::newRow("S3 upper-case accent") << q::s3("CAFÉ") << split("q1");
    QTest::newRow("S3 bracket set") << q::s3("[[]") << split("x1");
    QTest::newRow("S3 set of 10,000 characters") << q::s3(longSet("[", "xé")) << split("q1 016 y1");
    QTest::newRow("S3 digit sign") << q::s3("#") << split("x1");
    QTest::newRow("S3 percent is no wildcard") << q::s3("50%") << split("x1");
    QTest::newRow("S3 no match") << q::s3("qqq") << QStringList();
    // The code is compared as a whole, so 1 does not bring in 10 or 16, whose texts begin with it.
    QTest::newRow("S2 code 1 (not 10, not 16)") << q::s2("", 1) << split("001 z1 y1");
    QTest::newRow("S2 code 10") << q::s2("", 10) << split("0010");
    QTest::newRow("S2 code 6: empty name yes, NULL name no") << q::s2("", 6) << split("A7");
    // Two rows have code 6 and each lacks one of the two texts: 100 has no name, A7 no
    // description.
    QTest::newRow("S4 empty texts, code 6") << q::s4("", "", 6) << QStringList();
    QTest::newRow("S4 code 1") << q::s4("stippen", "", 1) << split("001 y1");
    QTest::newRow("S5 empty texts: name and description set") << q::s5("", "") << withNameAndText;
    QTest::newRow("S5 both texts") << q::s5("STIPPEN", "pac") << split("001 y1");
    QTest::newRow("S5 a description text most rows hold") << q::s5("e", "") << split("q1 001 z1 y1 u1 zz x1 Q2 e9 0010");
    // Accents count only between names that are otherwise equal: "Cafe" precedes "café", but
    // "Éénarmige" precedes "Eend" because 'a' comes before 'd' in the fourth letter.
    QTest::newRow("S6 by name") << q::s6("") << split("A7 x1 a7b Q2 q1 016 e9 001 z1 y1 0010 u1 zz");
    // 016 and zz have the same author and keep their catalog order. Row 100 is missing although it
    // has an author, for its name is NULL.
    QTest::newRow("S7 by author, NULL first") << q::s7("") << split("A7 0010 q1 Q2 a7b 016 zz u1 e9 x1 y1 001 z1");
    QTest::newRow("S8") << q::s8() << split("A7 a7b 016 001 z1 y1 u1 zz");
    // There is no condition on the name here, so row 100 with its NULL name is back, ahead of the
    // others.
    QTest::newRow("S9") << q::s9() << split("100 x1 Q2 e9 0010");
    QTest::newRow("V2 code 6: name set") << q::v2(6) << split("A7");
    QTest::newRow("V3") << q::v3() << withName;
    QTest::newRow("V4 code 6: description set") << q::v4(6) << split("100");
    QTest::newRow("D1") << q::d1("001") << split("001");
    QTest::newRow("D1 ignores case") << q::d1("a7") << split("A7");
    // Item numbers are compared as texts, not as numbers: "1" is neither "001" nor "0010".
    QTest::newRow("D1 leading zeros count") << q::d1("1") << QStringList();
    QTest::newRow("D1 quote") << q::d1("o'x") << QStringList();
    QTest::newRow("keywords and fields in any case") << "select * from datenbankcd1 WHERE produkt like '*pac*' order by cd , produkt asc" << split("001 z1 y1");
    QTest::newRow("range pattern, order by one field") << "SELECT * FROM DatenbankCD1 where Produkt LIKE '[a-c]*' ORDER BY Produkt" << split("a7b Q2 q1");
    // Accented letters lie outside a-z, so 'É' and 'Ü' pass the negated set. The empty name fails,
    // because the set must take a character.
    QTest::newRow("negated set") << "SELECT * FROM DatenbankCD1 where Produkt LIKE '[!a-z]*' ORDER BY Produkt" << split("x1 016 0010");
    QTest::newRow("exact pattern, stable ties") << "SELECT * FROM DatenbankCD1 where Produkt LIKE 'pacman' ORDER BY Produkt" << split("001 z1");
    QTest::newRow("three conditions") << "SELECT * FROM DatenbankCD1 where CD LIKE '1' AND Kategorie LIKE '1' AND Beschreibung LIKE '*stip*'" << split("001 y1");
    // clang-format on
}

// The engine is new for each data row and has no earlier result to narrow or reuse, so this tests
// the full run of a query.
void QueryEngineTest::runsEveryQueryShape() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    const Catalog cat = smallCatalog();
    QueryEngine engine(cat);
    const QueryResult r = engine.run(sql);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(leitzahlen(cat, r), expected);
}

// A column with one text outside Latin-1 is kept in two bytes a character: every query
// gives the same rows as on the one-byte columns (the extra row left out).
void QueryEngineTest::twoByteColumnsGiveTheSameRows() {
    QFETCH(QString, sql);
    const Catalog narrow = smallCatalog();
    // The extra row goes last, so the others keep their indices and the two results can be
    // compared directly. It has a character outside Latin-1 in each of the six fields that
    // queryRows lists; the three fields left out of the loop below are not widened by it.
    const Catalog wide = smallRows().row({"€1", "€", "Łukasz", "€", "€", "€"}).catalog();
    QVERIFY(!narrow.column(Field::Produkt).isWide());
    for (int f = 0; f < FieldCount; ++f) {
        if (Field(f) != Field::Preis && Field(f) != Field::RegAdresse && Field(f) != Field::Homepage)
            QVERIFY(wide.column(Field(f)).isWide());
    }
    QueryEngine onNarrow(narrow), onWide(wide);
    const QueryResult expected = onNarrow.run(sql);
    QueryResult got = onWide.run(sql);
    QVERIFY2(got.ok, qPrintable(got.error));
    // The extra row's index equals the narrow catalog's row count. Queries without a condition, or
    // with a lone star, return it too, so it is taken out before comparing.
    std::erase(got.rows, narrow.rowCount());
    QCOMPARE(got.rows, expected.rows);
    QCOMPARE(wide.text(narrow.rowCount(), Field::Autor), QStringLiteral("Łukasz"));
    QCOMPARE(wide.text(1, Field::Produkt), QStringLiteral("Über Blocks"));
}

// The second column is a piece of the message and not the whole of it, so the wording around it
// may change.
void QueryEngineTest::rejectsTextsItCannotRead_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("empty (V7 before any search)") << q::v7("") << "empty";
    QTest::newRow("unclosed bracket typed") << q::s3("[a") << "unclosed '['";
    QTest::newRow("unclosed quote") << "SELECT * FROM DatenbankCD1 where Produkt LIKE 'abc" << "unclosed quote";
    QTest::newRow("no order and no condition") << "SELECT * FROM DatenbankCD1" << "where or ORDER BY";
    QTest::newRow("other table") << "SELECT * FROM Andere ORDER BY CD" << "DatenbankCD1";
    QTest::newRow("column list") << "SELECT Produkt FROM DatenbankCD1 ORDER BY CD" << "'*'";
    QTest::newRow("unknown field") << "SELECT * FROM DatenbankCD1 where Naam LIKE 'x' ORDER BY CD" << "unknown field 'Naam'";
    QTest::newRow("unknown order field") << "SELECT * FROM DatenbankCD1 ORDER BY Prijs" << "unknown field 'Prijs'";
    // ASC is accepted in runsEveryQueryShape, but DESC is not a word the reader knows, so it finds
    // text where the query should have ended.
    QTest::newRow("descending") << "SELECT * FROM DatenbankCD1 ORDER BY CD DESC" << "end of the text";
    // Two order fields and three conditions are read by the tests above; this row and the next go
    // one past those limits.
    QTest::newRow("three order fields") << "SELECT * FROM DatenbankCD1 ORDER BY CD, Produkt, Autor" << "order fields";
    QTest::newRow("four conditions") << "SELECT * FROM DatenbankCD1 where CD LIKE '1' AND CD LIKE '1' AND CD LIKE '1' AND CD LIKE '1'" << "conditions";
    QTest::newRow("OR") << "SELECT * FROM DatenbankCD1 where CD LIKE '1' OR CD LIKE '2'" << "expected ORDER";
    QTest::newRow("trailing statement") << q::s1() + "; DELETE FROM DatenbankCD1" << "unexpected character ';'";
    QTest::newRow("order by nothing") << "SELECT * FROM DatenbankCD1 ORDER BY" << "a field name";
    QTest::newRow("other statement") << "DELETE FROM DatenbankCD1" << "SELECT";
    // clang-format on
}

void QueryEngineTest::rejectsTextsItCannotRead() {
    QFETCH(QString, sql);
    QFETCH(QString, reason);
    const Catalog cat = smallCatalog();
    QueryEngine engine(cat);
    const QueryResult r = engine.run(sql);
    QVERIFY(!r.ok);
    // A rejected text must leave no rows, so a caller that looks at the rows alone sees an empty
    // result.
    QVERIFY(r.rows.empty());
    QVERIFY2(r.error.contains(reason), qPrintable(r.error));
}

// Texts of one shape, read by one engine one after the other (quoted texts with doubled
// quotes, empty, a pattern that cannot be read, item numbers in other case, shapes told
// apart by a keyword or a field only), give the rows and the message of a text read anew.
void QueryEngineTest::knownShapesReadAsNew() {
    const Catalog cat = smallCatalog();
    QueryEngine::Options fullRun;
    // With narrowing and reuse off, earlier results play no part, and a difference from the fresh
    // engine must come from the shapes the engine has kept.
    fullRun.narrowing = false;
    fullRun.reuse = false;
    QueryEngine engine(cat, fullRun);
    const QStringList texts = {q::d1("001"),
                               q::d1("A7"),
                               q::d1("a7"),
                               q::d1("a7b'"),
                               q::d1(""),
                               q::s3("pac"),
                               q::s3("b's"),
                               q::s3("[pac"),
                               q::s3(""),
                               q::s3("'"),
                               q::s5("it's", ""),
                               q::s5("ee", "b'"),
                               q::s5("[x", "a"),
                               q::s2("pac", 1),
                               q::s2("", 10),
                               q::s4("", "", 6),
                               q::s6("pac"),
                               q::s7("pac"),
                               q::s3("z"),
                               q::d1("zz"),
                               "SELECT * FROM DatenbankCD1 where Leitzahl='001' ORDER BY Autor",
                               "SELECT * FROM DatenbankCD1 where Autor='zed' ORDER BY Autor",
                               "SELECT * FROM DatenbankCD1 where Autor='zed' ORDER BY Leitzahl",
                               "SELECT * FROM DatenbankCD1 where Autor LIKE 'zed' ORDER BY Leitzahl",
                               "SELECT * FROM DatenbankCD1 where Autor LIKE 'z[' ORDER BY Leitzahl",
                               "SELECT * FROM DatenbankCD1 where Autor LIKE 'zed"};
    // More shapes than the engine keeps (told apart by the spaces before ORDER BY), each
    // read twice, so that shapes are let go and read again.
    QStringList manyShapes;
    for (int spaces = 1; spaces <= 40; ++spaces) {
        const QString sql = QStringLiteral("SELECT * FROM DatenbankCD1 where Leitzahl='%1'") + QString(spaces, u' ') +
                            QStringLiteral("ORDER BY Autor");
        // The quoted value alternates between two item numbers, so a kept shape that held on to an
        // old value would give the wrong row.
        manyShapes << sql.arg(spaces % 2 ? QStringLiteral("001") : QStringLiteral("a7"));
    }
    // Every text twice over, the second time with the shapes in another order of use.
    for (const QStringList& round : {texts, texts, manyShapes, manyShapes}) {
        for (const QString& sql : round) {
            // A fresh engine for every text has no known shapes; its rows and message are the
            // measure for the long-lived one.
            QueryEngine fresh(cat, fullRun);
            const QueryResult expected = fresh.run(sql);
            const QueryResult got = engine.run(sql);
            QCOMPARE(got.ok, expected.ok);
            QVERIFY2(got.rows == expected.rows, qPrintable(sql));
            QCOMPARE(got.error, expected.error);
        }
    }
    // Without this the comparisons could pass with both sides empty. The first text has one space
    // and asks for 001, which is row 0.
    QVERIFY(!engine.run(manyShapes[0]).rows.empty());  // the table finds rows
}

// Typing and deleting letters, switching category and description, the same query twice (as
// a clear raises it), also after a rejected one: the engine that filters or gives again its
// previous result must give what a fresh full run gives, every step.
void QueryEngineTest::narrowingGivesTheFullResult() {
    const Catalog cat = smallCatalog();
    QueryEngine typing(cat);
    // The order of the steps is the test. From "pa" to "pac" the earlier rows hold the whole
    // answer and may be filtered; from "pacman" back to "pac" they do not, nor from "ee" to "é".
    // Going from S3 to S6 with the same text keeps the condition but changes the sorting.
    const QStringList steps = {
        q::s3("p"),           q::s3("pa"),       q::s3("pac"),     q::s3("pacm"),     q::s3("pacman "),
        q::s3("pacman"),      q::s3("pac"),      q::s3("e"),       q::s3("ee"),       q::s3("é"),
        q::s3("éé"),          q::s2("", 1),      q::s2("p", 1),    q::s2("pa", 1),    q::s4("", "pa", 1),
        q::s4("st", "pa", 1), q::s5("st", "pa"), q::s5("s", "pa"), q::s5("s", "p*x"), q::s3("a"),
        q::s6("a"),           q::s6("ab"),       q::s3("[a"),      q::s3("ab"),       q::s3("b"),
        q::d1("A7"),          q::d1("a7"),       q::s1(),          q::s3(""),         q::s5("", ""),
        q::s5("", ""),        q::s5("", "[a"),   q::s5("", ""),    q::s6(""),         q::s6("")};
    // A larger catalog too, where a narrow previous result is filtered in its order and a
    // wide one in storage order.
    const Catalog big =
        queryRows()
            .rows(3000,
                  [](int i) -> testing::CatalogBuilder::Row {
                      static const char* syllables[] = {"pa", "c", "man", "Bö", "ri", "x", "E", "a", "de", "lu"};
                      QString name;
                      // Spells the digits of i from the last to the first, going on until the name
                      // has two characters: 12 gives "man" and "c", so "manc"; 5 gives "x" and
                      // then "pa" for the 0 that remains. Names therefore share many pieces, and
                      // short searches find many rows.
                      for (int j = i; name.size() < 2 || j > 0; j /= 10) name += QString::fromUtf8(syllables[j % 10]);
                      return {QString::number(i),
                              i % 97 == 0 ? testing::Value(nullptr) : name,
                              "a",
                              QString::number(i % 11),
                              QString::number(1 + i % 2),
                              "d"};
                  })
            .catalog();
    QueryEngine typingBig(big);

    size_t widest = 0, narrowest = SIZE_MAX;
    // Each long-lived engine goes with its own catalog and keeps its state through all the steps,
    // while the engine it is checked against is made anew at every step.
    for (const auto& [catalogToUse, engine] : {std::pair{&cat, &typing}, std::pair{&big, &typingBig}}) {
        for (const QString& sql : steps) {
            QueryEngine::Options fullRun;
            fullRun.narrowing = false;
            fullRun.reuse = false;
            QueryEngine fresh(*catalogToUse, fullRun);
            const QueryResult expected = fresh.run(sql);
            const QueryResult got = engine->run(sql);
            QCOMPARE(got.ok, expected.ok);
            QVERIFY2(got.rows == expected.rows, qPrintable(sql));
            // Empty results are left out, as a size of 0 would satisfy the check for a narrow
            // result without filtering anything.
            if (catalogToUse == &big && !got.rows.empty()) {
                widest = std::max(widest, got.rows.size());
                narrowest = std::min(narrowest, got.rows.size());
            }
        }
    }
    // For 3,000 rows the line lies at 187.5: some result must have at least 188 rows and some
    // other at most 187.
    QVERIFY(widest * 16 > size_t(big.rowCount()));     // a wide previous result was filtered ...
    QVERIFY(narrowest * 16 < size_t(big.rowCount()));  // ... and a narrow one
}

// The searches over a whole column (a row list or a bit per row) find the same texts as
// matching each text alone: texts of every length from empty to longer than a run of the
// search, the character at their first, last and every other place, one and two bytes a
// character.
void QueryEngineTest::wholeColumnSearchesMatchEachText() {
    std::vector<QString> texts;
    for (int length = 0; length <= 140; ++length) {
        // Starts at -1, a text without the letter, and then moves in steps that grow with the
        // length: length 3 gives 0, 1 and 2; length 10 has steps of 3 and gives 2, 5 and 8.
        for (int at = -1; at < length; at += 1 + length / 5) {
            QString t(length, u'x');
            // Mixes capitals and small letters by position, so that folding is tested along with
            // the places.
            if (at >= 0) t[at] = (at + length) % 3 ? u'A' : u'a';
            if (length > 3) t[length / 2] = u'p';
            texts.push_back(t);
        }
    }
    texts.push_back(QString(40000, u'x') + u'a');  // longer than a run on its own
    texts.push_back(QString());
    // None of the patterns' letters occur in this long text, and it stands right after a NULL: a
    // row counted wrongly over either would shift the match in the text that follows.
    texts.push_back(QString(40000, u'y'));
    // The one text with an 'É', in capitals, for the patterns "*aé*" and "*é*".
    texts.push_back(QStringLiteral("xxAÉxx"));
    for (const bool wide : {false, true}) {
        TextColumn column;
        for (const QString& t : texts) column.append(t);
        if (wide) column.append(QStringLiteral("\u20AC"));
        QCOMPARE(column.isWide(), wide);
        for (const char* pattern : {"*a*", "*A*", "*p*", "*xa*", "*px*", "*xxa*", "*pxxxx*", "*aé*", "*é*", "*q*"}) {
            QString error;
            const auto p = LikePattern::compile(QString::fromUtf8(pattern), &error);
            QVERIFY2(p && p->kind() == LikePattern::Kind::Contains, pattern);
            std::vector<int> expected, found;
            for (int r = 0; r < int(column.size()); ++r) {
                if (column.visit(size_t(r), [&](auto text) { return p->matches(text); })) expected.push_back(r);
            }
            // One bit per row, rounded up to whole words: 65 rows need (65 + 63) / 64 = 2. The
            // words start at zero, so a bit found set comes from the search.
            std::vector<uint64_t> bits((column.size() + 63) / 64, 0);
            if (wide) {
                p->containsEach(column.wideChars(), column.ends(), column.size(), &found);
                p->containsEach(column.wideChars(), column.ends(), column.size(), bits.data());
            } else {
                p->containsEach(column.narrowChars(), column.ends(), column.size(), &found);
                p->containsEach(column.narrowChars(), column.ends(), column.size(), bits.data());
            }
            QVERIFY2(found == expected, pattern);
            std::vector<int> fromBits;
            for (int r = 0; r < int(column.size()); ++r) {
                // Row 70 is bit 6 of word 1. Reading the bits in row order gives a list that can
                // be compared with the expected one.
                if ((bits[size_t(r) / 64] >> (r % 64)) & 1) fromBits.push_back(r);
            }
            QVERIFY2(fromBits == expected, pattern);
            // Guards against patterns that find nothing on either side; "*q*" is the one meant to.
            // The string_view compares the characters, where two plain pointers would compare
            // addresses.
            QVERIFY(std::string_view(pattern) == "*q*" || !expected.empty());
        }
    }
}

void QueryEngineTest::keepsCatalogApi() {
    const Catalog cat = smallCatalog();
    QCOMPARE(cat.rowCount(), 14);
    QVERIFY(cat.isNull(3, Field::Produkt));
    QVERIFY(!cat.isNull(4, Field::Produkt));
    // QString counts a null and an empty string as equal, so this line cannot tell NULL from
    // empty; isNull above does that.
    QCOMPARE(cat.text(4, Field::Produkt), QString());
    QCOMPARE(cat.row(1).text(Field::Produkt), QStringLiteral("Über Blocks"));
    QVERIFY(cat.row(3).isNull(Field::Produkt));
    QCOMPARE(fieldByName(u"PRODUKT"), std::optional<Field>(Field::Produkt));
    QCOMPARE(fieldByName(u"regadresse"), std::optional<Field>(Field::RegAdresse));
    QVERIFY(!fieldByName(u"Naam"));
    // A catalog built again from the rows of another must hold the same texts at the same indices.
    QCOMPARE(Catalog(cat.rows()).row(9).text(Field::Produkt), QStringLiteral("café"));
}

// Makes a main with a QCoreApplication, so the test needs no display. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(QueryEngineTest)
#include "tst_queryengine.moc"

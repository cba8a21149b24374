// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/Categories.h"
#include "model/catalog/ItemPaths.h"
#include "model/catalog/QueryTexts.h"

#include <QtTest>

using namespace catalog;
namespace q = catalog::queries;

// Compares the strings and codes that the catalog's helper functions return with literal
// expectations, to the last blank and letter case. Qt Test first calls a slot's _data partner to
// fill a table, then runs the slot once for each row, where QFETCH picks the values up by column
// name. The last slot has no table: it walks both category lists and ties their positions, codes
// and names together. The slots share no state, so their order does not matter.
class CatalogTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void queryTextsAsAssembled_data();
    void queryTextsAsAssembled();
    void itemPaths_data();
    void itemPaths();
    void listPositionToCode_data();
    void listPositionToCode();
    void codeToCategoryName_data();
    void codeToCategoryName();
    void listItems();
};

// The queries are built while the table is filled, so the slot itself only compares two finished
// strings.
void CatalogTextsTest::queryTextsAsAssembled_data() {
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    // Start of the expected texts that are spelled out and have a condition; the lower-case
    // "where" counts, as the comparison is exact.
    const QString w = QStringLiteral("SELECT * FROM DatenbankCD1 where ");
    // clang-format off
    QTest::newRow("S1") << q::s1() << "SELECT * FROM DatenbankCD1 ORDER BY CD, PRODUKT";
    QTest::newRow("S2 no blank after the comma") << q::s2("pac", 3) << w + "Produkt LIKE '*pac*' AND Kategorie LIKE '3' ORDER BY CD,PRODUKT ASC";
    QTest::newRow("S3") << q::s3("pac") << w + "Produkt LIKE '*pac*' ORDER BY CD, PRODUKT ASC";
    // A quote in the search text has to be doubled to stay inside the SQL literal: Bob's becomes
    // '*Bob''s*'.
    QTest::newRow("S3 quote doubled") << q::s3("Bob's") << w + "Produkt LIKE '*Bob''s*' ORDER BY CD, PRODUKT ASC";
    QTest::newRow("S3 pattern characters kept") << q::s3("a*b?") << w + "Produkt LIKE '*a*b?*' ORDER BY CD, PRODUKT ASC";
    // An empty name does not drop its condition, it leaves '**'. The code is written as quoted
    // text, not as a number.
    QTest::newRow("S4 code 10") << q::s4("it's", "", 10) << w + "Beschreibung LIKE '*it''s*' AND Produkt LIKE '**' AND Kategorie LIKE '10' ORDER BY CD, PRODUKT ASC";
    QTest::newRow("S5") << q::s5("d", "n") << w + "Beschreibung LIKE '*d*' AND Produkt LIKE '*n*' ORDER BY CD, PRODUKT ASC";
    QTest::newRow("S6") << q::s6("") << w + "Produkt LIKE '**' ORDER BY PRODUKT ASC";
    QTest::newRow("S7") << q::s7("") << w + "Produkt LIKE '**' ORDER BY Autor ASC";
    QTest::newRow("S8") << q::s8() << w + "CD LIKE '1' ORDER BY Produkt ASC";
    QTest::newRow("S9") << q::s9() << w + "CD LIKE '2' ORDER BY Produkt ASC";
    // The expected side is another builder here, so the wording is pinned only by the S1 row; V5
    // and V6 lean on S8 and S9 in the same way.
    QTest::newRow("V1") << q::v1() << q::s1();
    QTest::newRow("V2") << q::v2(4) << w + "Produkt LIKE '*' AND Kategorie LIKE '4' ORDER BY CD, PRODUKT ASC";
    QTest::newRow("V3") << q::v3() << w + "Produkt LIKE '*' ORDER BY CD, PRODUKT ASC";
    QTest::newRow("V4") << q::v4(6) << w + "Beschreibung LIKE '*' AND Kategorie LIKE '6' ORDER BY CD, PRODUKT ASC";
    QTest::newRow("V5") << q::v5() << q::s8();
    QTest::newRow("V6") << q::v6() << q::s9();
    // The text handed over already holds x''y; doubling its quotes a second time would make this
    // row fail.
    QTest::newRow("V7 passes LetzteAbfrage on") << q::v7(q::s3("x'y")) << q::s3("x'y");
    QTest::newRow("D1") << q::d1("0042") << w + "Leitzahl='0042'";
    QTest::newRow("D1 quote doubled") << q::d1("a'b") << w + "Leitzahl='a''b'";
    // clang-format on
}

void CatalogTextsTest::queryTextsAsAssembled() {
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void CatalogTextsTest::itemPaths_data() {
    QTest::addColumn<QString>("leitzahl");
    // The enum travels as an int, which Qt's meta-type system knows by itself, and is cast back in
    // the slot.
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("expected");
    // Each doubled backslash is one character, so the path is \ZIPDAT\0042\0042.zip: the Leitzahl
    // names both the folder and the file, and is handled as text, since a number would lose its
    // zeros.
    QTest::newRow("archive, leading zeros kept") << "0042" << int(ItemFile::Archive) << "\\ZIPDAT\\0042\\0042.zip";
    QTest::newRow("text info") << "17" << int(ItemFile::TextInfo) << "\\ZIPDAT\\17\\17.txt";
    QTest::newRow("help info") << "17" << int(ItemFile::HelpInfo) << "\\ZIPDAT\\17\\17.hlp";
    QTest::newRow("screenshot, case kept") << "Ab1" << int(ItemFile::Screenshot) << "\\ZIPDAT\\Ab1\\Ab1.jpg";
    QTest::newRow("shortcut") << "17" << int(ItemFile::HomePageShortcut) << "\\ZIPDAT\\17\\17.url";
    // Pictures lie side by side in one directory, without a folder for each Leitzahl.
    QTest::newRow("picture directory") << "007" << int(ItemFile::PictureDirScreenshot) << "\\JPG\\007.jpg";
}

void CatalogTextsTest::itemPaths() {
    QFETCH(QString, leitzahl);
    QFETCH(int, file);
    QFETCH(QString, expected);
    QCOMPARE(itemPath(leitzahl, ItemFile(file)), expected);
}

void CatalogTextsTest::listPositionToCode_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    QTest::newRow("all categories") << int(CategoryList::Kategorieauswahl) << 0 << 0;
    QTest::newRow("first list 5") << int(CategoryList::Kategorieauswahl) << 5 << 5;
    // The second list goes on where the first ends, so its code is the position plus 6: 0 gives 6
    // and 4 gives 10.
    QTest::newRow("second list 0 is 6") << int(CategoryList::Kategorieauswahl1) << 0 << 6;
    QTest::newRow("second list 4 is 10") << int(CategoryList::Kategorieauswahl1) << 4 << 10;
}

void CatalogTextsTest::listPositionToCode() {
    QFETCH(int, list);
    QFETCH(int, position);
    QFETCH(int, code);
    QCOMPARE(categoryCode(CategoryList(list), position), code);
}

void CatalogTextsTest::codeToCategoryName_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("0") << "0" << "* Categorieën *";
    // A blank before the digits must not hide the category: " 3" names the same one as "3".
    QTest::newRow("3 with a blank") << " 3" << "strategische spellen";
    QTest::newRow("5") << "5" << "Educatieve spellen";
    QTest::newRow("6") << "6" << "Kaartspellen";
    QTest::newRow("10") << "10" << "Internetspellen";
    // From here on no category matches, and the answer must be an empty name, not that of code 0.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("not a number") << "zes" << "";
    QTest::newRow("11") << "11" << "";
    QTest::newRow("16") << "16" << "";
    QTest::newRow("negative") << "-1" << "";
    // clang-format on
}

void CatalogTextsTest::codeToCategoryName() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(categoryName(code), name);
}

void CatalogTextsTest::listItems() {
    const QStringList first = categoryListItems(CategoryList::Kategorieauswahl);
    const QStringList second = categoryListItems(CategoryList::Kategorieauswahl1);
    // Six and five items cover the codes 0 to 10. A failed QCOMPARE leaves the slot, so the at()
    // calls below cannot run past a list that is too short.
    QCOMPARE(first.size(), 6);
    QCOMPARE(second.size(), 5);
    QCOMPARE(first.at(3), QStringLiteral("strategische spellen"));
    QCOMPARE(second.at(4), QStringLiteral("Internetspellen"));
    // Goes from position to code to name and must arrive at the item shown. In the second list
    // position 4 gives code 10, whose name is "Internetspellen".
    for (int p = 0; p < first.size(); ++p)
        QCOMPARE(categoryName(QString::number(categoryCode(CategoryList::Kategorieauswahl, p))), first.at(p));
    for (int p = 0; p < second.size(); ++p)
        QCOMPARE(categoryName(QString::number(categoryCode(CategoryList::Kategorieauswahl1, p))), second.at(p));
}

QTEST_GUILESS_MAIN(CatalogTextsTest)
#include "tst_catalogtexts.moc"

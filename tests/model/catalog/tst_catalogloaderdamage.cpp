// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged catalogs: each gives one message naming the file and what is wrong, in the
// process that loads it, without a crash, a hang or memory out of proportion to the file.

#include "tests/model/catalog/JetPatch.h"

#include "model/catalog/Loader.h"

#include <QDir>
#include <QtTest>

#include <functional>

using namespace catalog;
using catalogtest::JetPatch;
using catalogtest::Slot;
using catalogtool::JetVersion;

namespace {

// Feeds broken catalogs to loadCatalog() and checks the refusal: the message must contain the
// path, the phrase for a damaged file and a reason that fits the damage. One test takes files from
// disk, as they are or with a few bytes patched in a temporary copy. The other writes a good
// catalog for Jet 3 and Jet 4, shows that it loads, lets a Damage function change one structure
// through JetPatch, saves it again and loads it a second time. A Damage returns false when it
// cannot find its target, which fails the test.
QString fixture(const QString& name) { return QDir(qEnvironmentVariable("KORVALIS_FIXTURES")).filePath(name); }

// The damage functions pick rows by number, up to row 5, and rely on row 1 having a long
// description and row 2 a short one. Keep that when changing the count or the texts.
testing::CatalogBuilder rowsWithLongMemo() {
    return testing::CatalogBuilder({Field::Leitzahl, Field::Produkt, Field::CD, Field::Beschreibung})
        .rows(40, [](int n) -> testing::CatalogBuilder::Row {
            // Row 1's description is a chain of long-value rows over several pages.
            return {QString::number(n), QStringLiteral("Spel %1").arg(n), "1",
                    n == 1 ? QString(9000, u'é') : QStringLiteral("kort")};
        });
}

using Damage = std::function<bool(JetPatch&)>;
using Patches = QList<QPair<int, QByteArray>>;  // bytes put at an offset

// The first memo reference of row 1, the one of its long description.
int memoOfRowOne(const JetPatch& f) {
    const std::vector<int> refs = f.longValueReferences(f.rows()[1]);
    return refs.empty() ? -1 : refs.front();
}

}  // namespace

class CatalogLoaderDamageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesTheDamagedFixtures_data();
    void refusesTheDamagedFixtures();
    void refusesDamagedStructures_data();
    void refusesDamagedStructures();
};

void CatalogLoaderDamageTest::refusesTheDamagedFixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Patches>("patches");
    QTest::addColumn<QString>("reason");

    // Files listed here must fail for a particular reason. The others fall back to "beschadigd",
    // which the general phrase contains already, so for them the reason adds no further demand.
    const QMap<QString, QString> reasons{
        {QStringLiteral("hang-lval-row-len4-selfloop-jet4.mdb"), QStringLiteral("kring")},
        {QStringLiteral("amplify-lval-selfloop-400rows.mdb"), QStringLiteral("kring")},
        {QStringLiteral("nul-text-truncated-last-page-jet4.mdb"), QStringLiteral("voorbij het einde van het bestand")},
    };
    const QDir damaged(fixture(QStringLiteral("damaged")));
    const QStringList files = damaged.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    // An absent or incomplete folder would otherwise just give fewer cases and pass unnoticed.
    QVERIFY(files.size() >= 9);
    for (const QString& name : files)
        // clang-format off
        QTest::newRow(qPrintable(name)) << damaged.filePath(name) << Patches{} << reasons.value(name, QStringLiteral("beschadigd"));
    // clang-format on
    const QString big = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
    // clang-format off
    QTest::newRow("50k, system table's usage map pointer") << big << Patches{{0x2037, "\xAF"}} << "de paginakaart van de tabel MSysObjects";
    // With pages of 4096 bytes, 0x2EB00C is byte 12 of page 0x2EB, or 747, where the page keeps
    // its row count. The bytes E8 03 are 0x03E8 in little-endian order: 1000.
    QTest::newRow("50k, 1000 rows on a page") << big << Patches{{0x2EB00C, "\xE8\x03"}} << "pagina 747 zegt 1000 rijen te bevatten";
    // clang-format on
    // What the fuzzers found, read here in the process of the test: in the sanitized build
    // a read outside a buffer fails the test, which the reader process would hide.
    const QDir found(qEnvironmentVariable("KORVALIS_SOURCE_DIR") + QStringLiteral("/tests/model/catalog/regressions"));
    // A sample put in this folder becomes a case by itself, without an entry here. It has to be a
    // file that the loader refuses as damaged.
    for (const QString& name : found.entryList(QDir::Files, QDir::Name))
        if (name != QLatin1String("README.md"))
            // clang-format off
            QTest::newRow(qPrintable(QStringLiteral("found: ") + name)) << found.filePath(name) << Patches{} << QStringLiteral("beschadigd");
    // clang-format on
}

void CatalogLoaderDamageTest::refusesTheDamagedFixtures() {
    QFETCH(QString, file);
    QFETCH(Patches, patches);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = file;
    // Without patches the file is loaded where it lies. With patches a copy is changed, so the
    // shared fixture stays intact for the other cases.
    if (!patches.isEmpty()) {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // As many bytes are taken out as are put in, so nothing behind the patch moves. A patch
        // given as a string literal ends at its first zero byte and so cannot contain one.
        for (const auto& [at, with] : patches) bytes.replace(at, with.size(), with);
        path = dir.filePath(QStringLiteral("Korvalis.mdb"));
        QFile out(path);
        // The write must be complete, or a short file would be refused for the wrong reason. out
        // is closed at the end of this block, before the loader opens the path.
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }

    const LoadResult loaded = loadCatalog(path);
    QVERIFY(!loaded.ok);
    // Rows read before the damage was met must not be handed out with the error.
    QCOMPARE(loaded.catalog.rowCount(), 0);
    QVERIFY2(loaded.error.contains(path), qPrintable(loaded.error));
    QVERIFY2(loaded.error.contains(QStringLiteral("het bestand is beschadigd")), qPrintable(loaded.error));
    QVERIFY2(loaded.error.contains(reason), qPrintable(loaded.error));
}

void CatalogLoaderDamageTest::refusesDamagedStructures_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("reason");

    // A row's length is the distance from its start to its end, so moving the start onto the end
    // leaves a map of 0 bytes.
    const Damage emptyUsageMap = [](JetPatch& f) {
        const Slot map = f.usageMap();
        f.put16(f.offsetPos(map), std::uint16_t(f.rowEnd(map)));  // starts where it ends
        return true;
    };
    // Row pointers keep the row number in one byte, so 300 is more than they can address. The
    // count itself must be refused here, before row offsets are looked at.
    const Damage tooManyRows = [](JetPatch& f) {
        f.put16(f.at(f.dataPages().front(), f.rowCountOffset), 300);
        return true;
    };
    const Damage rowsOverOffsets = [](JetPatch& f) {
        // More rows than the page has: the offset table runs into the rows.
        const std::uint32_t page = f.dataPages().front();
        // The table has 40 rows, so the count is at most 240 and passes as a number. What must be
        // noticed is that the extra offsets, read from row data, point outside the page.
        f.put16(f.at(page, f.rowCountOffset), std::uint16_t(f.rowCount(page) + 200));
        return true;
    };
    const Damage rowOutsidePage = [](JetPatch& f) {
        // Rows are laid from the end of the page downwards, so the last byte of the page lies
        // behind the end of row 3: the row would start after it ends.
        f.put16(f.offsetPos(f.rows()[3]), std::uint16_t(f.pageSize - 1));
        return true;
    };
    const Damage headerCountsMore = [](JetPatch& f) {
        // The rows themselves stay intact. The damage shows only when the rows read are counted
        // and compared with the number in the table's header.
        f.addToTableRowCount(+1);
        return true;
    };
    const Damage movedRowPointsPastTheEnd = [](JetPatch& f) {
        // Pages are numbered from 0, so the page count is the first number that no longer exists.
        f.pointTo(f.rows()[2], {std::uint32_t(f.pageCount()), 0});
        return true;
    };
    const Damage movedRowPointsToAMissingRow = [](JetPatch& f) {
        // The page exists, but a table of 40 rows has no row 200 on it.
        f.pointTo(f.rows()[2], {f.dataPages().back(), 200});
        return true;
    };
    const Damage movedRowsInALoop = [](JetPatch& f) {
        const Slot a = f.rows()[2];
        const Slot b = f.rows()[5];
        // Row 2 leads to row 5 and back, so following the pointers never reaches data. A check
        // that only compares a row with its own target would miss this one.
        f.pointTo(a, b);
        f.pointTo(b, a);
        return true;
    };
    const Damage movedRowPointsToItself = [](JetPatch& f) {
        f.pointTo(f.rows()[2], f.rows()[2]);
        return true;
    };
    const Damage memoLongerThanTheFile = [](JetPatch& f) {
        const int ref = memoOfRowOne(f);
        if (ref < 0) return false;
        // The first word of the reference gives the memo's length. One byte more than the whole
        // file is the smallest length that cannot be true, and it must be refused before memory is
        // set aside for it.
        f.put32(ref, std::uint32_t(f.bytes.size()) + 1);
        return true;
    };
    const Damage memoChainLoops = [](JetPatch& f) {
        const int ref = memoOfRowOne(f);
        if (ref < 0) return false;
        const std::uint32_t first = f.u32(ref + 4);
        // The second word of the reference is a pointer: the page in the upper 24 bits, the row in
        // the lowest 8. 0x00000A03 means row 3 of page 10. The row it leads to begins with the
        // same kind of pointer, to the next piece of the memo.
        const Slot link{first >> 8, int(first & 0xff)};
        f.put32(f.at(link.page, f.rowStart(link)), first);  // its next link is itself
        return true;
    };
    const Damage memoChainPastTheEnd = [](JetPatch& f) {
        const int ref = memoOfRowOne(f);
        if (ref < 0) return false;
        const std::uint32_t first = f.u32(ref + 4);
        const Slot link{first >> 8, int(first & 0xff)};
        // Shifted by 8 bits the page count becomes a pointer to row 0 of the first page past the
        // end: with 20 pages, 0x1400.
        f.put32(f.at(link.page, f.rowStart(link)), std::uint32_t(f.pageCount()) << 8);
        return true;
    };

    // A field of a column's entry in the table definition (column 0 is Leitzahl, 7
    // Beschreibung, in the order the tool writes them) set to a value Access never writes.
    auto columnField = [](int column, int JetPatch::ColumnEntry::*field, int bytes, int value) -> Damage {
        // Everything is captured by value, because the returned function runs in the test, long
        // after this call has ended.
        return [=](JetPatch& f) {
            // The offset of the field comes from the file being damaged, not from a constant, so
            // one Damage serves both Jet versions although their column entries differ.
            const int pos = f.columnEntryPos(column) + f.columnEntry().*field;
            if (bytes == 1)
                f.bytes[pos] = char(value);
            else
                f.put16(pos, std::uint16_t(value));
            return true;
        };
    };
    const Damage textFlaggedFixed = [](JetPatch& f) {
        const int pos = f.columnEntryPos(0) + f.columnEntry().flags;
        // Sets the bit for a fixed length and keeps the other flags, so this contradiction with
        // the column's type is the only damage.
        f.bytes[pos] = char(f.bytes[pos] | 0x01);
        return true;
    };
    const Damage memoFlaggedFixed = [](JetPatch& f) {
        const int pos = f.columnEntryPos(7) + f.columnEntry().flags;
        f.bytes[pos] = char(f.bytes[pos] | 0x01);
        return true;
    };
    const Damage noColumns = [](JetPatch& f) {
        f.put16(f.columnCountPos(), 0);
        return true;
    };
    const Damage fewerVariableColumns = [](JetPatch& f) {
        // Columns whose number among the variable ones is 3 or higher now fall outside the count,
        // while their own entries are unchanged.
        f.put16(f.varColumnCountPos(), 3);
        return true;
    };
    // The short description of row 2 lies in its row: a length with the flag 0x80 in its
    // top byte and two words of 0. Its length is set past the end of the field.
    const Damage inlineMemoLongerThanItsField = [](JetPatch& f) {
        const Slot row = f.rows()[2];
        // Searches the row byte by byte, since the place of the description depends on the fields
        // before it. The limit of 12 bytes keeps the three words read below inside the row.
        for (int i = f.at(row.page, f.rowStart(row)); i + 12 <= f.at(row.page, f.rowEnd(row)); ++i) {
            const std::uint32_t head = f.u32(i);
            // "kort" takes at most 8 bytes, so a length from 1 to 15 followed by two zero words
            // picks out its header.
            if ((head & 0xff000000u) == 0x80000000u && (head & 0xffffffu) > 0 && (head & 0xffffffu) < 16 &&
                f.u32(i + 4) == 0 && f.u32(i + 8) == 0) {
                // Adding 40 changes the length and leaves the flag in the top byte alone:
                // 0x80000008 becomes 0x80000030, 48 bytes instead of 8.
                f.put32(i, head + 40);
                return true;
            }
        }
        return false;
    };

    for (JetVersion v : {JetVersion::Jet3, JetVersion::Jet4}) {
        const char* jet = v == JetVersion::Jet3 ? "Jet 3" : "Jet 4";
        const int version = int(v);
        // clang-format off
        QTest::addRow("%s, text column flagged fixed", jet) << version << textFlaggedFixed << "het veld Leitzahl is als tekst, memo of object van vaste lengte";
        QTest::addRow("%s, memo column flagged fixed", jet) << version << memoFlaggedFixed << "het veld Beschreibung is als tekst, memo of object van vaste lengte";
        // The type 0x0d appears in the message in decimal, as 13.
        QTest::addRow("%s, unknown column type", jet) << version << columnField(2, &JetPatch::ColumnEntry::type, 1, 0x0d) << "het veld Preis heeft een onbekend type (13)";
        QTest::addRow("%s, text column of 0 bytes", jet) << version << columnField(3, &JetPatch::ColumnEntry::size, 2, 0) << "het veld Autor is een tekst van 0 bytes";
        // Column 1 gets number 0, which Leitzahl already has. Without a check, two fields would be
        // read from the same place.
        QTest::addRow("%s, column number given twice", jet) << version << columnField(1, &JetPatch::ColumnEntry::number, 1, 0) << "heeft het nummer 0 van een ander veld";
        QTest::addRow("%s, variable column number out of range", jet) << version << columnField(4, &JetPatch::ColumnEntry::varIndex, 2, 200) << "het veld RegAdresse heeft een onjuist nummer (200)";
        QTest::addRow("%s, fewer variable columns than the columns", jet) << version << fewerVariableColumns << "onder de velden van wisselende lengte";
        QTest::addRow("%s, no columns", jet) << version << noColumns << "zij noemt 0 velden";
        QTest::addRow("%s, inline memo longer than its field", jet) << version << inlineMemoLongerThanItsField << "bytes in zijn rij te hebben, daar staan er";
        QTest::addRow("%s, usage map of length 0", jet) << version << emptyUsageMap << "de paginakaart van de tabel DatenbankCD1 is leeg";
        QTest::addRow("%s, 300 rows on a page", jet) << version << tooManyRows << "zegt 300 rijen te bevatten";
        QTest::addRow("%s, row offsets over the rows", jet) << version << rowsOverOffsets << "ligt buiten de pagina";
        QTest::addRow("%s, row outside its page", jet) << version << rowOutsidePage << "ligt buiten de pagina";
        QTest::addRow("%s, header counts a row more", jet) << version << headerCountsMore << "de tabel zegt er";
        QTest::addRow("%s, moved row past the end", jet) << version << movedRowPointsPastTheEnd << "voorbij het einde van het bestand";
        QTest::addRow("%s, moved row to a missing row", jet) << version << movedRowPointsToAMissingRow << "verwijst naar rij 200";
        QTest::addRow("%s, moved rows in a loop", jet) << version << movedRowsInALoop << "kring";
        QTest::addRow("%s, moved row to itself", jet) << version << movedRowPointsToItself << "kring";
        QTest::addRow("%s, memo longer than the file", jet) << version << memoLongerThanTheFile << "langer dan het bestand";
        QTest::addRow("%s, memo chain loops", jet) << version << memoChainLoops << "kring";
        QTest::addRow("%s, memo chain past the end", jet) << version << memoChainPastTheEnd << "voorbij het einde van het bestand";
        // clang-format on
    }
}

void CatalogLoaderDamageTest::refusesDamagedStructures() {
    QFETCH(int, version);
    QFETCH(Damage, damage);
    QFETCH(QString, reason);
    JetPatch file = JetPatch::written(rowsWithLongMemo(), JetVersion(version));
    QVERIFY(!file.bytes.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalis.mdb"));
    QVERIFY(file.save(path));
    // Proves that the second load fails because of the damage and not because of something in the
    // file as written.
    QVERIFY2(loadCatalog(path).ok, "the file as written must load");
    // A target that was not found must fail here; otherwise an intact file would be saved and the
    // test would report a missing refusal.
    QVERIFY(damage(file));
    QVERIFY(file.save(path));

    const LoadResult loaded = loadCatalog(path);
    QVERIFY(!loaded.ok);
    QVERIFY2(loaded.error.contains(path), qPrintable(loaded.error));
    QVERIFY2(loaded.error.contains(QStringLiteral("het bestand is beschadigd")), qPrintable(loaded.error));
    // The reason tells the checks of the loader apart. Without it a case would also pass when
    // another check happened to refuse the file first.
    QVERIFY2(loaded.error.contains(reason), qPrintable(loaded.error));
}

QTEST_GUILESS_MAIN(CatalogLoaderDamageTest)
#include "tst_catalogloaderdamage.moc"

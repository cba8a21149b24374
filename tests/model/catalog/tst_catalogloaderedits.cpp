// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogs as an editor of Access files leaves them: deleted rows, rows moved to another
// page (a pointer left where they were), moved several times, moved and then deleted. The
// loader must give each live row once, in its newest version, in storage order.

#include "tests/model/catalog/JetPatch.h"

#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"

#include <QProcess>

#include <algorithm>
#include <QtTest>

using namespace catalog;
using catalogtest::JetPatch;
using catalogtest::Slot;
using catalogtool::JetVersion;

namespace {

// Compares the rows loaded from edited catalogs with the rows the edits should leave. Edits are
// made in two ways: edited() changes a written file through JetPatch, and reportEdits() gives a
// list that writeMdb() carries out while applied() works out the same result in memory. Both lead
// to a list of expected items that difference() holds against the loaded catalog; queries through
// QueryEngine and the output of mdb-export serve as further checks. game() gives each item texts
// that follow from its number and version, with longer texts from version 1 on, so that a stale
// copy can be told from the newest one.
Item game(int n, int version = 0) {
    const QString number = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    return testing::item({
        {Field::Leitzahl, number},
        {Field::Produkt, version == 0 ? QStringLiteral("Spel %1").arg(n)
                                      : QStringLiteral("Spel %1, uitgave %2 met meer tekst").arg(n).arg(version)},
        {Field::Preis, n % 3 == 0 ? testing::Value(nullptr) : "gratis"},
        {Field::Autor, QStringLiteral("Auteur %1").arg(n)},
        {Field::RegAdresse, QStringLiteral("a%1@example.org").arg(n)},
        {Field::Kategorie, QString::number(n % 10 + 1)},
        {Field::CD, QString::number(n % 2 + 1)},
        {Field::Beschreibung,
         version == 0 ? QStringLiteral("Café %1").arg(n)
                      : QStringLiteral("Beschrijving %1 van uitgave %2, één regel langer").arg(n).arg(version)},
        {Field::Homepage, QStringLiteral("www.example.org/%1").arg(n)},
    });
}

// The first `count` games.
testing::CatalogBuilder games(int count) {
    testing::CatalogBuilder rows;
    // Game n lands in row n, so the row numbers in Edits are also item numbers: row 5 is the item
    // with Leitzahl '005'.
    for (int n = 0; n < count; ++n) rows.add(game(n));
    return rows;
}

// Just enough rows that the last data page holds only two: room for the moved copies.
testing::CatalogBuilder games(JetVersion version) {
    // Measures how many rows fill a page instead of assuming it, since that differs between Jet
    // versions. The 60 rows must run on to a second page, or the first would not be full. If the
    // first page holds 20, the result is 22 rows.
    const JetPatch probe = JetPatch::written(games(60), version);
    const int perPage = probe.rowCount(probe.dataPages().front());
    return games(perPage + 2);
}

// One edit: row `row` (counted in the written order) deleted, or updated to a new version
// that no longer fits its page.
struct Edit {
    enum Kind { Delete, Update } kind;
    int row;
};
using Edits = std::vector<Edit>;

struct EditedCatalog {
    QString path;
    std::vector<Item> expected;  // the live rows in storage order
};

EditedCatalog edited(const QTemporaryDir& dir, JetVersion version, const Edits& edits,
                     const char* name = "Korvalis.mdb") {
    const testing::CatalogBuilder written = games(version);
    std::vector<Item> rows = written.items();
    JetPatch file = JetPatch::written(written, version);
    // The slots are noted once, before the first edit. A row that has moved is still addressed by
    // its original slot, where the pointer to its newest copy starts.
    const std::vector<Slot> slots = file.rows();
    std::vector<int> versions(rows.size(), 0);
    // Deleted rows are only marked, because erasing them here would shift the row numbers that
    // later edits use.
    std::vector<bool> live(rows.size(), true);
    for (const Edit& e : edits) {
        if (e.kind == Edit::Delete) {
            file.remove(slots[size_t(e.row)]);
            live[size_t(e.row)] = false;
        } else {
            // The version is counted per row and starts at 1, so the third update of row 2 writes
            // version 3 whatever happened to other rows in between.
            const Item newer = game(e.row, ++versions[size_t(e.row)]);
            // Without room the edit would silently be missing from the file, so the run is
            // stopped. More or larger updates in a case may run into this.
            if (!file.move(slots[size_t(e.row)], catalogtest::packedRow(newer, version)))
                qFatal("no room to move row %d", e.row);
            // The new version keeps the old position in the list: storage order goes by the
            // original slot and not by the page the copy moved to.
            rows[size_t(e.row)] = newer;
        }
    }
    EditedCatalog result{dir.filePath(QLatin1StringView(name)), {}};
    if (!file.save(result.path)) qFatal("cannot write %s", qPrintable(result.path));
    for (size_t r = 0; r < rows.size(); ++r)
        if (live[r]) result.expected.push_back(rows[r]);
    return result;
}

// An empty result means equal. Unequal row counts return first, so the loop below can use one
// index for both sides.
QString difference(const std::vector<Item>& expected, const Catalog& actual) {
    if (int(expected.size()) != actual.rowCount())
        return QStringLiteral("%1 rows expected, %2 read").arg(expected.size()).arg(actual.rowCount());
    // The values are compared, not the texts, so NULL and "" count as different. The message shows
    // texts, in which both appear as ''.
    for (int r = 0; r < actual.rowCount(); ++r)
        for (int f = 0; f < FieldCount; ++f)
            if (expected[size_t(r)].values[size_t(f)] != actual.row(r).values[size_t(f)])
                return QStringLiteral("row %1 %2: expected '%3', read '%4'")
                    .arg(r)
                    .arg(fieldName(Field(f)), expected[size_t(r)].text(Field(f)), actual.text(r, Field(f)));
    return {};
}

// The item numbers mdb-export prints, in its order.
QStringList numbersByMdbExport(const QString& path) {
    QProcess p;
    // -H leaves out the header line, so each line of output is a row.
    p.start(QStringLiteral(MDB_EXPORT_EXECUTABLE), {QStringLiteral("-H"), path, QStringLiteral("DatenbankCD1")});
    // The returned text cannot equal a list of item numbers, so a failed export fails the
    // comparison and shows why.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {QStringLiteral("mdb-export failed")};
    QStringList numbers;
    // Leitzahl is the first column, so commas in later texts do no harm. Removing the quotes turns
    // "003" into 003, and the leading zeros stay because it is handled as text.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) numbers << QString::fromUtf8(line.split(',').front()).remove(QLatin1Char('"'));
    return numbers;
}

// The catalogs of the edited-catalog report, made by the writer's edit mode: 47 rows, then
// five deleted; ten grown past their page and three of those deleted; or the ten grown
// four times. Gives the rows the edits leave, in storage order.
std::vector<Item> applied(std::vector<Item> rows, const std::vector<catalogtool::RowEdit>& edits) {
    // Rows are found by item number anew for each edit, since an erased row shifts those behind
    // it. An edit of a row that is already gone stops the run: it would be a mistake in the list
    // of edits.
    for (const catalogtool::RowEdit& e : edits) {
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const Item& i) { return i.text(Field::Leitzahl) == e.leitzahl; });
        if (it == rows.end()) qFatal("no row %s", qPrintable(e.leitzahl));
        if (e.kind == catalogtool::RowEdit::Kind::Delete)
            rows.erase(it);
        else
            for (const auto& [field, value] : e.changes) it->set(field, value);
    }
    return rows;
}

QString grown(int row, int times) {
    // Each round adds 50 letters, so a row outgrows the place it got in the round before. After
    // four rounds item 10 has 19 + 200 = 219 characters, still within the 255 of a text field.
    return QStringLiteral("Spel %1, uitgave %2 ").arg(row).arg(times) + QString(50 * times, u'ë');
}

std::vector<catalogtool::RowEdit> reportEdits(int scenario) {
    using catalogtool::RowEdit;
    const auto number = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    std::vector<RowEdit> edits;
    if (scenario == 0) {
        // Both ways of marking a deleted row are used: 3, 11 and 21 get Deleted, 20 and 46 get
        // DeletedAndLookup. Item 46 is the last of the 47 rows, and 20 and 21 are neighbours.
        for (int n : {3, 11, 20, 21, 46})
            edits.push_back(RowEdit::remove(
                number(n), n % 2 ? RowEdit::DeleteMark::Deleted : RowEdit::DeleteMark::DeletedAndLookup));
        return edits;
    }
    const int times = scenario == 1 ? 1 : 4;
    // The rounds form the outer loop, so all ten rows grow once before any grows again. Copies of
    // different rows thus lie mixed, and the pointers cannot be followed by simply reading on.
    for (int t = 1; t <= times; ++t)
        for (int n = 1; n <= 10; ++n)
            edits.push_back(RowEdit::update(number(n), {{Field::Produkt, grown(n, t)}, {Field::Preis, std::nullopt}}));
    // Comes after the updates, so these three are deleted as rows that have already moved.
    if (scenario == 1)
        for (int n : {2, 5, 9}) edits.push_back(RowEdit::remove(number(n)));
    return edits;
}

// Shared by the tests that need no column but the version.
void bothVersions() {
    QTest::addColumn<int>("version");
    QTest::newRow("Jet 3") << int(JetVersion::Jet3);
    QTest::newRow("Jet 4") << int(JetVersion::Jet4);
}

}  // namespace

class CatalogLoaderEditsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEachLiveRowOnceInItsNewestVersion_data();
    void readsEachLiveRowOnceInItsNewestVersion();
    void detailQueryOfAMovedItemGivesItsNewestVersion_data();
    void detailQueryOfAMovedItemGivesItsNewestVersion();
    void searchFindsNoDeletedItem_data();
    void searchFindsNoDeletedItem();
    void readsTheWritersEditedCatalogs_data();
    void readsTheWritersEditedCatalogs();
    void agreesWithMdbExportOnDeletedRows_data();
    void agreesWithMdbExportOnDeletedRows();
};

void CatalogLoaderEditsTest::readsEachLiveRowOnceInItsNewestVersion_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("headerVersion");  // byte 0x14: 0 Jet 3, 1 Jet 4, 2 the Jet 4 layout of Access 2007
    QTest::addColumn<Edits>("edits");
    const Edits deleted{{Edit::Delete, 1}, {Edit::Delete, 4}, {Edit::Delete, 5}};
    const Edits movedOnce{{Edit::Update, 0}, {Edit::Update, 3}, {Edit::Update, 7}};
    // Row 2 is updated four times and row 6 twice, in turns, so version 4 and version 2 are
    // expected.
    const Edits movedSeveralTimes{{Edit::Update, 2}, {Edit::Update, 6}, {Edit::Update, 2},
                                  {Edit::Update, 6}, {Edit::Update, 2}, {Edit::Update, 2}};
    // Row 1 is deleted after two moves and row 4 after one, while row 0 is deleted where it was
    // written. None of their copies may come back.
    const Edits movedThenDeleted{{Edit::Update, 1}, {Edit::Update, 4}, {Edit::Update, 1},
                                 {Edit::Delete, 1}, {Edit::Delete, 4}, {Edit::Delete, 0}};
    // The third format is written as Jet 4 and differs in its version byte alone; the test sets
    // that byte after the edits.
    const struct {
        const char* name;
        JetVersion version;
        int header;
    } formats[] = {{"Jet 3", JetVersion::Jet3, 0},
                   {"Jet 4", JetVersion::Jet4, 1},
                   {"Jet 4, Access 2007 header", JetVersion::Jet4, 2}};
    for (const auto& f : formats) {
        QTest::addRow("%s, deleted", f.name) << int(f.version) << f.header << deleted;
        QTest::addRow("%s, moved once", f.name) << int(f.version) << f.header << movedOnce;
        QTest::addRow("%s, moved several times", f.name) << int(f.version) << f.header << movedSeveralTimes;
        QTest::addRow("%s, moved then deleted", f.name) << int(f.version) << f.header << movedThenDeleted;
    }
}

void CatalogLoaderEditsTest::readsEachLiveRowOnceInItsNewestVersion() {
    QFETCH(int, version);
    QFETCH(int, headerVersion);
    QFETCH(Edits, edits);
    QTemporaryDir dir;
    const EditedCatalog cat = edited(dir, JetVersion(version), edits);
    // Header values 0 and 1 leave the file as it was written. The file is closed at the end of
    // this block, before it is loaded.
    if (headerVersion == 2) {
        QFile f(cat.path);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(0x14) && f.putChar(char(headerVersion)));
    }

    const LoadResult loaded = loadCatalog(cat.path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    const QString diff = difference(cat.expected, loaded.catalog);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void CatalogLoaderEditsTest::detailQueryOfAMovedItemGivesItsNewestVersion_data() { bothVersions(); }

void CatalogLoaderEditsTest::detailQueryOfAMovedItemGivesItsNewestVersion() {
    QFETCH(int, version);
    QTemporaryDir dir;
    const EditedCatalog cat =
        edited(dir, JetVersion(version), {{Edit::Update, 1}, {Edit::Update, 1}, {Edit::Update, 1}});
    const LoadResult loaded = loadCatalog(cat.path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));

    QueryEngine engine(loaded.catalog);
    const QueryResult d1 = engine.run(QStringLiteral("SELECT * FROM DatenbankCD1 where Leitzahl='001'"));
    QVERIFY2(d1.ok, qPrintable(d1.error));
    // More than one row would mean that an older copy was read as a row of its own.
    QCOMPARE(d1.rows.size(), size_t(1));
    // The query result holds row numbers of the catalog, not items, so the texts are fetched from
    // the catalog.
    QCOMPARE(loaded.catalog.text(d1.rows.front(), Field::Produkt), game(1, 3).text(Field::Produkt));
    QCOMPARE(loaded.catalog.text(d1.rows.front(), Field::Beschreibung), game(1, 3).text(Field::Beschreibung));
}

void CatalogLoaderEditsTest::searchFindsNoDeletedItem_data() { bothVersions(); }

// Item 5 deleted in place, item 3 deleted after a move: neither its first nor its moved
// version may be found. Item 13 stays as a check that the search finds what is there.
void CatalogLoaderEditsTest::searchFindsNoDeletedItem() {
    QFETCH(int, version);
    QTemporaryDir dir;
    const EditedCatalog cat =
        edited(dir, JetVersion(version), {{Edit::Delete, 5}, {Edit::Update, 3}, {Edit::Delete, 3}});
    const LoadResult loaded = loadCatalog(cat.path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    QueryEngine engine(loaded.catalog);
    auto found = [&](const QString& pattern) {
        const QueryResult r = engine.run(
            QStringLiteral("SELECT * FROM DatenbankCD1 where Produkt LIKE '%1' ORDER BY CD, PRODUKT ASC").arg(pattern));
        // A query that fails gives -1, so that an error cannot pass for "nothing found".
        return r.ok ? int(r.rows.size()) : -1;
    };
    // A pattern without * must match the whole name, which covers the first version. The moved
    // version of item 3 has a longer name, "Spel 3, uitgave 1 met meer tekst", and needs the
    // pattern with * two lines below.
    QCOMPARE(found(QStringLiteral("Spel 5")), 0);
    QCOMPARE(found(QStringLiteral("Spel 3")), 0);
    QCOMPARE(found(QStringLiteral("Spel 3, uitgave*")), 0);
    QCOMPARE(found(QStringLiteral("*Spel 13*")), 1);
    QCOMPARE(engine.run(QStringLiteral("SELECT * FROM DatenbankCD1 where Leitzahl='005'")).rows.size(), size_t(0));
}

void CatalogLoaderEditsTest::readsTheWritersEditedCatalogs_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("liveRows");
    // The live rows are written out as numbers, 47 - 5 = 42, 47 - 3 = 44 and 47, so a mistake in
    // applied() does not go along unnoticed with the same mistake in the loader.
    for (JetVersion v : {JetVersion::Jet3, JetVersion::Jet4}) {
        const char* jet = v == JetVersion::Jet3 ? "Jet 3" : "Jet 4";
        QTest::addRow("%s, 5 rows deleted", jet) << int(v) << 0 << 42;
        QTest::addRow("%s, 10 grown once past their page, 3 of them deleted", jet) << int(v) << 1 << 44;
        QTest::addRow("%s, 10 grown four times", jet) << int(v) << 2 << 47;
    }
}

void CatalogLoaderEditsTest::readsTheWritersEditedCatalogs() {
    QFETCH(int, version);
    QFETCH(int, scenario);
    QFETCH(int, liveRows);
    const testing::CatalogBuilder written = games(47);
    const std::vector<Item>& rows = written.items();
    const std::vector<catalogtool::RowEdit> edits = reportEdits(scenario);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalis.mdb"));
    QString error;
    QVERIFY2(written.writeMdb(path, edits, JetVersion(version), &error), qPrintable(error));

    const LoadResult loaded = loadCatalog(path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    QCOMPARE(loaded.catalog.rowCount(), liveRows);
    // Compares all fields, after the row count has already been checked against the fixed number.
    const QString diff = difference(applied(rows, edits), loaded.catalog);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The detail query of item 001 gives one row: its newest version, or none once deleted.
    QueryEngine engine(loaded.catalog);
    const QueryResult d1 = engine.run(QStringLiteral("SELECT * FROM DatenbankCD1 where Leitzahl='001'"));
    QVERIFY2(d1.ok, qPrintable(d1.error));
    // Item 001 is in none of the delete lists, so each scenario must give exactly one row.
    QCOMPARE(d1.rows.size(), size_t(1));
    QCOMPARE(loaded.catalog.text(d1.rows.front(), Field::Produkt),
             scenario == 0 ? game(1).text(Field::Produkt) : grown(1, scenario == 1 ? 1 : 4));
    // Item 005 has grown and then been deleted in this scenario, so neither its first nor its
    // grown version may be found.
    if (scenario == 1)
        QCOMPARE(engine.run(QStringLiteral("SELECT * FROM DatenbankCD1 where Leitzahl='005'")).rows.size(), size_t(0));
}

void CatalogLoaderEditsTest::agreesWithMdbExportOnDeletedRows_data() { bothVersions(); }

// mdbtools skips deleted rows (it reads moved ones wrongly, so only deletes are compared).
void CatalogLoaderEditsTest::agreesWithMdbExportOnDeletedRows() {
    QFETCH(int, version);
    QTemporaryDir dir;
    const EditedCatalog cat =
        edited(dir, JetVersion(version), {{Edit::Delete, 0}, {Edit::Delete, 2}, {Edit::Delete, 9}});
    const LoadResult loaded = loadCatalog(cat.path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    QStringList ours;
    for (int r = 0; r < loaded.catalog.rowCount(); ++r) ours << loaded.catalog.text(r, Field::Leitzahl);
    // The lists are compared in order, so both readers must give the same rows in the same
    // sequence.
    QCOMPARE(numbersByMdbExport(cat.path), ours);
    // Ties the result to the edits as well: two readers that agree on the wrong number of rows
    // would pass the comparison above.
    QCOMPARE(ours.size(), int(cat.expected.size()));
}

QTEST_GUILESS_MAIN(CatalogLoaderEditsTest)
#include "tst_catalogloaderedits.moc"

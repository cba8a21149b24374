// SPDX-License-Identifier: GPL-3.0-or-later
// The writer's edit mode: a catalog as years of editing in Access leave it. Updated rows
// that outgrow their place move and leave a pointer, moved rows move again and leave stale
// copies, deletes set their flags; the pages must show exactly the layout Jet uses, and
// the independent readers must see these shapes as they see real edited files.

#include "tests/tools/catalog/JetFileView.h"
#include "tests/tools/catalog/ReadBack.h"
#include "tools/catalog/JsonLines.h"
#include "tools/catalog/MdbWriter.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

using catalog::Field;
using catalog::Item;
using catalogtool::RowEdit;
using namespace readback;

namespace {

QString key(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

Rows plainRows(int count) {
    return testing::CatalogBuilder({Field::Leitzahl, Field::Produkt, Field::Autor, Field::Beschreibung})
        .always(Field::CD, "1")
        .rows(count,
              [](int i) -> testing::CatalogBuilder::Row {
                  return {key(i), QStringLiteral("Spel %1").arg(i), QStringLiteral("Auteur %1").arg(i),
                          QStringLiteral("Kort verhaal %1").arg(i)};
              })
        .items();
}

QString version(int row, int n) {
    return QStringLiteral("Versie %1 van rij %2 ").arg(n).arg(row) + QString(40 * n, QLatin1Char('v'));
}

// Ten rows grown past their place (one of them with a memo long enough for a long-value
// page), three of them deleted afterwards, five grown three times more, one shrunk in its
// place, one deleted with Jet's plain flag.
std::vector<RowEdit> editScript() {
    std::vector<RowEdit> edits;
    for (int i = 0; i < 10; ++i)
        edits.push_back(RowEdit::update(
            key(i), {{Field::Produkt, QStringLiteral("Groot %1 ").arg(i) + QString(200, QLatin1Char('x'))}}));
    edits.push_back(RowEdit::update(key(9), {{Field::Beschreibung, QString(1500, QLatin1Char('m'))},
                                             {Field::Preis, QString(100, QLatin1Char('f'))}}));
    for (int i = 0; i < 3; ++i) edits.push_back(RowEdit::remove(key(i)));
    for (int n = 1; n <= 3; ++n)
        for (int i = 5; i < 10; ++i) edits.push_back(RowEdit::update(key(i), {{Field::Autor, version(i, n)}}));
    edits.push_back(RowEdit::update(key(20), {{Field::Produkt, QStringLiteral("S")}, {Field::Autor, std::nullopt}}));
    edits.push_back(RowEdit::remove(key(40), RowEdit::DeleteMark::Deleted));
    return edits;
}

QByteArray editLines(const std::vector<RowEdit>& edits) {
    QByteArray out;
    for (const RowEdit& e : edits) {
        QJsonObject o;
        if (e.kind == RowEdit::Kind::Delete) {
            o.insert(QStringLiteral("delete"), e.leitzahl);
            if (e.mark == RowEdit::DeleteMark::Deleted) o.insert(QStringLiteral("mark"), QStringLiteral("8000"));
        } else {
            QJsonObject set;
            for (const auto& [f, v] : e.changes) set.insert(catalog::fieldName(f), v ? QJsonValue(*v) : QJsonValue());
            o.insert(QStringLiteral("update"), e.leitzahl);
            o.insert(QStringLiteral("set"), set);
        }
        out += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }
    return out;
}

// What the edits leave, worked out from their meaning alone: the live rows (what Jet and
// Jackcess read), and what a reader sees that takes every row marked 0x8000 as live and
// skips every one marked 0x4000 (libmdb and mdb-reader): rows never moved and not deleted
// with 0xC000, then every copy a move wrote, stale or current, in the order written.
struct Outcome {
    Rows live;
    Rows seenByFlagSwappingReaders;
    int moved = 0;         // rows whose first place is a pointer, deleted or not
    int copies = 0;        // rows written by a move
    int deletedMoved = 0;  // moved rows deleted afterwards
    std::map<QString, Item> current;
};

Outcome expectedOutcome(Rows rows, const std::vector<RowEdit>& edits) {
    Outcome o;
    std::set<QString> moved;
    std::map<QString, RowEdit::DeleteMark> deleted;
    Rows copies;
    for (const RowEdit& e : edits) {
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const Item& r) { return r.text(Field::Leitzahl) == e.leitzahl; });
        if (e.kind == RowEdit::Kind::Delete) {
            deleted[e.leitzahl] = e.mark;
            continue;
        }
        // Every update in the script either grows its row (and moves it) or shrinks it.
        const bool grows = e.leitzahl != key(20);
        for (const auto& [f, value] : e.changes) it->set(f, value);
        if (grows) {
            moved.insert(e.leitzahl);
            copies.push_back(*it);
        }
    }
    for (const Item& r : rows) {
        const QString k = r.text(Field::Leitzahl);
        if (!deleted.count(k)) o.live.push_back(r);
        const bool hidden = moved.count(k) || (deleted.count(k) && deleted[k] == RowEdit::DeleteMark::DeletedAndLookup);
        if (!hidden) o.seenByFlagSwappingReaders.push_back(r);
        o.current[k] = r;
        if (moved.count(k) && deleted.count(k)) ++o.deletedMoved;
    }
    o.seenByFlagSwappingReaders.insert(o.seenByFlagSwappingReaders.end(), copies.begin(), copies.end());
    o.moved = static_cast<int>(moved.size());
    o.copies = static_cast<int>(copies.size());
    return o;
}

QByteArray textBytes(const QString& text, bool jet4) {
    return jet4 ? QByteArray("\xFF\xFE") + text.toLatin1() : text.toLatin1();
}

}  // namespace

class CatalogEditsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editedPagesHaveJetLayout_data();
    void editedPagesHaveJetLayout();
    void updateThatFitsStaysInPlace_data();
    void updateThatFitsStaysInPlace();
    void badEdits_data();
    void badEdits();

private:
    QTemporaryDir m_dir;
};

void CatalogEditsTest::editedPagesHaveJetLayout_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("jet3") << QStringLiteral("--jet3");
    QTest::newRow("jet4") << QStringLiteral("--jet4");
}

void CatalogEditsTest::editedPagesHaveJetLayout() {
    QFETCH(QString, option);
    const bool jet4 = option == QLatin1String("--jet4");
    const Rows rows = plainRows(60);
    const std::vector<RowEdit> edits = editScript();
    const Outcome expected = expectedOutcome(rows, edits);

    // Through the command line, so the edit lines are what is tested.
    const QString in = m_dir.filePath(QStringLiteral("rows.jsonl"));
    const QString editsFile = m_dir.filePath(QStringLiteral("edits.jsonl"));
    const QString out = m_dir.filePath(QStringLiteral("edited%1.mdb").arg(option));
    QVERIFY(writeFile(in, toJsonLines(rows)));
    QVERIFY(writeFile(editsFile, editLines(edits)));
    const Run build = runTool({QStringLiteral("build"), in, out, option, QStringLiteral("--edits"), editsFile});
    QVERIFY2(build.exitCode == 0, qPrintable(build.err));

    const jetview::JetFile file(readFile(out));
    QCOMPARE(file.isJet4(), jet4);
    const auto definition = file.tableDefinitionWithColumn(QStringLiteral("Leitzahl"));
    QVERIFY(definition);
    QCOMPARE(file.tableRowCount(*definition), std::uint32_t(expected.live.size()));

    std::map<std::pair<std::uint32_t, int>, jetview::RowEntry> entries;
    std::vector<jetview::RowEntry> pointers;
    int plainDeleted = 0;
    int bothFlags = 0;
    for (std::uint32_t page : file.dataPagesOf(*definition)) {
        for (const jetview::RowEntry& e : file.rows(page)) {
            entries[{e.page, e.row}] = e;
            if (e.flags == 0x8000) ++plainDeleted;
            if (e.flags & 0x4000) pointers.push_back(e);
            if (e.flags == 0xC000) ++bothFlags;
        }
    }
    // Each moved row's first place: a pointer (row number, 3-byte page) to a copy marked
    // 0x8000 alone, on a page of the same table; for a row not deleted, the newest copy.
    QCOMPARE(int(pointers.size()), expected.moved);
    QCOMPARE(bothFlags, 3);                       // the three moved rows deleted afterwards (0x4000 | 0xC000)
    QCOMPARE(plainDeleted, expected.copies + 1);  // every copy a move wrote, and the plain delete
    std::set<std::pair<std::uint32_t, int>> targets;
    for (const jetview::RowEntry& p : pointers) {
        const QByteArray bytes = file.rowBytes(p);
        QVERIFY(bytes.size() >= 4);
        const int row = static_cast<unsigned char>(bytes[0]);
        const std::uint32_t page = static_cast<unsigned char>(bytes[1]) | (static_cast<unsigned char>(bytes[2]) << 8) |
                                   (static_cast<unsigned char>(bytes[3]) << 16);
        QVERIFY2(bytes.mid(4).count('\0') == bytes.size() - 4, "the rest of a pointer's place is cleared");
        const auto target = entries.find({page, row});
        QVERIFY2(target != entries.end(), qPrintable(QStringLiteral("pointer to page %1 row %2").arg(page).arg(row)));
        QCOMPARE(target->second.flags, std::uint16_t(0x8000));
        QVERIFY(targets.insert({page, row}).second);
        if (p.flags == 0x4000) {
            // The only rows moved and not deleted are 3 to 9; their last copy names their newest text.
            const QByteArray copy = file.rowBytes(target->second);
            bool named = false;
            for (const auto& [k, it] : expected.current)
                named = named || (copy.contains(textBytes(it.text(Field::Produkt), jet4)) &&
                                  copy.contains(textBytes(it.text(Field::Autor), jet4)));
            QVERIFY2(named, "a pointer leads to the newest copy");
        }
    }

    // libmdb (mdb-export) and mdb-reader read the flags swapped: they show each 0x8000 row,
    // stale copies and plain deletes alike, and drop the pointers. That they see exactly
    // that here shows the pages have the shapes of a real edited file.
    QString diff = firstDifference(withEmptyAsNull(expected.seenByFlagSwappingReaders), readByMdbExport(out));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("mdb-export: ") + diff));
    diff = firstDifference(expected.seenByFlagSwappingReaders, readByMdbReader(out));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("mdb-reader: ") + diff));
}

// An update no longer than the row's place is written there, padded to the place, and
// every reader reads the new values; in Jet 3 also where the padding makes the row cross
// a 256-byte boundary of its offsets.
void CatalogEditsTest::updateThatFitsStaysInPlace_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    for (auto [v, name] :
         {std::pair{catalogtool::JetVersion::Jet3, "jet3"}, std::pair{catalogtool::JetVersion::Jet4, "jet4"}}) {
        QTest::addRow("%s, same size", name) << int(v) << 100 << 100;
        QTest::addRow("%s, much shorter", name) << int(v) << 250 << 1;
        QTest::addRow("%s, shorter across 256 bytes", name) << int(v) << 255 << 200;
        QTest::addRow("%s, to empty", name) << int(v) << 240 << 0;
    }
}

void CatalogEditsTest::updateThatFitsStaysInPlace() {
    QFETCH(int, version);
    QFETCH(int, before);
    QFETCH(int, after);
    Rows rows = plainRows(5);
    rows[2].set(Field::Produkt, QString(before, QLatin1Char('p')));
    rows[2].set(Field::Homepage, QStringLiteral("www.example.org"));
    const QString path = m_dir.filePath(QStringLiteral("inplace-%1.mdb")
                                            .arg(QTest::currentDataTag())
                                            .replace(QLatin1Char(' '), QLatin1Char('-'))
                                            .remove(QLatin1Char(',')));
    QString error;
    QVERIFY2(
        catalogtool::writeMdb(rows, {RowEdit::update(key(2), {{Field::Produkt, QString(after, QLatin1Char('q'))}})},
                              path, catalogtool::JetVersion(version), &error),
        qPrintable(error));
    rows[2].set(Field::Produkt, QString(after, QLatin1Char('q')));

    const jetview::JetFile file(readFile(path));
    const auto definition = file.tableDefinitionWithColumn(QStringLiteral("Leitzahl"));
    QVERIFY(definition);
    int flagged = 0;
    int count = 0;
    for (std::uint32_t page : file.dataPagesOf(*definition))
        for (const jetview::RowEntry& e : file.rows(page)) {
            ++count;
            flagged += e.flags != 0;
        }
    QCOMPARE(count, 5);
    QCOMPARE(flagged, 0);
    const QString diff = readBackDifference(rows, path);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void CatalogEditsTest::badEdits_data() {
    QTest::addColumn<QByteArray>("edits");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("no such row") << QByteArray(R"({"update":"999","set":{"Produkt":"x"}})") << QStringLiteral("edit 1 (Leitzahl \"999\"): no row that is not deleted has this Leitzahl");
    QTest::newRow("deleted twice") << QByteArray(R"({"delete":"001"})" "\n" R"({"delete":"001"})") << QStringLiteral("edit 2 (Leitzahl \"001\"): no row that is not deleted");
    QTest::newRow("too long") << QByteArray(R"({"update":"001","set":{"Autor":")" + QByteArray(300, 'a') + "\"}}") << QStringLiteral("edit 1 (Leitzahl \"001\"): Autor is longer than 255 characters");
    QTest::newRow("neither update nor delete") << QByteArray(R"({"Leitzahl":"001"})") << QStringLiteral("edits.jsonl:1: expected either \"update\" or \"delete\"");
    QTest::newRow("unknown field") << QByteArray(R"({"update":"001","set":{"Prijs":"5"}})") << QStringLiteral("edits.jsonl:1: unknown field \"Prijs\"");
    QTest::newRow("bad mark") << QByteArray(R"({"delete":"001","mark":"4000"})") << QStringLiteral("edits.jsonl:1: \"mark\" must be \"C000\" or \"8000\"");
    QTest::newRow("empty update") << QByteArray(R"({"update":"001"})") << QStringLiteral("edits.jsonl:1: an update needs \"set\"");
    // clang-format on
}

void CatalogEditsTest::badEdits() {
    QFETCH(QByteArray, edits);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.jsonl"));
    const QString editsFile = dir.filePath(QStringLiteral("edits.jsonl"));
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    QVERIFY(writeFile(in, toJsonLines(plainRows(3))));
    QVERIFY(writeFile(editsFile, edits + '\n'));
    const Run run = runTool({QStringLiteral("build"), in, out, QStringLiteral("--edits"), editsFile});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(out));
}

QTEST_GUILESS_MAIN(CatalogEditsTest)
#include "tst_catalogedits.moc"

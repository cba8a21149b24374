// SPDX-License-Identifier: GPL-3.0-or-later
// The structure of the files the catalog tool writes, read back from the pages against
// what the Jet format asks of a whole database: the system catalog's rows, the database
// properties, the free-page map on page 1, and usage maps an editor can extend.

#include "tests/tools/catalog/JetFileView.h"
#include "tests/tools/catalog/ReadBack.h"
#include "tools/catalog/MdbWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using catalog::Field;
using catalogtool::JetVersion;
using namespace readback;

namespace {

constexpr std::uint32_t RootId = 0x0F000000;

std::vector<QJsonObject> systemObjects(const QString& path) {
    const Run run = runMdbReader(path, QStringLiteral("MSysObjects"));
    if (run.exitCode != 0) qWarning() << "mdb-reader:" << run.err;
    std::vector<QJsonObject> objects;
    for (const QByteArray& line : run.out.split('\n'))
        if (!line.isEmpty()) objects.push_back(QJsonDocument::fromJson(line).object());
    return objects;
}

QString describeMap(const jetview::UsageMapView& m) {
    return QStringLiteral("type %1, %2 pages, %3 bitmap pages")
        .arg(m.type)
        .arg(m.pages.size())
        .arg(m.bitmapPages.size());
}

}  // namespace

class JetStructureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void systemCatalogHasTheObjectsJetExpects_data();
    void systemCatalogHasTheObjectsJetExpects();
    void freePageMapSpeaksForEveryPage_data();
    void freePageMapSpeaksForEveryPage();
    void usageMapsListEachTablesPages_data();
    void usageMapsListEachTablesPages();

private:
    void addFiles();
    QTemporaryDir m_dir;
    std::map<QString, QString> m_files;  // data tag to path
};

void JetStructureTest::initTestCase() {
    const std::pair<const char*, JetVersion> versions[] = {{"jet3", JetVersion::Jet3}, {"jet4", JetVersion::Jet4}};
    for (const auto& [name, version] : versions) {
        for (const auto& [shape, rows] : {std::pair{"small", sampleRows(300)}, std::pair{"spread", spreadRows(2500)}}) {
            const QString tag = QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(shape));
            const QString path =
                m_dir.filePath(QStringLiteral("%1-%2.mdb").arg(QLatin1String(name), QLatin1String(shape)));
            QString error;
            QVERIFY2(catalogtool::writeMdb(rows, path, version, &error), qPrintable(error));
            m_files[tag] = path;
        }
        // Edits that move rows add data pages after the first ones; the maps know them too.
        std::vector<catalogtool::RowEdit> edits;
        const Rows rows = sampleRows(300);
        for (int i = 0; i < 300; i += 3)
            edits.push_back(catalogtool::RowEdit::update(rows[static_cast<size_t>(i)].text(Field::Leitzahl),
                                                         {{Field::Homepage, QString(200, QLatin1Char('h'))}}));
        const QString path = m_dir.filePath(QStringLiteral("%1-edited.mdb").arg(QLatin1String(name)));
        QString error;
        QVERIFY2(catalogtool::writeMdb(rows, edits, path, version, &error), qPrintable(error));
        m_files[QStringLiteral("%1, edited").arg(QLatin1String(name))] = path;
    }
}

void JetStructureTest::addFiles() {
    QTest::addColumn<QString>("path");
    for (const auto& [tag, path] : m_files) QTest::newRow(qPrintable(tag)) << path;
}

void JetStructureTest::systemCatalogHasTheObjectsJetExpects_data() { addFiles(); }

// The containers under the root, the database objects under Databases (MSysDb with the
// properties), every table under Tables with the page of its definition as its Id, the
// system tables flagged as such; read by mdb-reader and mdbtools' mdb-prop.
void JetStructureTest::systemCatalogHasTheObjectsJetExpects() {
    QFETCH(QString, path);
    const bool jet4 = path.contains(QLatin1String("jet4"));
    const jetview::JetFile file(readFile(path));
    const std::vector<QJsonObject> objects = systemObjects(path);

    std::map<QString, QJsonObject> byName;
    std::set<qint64> ids;
    for (const QJsonObject& o : objects) {
        QVERIFY2(byName.emplace(o.value(QStringLiteral("Name")).toString(), o).second, "names are unique");
        QVERIFY2(ids.insert(o.value(QStringLiteral("Id")).toInteger()).second, "ids are unique");
        QVERIFY(!o.value(QStringLiteral("Owner")).isNull());
    }
    auto idOf = [&](const char* name) {
        return byName[QString::fromLatin1(name)].value(QStringLiteral("Id")).toInteger();
    };

    struct Expected {
        const char* name;
        int type;
        const char* parent;  // nullptr: the root
        qint64 flags;
    };
    const Expected expected[] = {
        {"Tables", 3, nullptr, 0},
        {"Databases", 3, nullptr, 0},
        {"Relationships", 3, nullptr, 0},
        {"MSysDb", 2, "Databases", 0},
        {"SummaryInfo", 2, "Databases", 0},
        {"UserDefined", 2, "Databases", 0},
        {"MSysObjects", 1, "Tables", 0x80000002},
        {"MSysACEs", 1, "Tables", 0x80000002},
        {"MSysQueries", 1, "Tables", 0x80000002},
        {"MSysRelationships", 1, "Tables", 0x80000002},
        {"DatenbankCD1", 1, "Tables", 0},
    };
    QCOMPARE(objects.size(), std::size(expected));
    for (const Expected& e : expected) {
        const auto it = byName.find(QString::fromLatin1(e.name));
        QVERIFY2(it != byName.end(), e.name);
        const QJsonObject& o = it->second;
        QCOMPARE(o.value(QStringLiteral("Type")).toInt(), e.type);
        QCOMPARE(o.value(QStringLiteral("ParentId")).toInteger(), e.parent ? idOf(e.parent) : qint64(RootId));
        QCOMPARE(o.value(QStringLiteral("Flags")).toInteger() & 0xFFFFFFFF, e.flags);
        if (e.type == 1) {
            // A table's Id is its definition page; MSysObjects' is page 2, where every reader starts.
            const auto page = static_cast<std::uint32_t>(o.value(QStringLiteral("Id")).toInteger() & 0x00FFFFFF);
            QVERIFY2(page < file.pageCount() && file.pageType(page) == 0x02, e.name);
            const QLatin1String name(e.name);
            if (name == QLatin1String("MSysObjects")) {
                QCOMPARE(page, std::uint32_t(2));
                QCOMPARE(file.tableRowCount(page), std::uint32_t(objects.size()));
            } else if (name != QLatin1String("DatenbankCD1")) {
                QCOMPARE(file.tableRowCount(page), std::uint32_t(0));
            }
        }
    }

    const Run prop = runProgram(QStringLiteral("mdb-prop"), {path, QStringLiteral("MSysDb")});
    QCOMPARE(prop.exitCode, 0);
    const QString version = jet4 ? QStringLiteral("08.50") : QStringLiteral("07.53");
    QVERIFY2(QString::fromUtf8(prop.out).contains(QStringLiteral("AccessVersion: ") + version), prop.out.constData());
}

void JetStructureTest::freePageMapSpeaksForEveryPage_data() { addFiles(); }

// Page 1 holds the free-page map in its row 0; it covers every page of the file and
// marks none free, since the writer leaves no gaps.
void JetStructureTest::freePageMapSpeaksForEveryPage() {
    QFETCH(QString, path);
    const jetview::JetFile file(readFile(path));
    QCOMPARE(file.pageType(1), 0x01);
    const jetview::UsageMapView map = file.freePageMap();
    QVERIFY2(map.ok, qPrintable(map.error));
    QVERIFY2(map.pages.empty(), qPrintable(describeMap(map)));
    QCOMPARE(map.firstCovered, std::uint32_t(0));
    QVERIFY2(map.endCovered >= file.pageCount(),
             qPrintable(QStringLiteral("covers %1 of %2 pages").arg(map.endCovered).arg(file.pageCount())));
    if (path.contains(QLatin1String("spread"))) QCOMPARE(map.type, 1);  // more pages than one row's bits
}

void JetStructureTest::usageMapsListEachTablesPages_data() { addFiles(); }

// Each table's owned-pages map marks exactly the data pages that name it as their
// table, its free-space map those of them a new row fits on; both rows have the full
// size Jet gives a usage map, so an editor can extend them in place.
void JetStructureTest::usageMapsListEachTablesPages() {
    QFETCH(QString, path);
    const jetview::JetFile file(readFile(path));
    const int rowSize = 5 + (file.isJet4() ? 64 : 128);
    const int smallestRowRoom = file.isJet4() ? 26 + 2 : 14 + 2;  // a row of NULLs and its offset
    int tables = 0;
    for (std::uint32_t page = 1; page < file.pageCount(); ++page) {
        if (file.pageType(page) != 0x02) continue;
        ++tables;
        const jetview::UsageMapView owned = file.ownedPages(page);
        const jetview::UsageMapView free = file.pagesWithFreeSpace(page);
        QVERIFY2(owned.ok, qPrintable(owned.error));
        QVERIFY2(free.ok, qPrintable(free.error));
        QCOMPARE(owned.rowSize, rowSize);
        QCOMPARE(free.rowSize, rowSize);
        QCOMPARE(owned.pages, file.dataPagesOf(page));
        for (std::uint32_t p : owned.pages) {
            const bool listed = std::binary_search(free.pages.begin(), free.pages.end(), p);
            QVERIFY2(
                listed == (file.freeSpace(p) >= smallestRowRoom),
                qPrintable(
                    QStringLiteral("page %1 with %2 bytes free, listed %3").arg(p).arg(file.freeSpace(p)).arg(listed)));
        }
        for (std::uint32_t p : free.pages) QVERIFY(std::binary_search(owned.pages.begin(), owned.pages.end(), p));
        if (path.contains(QLatin1String("spread")) && file.tableRowCount(page) > 100) QCOMPARE(owned.type, 1);
    }
    QCOMPARE(tables, 5);
}

QTEST_GUILESS_MAIN(JetStructureTest)
#include "tst_jetstructure.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog read out of a CD image by the reader process, as the program reads it at its
// start: row for row what the same file gives from a folder, whether the image's sectors
// lie back to back (read in place) or are raw sectors (copied out first); and a catalog
// whose place in the image lies gives a message naming the image.
#include "model/catalog/IsolatedLoader.h"
#include "model/catalog/Loader.h"
#include "model/cd/DiscImageReading.h"
#include "tests/support/DiscImageMaker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace catalog;

namespace {

QString fixtureCatalog() {
    return QDir(qEnvironmentVariable("KORVALIS_FIXTURES")).filePath(QStringLiteral("catalog-50k-jet4.mdb"));
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first difference between two catalogs, or an empty text when they hold the same
// rows with the same values, NULLs kept apart from empty texts.
QString difference(const Catalog& expected, const Catalog& actual) {
    if (actual.rowCount() != expected.rowCount())
        return QStringLiteral("%1 rows, not %2").arg(actual.rowCount()).arg(expected.rowCount());
    for (int f = 0; f < FieldCount; ++f) {
        const Field field = Field(f);
        for (int row = 0; row < expected.rowCount(); ++row)
            if (expected.isNull(row, field) != actual.isNull(row, field) ||
                expected.text(row, field) != actual.text(row, field))
                return QStringLiteral("row %1, field %2 differs").arg(row).arg(FieldNames[size_t(f)]);
    }
    return {};
}

void putBoth(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char(value >> (8 * i));      // little-endian half
        bytes[at + 7 - i] = char(value >> (8 * i));  // big-endian half
    }
}

// A level-1 image (one tree of names) with the catalog's directory record changed: its
// first sector and its length as given, each left as it was when negative.
QByteArray withCatalogAt(QByteArray iso, qint64 sector, qint64 length) {
    const qsizetype name = iso.indexOf("KORVALIS.MDB;1");
    if (name < 0) return {};
    const qsizetype record = name - 33;  // the name follows the record's 33 fixed bytes
    if (sector >= 0) putBoth(iso, record + 2, quint32(sector));
    if (length >= 0) putBoth(iso, record + 10, quint32(length));
    return iso;
}

// A level-1 image whose catalog comes in two pieces: its record marked as continued in the
// next one (a file of more than one extent), the record of KORVALIS.TXT renamed to be it.
QByteArray withCatalogInTwoPieces(QByteArray iso) {
    const qsizetype name = iso.indexOf("KORVALIS.MDB;1");
    const qsizetype other = iso.indexOf("KORVALIS.TXT;1");
    if (name < 0 || other < 0) return {};
    iso[name - 33 + 25] = char(iso[name - 33 + 25] | 0x80);  // the file flags: more extents follow
    iso.replace(other, 14, "KORVALIS.MDB;1");
    return iso;
}

}  // namespace

class CatalogFromImageTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    LoadResult m_fromFolder;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(path("tree")));
        QVERIFY(QFile::copy(fixtureCatalog(), path("tree/Korvalis.mdb")));
        QVERIFY(testing::putFile(path("tree/Korvalis.txt"), "the catalog's notes"));
        // A file before the catalog moves it by one sector: its bytes then begin at the
        // start of a memory page, where without it they begin in the middle of one.
        QVERIFY(QDir().mkpath(path("padded")));
        QVERIFY(QFile::copy(fixtureCatalog(), path("padded/Korvalis.mdb")));
        QVERIFY(testing::putFile(path("padded/A.TXT"), "one sector"));
        QVERIFY(testing::makeIso(path("tree"), path("jolietrr.iso")));
        QVERIFY(testing::makeIso(path("padded"), path("padded.iso")));
        QVERIFY(testing::makeIso(path("tree"), path("level1.iso"), {"-iso-level", "1"}));
        QVERIFY(testing::makeBinCue(path("jolietrr.iso"), path("jolietrr.bin"), path("jolietrr.cue")));
        QVERIFY(testing::makeNrg(path("jolietrr.iso"), path("jolietrr.nrg")));
        m_fromFolder = loadCatalogIsolated(path("tree/Korvalis.mdb"));
        QVERIFY2(m_fromFolder.ok, qPrintable(m_fromFolder.error));
        QCOMPARE(m_fromFolder.catalog.rowCount(), 50'000);
    }

    // Every kind of image, and the catalog's bytes at either place in a memory page.
    void sameRowsAsFromAFolder_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("sectorSize");
        QTest::addColumn<int>("sectorParity");  // of the catalog's first sector; -1: either
        QTest::newRow("ISO, in the middle of a memory page") << "jolietrr.iso" << 2048 << 1;
        QTest::newRow("ISO, at the start of a memory page") << "padded.iso" << 2048 << 0;
        QTest::newRow("ISO level 1, KORVALIS.MDB;1") << "level1.iso" << 2048 << -1;
        QTest::newRow("NRG") << "jolietrr.nrg" << 2048 << -1;
        QTest::newRow("BIN/CUE, raw sectors") << "jolietrr.cue" << 2352 << -1;
    }
    void sameRowsAsFromAFolder() {
        QFETCH(QString, image);
        QFETCH(int, sectorSize);
        QFETCH(int, sectorParity);
        const QString catalogPath = path(image) + "/korvalis.mdb";
        const cd::FileInImage found = cd::findFileInImage(catalogPath);
        QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
        QVERIFY(found.file);
        QCOMPARE(found.layout.sectorSize, sectorSize);
        if (sectorParity >= 0) QCOMPARE(int(found.file->sector % 2), sectorParity);
        const LoadResult fromImage = loadCatalogIsolated(catalogPath);
        QVERIFY2(fromImage.ok, qPrintable(fromImage.error));
        const QString differs = difference(m_fromFolder.catalog, fromImage.catalog);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // The catalog's directory record says where its bytes lie; where that lies, the reader
    // reads nothing outside the image and says what is wrong, naming the image.
    void catalogWhosePlaceLies_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("says");
        const QByteArray iso = readAll(path("level1.iso"));
        const qint64 sectors = iso.size() / 2048;
        const qint64 size = QFileInfo(fixtureCatalog()).size();
        const cd::FileInImage sound = cd::findFileInImage(path("level1.iso") + "/KORVALIS.MDB");
        QVERIFY(sound.file);
        const qint64 first = sound.file->sector;
        const QList<std::tuple<const char*, const char*, QByteArray, const char*>> cases{
            {"starts past the end", "past-end.iso", withCatalogAt(iso, sectors + 10, -1), "voorbij het einde"},
            {"longer than the image", "too-long.iso", withCatalogAt(iso, -1, 0xF0000000), "voorbij het einde"},
            {"runs over the image's end", "over-end.iso", withCatalogAt(iso, sectors - 8, -1), "voorbij het einde"},
            {"overlaps the volume descriptors", "on-descriptors.iso", withCatalogAt(iso, 16, -1),
             "geen Access-databank"},
            {"overlaps the sector before it", "overlapping.iso", withCatalogAt(iso, first - 1, -1),
             "geen Access-databank"},
            {"shorter than its pages", "cut.iso", withCatalogAt(iso, -1, size - 1000), "afgekapt"},
            {"in two pieces", "pieces.iso", withCatalogInTwoPieces(iso), "meer dan één stuk"},
        };
        for (const auto& [row, name, bytes, says] : cases) {
            QVERIFY(!bytes.isEmpty());
            QVERIFY(testing::putFile(path(name), bytes));
            QTest::newRow(row) << QString::fromLatin1(name) << QString::fromUtf8(says);
        }
    }
    void catalogWhosePlaceLies() {
        QFETCH(QString, image);
        QFETCH(QString, says);
        const LoadResult r = loadCatalogIsolated(path(image) + "/KORVALIS.MDB");
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains("\"" + path(image)), qPrintable(r.error));
        QVERIFY2(r.error.contains(says), qPrintable(r.error));
        QVERIFY(!r.error.contains('\n'));
    }

    // The loader reads a catalog that lies inside another file where it lies, and nothing
    // of what lies around it.
    void rangeOfAFile() {
        QByteArray bytes(3000, 'x');
        bytes += readAll(fixtureCatalog());
        const qint64 size = bytes.size() - 3000;
        bytes += QByteArray(5000, 'y');
        QVERIFY(testing::putFile(path("inside.bin"), bytes));
        const LoadResult r = loadCatalog("the catalog", {path("inside.bin"), 3000, size}, CatalogMemory::Private);
        QVERIFY2(r.ok, qPrintable(r.error));
        const QString differs = difference(m_fromFolder.catalog, r.catalog);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    void rangeOutsideTheFile_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("length");
        const qint64 size = QFileInfo(fixtureCatalog()).size();
        QTest::newRow("starts past the end") << size + 4096 << qint64(4096);
        QTest::newRow("ends past the end") << qint64(2048) << size;
        QTest::newRow("starts before the start") << qint64(-2048) << qint64(4096);
    }
    void rangeOutsideTheFile() {
        QFETCH(qint64, offset);
        QFETCH(qint64, length);
        const LoadResult r = loadCatalog("the catalog", {fixtureCatalog(), offset, length}, CatalogMemory::Private);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.startsWith("De catalogus \"the catalog\" kan niet worden gelezen: "), qPrintable(r.error));
        QVERIFY2(r.error.contains("niet binnen"), qPrintable(r.error));
    }
};

QTEST_GUILESS_MAIN(CatalogFromImageTest)
#include "tst_catalogfromimage.moc"

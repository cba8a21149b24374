// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/CatalogLocation.h"
#include "model/catalog/Loader.h"
#include "tests/support/CatalogBuilder.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace catalog;

namespace {

// Checks what loadCatalog() makes of Access catalogs and which file findCatalogFile() picks.
// Content is compared in two ways: a large fixture against JSON rows unpacked by an external gzip,
// and the rows of writerRows() against the file that writeMdb() makes of them. Files with altered
// names come from writing such a catalog, replacing bytes in it and saving the result under a
// second name. Unreadable input is made by cutting or overwriting the fixture, or from invented
// bytes. Fixtures lie in the folder named by the KORVALIS_FIXTURES environment variable; files
// written here go to temporary folders that are removed with the test.
QString fixture(const QString& name) { return QDir(qEnvironmentVariable("KORVALIS_FIXTURES")).filePath(name); }

// A gzip that cannot start, takes over 60 seconds or exits with an error gives an empty array,
// which the caller must check before it trusts the content.
QByteArray gunzip(const QString& path) {
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    if (!gzip.waitForFinished(60000) || gzip.exitCode() != 0) return QByteArray();
    return gzip.readAllStandardOutput();
}

// A file that cannot be opened and a file of 0 bytes both give an empty array. Callers use that to
// detect an absent fixture.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is flushed and closed when f goes out of scope, so a caller can load it at once. A
// failing QVERIFY marks the test as failed but returns from this helper only; the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Rows that show what reading has to keep: code-page letters, NULL next to "", a memo
// over several pages, full-width texts, quotes.
testing::CatalogBuilder writerRows() {
    QString longMemo;
    // The counter makes each piece different, so a page that is skipped or read twice shows up in
    // the comparison. Pieces are 32 to 35 characters long, and the loop stops at the first length
    // of 70000 or more: 2032 pieces, 70010 characters.
    for (int i = 0; longMemo.size() < 70000; ++i)
        longMemo += QStringLiteral("Regel %1: café, crêpe en reünie. ").arg(i);
    // nullptr stands for NULL and "" for a stored empty text; rows 0002 and 0003 put them in
    // opposite places, so a reader that mixes them up fails in one or the other. The name in row
    // 0004 has 255 characters, the longest a text field takes.
    return testing::CatalogBuilder().rows({
        {"0001", "Café Éclair", "€ 10,00", "Zoë Ærø", "zoe@example.org", "1", "1",
         "Ééén beschrijving met ü, ï, ß en „quotes”.", "www.example.org"},
        {"0002", "", nullptr, "", nullptr, "10", "2", "", nullptr},
        {"0003", nullptr, "Freeware", nullptr, "", "16", "1", nullptr, ""},
        {"0004", QString(255, u'x'), "Bob's", "O'Neil", "a@b", "6", "2", longMemo, "www.example.org/long"},
        {"0005", "Über Blocks", "$5", "Ødegaard", "x@y", "3", "1", QString(300, u'é'), "e"},
    });
}

// Rewrites a name stored in the file, in both ways Jet stores names (one byte or UTF-16LE
// per character), to make files with another table or field name than the writer gives.
// Names of the same length keep every offset in the file valid.
QByteArray renamed(QByteArray file, const QString& from, const QString& to) {
    // "Homepage" and "Webpages" both have 8 characters, so either form of the name keeps its byte
    // length. A longer name would shift what follows it and break the offsets stored in the file.
    Q_ASSERT(from.size() == to.size());
    file.replace(from.toLatin1(), to.toLatin1());
    // Each UTF-16 unit takes two bytes, so a name of 8 characters becomes a pattern of 16 bytes.
    // utf16() gives the units in the byte order of the host, which matches the file on a
    // little-endian machine. The replacement hits row texts too, so a name to be replaced should
    // not occur in texts that a test compares.
    QByteArray wideFrom(reinterpret_cast<const char*>(from.utf16()), from.size() * 2);
    QByteArray wideTo(reinterpret_cast<const char*>(to.utf16()), to.size() * 2);
    file.replace(wideFrom, wideTo);
    return file;
}

// The writer's rows written in `version` into dir, with one stored name replaced; the
// path of the resulting "Korvalis.mdb", or empty when the writer failed.
QString writtenWithRename(const QTemporaryDir& dir, int version, const QString& from, const QString& to) {
    // The untouched file gets a name of its own, so that the path a test loads can only hold the
    // renamed version.
    const QString written = dir.filePath(QStringLiteral("written.mdb"));
    if (!writerRows().writeMdb(written, catalogtool::JetVersion(version))) return {};
    const QString path = dir.filePath(QStringLiteral("Korvalis.mdb"));
    writeFile(path, renamed(fileBytes(written), from, to));
    return path;
}

}  // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the test of the same name, which then runs once per table row.
class CatalogLoaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEveryFixtureRowValueForValue();
    void readsWhatTheWriterWrote_data();
    void readsWhatTheWriterWrote();
    void findsNamesWithoutRegardToCase_data();
    void findsNamesWithoutRegardToCase();
    void reportsMissingTableOrField_data();
    void reportsMissingTableOrField();
    void reportsFilesItCannotRead_data();
    void reportsFilesItCannotRead();
    void survivesDamagedPages();
    void findsTheCatalogFile_data();
    void findsTheCatalogFile();
};

// The fixture was written by a foreign writer (Jackcess); its JSON lines hold the rows in
// storage order with null for NULL.
void CatalogLoaderTest::readsEveryFixtureRowValueForValue() {
    const QString mdb = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
    // An absent catalog skips the test, but once it is there its JSON rows must be there too: an
    // empty result from gunzip() fails.
    if (!QFileInfo::exists(mdb)) QSKIP("fixture catalog-50k-jet4.mdb not present");
    const QByteArray json = gunzip(fixture(QStringLiteral("catalog-50k.jsonl.gz")));
    QVERIFY(!json.isEmpty());
    // Without trimmed() the line break at the end of the file would give one more, empty element,
    // and the row count would be off by one.
    const QList<QByteArray> lines = json.trimmed().split('\n');

    const LoadResult loaded = loadCatalog(mdb);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    const Catalog& cat = loaded.catalog;
    QCOMPARE(cat.rowCount(), lines.size());

    int nulls = 0, empties = 0, longest = 0;
    for (int row = 0; row < lines.size(); ++row) {
        // Line n is compared with row n, so a row out of storage order fails even when its content
        // is right.
        const QJsonObject expected = QJsonDocument::fromJson(lines[row]).object();
        for (int f = 0; f < FieldCount; ++f) {
            const Field field = Field(f);
            const QJsonValue v = expected.value(fieldName(field));
            // Only a JSON null counts as NULL here. A key absent from the line gives an undefined
            // value, which goes on to the checks below and is compared as an empty text.
            if (v.isNull()) {
                ++nulls;
                QVERIFY2(cat.isNull(row, field),
                         qPrintable(QStringLiteral("row %1 %2 should be NULL").arg(row).arg(fieldName(field))));
                continue;
            }
            // NULL has to be asked for separately, because text() gives an empty string for it and
            // the text comparison alone would take NULL and "" for equal.
            QVERIFY2(!cat.isNull(row, field),
                     qPrintable(QStringLiteral("row %1 %2 is NULL").arg(row).arg(fieldName(field))));
            // The three texts go into one arg() call, which fills their places in a single pass; a
            // "%1" inside a catalog text is therefore not taken for a placeholder.
            if (cat.text(row, field) != v.toString())
                QFAIL(qPrintable(QStringLiteral("row %1 %2: '%3' instead of '%4'")
                                     .arg(row)
                                     .arg(fieldName(field), cat.text(row, field), v.toString())));
            empties += v.toString().isEmpty();
            longest = std::max<int>(longest, int(v.toString().size()));
        }
    }
    QVERIFY(nulls > 0);      // the comparison above saw NULLs ...
    QVERIFY(longest > 255);  // ... and memo texts longer than a text field
    Q_UNUSED(empties);
}

void CatalogLoaderTest::readsWhatTheWriterWrote_data() {
    QTest::addColumn<int>("version");
    QTest::newRow("Jet 3") << int(catalogtool::JetVersion::Jet3);
    QTest::newRow("Jet 4") << int(catalogtool::JetVersion::Jet4);
}

void CatalogLoaderTest::readsWhatTheWriterWrote() {
    QFETCH(int, version);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalis.mdb"));
    const testing::CatalogBuilder written = writerRows();
    const std::vector<Item>& rows = written.items();
    QString error;
    QVERIFY2(written.writeMdb(path, catalogtool::JetVersion(version), &error), qPrintable(error));

    const LoadResult loaded = loadCatalog(path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    QCOMPARE(loaded.catalog.rowCount(), int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int f = 0; f < FieldCount; ++f) {
            const Field field = Field(f);
            // An expected value without content means NULL. The Produkt of row 0002 is "", so
            // isNull() must be false and the text empty; that of row 0003 is NULL, so isNull()
            // must be true while the text is empty again.
            const auto& expected = rows[size_t(r)].values[size_t(f)];
            QCOMPARE(loaded.catalog.isNull(r, field), !expected.has_value());
            QCOMPARE(loaded.catalog.text(r, field), expected.value_or(QString()));
        }
    }
    // Compared with a literal instead of the builder's items, so this check does not depend on
    // what the builder stored.
    QCOMPARE(loaded.catalog.text(0, Field::Produkt), QStringLiteral("Café Éclair"));
}

void CatalogLoaderTest::findsNamesWithoutRegardToCase_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Each version is tried with the table name and with a field name, since they are stored in
    // different places of the file. The replacements differ in case alone and so keep their
    // length.
    for (int v : {int(catalogtool::JetVersion::Jet3), int(catalogtool::JetVersion::Jet4)}) {
        const char* jet = v == int(catalogtool::JetVersion::Jet3) ? "Jet 3" : "Jet 4";
        // clang-format off
        QTest::addRow("%s table", jet) << v << "DatenbankCD1" << "DATENBANKcd1";
        QTest::addRow("%s field", jet) << v << "Beschreibung" << "BESCHREIBUNG";
        // clang-format on
    }
}

void CatalogLoaderTest::findsNamesWithoutRegardToCase() {
    QFETCH(int, version);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QTemporaryDir dir;
    const QString path = writtenWithRename(dir, version, from, to);
    QVERIFY(!path.isEmpty());

    const LoadResult loaded = loadCatalog(path);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    QCOMPARE(loaded.catalog.rowCount(), writerRows().rowCount());
    // Reading a value through the renamed column shows that the column was matched; a row count
    // alone would not.
    QCOMPARE(loaded.catalog.text(0, Field::Beschreibung), writerRows().items()[0].text(Field::Beschreibung));
}

void CatalogLoaderTest::reportsMissingTableOrField_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("reason");
    for (int v : {int(catalogtool::JetVersion::Jet3), int(catalogtool::JetVersion::Jet4)}) {
        const char* jet = v == int(catalogtool::JetVersion::Jet3) ? "Jet 3" : "Jet 4";
        // clang-format off
        QTest::addRow("%s other table", jet) << v << "DatenbankCD1" << "DatenbankCD2" << "de tabel DatenbankCD1 ontbreekt";
        // The message must give the name that was looked for, Homepage, and not the Webpages that
        // the file now holds.
        QTest::addRow("%s no Homepage", jet) << v << "Homepage" << "Webpages" << "het veld Homepage ontbreekt in de tabel DatenbankCD1";
        // clang-format on
    }
}

void CatalogLoaderTest::reportsMissingTableOrField() {
    QFETCH(int, version);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = writtenWithRename(dir, version, from, to);
    QVERIFY(!path.isEmpty());

    const LoadResult loaded = loadCatalog(path);
    QVERIFY(!loaded.ok);
    QVERIFY2(loaded.error.contains(path), qPrintable(loaded.error));
    QVERIFY2(loaded.error.contains(reason), qPrintable(loaded.error));
}

void CatalogLoaderTest::reportsFilesItCannotRead_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<QString>("reason");

    // Empty when the fixture is absent. The cases cut from it are then left out below, while the
    // others still run.
    const QByteArray real = fileBytes(fixture(QStringLiteral("catalog-50k-jet4.mdb")));
    QByteArray garbage(64 * 1024, '\0');
    // Unsigned multiplication wraps at 32 bits, and the cast keeps bits 13 to 20 of the product.
    // Byte 0 is 0 and byte 1 is 0xBB, since 2654435761 is 0x9E3779B1. The noise is the same in
    // each run, so a failure can be repeated.
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 2654435761u) >> 13);
    QByteArray headerOnly = real.left(4096);
    QByteArray badVersion = real.left(3 * 4096);
    // Byte 0x14 of the first page holds the format version. The size test keeps the write inside
    // the array when the fixture is absent and badVersion is empty.
    if (badVersion.size() > 0x14) badVersion[0x14] = char(0x42);

    QTest::newRow("missing") << QByteArray() << "bestaat niet";
    QTest::newRow("text file") << QByteArray("Leitzahl;Produkt\n1;Pong\n") << "geen Access-databank";
    QTest::newRow("garbage") << garbage << "geen Access-databank";
    QTest::newRow("one byte") << QByteArray(1, '\0') << "geen Access-databank";
    if (!real.isEmpty()) {
        QTest::newRow("first page only") << headerOnly << "beschadigd";
        // Half of a file of whole 4096-byte pages is a multiple of 2048, so 100 bytes more can
        // never end on a page boundary.
        QTest::newRow("cut mid page") << real.left(real.size() / 2 + 100) << "beschadigd";
        // The integer division rounds down to whole pages: of 5 pages, 20480 bytes, half is 10240,
        // which leaves 2 pages or 8192 bytes. No page is incomplete here, so the loss shows only
        // in pages that are referred to and absent.
        QTest::newRow("cut at a page") << real.left((real.size() / 2 / 4096) * 4096) << "beschadigd";
        QTest::newRow("unknown version") << badVersion << "versie";
    }
}

void CatalogLoaderTest::reportsFilesItCannotRead() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalis.mdb"));
    if (!content.isEmpty()) writeFile(path, content);

    const LoadResult loaded = loadCatalog(path);
    QVERIFY(!loaded.ok);
    // A failed load must not hand out rows it had read before it failed.
    QCOMPARE(loaded.catalog.rowCount(), 0);
    QVERIFY2(loaded.error.contains(path), qPrintable(loaded.error));
    QVERIFY2(loaded.error.contains(reason), qPrintable(loaded.error));
}

// Pages overwritten with noise in the middle of the file: whatever libmdb makes of them,
// the load ends (with rows or with a message) and the process lives on.
void CatalogLoaderTest::survivesDamagedPages() {
    const QByteArray real = fileBytes(fixture(QStringLiteral("catalog-50k-jet4.mdb")));
    if (real.isEmpty()) QSKIP("fixture catalog-50k-jet4.mdb not present");
    QTemporaryDir dir;
    // The seed is fixed and runs on from round to round: each round gets other noise, yet a
    // failing round comes back in the next run.
    quint32 seed = 12345;
    for (int round = 0; round < 12; ++round) {
        // Starts from the intact fixture again, so that the damage of earlier rounds does not add
        // up.
        QByteArray damaged = real;
        const int pages = int(damaged.size() / 4096);
        for (int k = 0; k < 20; ++k) {
            seed = seed * 1103515245u + 12345u;
            // Page 0 is spared because it holds the file header. With 10 pages, seed % 9 gives 0
            // to 8 and the page is 1 to 9. The same page may come up twice, so 20 is an upper
            // limit on the pages hit.
            const int page = 1 + int(seed % quint32(pages - 1));
            // One byte in seven is overwritten, offsets 0 to 4095, which makes 586 bytes. The rest
            // of the page stays, so its structures are partly believable and reach deeper into the
            // reader than pure noise would.
            for (int b = 0; b < 4096; b += 7) {
                seed = seed * 1103515245u + 12345u;
                // The top byte is taken because the low bits of such a generator repeat after
                // short periods.
                damaged[page * 4096 + b] = char(seed >> 24);
            }
        }
        const QString path = dir.filePath(QStringLiteral("damaged%1.mdb").arg(round));
        writeFile(path, damaged);
        const LoadResult loaded = loadCatalog(path);
        // Either outcome passes, but a refusal must name the file and a success may not have more
        // than 50000 rows.
        if (!loaded.ok)
            QVERIFY2(loaded.error.contains(path), qPrintable(loaded.error));
        else
            QVERIFY(loaded.catalog.rowCount() <= 50000);
    }
}

void CatalogLoaderTest::findsTheCatalogFile_data() {
    QTest::addColumn<QString>("explicitPath");
    QTest::addColumn<QStringList>("present");  // relative to the temp dir: work/, cd1/, cd2/
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("explicit wins") << "elsewhere/my.mdb" << QStringList{"work/Korvalis.mdb"} << "elsewhere/my.mdb";
    // The working directory comes before the CDs, even when a CD has a catalog as well.
    QTest::newRow("working directory") << "" << QStringList{"work/Korvalis.mdb", "cd1/KORVALIS.MDB"} << "work/Korvalis.mdb";
    // The result must carry the name as it is spelled on disk, which matters on file systems that
    // tell upper from lower case.
    QTest::newRow("working directory, other case") << "" << QStringList{"work/korvalis.MDB"} << "work/korvalis.MDB";
    QTest::newRow("first CD") << "" << QStringList{"cd1/KORVALIS.MDB", "cd2/Korvalis.mdb"} << "cd1/KORVALIS.MDB";
    QTest::newRow("second CD") << "" << QStringList{"cd2/korvalis.mdb"} << "cd2/korvalis.mdb";
    // With no catalog found, the expected answer is the usual name in the working directory,
    // although no such file exists.
    QTest::newRow("nowhere") << "" << QStringList{"cd1/other.mdb"} << "work/Korvalis.mdb";
    // clang-format on
}

void CatalogLoaderTest::findsTheCatalogFile() {
    QFETCH(QString, explicitPath);
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QDir root(dir.path());
    // Opening a file for writing does not create its folder, so the folders have to exist before
    // the loop below.
    for (const char* sub : {"work", "cd1", "cd2"}) root.mkpath(QLatin1StringView(sub));
    for (const QString& p : present) writeFile(root.filePath(p), "x");
    const QString given = explicitPath.isEmpty() ? QString() : root.filePath(explicitPath);
    // The CD folders are given in order of preference, cd1 before cd2. In the case "explicit wins"
    // the given file was never created, so the path must come back without a check that it exists.
    const QString found = findCatalogFile(given, root.filePath("work"), {root.filePath("cd1"), root.filePath("cd2")});
    QCOMPARE(found, root.filePath(expected));
}

// Creates a QCoreApplication, so the tests run without a display. The .moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CatalogLoaderTest)
#include "tst_catalogloader.moc"

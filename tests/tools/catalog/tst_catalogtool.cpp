// SPDX-License-Identifier: GPL-3.0-or-later
// korvalis-catalog and its Access files: what `build` writes must read back value for
// value through our loader, through mdbtools' mdb-export and through the npm package
// mdb-reader, for both Jet versions; bad input gives a clear message and no file.

#include "model/catalog/Loader.h"
#include "tests/tools/catalog/ReadBack.h"
#include "tools/catalog/JsonLines.h"
#include "tools/catalog/MdbWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using catalog::Field;
using catalog::Item;

using namespace readback;

// Runs catalog rows through two entrances: `runTool` starts the command with arguments and checks
// exit code, output and error text, while direct `writeMdb` calls make the files that need exact
// rows or a set Jet version. Most tests follow one path: build rows, write a file, read it back,
// and compare with `firstDifference` or `readBackDifference`, where an empty string means equal.
// Qt Test calls a slot once per row of its `_data` partner, and QFETCH picks the columns by name.
// The slots share only `m_dir`, and each uses its own file names there, so no test depends on
// another having run.
class CatalogToolTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtFileReadsBackEverywhere_data();
    void builtFileReadsBackEverywhere();
    void jet4KeepsTextOutsideCodePage();
    void dumpKeepsCharactersBeyondTheBmp();
    void tableOverManyPagesIsFound();
    void jet3RowsAroundOffsetJumps();
    void sameRowsGiveSameFile();
    void badBuildInput_data();
    void badBuildInput();
    void failedBuildKeepsExistingFile();
    void unreadableCatalog_data();
    void unreadableCatalog();
    void queryPrintsMatchingRowsInOrder();
    void queryRefusesText_data();
    void queryRefusesText();
    void helpNamesEveryCommand();

private:
    // Lives as long as the test object and is removed with it. A new test needs file names not
    // used by the others; tests that list a directory or cut files make their own QTemporaryDir
    // instead.
    QTemporaryDir m_dir;
};

void CatalogToolTest::builtFileReadsBackEverywhere_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("version");
    QTest::newRow("jet3") << QStringLiteral("--jet3") << QStringLiteral("JET3");
    QTest::newRow("jet4") << QStringLiteral("--jet4") << QStringLiteral("JET4");
    // An empty option adds no argument, so this row pins the default: a build without a version
    // switch must give Jet 4.
    QTest::newRow("default") << QString() << QStringLiteral("JET4");
}

void CatalogToolTest::builtFileReadsBackEverywhere() {
    QFETCH(QString, option);
    QFETCH(QString, version);
    const Rows rows = sampleRows(3000);
    const QString in = m_dir.filePath(QStringLiteral("rows.jsonl"));
    // The data tag is part of the name, so each version writes a fresh file and cannot pass on the
    // output of the row before it. The input file is simply written again with the same rows.
    const QString out = m_dir.filePath(QStringLiteral("built-%1.mdb").arg(QTest::currentDataTag()));
    QVERIFY(writeFile(in, toJsonLines(rows)));

    QStringList args = {QStringLiteral("build"), in, out};
    if (!option.isEmpty()) args << option;
    const Run build = runTool(args);
    QVERIFY2(build.exitCode == 0, qPrintable(build.err));
    // 200 * 1024 is 204,800 bytes, or 100 pages of 2048 bytes in Jet 3 and 50 pages of 4096 in Jet
    // 4. Without this check the read-back could pass on a file too small to exercise page changes.
    QVERIFY2(QFileInfo(out).size() > 200 * 1024, "3000 rows take many pages");

    const Run ver = runProgram(QStringLiteral("mdb-ver"), {out});
    QCOMPARE(QString::fromLatin1(ver.out).trimmed(), version);

    QString diff = readBackDifference(rows, out);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // `dump` is compared separately, by parsing its output back into rows, so this covers the
    // command's JSON output as well as the reading of the file.
    const Run dump = runTool({QStringLiteral("dump"), out});
    QVERIFY2(dump.exitCode == 0, qPrintable(dump.err));
    diff = firstDifference(rows, fromJsonLines(dump.out));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("dump: ") + diff));
}

// Jet 4 holds any UCS-2 text: characters beyond Latin-1, and ones whose low byte is zero
// (which the compressed form cannot carry), in short texts and in long memos.
void CatalogToolTest::jet4KeepsTextOutsideCodePage() {
    // 一 is U+4E00 and Ā is U+0100, the two characters here with a zero low byte. The text is 15
    // UTF-16 units long, so the 400 repeats below make 6000 units or 12,000 bytes, more than a
    // 4096-byte page can hold. The "café " row puts Latin-1 text before the wide characters in one
    // value.
    const QString wide = QStringLiteral("Łódź → 日本 一 Ā Ω");
    Rows rows = {
        item({{Field::Leitzahl, QStringLiteral("1")}, {Field::Produkt, wide}, {Field::Beschreibung, wide}}),
        item({{Field::Leitzahl, QStringLiteral("2")},
              {Field::Produkt, QStringLiteral("café ") + wide},
              {Field::Beschreibung, wide.repeated(400)}}),
        item({{Field::Leitzahl, QStringLiteral("3")},
              {Field::Autor, QStringLiteral("Ā")},
              {Field::Beschreibung, QString()}}),
    };
    const QString out = m_dir.filePath(QStringLiteral("wide.mdb"));
    QString error;
    QVERIFY2(catalogtool::writeMdb(rows, out, catalogtool::JetVersion::Jet4, &error), qPrintable(error));
    const QString diff = readBackDifference(rows, out);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// A character beyond the BMP is a surrogate pair in the file's UTF-16; dump and query
// print it as the one character it is (mdbtools' own export cannot, so only our readers).
void CatalogToolTest::dumpKeepsCharactersBeyondTheBmp() {
    // U+1F3AE is stored as the pair D83C DFAE and U+1D11E as D834 DD1E, so this text has 14 UTF-16
    // units for 12 characters.
    const QString game = QStringLiteral("Spel \U0001F3AE met \U0001D11E");
    const Rows rows = {item(
        {{Field::Leitzahl, QStringLiteral("1")}, {Field::Produkt, game}, {Field::Beschreibung, game.repeated(3)}})};
    const QString out = m_dir.filePath(QStringLiteral("beyond-bmp.mdb"));
    QString error;
    QVERIFY2(catalogtool::writeMdb(rows, out, catalogtool::JetVersion::Jet4, &error), qPrintable(error));
    const catalog::LoadResult loaded = catalog::loadCatalog(out);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    QCOMPARE(loaded.catalog.text(0, Field::Produkt), game);

    const Run dump = runTool({QStringLiteral("dump"), out});
    QVERIFY2(dump.exitCode == 0, qPrintable(dump.err));
    QVERIFY(dump.out.contains(game.toUtf8()));
    QString diff = firstDifference(rows, fromJsonLines(dump.out));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("dump: ") + diff));

    // The pattern has the character itself between the wildcards, so the SQL text must survive the
    // command line and match a surrogate pair in the data. The one row matches, which lets the
    // whole result be compared with `rows`.
    const Run query =
        runTool({QStringLiteral("query"), out,
                 QStringLiteral("SELECT * FROM DatenbankCD1 where Produkt LIKE '*\U0001F3AE*' ORDER BY Produkt")});
    QVERIFY2(query.exitCode == 0, qPrintable(query.err));
    diff = firstDifference(rows, fromJsonLines(query.out));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("query: ") + diff));
}

// A table spread over more pages than one bitmap row can map (past 16,000 pages of Jet 3)
// is found through bitmap pages.
void CatalogToolTest::tableOverManyPagesIsFound() {
    // A 2048-byte page has 16,384 bits at most, so 16,600 pages cannot be mapped by a single
    // bitmap page. With fewer rows the step to a second one would go untested.
    const Rows rows = spreadRows(16600);
    const QString out = m_dir.filePath(QStringLiteral("spread.mdb"));
    QString error;
    QVERIFY2(catalogtool::writeMdb(rows, out, catalogtool::JetVersion::Jet3, &error), qPrintable(error));
    // The size divided by the Jet 3 page size is the page count. This proves that the rows really
    // were spread out; packed rows would read back correctly and test nothing about the bitmap
    // pages.
    QVERIFY(QFileInfo(out).size() / 2048 > 16600);
    const QString diff = readBackDifference(rows, out);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// Jet 3 keeps column offsets in one byte plus a jump table per 256 bytes of row; rows whose
// data ends just before, at and after such a boundary (where the table ends in a dummy
// entry), and columns that step over a whole boundary at once.
void CatalogToolTest::jet3RowsAroundOffsetJumps() {
    Rows rows;
    // The three digits of Leitzahl plus Produkt come to 239 up to 258 bytes of text, one byte per
    // character in Jet 3. Growing by one byte per row hits each end position around 256 in turn,
    // whatever the fixed overhead of a row within that range.
    for (int length = 236; length <= 255; ++length)
        rows.push_back(
            item({{Field::Leitzahl, QString::number(length)}, {Field::Produkt, QString(length, QLatin1Char('p'))}}));
    // The same sweep near the second boundary: 255 + 240 to 255 + 255 gives 495 to 510 bytes of
    // text, and the row's own bytes come on top towards 512. The empty Homepage adds a column
    // without adding data.
    for (int length = 240; length <= 255; ++length)
        rows.push_back(item({{Field::Produkt, QString(255, QLatin1Char('a'))},
                             {Field::Autor, QString(length, QLatin1Char('b'))},
                             {Field::Homepage, QString()}}));
    // Counted in the order listed, the first three texts end at 10, 265 and 520 bytes, so 256 and
    // 512 each fall inside a column instead of at its edge. All five together are 711 bytes.
    rows.push_back(item({{Field::Produkt, QString(10, QLatin1Char('x'))},
                         {Field::Autor, QString(255, QLatin1Char('y'))},
                         {Field::RegAdresse, QString(255, QLatin1Char('z'))},
                         {Field::Beschreibung, QString(190, QLatin1Char('m'))},
                         {Field::Homepage, QStringLiteral("h")}}));
    const QString out = m_dir.filePath(QStringLiteral("jumps.mdb"));
    QString error;
    QVERIFY2(catalogtool::writeMdb(rows, out, catalogtool::JetVersion::Jet3, &error), qPrintable(error));
    const QString diff = readBackDifference(rows, out);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// Output must depend on the rows and the version alone. A random value or a differing time stamp
// written anywhere in the file would break the byte comparison.
void CatalogToolTest::sameRowsGiveSameFile() {
    const Rows rows = sampleRows(300);
    const QString a = m_dir.filePath(QStringLiteral("same-a.mdb"));
    const QString b = m_dir.filePath(QStringLiteral("same-b.mdb"));
    QVERIFY(catalogtool::writeMdb(rows, a, catalogtool::JetVersion::Jet3));
    QVERIFY(catalogtool::writeMdb(rows, b, catalogtool::JetVersion::Jet3));
    QCOMPARE(readFile(a), readFile(b));
}

void CatalogToolTest::badBuildInput_data() {
    QTest::addColumn<QByteArray>("input");  // empty: the input file does not exist
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // One valid line with its newline. Cases that start with it put the fault on line or row 2,
    // which proves that the reported number is counted and not fixed at 1.
    const QByteArray good = R"({"Leitzahl":"1","Produkt":"Goed"})"
                            "\n";
    // clang-format off
    QTest::newRow("missing input") << QByteArray() << QString() << 1 << QStringLiteral("in.jsonl: cannot be read");
    QTest::newRow("bad JSON, line 3") << good + "\n" + R"({"Leitzahl": })" "\n" + good << QString() << 1 << QStringLiteral("in.jsonl:3: not valid JSON");
    QTest::newRow("not an object") << good + R"(["1","Goed"])" "\n" << QString() << 1 << QStringLiteral("in.jsonl:2: expected one JSON object per line");
    // This input and the next have no final newline, so a last line that is not terminated must be
    // checked too.
    QTest::newRow("number value") << QByteArray(R"({"Leitzahl":"1","Kategorie":3})") << QString() << 1 << QStringLiteral("in.jsonl:1: field \"Kategorie\" must be a text or null");
    QTest::newRow("unknown field") << QByteArray(R"({"Leitzahl":"1","Prijs":"5"})") << QString() << 1 << QStringLiteral("in.jsonl:1: unknown field \"Prijs\"");
    // 256 is one more than the limit. The message gives the row and its Leitzahl, not the file and
    // line as the JSON errors do.
    QTest::newRow("text too long") << good + R"({"Leitzahl":"2","Produkt":")" + QByteArray(256, 'x') + "\"}\n" << QString() << 1 << QStringLiteral("row 2 (Leitzahl \"2\"): Produkt is longer than 255 characters");
    // Needs `--jet3`: Ł is missing from code page 1252, but the default Jet 4 would store it and
    // the build would succeed.
    QTest::newRow("outside code page 1252") << good + R"({"Leitzahl":"2","Autor":"Łukasz"})" "\n" << QStringLiteral("--jet3") << 1 << QStringLiteral("row 2 (Leitzahl \"2\"): Autor holds the character 'Ł'");
    // Exit code 2 stands for a wrong command line, 1 for input that cannot be used. Here the input
    // is valid, so only the option can be the cause.
    QTest::newRow("unknown option") << good << QStringLiteral("--jet5") << 2 << QStringLiteral("unknown option --jet5");
    // clang-format on
}

void CatalogToolTest::badBuildInput() {
    QFETCH(QByteArray, input);
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // A fresh directory for each row makes the exact file listing at the end possible; in `m_dir`
    // the files of other tests would show up.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.jsonl"));
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    // The "missing input" row is the one with empty bytes. Writing them would create an empty file
    // and test something else.
    if (!input.isEmpty()) QVERIFY(writeFile(in, input));
    QStringList args = {QStringLiteral("build"), in, out};
    if (!option.isEmpty()) args << option;

    const Run run = runTool(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // Neither the file nor a temporary one is left behind.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, input.isEmpty() ? QStringList() : QStringList{QStringLiteral("in.jsonl")});
}

// The output path must already hold a good file when the build fails, so the same paths are built
// twice and only the input changes in between.
void CatalogToolTest::failedBuildKeepsExistingFile() {
    const QString in = m_dir.filePath(QStringLiteral("keep.jsonl"));
    const QString out = m_dir.filePath(QStringLiteral("keep.mdb"));
    QVERIFY(writeFile(in, toJsonLines(sampleRows(20))));
    QCOMPARE(runTool({QStringLiteral("build"), in, out, QStringLiteral("--jet3")}).exitCode, 0);
    const QByteArray before = readFile(out);

    QVERIFY(writeFile(in, toJsonLines(sampleRows(20)) + "{kapot\n"));
    const Run run = runTool({QStringLiteral("build"), in, out, QStringLiteral("--jet3")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("keep.jsonl:21:")), qPrintable(run.err));
    QCOMPARE(readFile(out), before);
}

void CatalogToolTest::unreadableCatalog_data() {
    QTest::addColumn<QString>("name");
    // Zero is an ordinary length here: it goes through the same cutting code and leaves a file of
    // 0 bytes, unlike -1, where no file is made.
    QTest::addColumn<int>("keepBytes");  // of a good file; -1: no file, -2: text
    QTest::newRow("missing") << QStringLiteral("missing.mdb") << -1;
    QTest::newRow("not an Access file") << QStringLiteral("text.mdb") << -2;
    QTest::newRow("empty") << QStringLiteral("empty.mdb") << 0;
    // 10,240 bytes, exactly five Jet 3 pages. The length is still a multiple of the page size, so
    // the loss cannot be seen from a partial last page.
    QTest::newRow("cut after the table definition") << QStringLiteral("cut.mdb") << 5 * 2048;
    // 19,432 bytes: nine whole pages and the first 1000 bytes of the tenth.
    QTest::newRow("cut in a data page") << QStringLiteral("cut2.mdb") << 9 * 2048 + 1000;
}

void CatalogToolTest::unreadableCatalog() {
    QFETCH(QString, name);
    QFETCH(int, keepBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (keepBytes == -2) {
        QVERIFY(writeFile(path, "Dit is geen databank.\n"));
    } else if (keepBytes >= 0) {
        const QString good = dir.filePath(QStringLiteral("good.mdb"));
        // The cut lengths are counted in 2048-byte pages, so the good file must be Jet 3. With Jet
        // 4's 4096-byte pages they would fall at other places in the file.
        QVERIFY(catalogtool::writeMdb(sampleRows(200), good, catalogtool::JetVersion::Jet3));
        QVERIFY(writeFile(path, readFile(good).left(keepBytes)));
    }
    // Both commands must refuse the same file. The SELECT is a valid one, so the failure comes
    // from the file and the message must name it.
    for (const QStringList& args : {QStringList{QStringLiteral("dump"), path},
                                    QStringList{QStringLiteral("query"), path,
                                                QStringLiteral("SELECT * FROM DatenbankCD1 ORDER BY CD, PRODUKT")}}) {
        const Run run = runTool(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(name), qPrintable(run.err));
    }
}

void CatalogToolTest::queryPrintsMatchingRowsInOrder() {
    // The rows with CD 1 stand in the reverse of their order by Produkt, so output in file order
    // would fail. Leitzahl "007" has leading zeros that a conversion to a number would lose, and
    // row 10 has a null Produkt to sort.
    const Rows rows = {
        item({{Field::Leitzahl, QStringLiteral("007")},
              {Field::Produkt, QStringLiteral("Zeppelin")},
              {Field::CD, QStringLiteral("1")}}),
        item({{Field::Leitzahl, QStringLiteral("8")},
              {Field::Produkt, QStringLiteral("anker")},
              {Field::CD, QStringLiteral("2")}}),
        item({{Field::Leitzahl, QStringLiteral("9")},
              {Field::Produkt, QStringLiteral("Boot")},
              {Field::CD, QStringLiteral("1")}}),
        item({{Field::Leitzahl, QStringLiteral("10")},
              {Field::Produkt, std::nullopt},
              {Field::CD, QStringLiteral("1")}}),
    };
    const QString path = m_dir.filePath(QStringLiteral("query.mdb"));
    QVERIFY(catalogtool::writeMdb(rows, path, catalogtool::JetVersion::Jet3));

    // A failed run adds its exit code and error text to the list. The comparison then shows the
    // reason, and an empty list can only come from a run that succeeded with no matches.
    auto leitzahlen = [&](const QString& sql) {
        const Run run = runTool({QStringLiteral("query"), path, sql});
        QStringList keys;
        if (run.exitCode != 0) keys << QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err);
        for (const Item& it : fromJsonLines(run.out)) keys << it.text(Field::Leitzahl);
        return keys;
    };
    // CD '2' drops "anker". Of the rest, the null Produkt sorts first, then "Boot", then
    // "Zeppelin", which gives 10, 9, 007.
    QCOMPARE(leitzahlen(QStringLiteral("SELECT * FROM DatenbankCD1 where CD LIKE '1' ORDER BY Produkt ASC")),
             (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("007")}));
    QCOMPARE(leitzahlen(QStringLiteral("SELECT * FROM DatenbankCD1 where Leitzahl='007'")),
             QStringList{QStringLiteral("007")});
    // Leitzahl is compared as text, so '7' does not find "007". No match is still a success with
    // exit code 0.
    QCOMPARE(leitzahlen(QStringLiteral("SELECT * FROM DatenbankCD1 where Leitzahl='7'")), QStringList());

    const Run whole =
        runTool({QStringLiteral("query"), path, QStringLiteral("SELECT * FROM DatenbankCD1 where Leitzahl='8'")});
    // Compares raw bytes: one line of JSON, one newline, and no heading or count around it.
    QCOMPARE(whole.out, catalogtool::itemToJson(rows[1]) + '\n');
}

void CatalogToolTest::queryRefusesText_data() {
    QTest::addColumn<QString>("sql");
    // clang-format off
    QTest::newRow("unclosed bracket") << QStringLiteral("SELECT * FROM DatenbankCD1 where Produkt LIKE '*[a*' ORDER BY CD, PRODUKT ASC");
    QTest::newRow("other statement") << QStringLiteral("DELETE FROM DatenbankCD1");
    QTest::newRow("unknown field") << QStringLiteral("SELECT * FROM DatenbankCD1 where Prijs LIKE '*' ORDER BY CD");
    QTest::newRow("empty") << QString();
    // clang-format on
}

// The catalog is a good one, so exit code 1 can only come from the SQL text.
void CatalogToolTest::queryRefusesText() {
    QFETCH(QString, sql);
    const QString path = m_dir.filePath(QStringLiteral("refuse.mdb"));
    QVERIFY(catalogtool::writeMdb(sampleRows(10), path, catalogtool::JetVersion::Jet4));
    const Run run = runTool({QStringLiteral("query"), path, sql});
    QCOMPARE(run.exitCode, 1);
    // The fixed words take 15 characters, so a length over 40 demands at least 26 more. A refusal
    // that gives no reason would fail here.
    QVERIFY2(run.err.contains(QStringLiteral("query refused: ")) && run.err.trimmed().size() > 40, qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

// Help that was asked for is a success and goes to standard output. Calling the tool with no
// command, or with one it does not know, gives 2, the same code as an unknown option.
void CatalogToolTest::helpNamesEveryCommand() {
    const Run run = runTool({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    for (const char* word : {"build IN.jsonl OUT.mdb [--jet3|--jet4] [--edits EDITS.jsonl]", "dump FILE.mdb",
                             "query FILE.mdb", "--jet4 (the default)", "{\"delete\": \"001\", \"mark\": \"8000\"}"})
        QVERIFY2(run.out.contains(word), word);
    QCOMPARE(runTool({}).exitCode, 2);
    QCOMPARE(runTool({QStringLiteral("export")}).exitCode, 2);
}

QTEST_GUILESS_MAIN(CatalogToolTest)
#include "tst_catalogtool.moc"

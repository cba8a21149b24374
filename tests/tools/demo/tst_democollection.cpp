// SPDX-License-Identifier: GPL-3.0-or-later
// The demo collection made at build time: a Jet 3 catalog equal to demo/items.jsonl, two
// CD folders laid out as the program looks for them, with real archives, painted
// screenshots that differ, Internet shortcuts, and every kind of missing file.

#include "model/catalog/Loader.h"
#include "tools/catalog/JsonLines.h"
#include "tools/demo/DemoCollection.h"
#include "tools/demo/StoredZip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using catalog::Field;

namespace {

// Both macros must expand to plain string literals, because QStringLiteral builds the string at
// compile time. Paths below are appended with their own leading slash.
const QString Collection = QStringLiteral(DEMO_COLLECTION_DIR);
const QString Source = QStringLiteral(DEMO_SOURCE_DIR);

// A file that cannot be opened reads as an empty array, just like an empty file, so callers
// compare against content that is never empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lets the external unzip check the archive without unpacking it: -t reads every entry and
// compares its checksum, -q shortens the report. The result is unzip's exit code, where 0 means no
// errors; a crash gives -1 so that it cannot pass for 0. Both output streams go into output for
// the failure message.
int unzipTest(const QString& archive, QString* output) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
    p.waitForFinished(30000);
    *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The CD field is the bare digit, so an item with CD "1" lies under Collection/CD1.
QString cdRoot(const catalog::Item& item) { return Collection + QStringLiteral("/CD") + item.text(Field::CD); }
// Anything but "1" counts as CD 2 here. That holds because itemsCoverBothCdsAndAllCategories
// allows no other values than "1" and "2".
QString otherCdRoot(const catalog::Item& item) {
    return Collection + (item.text(Field::CD) == QLatin1String("1") ? QStringLiteral("/CD2") : QStringLiteral("/CD1"));
}

}  // namespace

// The source files are read once in initTestCase; most slots then hold the built collection
// against those rows and plans without changing them. storedZipChecksums and
// generatorRefusesBadPlans need neither and bring their own input.
class DemoCollectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before the others, and skips them all if it fails, so they can rely
    // on filled vectors.
    void initTestCase();
    void catalogIsJet3AndEqualsSource();
    void itemsCoverBothCdsAndAllCategories();
    void filesLieWhereThePlanSays();
    void everyMissingFileCaseIsThere();
    void archivesAreRealZips();
    void screenshotsArePaintedAndDiffer();
    void shortcutsAreInternetShortcuts();
    void cdRootsHoldMarkersPackAndTool();
    void storedZipChecksums();
    void generatorRefusesBadPlans_data();
    void generatorRefusesBadPlans();

private:
    // Parallel to m_plans: index i in both vectors is the same item, which initTestCase checks by
    // Leitzahl.
    std::vector<catalog::Item> m_items;
    std::vector<demo::FilePlan> m_plans;
};

void DemoCollectionTest::initTestCase() {
    const auto items = catalogtool::readJsonLines(Source + QStringLiteral("/items.jsonl"));
    QVERIFY2(items.ok, qPrintable(items.error));
    m_items = items.rows;
    const auto plans = demo::readFilePlans(Source + QStringLiteral("/files.jsonl"));
    QVERIFY2(plans.ok, qPrintable(plans.error));
    m_plans = plans.plans;
    // Must come before the loop: QCOMPARE leaves the function on a mismatch, so m_plans[i] cannot
    // run past the end.
    QCOMPARE(m_plans.size(), m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) QCOMPARE(m_plans[i].leitzahl, m_items[i].text(Field::Leitzahl));
}

void DemoCollectionTest::catalogIsJet3AndEqualsSource() {
    const QString mdb = Collection + QStringLiteral("/Korvalis.mdb");
    // The byte at offset 0x14 tells the Jet version. A missing or short file gives an empty array
    // here, which also differs from the one zero byte.
    QCOMPARE(readFile(mdb).mid(0x14, 1), QByteArray(1, '\0'));  // Jet 3, as the original CDs
    const catalog::LoadResult loaded = catalog::loadCatalog(mdb);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    // Equal row counts keep the indexing of m_items below in range. Rows are compared by position,
    // so the catalog must also keep the order of items.jsonl.
    QCOMPARE(loaded.catalog.rowCount(), static_cast<int>(m_items.size()));
    for (int r = 0; r < loaded.catalog.rowCount(); ++r)
        for (int f = 0; f < catalog::FieldCount; ++f)
            QCOMPARE(loaded.catalog.row(r).values[static_cast<size_t>(f)],
                     m_items[static_cast<size_t>(r)].values[static_cast<size_t>(f)]);
}

void DemoCollectionTest::itemsCoverBothCdsAndAllCategories() {
    QVERIFY(m_items.size() >= 25);
    std::set<QString> cds;
    std::set<int> categories;
    // Numbers such as 0042 are text; at least one leading zero is needed to show up code that
    // turns them into integers and back.
    bool leadingZero = false;
    for (const catalog::Item& it : m_items) {
        cds.insert(it.text(Field::CD));
        // A category that is empty or not a number becomes 0, which is not in the expected set and
        // so fails the comparison.
        categories.insert(it.text(Field::Kategorie).toInt());
        leadingZero = leadingZero || it.text(Field::Leitzahl).startsWith(QLatin1Char('0'));
    }
    // The sets must match exactly, so a stray value fails as well as a missing one. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(cds, (std::set<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(categories, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QVERIFY(leadingZero);
}

void DemoCollectionTest::filesLieWhereThePlanSays() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        const catalog::Item& it = m_items[i];
        const demo::FilePlan& plan = m_plans[i];
        const QString l = plan.leitzahl;
        // Each path is paired with whether the plan wants it. One arg() fills both %1, so 0042
        // gives /ZIPDAT/0042/0042.zip.
        const std::pair<QString, bool> files[] = {
            {QStringLiteral("/ZIPDAT/%1/%1.zip").arg(l), plan.archive},
            {QStringLiteral("/ZIPDAT/%1/%1.txt").arg(l), plan.textInfo},
            {QStringLiteral("/ZIPDAT/%1/%1.hlp").arg(l), plan.helpInfo},
            {QStringLiteral("/ZIPDAT/%1/%1.jpg").arg(l), plan.screenshot},
            {QStringLiteral("/ZIPDAT/%1/%1.url").arg(l), plan.shortcut},
            {QStringLiteral("/JPG/%1.jpg").arg(l), plan.picture},
        };
        for (const auto& [path, wanted] : files) {
            // Comparing with wanted checks both directions: a planned file that is missing fails,
            // and so does a file the plan leaves out.
            QVERIFY2(QFileInfo::exists(cdRoot(it) + path) == wanted, qPrintable(cdRoot(it) + path));
            QVERIFY2(!QFileInfo::exists(otherCdRoot(it) + path), qPrintable(otherCdRoot(it) + path));
        }
    }
}

void DemoCollectionTest::everyMissingFileCaseIsThere() {
    // Takes each condition as a generic lambda and asks whether at least one plan meets it. The
    // texts below name the case that has disappeared when files.jsonl is edited.
    auto any = [&](auto pred) { return std::any_of(m_plans.begin(), m_plans.end(), pred); };
    using P = const demo::FilePlan&;
    QVERIFY2(any([](P p) { return !p.archive; }), "an item without archive");
    QVERIFY2(any([](P p) { return !p.screenshot && !p.picture; }), "an item without any screenshot");
    QVERIFY2(any([](P p) { return p.picture && !p.screenshot; }), "a screenshot only in JPG");
    QVERIFY2(any([](P p) { return p.screenshot && !p.picture; }), "a screenshot only in the item folder");
    QVERIFY2(any([](P p) { return !p.shortcut; }), "an item without Internet shortcut");
    QVERIFY2(any([](P p) { return p.helpInfo && !p.textInfo; }), "an item with only a help info file");
    QVERIFY2(any([](P p) { return !p.helpInfo && !p.textInfo; }), "an item without info file");
    QVERIFY2(any([](P p) { return p.archive && p.textInfo && p.screenshot && p.picture && p.shortcut; }),
             "a complete item");
}

void DemoCollectionTest::archivesAreRealZips() {
    // The fixed archives belong to no item; those of the items follow from the plans.
    QStringList archives = {Collection + QStringLiteral("/Dllb.zip"),
                            Collection + QStringLiteral("/CD1/ZIPDAT/000/000.zip"),
                            Collection + QStringLiteral("/CD2/ZIPDAT/1000/1000.zip"),
                            Collection + QStringLiteral("/CD1/DLLB.ZIP"), Collection + QStringLiteral("/CD2/DLLB.ZIP")};
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_plans[i].archive)
            archives << cdRoot(m_items[i]) + QStringLiteral("/ZIPDAT/%1/%1.zip").arg(m_plans[i].leitzahl);
    for (const QString& a : archives) {
        QString out;
        QVERIFY2(unzipTest(a, &out) == 0, qPrintable(a + QStringLiteral(": ") + out));
    }
    // The unpacked info file names the game.
    QProcess p;
    // With -p unzip writes the entry's content to standard output, so nothing is unpacked to disk.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), Collection + QStringLiteral("/CD1/ZIPDAT/0042/0042.zip"),
                                      QStringLiteral("LEESMIJ.TXT")});
    QVERIFY(p.waitForFinished(30000));
    QVERIFY(p.readAllStandardOutput().startsWith("Dijkwacht\r\n"));
}

void DemoCollectionTest::screenshotsArePaintedAndDiffer() {
    std::set<QByteArray> seen;
    int count = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_plans[i].screenshot && !m_plans[i].picture) continue;
        const QString l = m_plans[i].leitzahl;
        // With both copies present the one in the item folder is taken, so each item counts once.
        const QString path = cdRoot(m_items[i]) + (m_plans[i].screenshot ? QStringLiteral("/ZIPDAT/%1/%1.jpg").arg(l)
                                                                         : QStringLiteral("/JPG/%1.jpg").arg(l));
        const QByteArray bytes = readFile(path);
        // JPEG data starts with these three bytes, so another image format under a .jpg name fails
        // here.
        QVERIFY2(bytes.startsWith("\xFF\xD8\xFF"), qPrintable(path));
        const QImage image = QImage::fromData(bytes, "JPEG");
        // Data that cannot be decoded gives a null image of size 0x0, which fails here too.
        QCOMPARE(image.size(), QSize(640, 480));
        // Hashing reduced pixels instead of file bytes means that the same picture saved
        // differently still counts as a duplicate. RGB32 takes 4 bytes a pixel, so a line is 128
        // bytes without padding and the hash covers 128 * 24 = 3072 bytes of pure pixels.
        QImage small = image.scaled(32, 24).convertToFormat(QImage::Format_RGB32);
        seen.insert(
            QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(small.constBits()), small.sizeInBytes()),
                                     QCryptographicHash::Sha1));
        ++count;
    }
    QVERIFY(count >= 20);
    // The set drops equal hashes, so its size reaches count only if no two thumbnails are the
    // same.
    QCOMPARE(static_cast<int>(seen.size()), count);
}

void DemoCollectionTest::shortcutsAreInternetShortcuts() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_plans[i].shortcut) continue;
        const QByteArray url =
            readFile(cdRoot(m_items[i]) + QStringLiteral("/ZIPDAT/%1/%1.url").arg(m_plans[i].leitzahl));
        // Homepage holds the address without its scheme; the scheme, the final slash and the CRLF
        // line ends must match to the byte.
        QCOMPARE(url, "[InternetShortcut]\r\nURL=http://" + m_items[i].text(Field::Homepage).toUtf8() + "/\r\n");
    }
}

// Folder 000 may exist only on CD 1 and folder 1000 only on CD 2, so each root can be told from
// the other.
void DemoCollectionTest::cdRootsHoldMarkersPackAndTool() {
    QVERIFY(QFileInfo::exists(Collection + QStringLiteral("/CD1/ZIPDAT/000/000.zip")));
    QVERIFY(!QFileInfo::exists(Collection + QStringLiteral("/CD2/ZIPDAT/000/000.zip")));
    QVERIFY(QFileInfo::exists(Collection + QStringLiteral("/CD2/ZIPDAT/1000/1000.zip")));
    QVERIFY(!QFileInfo::exists(Collection + QStringLiteral("/CD1/ZIPDAT/1000/1000.zip")));
    for (const QString& cd : {QStringLiteral("/CD1"), QStringLiteral("/CD2")}) {
        QVERIFY(QFileInfo::exists(Collection + cd + QStringLiteral("/DLLB.ZIP")));
        QVERIFY(QFileInfo::exists(Collection + cd + QStringLiteral("/TULMIX.HLP")));
        const QFileInfo setup(Collection + cd + QStringLiteral("/TULMIX/SETUP.EXE"));
        QVERIFY(setup.isFile() && setup.size() < 1024);
    }
    QCOMPARE(readFile(Collection + QStringLiteral("/Dllb.zip")),
             readFile(Collection + QStringLiteral("/CD1/DLLB.ZIP")));
}

// 0xCBF43926 is the well-known check value of the CRC-32 used in ZIP files for the digits 1 to 9;
// no data at all gives 0.
void DemoCollectionTest::storedZipChecksums() {
    QCOMPARE(demo::crc32("123456789"), 0xCBF43926u);
    QCOMPARE(demo::crc32(QByteArray()), 0u);
}

void DemoCollectionTest::generatorRefusesBadPlans_data() {
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QByteArray>("plans");
    QTest::addColumn<QString>("message");
    // The line end stands in an ordinary literal because a raw string would keep \n as two
    // characters.
    const QByteArray item = R"({"Leitzahl":"5","Produkt":"Vijf","CD":"1"})"
                            "\n";
    // clang-format off
    QTest::newRow("item without plan") << item << QByteArray() << QStringLiteral("item 5 has no file plan");
    QTest::newRow("unknown kind") << item << QByteArray(R"({"Leitzahl":"5","files":"zip exe"})" "\n") << QStringLiteral("files.jsonl:1: unknown kind of file \"exe\"");
    QTest::newRow("plan line not JSON") << item << QByteArray("\n{\"Leitzahl\":\"5\",\"files\":\"zip\"\n") << QStringLiteral("files.jsonl:2: not valid JSON");
    QTest::newRow("plan without its files") << item << QByteArray(R"({"Leitzahl":"5"})" "\n") << QStringLiteral("files.jsonl:1: expected an object with the texts");
    // The plan is valid here, so the CD value is the only thing left to refuse.
    QTest::newRow("no CD") << QByteArray(R"({"Leitzahl":"5","CD":"3"})" "\n") << QByteArray(R"({"Leitzahl":"5","files":"zip"})" "\n") << QStringLiteral("item 5: CD must be \"1\" or \"2\"");
    QTest::newRow("number leaves the folder") << QByteArray(R"({"Leitzahl":"../x","CD":"1"})" "\n") << QByteArray(R"({"Leitzahl":"../x","files":"zip"})" "\n") << QStringLiteral("must be usable as a file name");
    // clang-format on
}

void DemoCollectionTest::generatorRefusesBadPlans() {
    QFETCH(QByteArray, items);
    QFETCH(QByteArray, plans);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile i(dir.filePath(QStringLiteral("items.jsonl")));
    // Comparing the written length catches a partial write; the close that follows flushes the
    // text before the tool reads it.
    QVERIFY(i.open(QIODevice::WriteOnly) && i.write(items) == items.size());
    i.close();
    QFile p(dir.filePath(QStringLiteral("files.jsonl")));
    QVERIFY(p.open(QIODevice::WriteOnly) && p.write(plans) == plans.size());
    p.close();
    QProcess run;
    run.start(QStringLiteral(DEMO_TOOL), {i.fileName(), p.fileName(), dir.filePath(QStringLiteral("out"))});
    // Also false if the tool cannot be started, so the exit code below comes from a real run.
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 1);
    const QString err = QString::fromUtf8(run.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    // Seen from the output folder out, ../x is this path, so nothing may have been written there.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x"))));
}

// No display is needed: QImage works without a GUI application.
QTEST_GUILESS_MAIN(DemoCollectionTest)
#include "tst_democollection.moc"

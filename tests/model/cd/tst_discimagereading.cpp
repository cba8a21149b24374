// SPDX-License-Identifier: GPL-3.0-or-later
// CD images as the tools of the time and of today make them, read through libiso9660
// in the test's process and through the isolated image reader, and looked up as the
// drives do.
#include "model/cd/DiscImageReading.h"
#include "model/cd/IsolatedImageReader.h"
#include "services/DiscImageTree.h"
#include "tests/support/DiscImageMaker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using testing::putFile;

// A file of many sectors (more than one run of raw sectors is read at once) whose every
// sector differs, so that a sector taken from the wrong place shows.
QByteArray patterned() {
    QByteArray bytes(300'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7 + i / 2048) % 251);
    return bytes;
}

// The collection's shape in small: the CD 1 marker, an item's files, a screenshot, the
// catalog in the root, and a name longer than 8.3.
QString makeTree(const QTemporaryDir& dir) {
    const QString root = dir.filePath("tree");
    putFile(root + "/ZIPDAT/000/000.zip", "marker");
    putFile(root + "/ZIPDAT/0001/0001.zip", QByteArray(5000, 'z'));  // more than two sectors
    putFile(root + "/ZIPDAT/0001/0001.txt", "info");
    putFile(root + "/JPG/0001.jpg", "jpeg");
    putFile(root + "/Korvalis.mdb", "catalog");
    putFile(root + "/Tulmix Light Help.hlp", "help");
    putFile(root + "/JPG/9999.jpg", patterned());
    return root;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 le32(const QByteArray& b, qsizetype at) {
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 |
           quint32(uchar(b[at + 3])) << 24;
}

// The level-1 image with its ZIPDAT folder pointing back at the root: a tree without end.
QByteArray withLoopingFolder(QByteArray iso) {
    const qsizetype descriptor = 16 * 2048;
    const quint32 root = le32(iso, descriptor + 156 + 2);
    const qsizetype at = iso.indexOf("ZIPDAT", qsizetype(root) * 2048);
    if (at < 0) return {};
    const qsizetype record = at - 33;  // the name follows the record's 33 fixed bytes
    for (int i = 0; i < 4; ++i) {
        iso[record + 2 + i] = char(root >> (8 * i));  // little-endian extent
        iso[record + 9 - i] = char(root >> (8 * i));  // big-endian extent
    }
    return iso;
}

// The level-1 image with its ZIPDAT folder claiming 3.75 GB, more than any CD holds.
QByteArray withHugeFolder(QByteArray iso) {
    const qsizetype descriptor = 16 * 2048;
    const quint32 root = le32(iso, descriptor + 156 + 2);
    const qsizetype at = iso.indexOf("ZIPDAT", qsizetype(root) * 2048);
    if (at < 0) return {};
    const qsizetype record = at - 33;
    const quint32 bytes = 0xF0000000u;
    for (int i = 0; i < 4; ++i) {
        iso[record + 10 + i] = char(bytes >> (8 * i));  // little-endian data length
        iso[record + 17 - i] = char(bytes >> (8 * i));  // big-endian data length
    }
    return iso;
}

QByteArray bytesOf(const cd::DiscImageTree& tree, const QString& path) {
    const cd::ImageEntry* e = tree.find(path);
    if (!e) return "(missing)";
    return tree.read(*e, 1 << 20).value_or("(unreadable)");
}

}  // namespace

class DiscImageReadingTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tree;

    QString image(const QString& name) { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tree = makeTree(m_dir);
        QVERIFY(testing::makeIso(m_tree, image("jolietrr.iso")));
        QVERIFY(testing::makeIso(m_tree, image("level1.iso"), {"-iso-level", "1"}));
        QVERIFY(testing::makeIso(m_tree, image("joliet.iso"), {"-J"}));
        QVERIFY(
            testing::runTool("xorriso", {"-as", "mkisofs", "-quiet", "-J", "-R", "-o", image("xorriso.iso"), m_tree}));
        QVERIFY(testing::makeBinCue(image("jolietrr.iso"), image("jolietrr.bin"), image("jolietrr.cue")));
        QVERIFY(testing::makeNrg(image("jolietrr.iso"), image("jolietrr.nrg")));
        QVERIFY(testing::makeNrg(image("level1.iso"), image("level1-v1.nrg"), true));
        // Named for nothing in particular: the kind comes from the bytes.
        QVERIFY(QFile::copy(image("level1.iso"), image("CD1.img")));
        QVERIFY(QFile::copy(image("jolietrr.nrg"), image("CD2.img")));
    }

    // Each name as the collection asks for it, in every image kind, found alike through the
    // image's listing and looked up alone; level 1 has 8.3 upper-case names with ";1", the
    // Joliet-only image's long name exists only in its Joliet tree.
    void lookups_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray zip(5000, 'z');
        for (const char* name : {"jolietrr.iso", "level1.iso", "joliet.iso", "xorriso.iso", "jolietrr.cue",
                                 "jolietrr.nrg", "level1-v1.nrg", "CD1.img", "CD2.img"}) {
            QTest::addRow("%s marker", name) << name << "\\ZIPDAT\\000\\000.zip" << QByteArray("marker");
            QTest::addRow("%s archive", name) << name << "zipdat/0001/0001.ZIP" << zip;
            QTest::addRow("%s catalog", name) << name << "KORVALIS.MDB" << QByteArray("catalog");
            QTest::addRow("%s missing", name) << name << "ZIPDAT/0002/0002.zip" << QByteArray("(missing)");
            QTest::addRow("%s many sectors", name) << name << "JPG/9999.JPG" << patterned();
        }
        // clang-format off
        QTest::newRow("long name through Joliet") << "joliet.iso" << "/tulmix light help.HLP" << QByteArray("help");
        QTest::newRow("long name through Rock Ridge and Joliet") << "jolietrr.cue" << "Tulmix Light Help.hlp" << QByteArray("help");
        QTest::newRow("long name in an NRG image") << "jolietrr.nrg" << "Tulmix Light Help.hlp" << QByteArray("help");
        QTest::newRow("8.3 name of level 1") << "level1.iso" << "TULMIX_L.HLP" << QByteArray("help");
        QTest::newRow("8.3 name with version") << "level1.iso" << "TULMIX_L.HLP;1" << QByteArray("help");
        QTest::newRow("no long name in level 1") << "level1.iso" << "Tulmix Light Help.hlp" << QByteArray("(missing)");
        // clang-format on
    }
    void lookups() {
        QFETCH(QString, image);
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        cd::DiscImageListing listing = cd::readDiscImage(this->image(image));
        QVERIFY2(listing.ok, qPrintable(listing.error));
        const cd::DiscImageTree tree(std::move(listing));
        QCOMPARE(bytesOf(tree, path), bytes);
        // The same file looked up alone, reading only the folders on its way.
        const cd::FileInImage found = cd::findFileInImage(this->image(image) + "/" + path);
        QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
        QCOMPARE(found.file ? cd::readImageFile(found.layout, *found.file, 1 << 20).value_or("(unreadable)")
                            : QByteArray("(missing)"),
                 bytes);
    }

    void namesAsOnTheDisc() {
        const cd::DiscImageTree level1(cd::readDiscImage(image("level1.iso")));
        QCOMPARE(level1.names("zipdat/000"), QStringList{"000.ZIP;1"});
        QCOMPARE(level1.discPath("zipdat/0001/0001.txt"), QString("ZIPDAT/0001/0001.TXT;1"));
        QVERIFY(level1.isDir("") && level1.isDir("/ZipDat") && !level1.isFile("ZIPDAT"));
        const cd::DiscImageTree joliet(cd::readDiscImage(image("joliet.iso")));
        QCOMPARE(joliet.names("ZIPDAT/0001").value_or(QStringList{}).size(), 2);
        QVERIFY(!joliet.names("ZIPDAT/0001/0001.zip"));
    }

    void rawSectorsOfABinFile() {
        const cd::DiscImageListing listing = cd::readDiscImage(image("jolietrr.cue"));
        QVERIFY2(listing.ok, qPrintable(listing.error));
        QCOMPARE(listing.layout.dataFile, image("jolietrr.bin"));
        QCOMPARE(listing.layout.sectorSize, 2352);
        QCOMPARE(listing.layout.dataOffset, 16);
    }

    // An NRG image's sectors lie in the image file itself, from its start, as Nero's track
    // table says; its chunks and footer behind them hold no file's bytes.
    void sectorsOfAnNrgImage_data() {
        QTest::addColumn<QString>("image");
        QTest::newRow("Nero 5.5 and later") << "jolietrr.nrg";
        QTest::newRow("before Nero 5.5") << "level1-v1.nrg";
    }
    void sectorsOfAnNrgImage() {
        QFETCH(QString, image);
        const cd::DiscImageListing listing = cd::readDiscImage(this->image(image));
        QVERIFY2(listing.ok, qPrintable(listing.error));
        QCOMPARE(listing.layout.dataFile, this->image(image));
        QCOMPARE(qint64(listing.layout.firstSector), qint64(0));
        QCOMPARE(listing.layout.sectorSize, 2048);
        QCOMPARE(listing.layout.dataOffset, 0);
    }

    // Each kind of damage gives one message that names the image and says what is wrong,
    // in the test's process and through the reader alike.
    void damagedImages_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("says");
        const QByteArray iso = readAll(image("level1.iso"));
        const cd::DiscImageListing sound = cd::readDiscImage(image("level1.iso"));
        quint32 lastSector = 0;
        for (const cd::ImageEntry& e : sound.entries) lastSector = std::max(lastSector, e.sector);
        QVERIFY(putFile(image("cut.iso"), iso.left(17 * 2048)));
        QVERIFY(putFile(image("files-cut.iso"), iso.left(qsizetype(lastSector) * 2048)));
        QVERIFY(putFile(image("loop.iso"), withLoopingFolder(iso)));
        QVERIFY(putFile(image("huge-folder.iso"), withHugeFolder(iso)));
        QVERIFY(putFile(image("missing-bin.cue"),
                        "FILE \"gone.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"));
        const QByteArray bin = readAll(image("jolietrr.bin"));
        QVERIFY(putFile(image("short.bin"), bin.left(bin.size() / 3)));
        QVERIFY(putFile(image("short-bin.cue"),
                        "FILE \"short.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"));
        QVERIFY(putFile(image("sheet.txt"), readAll(image("jolietrr.cue"))));
        QVERIFY(putFile(image("notes.iso"), "just some text\n"));
        // clang-format off
        QTest::newRow("cut short") << "cut.iso" << "beschadigd";
        QTest::newRow("files past the end") << "files-cut.iso" << "voorbij het einde";
        QTest::newRow("a folder that loops") << "loop.iso" << "wijst terug";
        QTest::newRow("a folder larger than the image") << "huge-folder.iso" << "groter dan het hele bestand";
        QTest::newRow("CUE sheet naming a missing BIN") << "missing-bin.cue" << "ontbreekt";
        QTest::newRow("CUE sheet with a short BIN") << "short-bin.cue" << "beschadigd";
        QTest::newRow("CUE sheet not named so") << "sheet.txt" << "\".cue\"";
        QTest::newRow("no image at all") << "notes.iso" << "geen cd-image";
        QTest::newRow("not there") << "nowhere.iso" << "bestaat niet";
        // clang-format on
    }
    void damagedImages() {
        QFETCH(QString, image);
        QFETCH(QString, says);
        for (const cd::DiscImageListing& listing :
             {cd::readDiscImage(this->image(image)), cd::listDiscImageIsolated(this->image(image))}) {
            QVERIFY(!listing.ok);
            QVERIFY2(listing.error.startsWith("Het cd-image \"" + this->image(image) + "\" kan niet worden gelezen: "),
                     qPrintable(listing.error));
            QVERIFY2(listing.error.contains(says), qPrintable(listing.error));
            QVERIFY(!listing.error.contains('\n'));
        }
    }

    // The NRG footer is checked before libcdio's driver believes it: one that points
    // outside the file or at chunks that run past it is a damaged image, not a read out
    // of bounds.
    void damagedNrgFooters_data() {
        QTest::addColumn<QByteArray>("tail");  // in place of the footer and chunks behind the sectors
        QTest::addColumn<QString>("says");
        auto be = [](quint64 v, int bytes) {
            QByteArray out;
            for (int i = bytes - 1; i >= 0; --i) out += char(v >> (8 * i));
            return out;
        };
        const qint64 sectors = QFileInfo(image("jolietrr.iso")).size() + 150 * 2048;
        // clang-format off
        QTest::newRow("footer past the end") << QByteArray("NER5") + be(quint64(sectors) * 4, 8) << "buiten het bestand";
        QTest::newRow("footer far before the end") << QByteArray("NER5") + be(0, 8) << "buiten het bestand";
        QTest::newRow("chunk longer than the rest") << QByteArray("ETN2") + be(4000, 4) + QByteArray("END!") + be(0, 4) + "NER5" + be(quint64(sectors), 8) << "\"ETN2\" past niet";
        QTest::newRow("track table of a wrong length") << QByteArray("ETN2") + be(8, 4) + be(0, 8) + QByteArray("END!") + be(0, 4) + "NER5" + be(quint64(sectors), 8) << "\"ETN2\" past niet";
        QTest::newRow("no end mark") << QByteArray("SINF") + be(4, 4) + be(1, 4) + "NER5" + be(quint64(sectors), 8) << "geen einde";
        QTest::newRow("old footer past the end") << QByteArray(4, '\0') + "NERO" + be(quint64(sectors) * 2, 4) << "buiten het bestand";
        // clang-format on
    }
    void damagedNrgFooters() {
        QFETCH(QByteArray, tail);
        QFETCH(QString, says);
        // The sectors behind a pregap of 150 empty ones, as Nero's disc-at-once images lie:
        // no ISO image by its bytes, so the NRG driver would read it.
        const QString nrg = image(QStringLiteral("damaged-%1.nrg").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(putFile(nrg, QByteArray(150 * 2048, '\0') + readAll(image("jolietrr.iso")) + tail));
        for (const cd::DiscImageListing& listing : {cd::readDiscImage(nrg), cd::listDiscImageIsolated(nrg)}) {
            QVERIFY(!listing.ok);
            QVERIFY2(listing.error.startsWith("Het cd-image \"" + nrg + "\" kan niet worden gelezen: "),
                     qPrintable(listing.error));
            QVERIFY2(listing.error.contains(says), qPrintable(listing.error));
        }
    }

    // What the fuzzer kept (scripts/fuzz image): each input gives a listing or one message
    // that names it, through the reader process as the program reads an image. Some are
    // faults of the libraries themselves (libiso9660 reads past a directory record whose
    // lengths lie): the reader may die of them, and that too must end in the message.
    void keptFuzzInputs_data() {
        QTest::addColumn<QString>("input");
        const QDir kept(qEnvironmentVariable("KORVALIS_SOURCE_DIR") + "/tests/model/cd/regressions");
        for (const QString& name : kept.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << kept.filePath(name);
        if (kept.entryList(QDir::Files).isEmpty()) QSKIP("the fuzzer has kept nothing");
    }
    void keptFuzzInputs() {
        QFETCH(QString, input);
        const cd::DiscImageListing listing = cd::listDiscImageIsolated(input);
        if (listing.ok) return;
        QVERIFY2(listing.error.startsWith("Het cd-image \"" + input + "\" kan niet worden gelezen: "),
                 qPrintable(listing.error));
        QVERIFY(!listing.error.contains('\n'));
    }

    // A reader that dies on an image (libcdio crashing on it) gives the damage message too.
    void aReaderThatCrashes() {
        const cd::DiscImageListing listing =
            cd::runImageReader(image("level1.iso"), QStringLiteral("/bin/false"), cd::imageReaderLimits());
        QVERIFY(!listing.ok);
        QVERIFY2(listing.error.contains(image("level1.iso")) && listing.error.contains("beschadigd"),
                 qPrintable(listing.error));
    }

    // The listing comes back from the reader process as the library gave it.
    void handedOverByTheReader() {
        for (const char* name : {"jolietrr.iso", "jolietrr.cue", "jolietrr.nrg"}) {
            const cd::DiscImageListing here = cd::readDiscImage(image(name));
            const cd::DiscImageListing there = cd::listDiscImageIsolated(image(name));
            QVERIFY2(there.ok, qPrintable(there.error));
            QCOMPARE(there.layout, here.layout);
            QCOMPARE(there.entries, here.entries);
        }
    }
};

QTEST_GUILESS_MAIN(DiscImageReadingTest)
#include "tst_discimagereading.moc"

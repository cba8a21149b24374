// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots from the CDs: decoded at the size they are shown; a file that is missing,
// cut short or damaged gives a null picture (the caller's placeholder), never a crash.

#include "toolkit/PictureLoader.h"
#include "services/DiscImages.h"
#include "tests/support/DiscImageMaker.h"
#include "tests/support/TestPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testing::quarters;

QByteArray encoded(const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(quarters({640, 480}))) qFatal("cannot encode the fixture: %s", qPrintable(writer.errorString()));
    return bytes;
}

bool isNear(QRgb a, QColor b) {
    return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40 && qAbs(qBlue(a) - b.blue()) < 40;
}

}  // namespace

class PictureLoaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fileContents_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decodes");
        const QByteArray jpeg = encoded("jpeg");
        const QByteArray progressive = encoded("jpeg", true);
        const QByteArray png = encoded("png");
        // clang-format off
        QTest::newRow("whole JPEG") << jpeg << true;
        QTest::newRow("whole progressive JPEG") << progressive << true;
        QTest::newRow("JPEG with bytes after its end") << jpeg + QByteArray(300, '\0') << true;
        QTest::newRow("whole PNG") << png << true;
        QTest::newRow("JPEG cut in half") << jpeg.left(jpeg.size() / 2) << false;
        QTest::newRow("JPEG without its end marker") << jpeg.chopped(2) << false;
        QTest::newRow("JPEG cut inside its header") << jpeg.left(100) << false;
        QTest::newRow("JPEG that is only its start marker") << jpeg.left(3) << false;
        QTest::newRow("progressive JPEG cut after the first scans") << progressive.left(progressive.size() * 2 / 3) << false;
        QTest::newRow("JPEG header, then noise") << jpeg.left(20) + QByteArray(4000, char(0xA5)) << false;
        QTest::newRow("PNG cut in half") << png.left(png.size() / 2) << false;
        QTest::newRow("noise") << QByteArray(5000, char(0x5A)) << false;
        QTest::newRow("empty file") << QByteArray() << false;
        // clang-format on
    }
    void fileContents() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decodes);
        const QString path = m_dir.filePath(QStringLiteral("%1.jpg").arg(++m_files));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        const QImage picture = platform::loadPicture(path, {185, 139});
        QCOMPARE(!picture.isNull(), decodes);
        if (!decodes) return;
        QCOMPARE(picture.size(), QSize(185, 139));
        QVERIFY(isNear(picture.pixel(40, 30), Qt::red));
        QVERIFY(isNear(picture.pixel(140, 30), Qt::green));
        QVERIFY(isNear(picture.pixel(40, 110), Qt::blue));
        QVERIFY(isNear(picture.pixel(140, 110), Qt::yellow));
    }

    void decodedAtTheShownSize_data() {
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("small view at 100 %") << QSize(185, 139) << QSize(185, 139);
        QTest::newRow("enlarged view at 125 %") << QSize(711, 454) << QSize(711, 454);
        QTest::newRow("no size: the file's own") << QSize() << QSize(640, 480);
    }
    void decodedAtTheShownSize() {
        QFETCH(QSize, shown);
        QFETCH(QSize, decoded);
        const QString path = m_dir.filePath(QStringLiteral("sized.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encoded("jpeg"));
        file.close();
        QCOMPARE(platform::loadPicture(path, shown).size(), decoded);
    }

    // A screenshot inside a CD image, ISO or raw BIN sectors, reads as from a folder.
    void fromInsideACdImage() {
        const QString tree = m_dir.filePath("imagetree");
        QVERIFY(testing::putFile(tree + "/JPG/0001.jpg", encoded("jpeg")));
        const QString iso = m_dir.filePath("CD1.iso"), cue = m_dir.filePath("CD1.cue");
        QVERIFY(testing::makeIso(tree, iso, {"-iso-level", "1"}));
        QVERIFY(testing::makeBinCue(iso, m_dir.filePath("CD1.bin"), cue));
        const QImage fromFolder = platform::loadPicture(tree + "/JPG/0001.jpg", {185, 139});
        QVERIFY(!fromFolder.isNull());
        for (const QString& image : {iso, cue}) {
            QVERIFY(cd::programImages().check(image));
            QCOMPARE(platform::loadPicture(image + "/JPG/0001.jpg", {185, 139}), fromFolder);
            QVERIFY(platform::loadPicture(image + "/JPG/0002.jpg", {185, 139}).isNull());
            QVERIFY(platform::loadPicture(image + "/JPG", {185, 139}).isNull());
        }
    }

    void missingOrNoFile() {
        QVERIFY(platform::loadPicture(QString(), {100, 100}).isNull());
        QVERIFY(platform::loadPicture(m_dir.filePath(QStringLiteral("absent.jpg")), {100, 100}).isNull());
        QVERIFY(platform::loadPicture(m_dir.path(), {100, 100}).isNull());  // a folder
    }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

QTEST_GUILESS_MAIN(PictureLoaderTest)
#include "tst_pictureloader.moc"

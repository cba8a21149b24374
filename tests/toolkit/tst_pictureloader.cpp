// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots from the CDs: decoded at the size they are shown; a file that is missing,
// cut short or damaged gives a null picture (the caller's placeholder), never a crash.

#include "toolkit/PictureLoader.h"
#include "services/DiscImages.h"
#include "tests/support/DiscImageMaker.h"
#include "tests/support/PngFiles.h"
#include "tests/support/TestPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using testing::quarters;

QByteArray encoded(const QImage& picture, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture)) qFatal("cannot encode the fixture: %s", qPrintable(writer.errorString()));
    return bytes;
}

QByteArray encoded(const char* format, bool progressive = false) {
    return encoded(quarters({640, 480}), format, progressive);
}

// The four quarters with 16 bits a channel, as some of the CDs' PNGs have them.
QByteArray png16() { return encoded(quarters({640, 480}).convertToFormat(QImage::Format_RGBX64), "png"); }

QByteArray changedAt(QByteArray bytes, qsizetype at) {
    bytes[at] = char(bytes[at] ^ 0x20);
    return bytes;
}

// A screenshot-like picture with detail for the scaling to average: gradients, a
// pattern of fine lines, and a part that is partly transparent (alpha kinds keep it).
QImage detailed() {
    QImage image(640, 480, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int line = (x / 3 + y / 2) % 2 ? 60 : 0;
            const int alpha = x > 400 && y > 300 ? 64 + (x + y) % 160 : 255;
            image.setPixel(x, y, qRgba(x * 255 / 639, (y * 255 / 479 + line) % 256, (x ^ y) & 0xFF, alpha));
        }
    return image;
}

using testing::largestDifference;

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
        const QByteArray deep = png16();
        const QByteArray palette = encoded(quarters({640, 480}).convertToFormat(QImage::Format_Indexed8), "png");
        const QByteArray bmp = encoded("bmp");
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
        QTest::newRow("whole 16-bit PNG") << deep << true;
        QTest::newRow("16-bit PNG cut in half") << deep.left(deep.size() / 2) << false;
        QTest::newRow("16-bit PNG without its end chunk") << deep.chopped(12) << false;
        QTest::newRow("16-bit PNG with a byte of its image data changed") << changedAt(deep, deep.size() / 2) << false;
        QTest::newRow("whole palette PNG") << palette << true;
        QTest::newRow("palette PNG cut short") << palette.chopped(40) << false;
        QTest::newRow("whole BMP") << bmp << true;
        QTest::newRow("BMP cut in half") << bmp.left(bmp.size() / 2) << false;
        QTest::newRow("BMP without its last byte") << bmp.chopped(1) << false;
        QTest::newRow("BMP cut inside its header") << bmp.left(20) << false;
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

    // Every kind of file decodes to the picture Qt's own readers give at the shown size
    // (the PNGs are read without them): within 2 of 255 where Qt scales 16-bit samples
    // and this path 8-bit ones. A PNG with alpha or a palette is compared with Qt's
    // reader's whole picture scaled by Qt as premultiplied pixels: Qt's reader scales
    // such a file's colours as they are stored (a transparent pixel's colour counts as
    // much as an opaque one's; a palette picture's pixels are not averaged at all), this
    // path the pixels as they are shown.
    void samePixelsAsQtsReader_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<bool>("premultipliedScaling");
        const QImage picture = detailed();
        const auto as = [&picture](QImage::Format format, const char* kind) {
            return encoded(picture.convertToFormat(format, Qt::ThresholdDither), kind);
        };
        // A transparent colour (green) in an RGB PNG, every seventh pixel: Qt's reader reads it.
        const testing::PngLayout keyed{64, 48, 2, 8};
        QByteArray keyedRows;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb c = (x + y) % 7 == 0 ? qRgb(0, 255, 0) : picture.pixel(x * 10, y * 10);
                keyedRows.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
            }
        const QByteArray keyedPng = testing::pngFile(
            keyed, testing::zlibStream(testing::filteredRows(keyed, keyedRows, [](int y) { return y % 5; })), {},
            QByteArray::fromHex("000000ff0000"));
        const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
        const struct {
            const char* name;
            QByteArray bytes;
            bool alphaOrPalette;
        } kinds[] = {
            {"16-bit RGBA PNG", as(QImage::Format_RGBA64, "png"), true},
            {"16-bit RGB PNG", as(QImage::Format_RGBX64, "png"), false},
            {"8-bit RGBA PNG", as(QImage::Format_ARGB32, "png"), true},
            {"8-bit RGB PNG", as(QImage::Format_RGB32, "png"), false},
            {"palette PNG with alpha", as(QImage::Format_Indexed8, "png"), true},
            {"palette PNG", encoded(opaque.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "png"), true},
            {"grey PNG", as(QImage::Format_Grayscale8, "png"), false},
            {"16-bit grey PNG", as(QImage::Format_Grayscale16, "png"), false},
            {"RGB PNG with a transparent colour", keyedPng, false},  // read by Qt's reader here too
            {"JPEG", as(QImage::Format_RGB32, "jpeg"), false},
            {"BMP", as(QImage::Format_RGB32, "bmp"), false},
        };
        for (const auto& kind : kinds) {
            QTest::addRow("%s in a frame of the visual index", kind.name)
                << kind.bytes << QSize(122, 91) << kind.alphaOrPalette;
            QTest::addRow("%s in the detail menu", kind.name) << kind.bytes << QSize(185, 139) << kind.alphaOrPalette;
            QTest::addRow("%s at its own size", kind.name) << kind.bytes << QSize() << false;
        }
    }
    void samePixelsAsQtsReader() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, shown);
        QFETCH(bool, premultipliedScaling);
        const QString path = m_dir.filePath(QStringLiteral("%1.jpg").arg(++m_files));
        QVERIFY(testing::putFile(path, bytes));
        QImageReader reader(path);
        if (shown.isValid() && !premultipliedScaling) reader.setScaledSize(shown);
        QImage expected = reader.read();
        QVERIFY(!expected.isNull());
        if (premultipliedScaling)
            expected = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                           .scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage picture = platform::loadPicture(path, shown);
        QCOMPARE(picture.size(), expected.size());
        const int difference = largestDifference(picture, expected);
        QVERIFY2(difference <= 2, qPrintable(QString::number(difference)));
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Stored pictures, the form the faces and the icon are compiled in: a picture comes back
// pixel for pixel (converted to a 32-bit format where it had another), bytes that are no
// stored picture give a null image, and painting on a picture read leaves its bytes alone.

#include "toolkit/StoredPicture.h"
#include "toolkit/FaceResources.h"
#include "menus/main/MainMenuLayout.h"

#include <QFile>
#include <QPainter>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

Q_DECLARE_METATYPE(QImage::Format)

namespace {

// A picture of distinct pixels, with some transparency where the format has an alpha.
QImage pattern(QImage::Format format, QSize size = {7, 5}) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 50, (x + y) * 10, x == 0 ? 0 : 255 - 20 * y));
    return image.convertToFormat(format);
}

void putWord(QByteArray& bytes, qsizetype at, quint32 value) { std::memcpy(bytes.data() + at, &value, sizeof value); }

}  // namespace

class StoredPictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void comesBackAsItWas_data() {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QImage::Format>("stored");
        // clang-format off
        QTest::newRow("RGB32") << QImage::Format_RGB32 << QImage::Format_RGB32;
        QTest::newRow("ARGB32") << QImage::Format_ARGB32 << QImage::Format_ARGB32;
        QTest::newRow("premultiplied ARGB32") << QImage::Format_ARGB32_Premultiplied << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("RGB888 as RGB32") << QImage::Format_RGB888 << QImage::Format_RGB32;
        QTest::newRow("RGBA8888 as premultiplied ARGB32") << QImage::Format_RGBA8888 << QImage::Format_ARGB32_Premultiplied;
        // clang-format on
    }
    void comesBackAsItWas() {
        QFETCH(QImage::Format, format);
        QFETCH(QImage::Format, stored);
        const QImage original = pattern(format);
        const QImage read = platform::storedPicture(platform::storedPictureBytes(original));
        QCOMPARE(read.format(), stored);
        QCOMPARE(read, original.convertToFormat(stored));
    }

    void aPictureWithPaddedRowsLosesThePadding() {
        // A 3-pixel-wide RGB888 row is padded to 12 bytes; the stored rows are 12 bytes of
        // pixels and nothing else.
        const QImage original = pattern(QImage::Format_RGB888, {3, 4});
        const QByteArray bytes = platform::storedPictureBytes(original);
        QCOMPARE(bytes.size(), 16 + 3 * 4 * 4);
        QCOMPARE(platform::storedPicture(bytes), original.convertToFormat(QImage::Format_RGB32));
    }

    void readsBytesThatLieAtAnyAddress() {
        // The resource compiler does not align what it stores uncompressed.
        const QImage original = pattern(QImage::Format_RGB32);
        const QByteArray bytes = platform::storedPictureBytes(original);
        QByteArray shifted(1, 'x');
        shifted.append(bytes);
        const QImage read = platform::storedPicture(QByteArray::fromRawData(shifted.constData() + 1, bytes.size()));
        QCOMPARE(read, original);
    }

    void paintingOnAPictureReadLeavesItsBytesAlone() {
        const QImage original = pattern(QImage::Format_RGB32);
        const QByteArray bytes = platform::storedPictureBytes(original);
        QImage read = platform::storedPicture(bytes);
        read.fill(Qt::red);
        QPainter(&read).fillRect(0, 0, 2, 2, Qt::blue);
        QCOMPARE(read.pixel(0, 0), QColor(Qt::blue).rgb());
        QCOMPARE(platform::storedPicture(bytes), original);
    }

    void bytesThatAreNoStoredPictureGiveNone_data() {
        const QByteArray good = platform::storedPictureBytes(pattern(QImage::Format_RGB32));
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("half a header") << good.left(8);
        QTest::newRow("a header alone") << good.left(16);
        QByteArray mark = good;
        mark[0] = 'P';
        QTest::newRow("another mark") << mark;
        QTest::newRow("a row short") << good.chopped(7 * 4);
        QTest::newRow("a byte short") << good.chopped(1);
        QTest::newRow("a byte more") << good + QByteArray(1, '\0');
        QByteArray format = good;
        putWord(format, 12, quint32(QImage::Format_RGB888));
        QTest::newRow("a format of 24 bits") << format;
        putWord(format, 12, 9999);
        QTest::newRow("no format at all") << format;
        QByteArray noWidth = good.left(16);
        putWord(noWidth, 4, 0);
        QTest::newRow("no width") << noWidth;
        QByteArray huge = good;
        putWord(huge, 4, 0x40000001);  // 4 bytes a pixel: the row length overflows 32 bits
        putWord(huge, 8, 4);
        QTest::newRow("a width beyond any screen") << huge;
    }
    void bytesThatAreNoStoredPictureGiveNone() {
        QFETCH(QByteArray, bytes);
        QVERIFY(platform::storedPicture(bytes).isNull());
    }

    void writtenToAFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QImage original = pattern(QImage::Format_ARGB32_Premultiplied);
        const QString path = dir.filePath(QStringLiteral("icon.pixels"));
        QVERIFY(platform::writeStoredPicture(original, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(platform::storedPicture(file.readAll()), original);
        QVERIFY(!platform::writeStoredPicture(original, dir.filePath(QStringLiteral("missing/icon.pixels"))));
    }

    void theBuiltInFacesAreStoredPictures() {
        // Compressed by the resource compiler, and read back at their painted sizes.
        for (int id = 10; id <= 27; ++id) {
            const QImage face = skin::builtInPicture(id);
            QVERIFY2(!face.isNull(), qPrintable(skin::faceResource(id)));
            QCOMPARE(face.format(), QImage::Format_RGB32);
        }
        QCOMPARE(skin::builtInPicture(14).size(), QSize(720, 540));
        QCOMPARE(skin::builtInPicture(23).size(), QSize(902, 677));
        QVERIFY(skin::builtInPicture(28).isNull());
        // The main menu's, which the start paints and cuts, are kept as they are; every
        // other face is compressed.
        const platform::FaceIds& start = shell::mainMenuLayout.faces;
        for (int id = 10; id <= 27; ++id) {
            const bool kept = id == start.background || id == start.highlighted || id == start.largeBackground ||
                              id == start.largeHighlighted;
            const QResource resource(skin::faceResource(id));
            QVERIFY2((resource.compressionAlgorithm() == QResource::NoCompression) == kept,
                     qPrintable(skin::faceResource(id)));
            // Read where it lies in the program, not copied.
            if (kept) QVERIFY(skin::builtInPicture(id).constBits() == resource.data() + 16);
        }
        QVERIFY(platform::storedPictureResource(QStringLiteral(":/faces/none.pixels")).isNull());
    }
};

QTEST_GUILESS_MAIN(StoredPictureTest)
#include "tst_storedpicture.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshots' PNG reader gives the pixels Qt's reader gives (libpng's), for every
// kind it reads, every row filter and every pixel size, with either inflater; it leaves
// the kinds it does not read to Qt, and a damaged or cut file gives nothing.

#include "toolkit/png/Inflate.h"
#include "toolkit/png/PngReader.h"

#include "tests/support/PngFiles.h"
#include "tests/support/TestPictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include <algorithm>

namespace {

using testing::PngLayout;

// Bytes that make every prediction of every filter come up (a smooth part and a noisy one).
QByteArray samples(qsizetype n, quint32 seed) {
    // The bytes follow from n and seed alone, so a failing row fails again with the same data. In
    // each run of 97 bytes the first 40 climb by one every seven bytes (seed 7 starts with seven
    // 7s, then 8s), wrapping at 256, and the other 57 are noise.
    QByteArray bytes(n, '\0');
    quint32 x = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < n; ++i) {
        // The generator steps for the smooth bytes too. The noise takes its top byte because the
        // low bits repeat quickly: multiplier and increment are odd, so the lowest bit simply
        // alternates.
        x = x * 1664525u + 1013904223u;
        bytes[i] = char(i % 97 < 40 ? uchar(i / 7 + seed) : uchar(x >> 24));
    }
    return bytes;
}

using testing::largestDifference;

// Takes the bytes by value because QBuffer needs an array it may write to. A file Qt can't read
// comes back as a null image, which callers must check before they compare.
QImage qtRead(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "png").read();
}

// colour and depth are the PNG header's colour type and bit depth: 0 is grey, 2 RGB, 3 palette, 4
// grey with alpha, 6 RGBA.
struct Kind {
    const char* name;
    uchar colour, depth;
    bool transparentPalette = false;
};
// Tests below pick entries by position: 3 is RGB 16, 4 the plain palette, 9 RGBA 16. Inserting or
// reordering entries silently changes what those rows test, so add new kinds at the end.
const Kind kinds[] = {
    {"grey 8", 0, 8},       {"grey 16", 0, 16},       {"RGB 8", 2, 8},
    {"RGB 16", 2, 16},      {"palette", 3, 8},        {"palette with alpha", 3, 8, true},
    {"grey alpha 8", 4, 8}, {"grey alpha 16", 4, 16}, {"RGBA 8", 6, 8},
    {"RGBA 16", 6, 16},
};

// The seed mixes width, colour type and depth, so kinds get different pixels: RGBA 16 at width 37
// uses 37 + 96 + 16 = 149. The palette has all 256 entries, so every index byte is valid. The
// alpha table stops at 200 entries, and PNG makes the indices from 200 up opaque.
QByteArray fileOf(const Kind& kind, quint32 width, quint32 height, const std::function<int(int)>& filterOfRow,
                  qsizetype piece = 0) {
    const PngLayout l{width, height, kind.colour, kind.depth};
    const QByteArray rows = samples(l.rowBytes() * height, width + kind.colour * 16 + kind.depth);
    const QByteArray palette = kind.colour == 3 ? samples(256 * 3, 7) : QByteArray();
    const QByteArray alpha = kind.transparentPalette ? samples(200, 9) : QByteArray();
    return testing::pngFile(l, testing::zlibStream(testing::filteredRows(l, rows, filterOfRow)), palette, alpha, piece);
}

const png::Inflater bothInflaters[] = {png::Inflater::Fastest, png::Inflater::Zlib};

}  // namespace

class PngReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This machine has libdeflate, as scripts/install-deps installs it: the rows below
    // test both inflaters, not zlib twice.
    void theFastInflaterIsThere() { QVERIFY(png::fastInflaterLoaded()); }

    void samePixelsAsQt_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("tolerance");
        const char* filters[] = {"none", "sub", "up", "average", "paeth"};
        for (const Kind& kind : kinds) {
            // 16-bit samples: Qt premultiplies before it rounds to 8 bits, this reader after.
            const int tolerance = kind.depth == 16 ? 1 : 0;
            // 37 pixels: rows that are not a whole number of the several-at-a-time steps.
            for (int f = 0; f < 5; ++f)
                QTest::addRow("%s, %s", kind.name, filters[f])
                    << fileOf(kind, 37, 9, [f](int) { return f; }) << tolerance;
            // Gives the filters 0, 3, 1, 4, 2 and then again from 0, so eleven rows use each
            // filter at least twice, and each row is predicted from one that was stored with
            // another filter.
            QTest::addRow("%s, each row another filter", kind.name)
                << fileOf(kind, 37, 11, [](int y) { return (y * 3) % 5; }) << tolerance;
        }
        // A row is 640 x 8 = 5120 bytes plus its filter byte. The compressed stream runs across
        // many chunks, so the reader has to join them before or while it inflates.
        QTest::newRow("RGBA 16, 640 x 480, the data in chunks of 8 KiB")
            << fileOf(
                   kinds[9], 640, 480, [](int y) { return y % 5; }, 8192)
            << 1;
        // Paeth on the single pixel has no neighbour to the left or above, so every prediction has
        // to count the missing bytes as 0.
        QTest::newRow("one pixel") << fileOf(kinds[3], 1, 1, [](int) { return 4; }) << 1;
    }
    void samePixelsAsQt() {
        QFETCH(QByteArray, file);
        QFETCH(int, tolerance);
        const QImage expected = qtRead(file);
        // Fails here if the test's own file is no valid PNG, before the reader under test is
        // blamed for it.
        QVERIFY(!expected.isNull());
        for (png::Inflater with : bothInflaters) {
            const QImage read = png::readPng(file, with);
            QVERIFY(!read.isNull());
            QCOMPARE(read.format(),
                     expected.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
            QVERIFY2(largestDifference(read, expected) <= tolerance,
                     qPrintable(QString::number(largestDifference(read, expected))));
        }
    }

    // Pictures as Qt's own writer writes them (its filters, its chunks).
    void samePixelsAsQtForQtsFiles_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("16-bit RGBA") << int(QImage::Format_RGBA64) << 1;
        QTest::newRow("16-bit RGB") << int(QImage::Format_RGBX64) << 1;
        QTest::newRow("8-bit RGBA") << int(QImage::Format_ARGB32) << 0;
        QTest::newRow("8-bit RGB") << int(QImage::Format_RGB32) << 0;
        QTest::newRow("8-bit palette with alpha") << int(QImage::Format_Indexed8) << 0;
        QTest::newRow("grey 8") << int(QImage::Format_Grayscale8) << 0;
        QTest::newRow("grey 16") << int(QImage::Format_Grayscale16) << 1;
    }
    void samePixelsAsQtForQtsFiles() {
        QFETCH(int, format);
        QFETCH(int, tolerance);
        QImage picture(160, 120, QImage::Format_ARGB32);
        // Alpha runs from 255 down to 56 and is never 0, so no pixel loses its colour entirely
        // when it is premultiplied. The red scale reaches the full 255 at x = 159.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(x * 255 / 159, y * 2, (x * y) % 256, 255 - (x + y) % 200));
        const QImage converted = picture.convertToFormat(QImage::Format(format), Qt::ThresholdDither);
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(converted.save(&buffer, "png"));
        const QImage read = png::readPng(file);
        QVERIFY(!read.isNull());
        QVERIFY(largestDifference(read, qtRead(file)) <= tolerance);
    }

    // Kinds of PNG that screenshots are not: left to Qt's reader, which reads them.
    void leavesOtherKindsToQt_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray rgb = samples(8 * 8 * 3, 1);
        const auto none = [](int) { return 0; };
        const PngLayout interlaced{8, 8, 2, 8, 1};
        // The seven passes of an interlaced 8 x 8 picture, each row with its filter byte
        // (none: the bytes as they are).
        QByteArray passes;
        // Width and height of each pass; together they hold 1 + 1 + 2 + 4 + 8 + 16 + 32 = 64
        // pixels, the whole picture. The rows reuse the same bytes, as the test compares no
        // pixels.
        for (const auto& [w, h] : {std::pair{1, 1}, {1, 1}, {2, 1}, {2, 2}, {4, 2}, {4, 4}, {8, 4}})
            for (int y = 0; y < h; ++y) passes += QByteArray(1, '\0') + rgb.left(w * 3);
        QTest::newRow("interlaced") << testing::pngFile(interlaced, testing::zlibStream(passes));
        // Eight pixels of 4 bits are 4 bytes a row, hence 8 sample bytes for two rows; 16 palette
        // entries cover every 4-bit index.
        const PngLayout palette4{8, 2, 3, 4};
        QTest::newRow("palette of 4 bits") << testing::pngFile(
            palette4, testing::zlibStream(testing::filteredRows(palette4, samples(8, 2), none)), samples(16 * 3, 3));
        const PngLayout grey1{16, 2, 0, 1};
        QTest::newRow("grey of 1 bit") << testing::pngFile(
            grey1, testing::zlibStream(testing::filteredRows(grey1, samples(4, 4), none)));
        // For RGB the transparency chunk holds one colour as three 16-bit samples, hence 6 bytes,
        // and not a list of alpha values as for a palette.
        const PngLayout keyed{8, 8, 2, 8};
        QTest::newRow("RGB with a transparent colour") << testing::pngFile(
            keyed, testing::zlibStream(testing::filteredRows(keyed, rgb, none)), {}, QByteArray(6, '\0'));
    }
    void leavesOtherKindsToQt() {
        QFETCH(QByteArray, file);
        // Qt must succeed first: it proves the file is sound, so the null image below means a kind
        // left alone and not a damaged file.
        QVERIFY(!qtRead(file).isNull());
        QVERIFY(png::readPng(file).isNull());
    }

    void damagedFilesGiveNothing_data() {
        QTest::addColumn<QByteArray>("file");
        const Kind rgba16 = kinds[9];
        const PngLayout l{64, 48, rgba16.colour, rgba16.depth};
        const QByteArray rows = testing::filteredRows(l, samples(l.rowBytes() * 48, 5), [](int y) { return y % 5; });
        const QByteArray stream = testing::zlibStream(rows);
        const QByteArray whole = testing::pngFile(l, stream);
        QByteArray flipped = whole;
        // Changed after the chunk was built, so its CRC no longer fits. badStream is changed
        // before it is wrapped, which leaves the error to the inflater.
        flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x20);
        QByteArray badStream = stream;
        badStream[stream.size() / 2] = char(badStream[stream.size() / 2] ^ 0x20);
        QByteArray badFilter = rows;
        // A stored row is its filter byte and 64 x 8 = 512 data bytes, so the second row starts at
        // 513. PNG's filters end at 4.
        badFilter[l.rowBytes() + 1] = 5;  // the second row's filter byte
        const QByteArray signature = whole.left(8);
        // clang-format off
        QTest::newRow("cut in half") << whole.left(whole.size() / 2);
        // The end chunk has no data: 4 bytes each for length, type and checksum.
        QTest::newRow("without its end chunk") << whole.chopped(12);
        QTest::newRow("a byte of the image data changed") << flipped;
        QTest::newRow("a changed stream with its chunk's checksum right") << testing::pngFile(l, badStream);
        // Here and in the next row the zlib stream itself is valid; it just unpacks to one stored
        // row of 513 bytes too few or too many.
        QTest::newRow("data for fewer rows") << testing::pngFile(l, testing::zlibStream(rows.chopped(l.rowBytes() + 1)));
        QTest::newRow("data for more rows") << testing::pngFile(l, testing::zlibStream(rows + rows.left(l.rowBytes() + 1)));
        QTest::newRow("a filter that does not exist") << testing::pngFile(l, testing::zlibStream(badFilter));
        QTest::newRow("no image data") << testing::pngFile(l, {});
        QTest::newRow("the header not first") << signature + testing::pngChunk("tEXt", "a\0b") + whole.mid(8);
        QTest::newRow("no width") << testing::pngFile({0, 48, 6, 16}, stream);
        // 33 is the 8-byte signature plus the 25-byte header chunk. The capital first letter marks
        // a chunk as critical, and a reader that doesn't know such a chunk must refuse the file.
        QTest::newRow("a critical chunk of another kind") << whole.left(33) + testing::pngChunk("ZZZZ", "x") + whole.mid(33);
        QTest::newRow("a palette picture without its palette") << fileOf(kinds[4], 8, 8, [](int) { return 0; }).replace("PLTE", "pLTE");
        QTest::newRow("only the signature") << signature;
        QTest::newRow("noise after the signature") << signature + samples(3000, 8);
        // clang-format on
    }
    void damagedFilesGiveNothing() {
        QFETCH(QByteArray, file);
        for (png::Inflater with : bothInflaters) QVERIFY(png::readPng(file, with).isNull());
    }

    void inflaters_data() {
        QTest::addColumn<int>("inflater");
        QTest::newRow("libdeflate") << int(png::Inflater::Fastest);
        QTest::newRow("zlib") << int(png::Inflater::Zlib);
    }
    // Exactly the size asked, or nothing.
    void inflaters() {
        QFETCH(int, inflater);
        const auto with = png::Inflater(inflater);
        const QByteArray raw = samples(100000, 6);
        const QByteArray stream = testing::zlibStream(raw);
        const auto* in = reinterpret_cast<const uchar*>(stream.constData());
        // One byte more than the data, so that the call below asking for raw.size() + 1 still has
        // room to write.
        QByteArray out(raw.size() + 1, '\0');
        auto* o = reinterpret_cast<uchar*>(out.data());
        QVERIFY(png::inflateExactly(in, stream.size(), o, raw.size(), with));
        QCOMPARE(out.left(raw.size()), raw);
        QVERIFY(!png::inflateExactly(in, stream.size(), o, raw.size() - 1, with));
        QVERIFY(!png::inflateExactly(in, stream.size(), o, raw.size() + 1, with));
        QVERIFY(!png::inflateExactly(in, stream.size() / 2, o, raw.size(), with));
        QByteArray badSum = stream;
        // The compressed data stays intact and unpacks to the right size, so the checksum is all
        // that can give this stream away.
        badSum[badSum.size() - 1] = char(badSum[badSum.size() - 1] ^ 1);  // the Adler-32 at its end
        QVERIFY(!png::inflateExactly(reinterpret_cast<const uchar*>(badSum.constData()), badSum.size(), o, raw.size(),
                                     with));
    }
};

QTEST_GUILESS_MAIN(PngReaderTest)
#include "tst_pngreader.moc"

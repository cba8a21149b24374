// SPDX-License-Identifier: GPL-3.0-or-later
// The cache of decoded screenshots: a file is found again only while it is the same file
// with the same contents, the least recently used pictures leave first when the budget
// is spent, damaged files are kept as null; and the worker that decodes the next page
// ahead fills the same cache with the files the page would show.

#include "toolkit/PictureCache.h"
#include "toolkit/PictureLoader.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPictures.h"
#include "menus/visualindex/ScreenshotPrefetch.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QSize Shown(122, 91);
// One decoded picture at the shown size, in bytes.
const std::int64_t OnePicture = QImage(Shown, QImage::Format_RGB32).sizeInBytes();

QImage colour(int hue, QSize size = {640, 480}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue, 200, 230));
    return image;
}

}  // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString put(const QString& name, const QImage& image) {
        const QString path = dir.filePath(name);
        if (!testing::writeFile(path, testing::jpegBytes(image))) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void aPictureIsDecodedOnceAtTheShownSize() {
        platform::PictureCache cache;
        const QString path = put("a.jpg", colour(0));
        const QImage first = cache.picture(path, Shown);
        QCOMPARE(first.size(), Shown);
        QCOMPARE(first, platform::loadPicture(path, Shown));
        const QImage again = cache.picture(path, Shown);
        QCOMPARE(again.cacheKey(), first.cacheKey());  // the same decoded image
        QCOMPARE(cache.count(), 1);
        // Another size is another picture.
        QCOMPARE(cache.picture(path, {153, 114}).size(), QSize(153, 114));
        QCOMPARE(cache.count(), 2);
    }

    void aChangedFileIsDecodedAnew() {
        platform::PictureCache cache;
        const QString path = put("b.jpg", colour(100));
        const QImage before = cache.picture(path, Shown);
        put("b.jpg", colour(200, {320, 240}));  // same path, new contents
        const QImage after = cache.picture(path, Shown);
        QVERIFY(after != before);
        QCOMPARE(after, platform::loadPicture(path, Shown));
        // Replaced by another file under the same name (another disc in the drive).
        const QString other = put("b-other.jpg", colour(300));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(other, path));
        QCOMPARE(cache.picture(path, Shown), platform::loadPicture(path, Shown));
    }

    void twoNamesOfOneFileShareTheirPicture() {
        platform::PictureCache cache;
        const QString path = put("c.jpg", colour(50));
        const QString link = dir.filePath("link.jpg");
        QVERIFY(QFile::link(path, link));
        const QImage viaFile = cache.picture(path, Shown);
        QCOMPARE(cache.picture(link, Shown).cacheKey(), viaFile.cacheKey());
        QCOMPARE(cache.count(), 1);
    }

    void theLeastRecentlyUsedLeaveFirst() {
        platform::PictureCache cache(3 * OnePicture);
        QStringList paths;
        for (int i = 0; i < 4; ++i) paths << put(QString("lru%1.jpg").arg(i), colour(i * 60));
        for (int i = 0; i < 3; ++i) cache.picture(paths[i], Shown);
        cache.picture(paths[0], Shown);  // 0 used again: 1 is now the oldest
        cache.picture(paths[3], Shown);
        QCOMPARE(cache.count(), 3);
        QVERIFY(cache.bytesUsed() <= cache.budgetBytes());
        QVERIFY(cache.contains(paths[0], Shown));
        QVERIFY(!cache.contains(paths[1], Shown));
        QVERIFY(cache.contains(paths[2], Shown));
        QVERIFY(cache.contains(paths[3], Shown));
    }

    void theDefaultBudgetIs64MiB() { QCOMPARE(platform::PictureCache().budgetBytes(), 64 * 1024 * 1024); }

    void damagedAndMissingFilesGiveNull() {
        platform::PictureCache cache;
        const QByteArray whole = testing::jpegBytes(colour(10));
        const QString truncated = dir.filePath("truncated.jpg");
        QVERIFY(testing::writeFile(truncated, whole.left(whole.size() / 2)));
        QVERIFY(cache.picture(truncated, Shown).isNull());
        QVERIFY(cache.contains(truncated, Shown));  // not read again while unchanged
        QVERIFY(cache.picture(dir.filePath("missing.jpg"), Shown).isNull());
        // Repaired: a new identity, decoded.
        QVERIFY(testing::writeFile(truncated, whole));
        QCOMPARE(cache.picture(truncated, Shown), platform::loadPicture(truncated, Shown));
    }

    // A page's pictures side by side: each decoded once and kept, as one by one; a
    // damaged file kept as null, a missing one, an empty path and a repeat left out.
    void severalPicturesAreDecodedAtOnce() {
        platform::PictureCache cache;
        QStringList paths;
        for (int i = 0; i < 6; ++i) paths << put(QStringLiteral("page%1.jpg").arg(i), colour(i * 50));
        const QByteArray whole = testing::jpegBytes(colour(300));
        const QString damaged = dir.filePath("page-damaged.jpg");
        QVERIFY(testing::writeFile(damaged, whole.left(whole.size() / 3)));
        cache.prefetchAll(paths + QStringList{damaged, dir.filePath("page-missing.jpg"), QString(), paths[0]}, Shown);
        QCOMPARE(cache.count(), 7);
        for (const QString& path : paths) {
            QVERIFY(cache.contains(path, Shown));
            QCOMPARE(cache.picture(path, Shown), platform::loadPicture(path, Shown));
        }
        QVERIFY(cache.contains(damaged, Shown));
        QVERIFY(cache.picture(damaged, Shown).isNull());
        const qint64 kept = cache.picture(paths[1], Shown).cacheKey();
        cache.prefetchAll(paths, Shown);  // all there: nothing decoded again
        QCOMPARE(cache.count(), 7);
        QCOMPARE(cache.picture(paths[1], Shown).cacheKey(), kept);
    }

    void screenshotLookupOrder_data() {
        QTest::addColumn<QStringList>("files");  // "1:JPG", "2:JPG", "1:ZIPDAT", "2:ZIPDAT"
        QTest::addColumn<QString>("found");
        // clang-format off
        QTest::newRow("JPG on drive 2 before the item directory on drive 1") << QStringList{"2:JPG", "1:ZIPDAT"} << "2:JPG";
        QTest::newRow("JPG on both: drive 1") << QStringList{"1:JPG", "2:JPG"} << "1:JPG";
        QTest::newRow("item directory on drive 2") << QStringList{"2:ZIPDAT"} << "2:ZIPDAT";
        QTest::newRow("none") << QStringList{} << "";
        // clang-format on
    }
    void screenshotLookupOrder() {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir d1, d2;
        auto pathOf = [&](const QString& where) {
            QTemporaryDir& d = where.startsWith('1') ? d1 : d2;
            return where.endsWith("JPG") ? d.filePath("JPG/0042.jpg") : d.filePath("ZIPDAT/0042/0042.jpg");
        };
        for (const QString& f : files) QVERIFY(testing::writeFile(pathOf(f)));
        testing::FakeFileSystem fs;
        QCOMPARE(visualindex::screenshotOnDrives(fs, d1.path(), d2.path(), "0042"),
                 found.isEmpty() ? QString() : pathOf(found));
    }

    void thePrefetchDecodesTheNextPageIntoTheCache() {
        QTemporaryDir cd;
        QStringList items, paths;
        for (int i = 0; i < 7; ++i) {
            items << QString("07%1").arg(i);
            paths << cd.filePath(QString("JPG/07%1.jpg").arg(i));
            QVERIFY(testing::writeFile(paths.last(), testing::jpegBytes(colour(i * 40))));
        }
        items << "0799";  // no screenshot: nothing to decode
        platform::PictureCache cache;
        testing::FakeFileSystem fs;
        {
            visualindex::ScreenshotPrefetch prefetch(cache, fs);
            prefetch.request(cd.path(), QString(), items, Shown);
            prefetch.waitIdle();
            for (const QString& p : paths) QVERIFY(cache.contains(p, Shown));
            QCOMPARE(cache.count(), 7);
            // A new request replaces the old one; the worker stops with its owner.
            prefetch.request(cd.path(), QString(), items, {50, 40});
        }
        const QImage ahead = cache.picture(paths[3], Shown);
        QCOMPARE(ahead, platform::loadPicture(paths[3], Shown));
    }
};

QTEST_GUILESS_MAIN(PictureCacheTest)
#include "tst_picturecache.moc"

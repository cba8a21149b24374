// SPDX-License-Identifier: GPL-3.0-or-later
// The detail menu's screenshot: shown at its frame's size, the placeholder when there is
// none or the file cannot be decoded, enlarged by a click on the picture or on its rim,
// back by a click on the enlarged picture, and always normal again once the menu is left.

#include "DetailWorld.h"

#include "toolkit/PictureLoader.h"
#include "toolkit/FaceResources.h"
#include "toolkit/skin/MenuFaces.h"

#include <QApplication>
#include <QTest>

using detailtest::World;

namespace {

// The placeholder at a scaling's device pixels: the built-in picture at 100 %.
QImage placeholder(double ratio = 1.0) { return skin::placeholderPicture(skin::DetailPlaceholderId, ratio); }

bool isRedTopLeft(const QImage& image) {
    const QRgb c = image.pixel(image.width() / 4, image.height() / 4);
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

// A point of the rim hot spot that the screenshot does not cover.
QPoint rimPoint(platform::FormEngine& form) {
    const QRect rim = form.deviceRect(u"BildschirmfotoAuswahl");
    return QPoint(rim.center().x(), rim.top() + 3);
}

}  // namespace

class DetailScreenshotTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(!placeholder().isNull()); }

    void screenshotOrPlaceholder_data() {
        QTest::addColumn<QByteArray>("file");  // empty: the item has none
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("shown");
        const QByteArray jpeg = detailtest::jpegBytes();
        QTest::newRow("screenshot at 100 %") << jpeg << 1.0 << true;
        QTest::newRow("screenshot at 125 %") << jpeg << 1.25 << true;
        QTest::newRow("no screenshot") << QByteArray() << 1.0 << false;
        QTest::newRow("truncated JPEG") << jpeg.left(jpeg.size() / 2) << 1.0 << false;
        QTest::newRow("JPEG without its last bytes") << jpeg.chopped(2) << 1.25 << false;
        QTest::newRow("damaged header") << QByteArray("\xFF\xD8\xFF\xE0garbage garbage garbage") << 1.0 << false;
        QTest::newRow("not a picture") << QByteArray("PK\x03\x04 an archive named .jpg") << 1.0 << false;
        QTest::newRow("screenshot at 200 %") << jpeg << 2.0 << true;
        QTest::newRow("no screenshot at 150 %") << QByteArray() << 1.5 << false;
    }
    void screenshotOrPlaceholder() {
        QFETCH(QByteArray, file);
        QFETCH(double, ratio);
        QFETCH(bool, shown);
        World w(detailtest::sampleItems(), ratio);
        const QString path = file.isEmpty() ? QString() : w.putItemFile("0042", ".jpg", file);
        w.openDetail("0042");
        const platform::Control& image1 = w.controls().control(u"Image1");
        QVERIFY(image1.visible);
        QVERIFY(image1.stretch);
        if (shown) {
            QCOMPARE(QFileInfo(image1.tag).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
            QCOMPARE(image1.picture.size(), w.controls().deviceRect(u"Image1").size());
            QVERIFY(isRedTopLeft(image1.picture));
        } else {
            QCOMPARE(image1.tag, QString());
            QCOMPARE(image1.picture, placeholder(ratio));
            // Painted at the device pixels of the scaling, not stretched from 100 %.
            QCOMPARE(image1.picture.size(), ratio == 1.0 ? QSize(720, 540) : QSize(720, 540) * ratio);
        }
        // Drawn over the frame's whole rectangle.
        const QImage form = w.frame->formUnloaded(shell::Menu::Detail).view()->formImage();
        const QImage drawn = form.copy(w.controls().deviceRect(u"Image1"));
        const QImage expected = image1.picture.scaled(drawn.size()).convertToFormat(drawn.format());
        for (const QPoint p : {QPoint(2, 2), QPoint(drawn.width() - 3, drawn.height() - 3),
                               QPoint(drawn.width() / 2, drawn.height() / 2)}) {
            const QRgb a = drawn.pixel(p), b = expected.pixel(p);
            QVERIFY2(qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) < 60,
                     qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
        }
    }

    // A click on the screenshot itself and one on the rim around it both enlarge it; the
    // enlarged picture is decoded from the file at the enlarged size.
    void bothEnlarge_data() {
        QTest::addColumn<bool>("onRim");
        QTest::newRow("the screenshot") << false;
        QTest::newRow("the rim") << true;
    }
    void bothEnlarge() {
        QFETCH(bool, onRim);
        World w;
        w.putScreenshot("0042");
        w.openDetail("0042");
        platform::FormEngine& form = w.controls();
        const QPoint p = onRim ? rimPoint(form) : w.centreOf("Image1");
        QCOMPARE(form.hitTest(p)->name, QString(onRim ? "BildschirmfotoAuswahl" : "Image1"));
        form.mouseMove(p);
        QCOMPARE(w.visible("Bildschirmfoto"), onRim);
        form.click(p);

        QVERIFY(w.form3().isEnlarged());
        QVERIFY(w.visible("Grossbild"));
        const QImage big = form.control(u"Grossbild").picture;
        QCOMPARE(big.size(), form.deviceRect(u"Grossbild").size());
        QVERIFY(isRedTopLeft(big));
        QCOMPARE(form.hitTest(w.centreOf("Image1"))->name, QString("Grossbild"));
        // The rim click also puts the rim and its glow away; the picture click leaves
        // them under the enlarged view.
        QCOMPARE(w.visible("BildschirmfotoAuswahl"), !onRim);
        if (onRim) QVERIFY(!w.visible("Bildschirmfoto"));
    }

    void placeholderEnlargesToo() {
        World w;
        w.openDetail("0043");
        w.controls().click(w.centreOf("Image1"));
        QVERIFY(w.visible("Grossbild"));
        QCOMPARE(w.controls().control(u"Grossbild").picture, placeholder());
    }

    // The CD went away after the screenshot was shown: the enlarged view shows the
    // picture the frame shows.
    void enlargingAfterTheFileWentAway() {
        World w;
        const QString path = w.putScreenshot("0042");
        w.openDetail("0042");
        QVERIFY(QFile::remove(path));
        w.controls().click(w.centreOf("Image1"));
        QVERIFY(w.visible("Grossbild"));
        QCOMPARE(w.controls().control(u"Grossbild").picture, w.controls().control(u"Image1").picture);
    }

    // While enlarged, a click anywhere on the enlarged picture returns to normal.
    void clickAnywhereOnTheEnlargedPictureReturns_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("top left corner") << "topLeft";
        QTest::newRow("over the home page field") << "Label9";
        QTest::newRow("over the install button") << "Installieren";
        QTest::newRow("bottom right corner") << "bottomRight";
    }
    void clickAnywhereOnTheEnlargedPictureReturns() {
        QFETCH(QString, where);
        World w;
        w.putScreenshot("0042");
        w.openDetail("0042");
        platform::FormEngine& form = w.controls();
        form.click(rimPoint(form));
        QVERIFY(w.visible("Grossbild"));
        const QRect big = form.deviceRect(u"Grossbild");
        const QPoint p = where == "topLeft"       ? big.topLeft() + QPoint(1, 1)
                         : where == "bottomRight" ? big.bottomRight() - QPoint(1, 1)
                                                  : form.deviceRect(where).center();
        QCOMPARE(form.hitTest(p)->name, QString("Grossbild"));
        form.click(p);
        QVERIFY(!w.visible("Grossbild"));
        QVERIFY(w.visible("BildschirmfotoAuswahl"));
        QVERIFY(w.form3().controls().hitTest(rimPoint(form)));
    }

    // Leaving the detail menu by any of its ways out while enlarged, then opening it for
    // another item, shows the new item's screenshot in normal size.
    void leavingWhileEnlarged_data() {
        QTest::addColumn<QString>("wayOut");
        QTest::newRow("back") << "ZuruckAufrufen";
        QTest::newRow("main menu") << "HauptmenuAufrufen";
        QTest::newRow("search menu") << "SuchenMenuAufrufen";
        QTest::newRow("visual index") << "VisuellerIndexButtomAufrufen";
        QTest::newRow("exit question answered No") << "EndeAufrufen";
    }
    void leavingWhileEnlarged() {
        QFETCH(QString, wayOut);
        World w;
        w.putScreenshot("0042");
        const QString other = w.putScreenshot("0044");
        w.openDetail("0042");
        w.controls().click(rimPoint(w.controls()));
        QVERIFY(w.form3().isEnlarged());
        w.controls().clickOn(wayOut);
        QVERIFY(!w.form3().isEnlarged());
        QVERIFY(w.visible("BildschirmfotoAuswahl"));
        QCOMPARE(w.form3().isVisible(), wayOut == "EndeAufrufen");
        if (wayOut == "EndeAufrufen") {
            QCOMPARE(w.fakes.messageBoxes.shown.size(), 1);
            w.leaveDetail();
        }
        w.openDetail("0044");
        QVERIFY(!w.visible("Grossbild"));
        QVERIFY(w.visible("BildschirmfotoAuswahl"));
        QVERIFY(QFileInfo(w.controls().control(u"Image1").tag) == QFileInfo(other));
        QCOMPARE(w.controls().hitTest(w.centreOf("Image1"))->name, QString("Image1"));
    }

    // A Restart while enlarged changes the frame only; the enlarged picture stays the
    // one taken at the click.
    void restartWhileEnlargedChangesOnlyTheFrame() {
        World w;
        w.putScreenshot("0042");
        w.openDetail("0042");
        w.controls().click(w.centreOf("Image1"));
        const QImage taken = w.controls().control(u"Grossbild").picture;
        w.state.DetailLeitzahl = "0043";  // no screenshot
        w.form3().Restart();
        QCOMPARE(w.controls().control(u"Image1").picture, placeholder());
        QCOMPARE(w.controls().control(u"Grossbild").picture, taken);
        QVERIFY(w.visible("Grossbild"));
    }
};

QTEST_MAIN(DetailScreenshotTest)
#include "tst_detailscreenshot.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index's picture page and its selection: where a screenshot comes from, what
// a damaged or changed file shows, hover, click and the delayed double click into the
// detail menu, with the hand-over carrying the frame's real item.

#include "model/catalog/Categories.h"
#include "toolkit/FaceResources.h"
#include "tests/support/Widgets.h"
#include "tests/menus/visualindex/VisualWorld.h"

#include <QBuffer>
#include <QTest>

using vitest::World;

namespace {

QImage placeholder() { return platform::resourcePicture(skin::FramePlaceholderId); }

}  // namespace

class PicturePageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(!placeholder().isNull()); }

    // Where frame 2's picture (item 0102) comes from.
    void screenshotSource_data() {
        QTest::addColumn<bool>("inJpg");
        QTest::addColumn<bool>("inItemDir");
        QTest::addColumn<QString>("shown");  // "jpg", "item" or "placeholder"
        QTest::newRow("both: JPG wins") << true << true << "jpg";
        QTest::newRow("only in the item directory") << false << true << "item";
        QTest::newRow("only in JPG") << true << false << "jpg";
        QTest::newRow("none") << false << false << "placeholder";
    }
    void screenshotSource() {
        QFETCH(bool, inJpg);
        QFETCH(bool, inItemDir);
        QFETCH(QString, shown);
        World w;
        const QString jpg = w.jpgPath(w.cd1, "0102");
        if (!inJpg) QFile::remove(jpg);
        const QString own =
            inItemDir ? w.putItemFile(w.cd1, "0102", ".jpg", testing::jpegBytes(vitest::itemPicture(30))) : QString();
        w.openVisualIndex();
        const QImage expected = shown == "jpg" ? w.decoded(jpg) : shown == "item" ? w.decoded(own) : placeholder();
        QVERIFY(!expected.isNull());
        QCOMPARE(w.framePicture(2), expected);
        QVERIFY(w.control("Bild2Picture").visible);
        QCOMPARE(w.control("Bild2Picture").tooltip, QString("Beer    Naar het detailvenster via een dubbelklik"));
        QCOMPARE(w.control("Bild2Text").tag, QString("0102"));
    }

    // A damaged file of any kind the CDs have on the page shows the placeholder; the
    // build ends, and the next page is built as usual.
    void aDamagedFileShowsThePlaceholderAndTheNextPageBuilds_data() {
        QTest::addColumn<QByteArray>("file");
        const QImage picture = vitest::itemPicture(2);
        const auto encoded = [&picture](QImage::Format format, const char* kind) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.convertToFormat(format).save(&buffer, kind);
            return bytes;
        };
        const QByteArray jpeg = testing::jpegBytes(picture), png16 = encoded(QImage::Format_RGBX64, "png");
        const QByteArray palette = encoded(QImage::Format_Indexed8, "png"), bmp = encoded(QImage::Format_RGB32, "bmp");
        QByteArray changed = png16;
        changed[png16.size() / 2] = char(changed[png16.size() / 2] ^ 0x20);
        QTest::newRow("JPEG cut in half") << jpeg.left(jpeg.size() / 2);
        QTest::newRow("16-bit PNG cut in half") << png16.left(png16.size() / 2);
        QTest::newRow("16-bit PNG with a byte changed") << changed;
        QTest::newRow("palette PNG without its end") << palette.chopped(12);
        QTest::newRow("BMP cut short") << bmp.chopped(100);
    }
    void aDamagedFileShowsThePlaceholderAndTheNextPageBuilds() {
        QFETCH(QByteArray, file);
        World w;
        w.put(w.cd1, "JPG/0103.jpg", file);
        visualindex::Form2& f = w.openVisualIndex();
        QCOMPARE(w.framePicture(3), placeholder());
        QVERIFY(w.control("Bild3Picture").visible);
        QCOMPARE(w.framePicture(4), w.decoded(w.jpgPath(w.cd1, "0104")));
        QCOMPARE(w.state.BildseiteStatus, QString());

        w.scrollPageDown();
        w.rebuildNow();
        QCOMPARE(w.frameItems().first(), QString("0108"));
        QCOMPARE(w.framePicture(1), w.decoded(w.jpgPath(w.cd1, "0108")));
        QCOMPARE(f.DBGrid().topRow(), 7);
    }

    // The same path with new contents is shown new at the next build.
    void aChangedScreenshotIsShownNew() {
        World w;
        w.openVisualIndex();
        const QImage before = w.framePicture(1);
        w.putPicture(w.cd1, "0101", vitest::itemPicture(40, {320, 240}));
        w.form2().Kategorieauswahl().setPosition(0);
        w.rebuildNow();
        const QImage after = w.framePicture(1);
        QVERIFY(after != before);
        QCOMPARE(after, w.decoded(w.jpgPath(w.cd1, "0101")));
    }

    void aBuildUnderWayDropsTheRequest() {
        World w;
        w.openVisualIndex();
        w.state.BildseiteStatus = "Work";
        w.c().setTag(u"Bild1Text", "stale");
        w.form2().BildseiteAufbauen();
        QCOMPARE(w.control("Bild1Text").tag, QString("stale"));
        QCOMPARE(w.state.BildseiteStatus, QString("Work"));
    }

    void hoverFromPictureTwoToThree() {
        World w;
        w.openVisualIndex();
        w.c().mouseMoveOver(u"Bild2Picture");
        QVERIFY(w.control("Bild2Rahmen").visible);
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Beer"));
        w.c().mouseMoveOver(u"Bild3Picture");
        QVERIFY(w.control("Bild3Rahmen").visible);
        QVERIFY(!w.control("Bild2Rahmen").visible);
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Cavia"));
        // Frame 5 also turns the Produkt highlight off.
        w.c().show(u"Produkt");
        w.c().mouseMoveOver(u"Bild5Picture");
        QVERIFY(!w.control("Produkt").visible);
        QVERIFY(!w.control("Bild3Rahmen").visible);
        // The bare form: every frame off, the current program's name back.
        w.c().backgroundMouseMove();
        for (int i = 1; i <= 7; ++i) QVERIFY(!w.control(QString("Bild%1Rahmen").arg(i)).visible);
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Aap"));
    }

    // The real mouse: the pixel under the pointer decides the frame.
    void theMouseOverAPictureLightsItsFrame() {
        World w;
        w.openVisualIndex();
        w.c().mouseMove(w.c().deviceRect(u"Bild4Picture").center());
        QVERIFY(w.control("Bild4Rahmen").visible);
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Das"));
        w.c().mouseMove(QPoint(5, 300));
        QVERIFY(!w.control("Bild4Rahmen").visible);
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Aap"));
    }

    void clickOnPictureSix() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        w.c().mouseMoveOver(u"Bild6Picture");
        w.c().click(w.c().deviceRect(u"Bild6Picture").center());
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0106"));
        QCOMPARE(w.control("Leitzahl").caption, QString("0106"));
        QCOMPARE(w.control("Label1").caption, QString("0106"));
        QCOMPARE(w.control("Label7").caption, QString("2"));
        QCOMPARE(w.control("Readme").tooltip, QString("Infobestand van Fret"));
        QCOMPARE(w.control("Installieren").tooltip, QString("Installatie van Fret"));
        QCOMPARE(w.control("AktuellesProgramm").tag, QString("Fret"));
        QCOMPARE(f.DBGrid().currentRow(), 5);
        QCOMPARE(testing::widget(f.DBGrid()).currentVisibleRow(), 5);
        QCOMPARE(f.DBGrid().topRow(), 0);
        // Not rebuilt: the page stays, the frame under the mouse stays lit.
        QVERIFY(!w.rebuildTimer().running());
        QCOMPARE(w.frameItems().first(), QString("0101"));
        QVERIFY(w.control("Bild6Rahmen").visible);
        // The bare form now restores the picked name.
        w.c().backgroundMouseMove();
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Fret"));
    }

    // Double click on picture 4, then a click on picture 2 within the second: the detail
    // menu opens for picture 2's item, with its real number and category.
    void doubleClickThenAnotherPictureWithinTheSecond() {
        World w;
        w.openVisualIndex();
        testing::ManualTimer& delay = w.fakes.timers["Form2.WAit_For_Refresh"];
        const QPoint four = w.c().deviceRect(u"Bild4Picture").center();
        w.c().click(four);
        w.c().doubleClick(four);
        QCOMPARE(delay.interval(), 1000);
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0104"));
        QCOMPARE(w.form2().DBGrid().currentRow(), 3);
        QVERIFY(w.frame->formUnloaded(shell::Menu::VisualIndex).isVisible());

        w.fakes.timers.advance(500);
        w.c().click(w.c().deviceRect(u"Bild2Picture").center());
        QVERIFY(w.frame->formUnloaded(shell::Menu::VisualIndex).isVisible());
        w.fakes.timers.advance(499);
        QVERIFY(!w.frame->isLoaded(shell::Menu::Detail));
        w.fakes.timers.advance(1);
        QVERIFY(!delay.running());
        QVERIFY(w.frame->formUnloaded(shell::Menu::Detail).isVisible());
        QCOMPARE(w.frame->windowTitle(), QString("Korvalis - Detailmenu"));
        QCOMPARE(w.state.DetailLeitzahl, QString("0102"));
        QCOMPARE(w.state.DetailKategorie, catalog::categoryName("1"));
    }

    // A picture that shows the placeholder opens like any other; so does the Detail hot
    // spot, with the item of the page, never the box's design text.
    void thePlaceholderOpensLikeAnyOther() {
        World w;
        QFile::remove(w.jpgPath(w.cd1, "0107"));
        w.openVisualIndex();
        QCOMPARE(w.framePicture(7), placeholder());
        w.c().click(w.c().deviceRect(u"Bild7Picture").center());
        w.c().doubleClick(w.c().deviceRect(u"Bild7Picture").center());
        QVERIFY(w.fakes.timers["Form2.WAit_For_Refresh"].fire());
        QCOMPARE(w.state.DetailLeitzahl, QString("0107"));
        QCOMPARE(w.state.DetailKategorie, catalog::categoryName("2"));
        QVERIFY(w.state.ZurueckZiel.isEmpty());
    }

    void theDetailHotSpotHandsOverTheCurrentItem() {
        World w;
        w.openVisualIndex();
        w.scrollPageDown();
        w.rebuildNow();
        w.c().clickOn(u"DetailAufrufen");
        QCOMPARE(w.state.DetailLeitzahl, QString("0108"));
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0108"));
        QCOMPARE(w.state.DetailKategorie, catalog::categoryName("2"));
        w.frame->formUnloaded(shell::Menu::Detail).controls().clickOn(u"ZuruckAufrufen");
        QVERIFY(w.frame->formUnloaded(shell::Menu::VisualIndex).isVisible());
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0108"));
    }

    // Grid double click: the same one-second delay.
    void theGridsDoubleClickArmsTheDelay() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        f.DBGrid().setCurrentRow(2);
        Q_EMIT testing::widget(f.DBGrid()).dblClick();
        QVERIFY(w.fakes.timers["Form2.WAit_For_Refresh"].fire());
        QCOMPARE(w.state.DetailLeitzahl, QString("0103"));
    }
};

QTEST_MAIN(PicturePageTest)
#include "tst_picturepage.moc"

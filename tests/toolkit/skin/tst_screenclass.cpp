// SPDX-License-Identifier: GPL-3.0-or-later
// Screen classes, the small-screen rule and the choice of face set.

#include "toolkit/FormTables.h"
#include "toolkit/skin/ScreenClass.h"

#include <QTest>

using skin::FaceSet;
using skin::ScreenClass;

// The test table stores its cells by meta type, which is how the enum columns below are written
// and fetched. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(skin::ScreenClass)
Q_DECLARE_METATYPE(skin::FaceSet)

class ScreenClassTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pins both borders from either side: below 7200 is refused, 7200 up to and including 8000 is
    // warned, and 8001 is normal.
    void byHeightInTwips_data() {
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<ScreenClass>("expected");
        QTest::addColumn<bool>("shifted");
        // The shifted position is also reported for a refused height; needsSmallScreenPosition has
        // no lower limit here.
        QTest::newRow("7199 refused") << 7199 << ScreenClass::TooSmall << true;
        QTest::newRow("7200 warned") << 7200 << ScreenClass::Small << true;
        QTest::newRow("8000 warned") << 8000 << ScreenClass::Small << true;
        QTest::newRow("8001 normal") << 8001 << ScreenClass::Normal << false;
        QTest::newRow("9000 normal") << 9000 << ScreenClass::Normal << false;
    }
    void byHeightInTwips() {
        QFETCH(int, heightTwips);
        QFETCH(ScreenClass, expected);
        QFETCH(bool, shifted);
        QCOMPARE(skin::screenClass(heightTwips), expected);
        QCOMPARE(skin::needsSmallScreenPosition(heightTwips), shifted);
    }

    // The rows carry the intermediate height as well as the class, so a failure shows whether the
    // conversion or the classification changed.
    void byRowsAndScaling_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<ScreenClass>("expected");
        QTest::newRow("800x600 at 96 dpi") << 600 << 1.0 << 9000 << ScreenClass::Normal;
        QTest::newRow("800x600 at 120 dpi") << 600 << 1.25 << 7200 << ScreenClass::Small;
        QTest::newRow("640x480 at 96 dpi") << 480 << 1.0 << 7200 << ScreenClass::Small;
        QTest::newRow("640x480 at 120 dpi") << 480 << 1.25 << 5760 << ScreenClass::TooSmall;
        QTest::newRow("1024x768 at 120 dpi") << 768 << 1.25 << 9216 << ScreenClass::Normal;
        // Only 100 twips above the warned range, so a small change in the conversion would move
        // this common setup into it.
        QTest::newRow("1920x1080 at 200 %") << 1080 << 2.0 << 8100 << ScreenClass::Normal;
        // Any other scaling: rows x 1440 / dpi, the dpi being 96 x the scaling.
        QTest::newRow("1920x1080 at 150 %") << 1080 << 1.5 << 10800 << ScreenClass::Normal;
        // 96 x 1.33 is 127.68, rounded to 128 dpi before the division: 1080 x 1440 / 128 is
        // exactly 12150. With the unrounded dpi the result would be about 12180.
        QTest::newRow("1920x1080 at 133 %") << 1080 << 1.33 << 12150 << ScreenClass::Normal;
        QTest::newRow("1920x1080 at 175 %") << 1080 << 1.75 << 9257 << ScreenClass::Normal;
        QTest::newRow("1920x1080 at 250 %") << 1080 << 2.5 << 6480 << ScreenClass::TooSmall;
        QTest::newRow("1366x768 at 150 %") << 768 << 1.5 << 7680 << ScreenClass::Small;
        // 1440 x 1440 / 168 is 12342.86, and 12342 is expected: the height is cut to whole twips,
        // not rounded.
        QTest::newRow("2560x1440 at 175 %") << 1440 << 1.75 << 12342 << ScreenClass::Normal;
        QTest::newRow("3840x2160 at 200 %") << 2160 << 2.0 << 16200 << ScreenClass::Normal;
        QTest::newRow("3840x2160 at 300 %") << 2160 << 3.0 << 10800 << ScreenClass::Normal;
        // Many rows do not help at a high scaling: 900 x 1440 / 192 is 6750, under the 7200 limit.
        QTest::newRow("1600x900 at 200 %") << 900 << 2.0 << 6750 << ScreenClass::TooSmall;
    }
    void byRowsAndScaling() {
        QFETCH(int, rows);
        QFETCH(double, ratio);
        QFETCH(int, heightTwips);
        QFETCH(ScreenClass, expected);
        // The dpi is checked first because the height is computed from it.
        QCOMPARE(skin::dpiForDevicePixelRatio(ratio), qRound(96 * ratio));
        QCOMPARE(skin::screenHeightTwips(rows, ratio), heightTwips);
        QCOMPARE(skin::screenClass(skin::screenHeightTwips(rows, ratio)), expected);
    }

    // Both values are negative, which moves a form left and up. At 15 twips per pixel, -750 is 50
    // pixels.
    void smallScreenPosition() { QCOMPARE(skin::SmallScreenPositionTwips, QPoint(-750, -400)); }

    // The large set is an equality test on the form height, not a threshold.
    void faceSetByFormHeight_data() {
        // The neighbours on both sides of 8496 must give the normal set, and so must a clearly
        // greater height.
        QTest::addColumn<int>("formHeight");
        QTest::addColumn<FaceSet>("expected");
        QTest::newRow("8495") << 8495 << FaceSet::Normal;
        QTest::newRow("8496") << 8496 << FaceSet::Large;
        QTest::newRow("8497") << 8497 << FaceSet::Normal;
        QTest::newRow("8520 (96 dpi design height)") << 8520 << FaceSet::Normal;
    }
    void faceSetByFormHeight() {
        QFETCH(int, formHeight);
        QFETCH(FaceSet, expected);
        QCOMPARE(skin::faceSetForFormHeight(formHeight), expected);
    }

    // Each height is a whole number of device pixels in twips: 567 x 15, 708 x 12 and 852 x 10.
    // Only the middle one equals the height that selects the large set.
    void formHeightByScaling_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("formHeight");
        QTest::newRow("100 %") << 1.0 << 8505;
        QTest::newRow("125 %") << 1.25 << 8496;
        QTest::newRow("150 %") << 1.5 << 8520;
    }
    void formHeightByScaling() {
        QFETCH(double, ratio);
        QFETCH(int, formHeight);
        QCOMPARE(skin::formOuterHeightTwips(ratio), formHeight);
    }

    // 125 % takes the large set, and no other scaling from 50 % to 400 % does.
    void onlyTheTwentyFivePercentStepTakesTheLargeSet() {
        // Counting in whole percent and dividing each time avoids the error that adding 0.01
        // repeatedly would build up.
        for (int percent = 50; percent <= 400; ++percent) {
            const double ratio = percent / 100.0;
            const FaceSet set = skin::faceSetForFormHeight(skin::formOuterHeightTwips(ratio));
            // Comparing the two truths checks both directions: 125 must take the large set, and
            // any other step must not. The message names the failing percentage.
            QVERIFY2((set == FaceSet::Large) == (percent == 125), qPrintable(QString::number(percent)));
        }
    }

    // The four ids differ, so a mix-up of set or of lit and plain picture shows at once.
    void facesOfTheChosenSet() {
        const platform::FaceIds mainMenu{
            .background = 14, .highlighted = 15, .largeBackground = 23, .largeHighlighted = 24};
        QCOMPARE(skin::backgroundId(mainMenu, FaceSet::Normal), 14);
        QCOMPARE(skin::highlightedId(mainMenu, FaceSet::Normal), 15);
        QCOMPARE(skin::backgroundId(mainMenu, FaceSet::Large), 23);
        QCOMPARE(skin::highlightedId(mainMenu, FaceSet::Large), 24);
        QCOMPARE(skin::faceSize(FaceSet::Normal), QSize(720, 540));
        QCOMPARE(skin::faceSize(FaceSet::Large), QSize(902, 677));
        // These are 1440 / 96 and 1440 / 120, the twips in one pixel at the dpi each set is drawn
        // for.
        QCOMPARE(skin::faceTwipsPerPixel(FaceSet::Normal), 15);
        QCOMPARE(skin::faceTwipsPerPixel(FaceSet::Large), 12);
    }
};

// Nothing here touches a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ScreenClassTest)
#include "tst_screenclass.moc"

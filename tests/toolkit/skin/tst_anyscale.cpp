// SPDX-License-Identifier: GPL-3.0-or-later
// The program at a scaling the build made no faces for, as Qt really reports it
// (QT_SCALE_FACTOR on the offscreen platform, see CMakeLists.txt): the start-up goes
// through without a refusal, the main menu's face is painted at the device's pixels, and
// in the window as Qt draws it a lit button is the highlighted copy at the same device
// pixels while the rest of the face stays as it is.

#include "services/real/QtScreenMetrics.h"
#include "toolkit/skin/MenuFaces.h"
#include "tests/menus/ShellWorld.h"
#include "tests/support/Widgets.h"

#include <QTest>

namespace {

QPoint centre(const platform::FormEngine& c, const QString& name) { return c.deviceRect(name).center(); }

}  // namespace

class AnyScaleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAndDrawsAtTheDevicePixels() {
        const double expected = qEnvironmentVariable("KORVALIS_EXPECT_DPR").toDouble();
        const QSize faceSize = QSize(qEnvironmentVariable("KORVALIS_EXPECT_FACE_WIDTH").toInt(),
                                     qEnvironmentVariable("KORVALIS_EXPECT_FACE_HEIGHT").toInt());
        testing::ShellWorld w;
        w.fakes.screen.info = platform::QtScreenMetrics().screen();
        QCOMPARE(w.fakes.screen.info.devicePixelRatio, expected);

        w.start();
        QVERIFY(w.state.EndeMarke.isEmpty());
        QVERIFY(w.fakes.messageBoxes.shown.isEmpty());
        shell::MenuForm& main = w.form(shell::Menu::Main);
        QCOMPARE(main.faceSet(), skin::FaceSet::Normal);
        QCOMPARE(testing::widget(main.view()).background().size(), faceSize);
        QCOMPARE(main.highlightedFace().size(), faceSize);

        w.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
        platform::FormView* view = &testing::widget(main.view());
        // Qt keeps the window's scaling in single precision (1.33 becomes 1.3299866).
        QVERIFY(qAbs(view->devicePixelRatioF() - expected) < 1e-4);

        // A real mouse move over the hot spot, in the view's logical coordinates.
        platform::FormEngine& c = main.controls();
        const QPoint over = centre(c, "SuchenMenuAufrufen");
        QTest::mouseMove(view, QPoint(qRound(over.x() / expected), qRound(over.y() / expected)));
        QTRY_VERIFY(c.control(u"SuchenMenu").visible);

        QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(qAbs(shown.devicePixelRatio() - expected) < 1e-4);
        shown.setDevicePixelRatio(1.0);  // compared as device pixels
        const QImage face = testing::widget(main.view()).background().convertToFormat(QImage::Format_RGB32);
        const QImage lit = main.highlightedFace().convertToFormat(QImage::Format_RGB32);
        const QRect on = c.deviceRect(u"SuchenMenu");
        const QRect off = c.deviceRect(u"VisuellerIndexButtom");
        QCOMPARE(shown.copy(on), lit.copy(on));
        QCOMPARE(shown.copy(off), face.copy(off));
        QVERIFY(lit.copy(on) != face.copy(on));
        // Not a scaled-up 720 x 540 face: the painted one has the device's own detail.
        QVERIFY(face != skin::menuFaces(c.layout(), skin::FaceSet::Normal, 1.0)
                            .background.scaled(faceSize)
                            .convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(AnyScaleTest)
#include "tst_anyscale.moc"

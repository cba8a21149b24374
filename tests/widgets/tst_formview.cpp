// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/toolkit/SampleForm.h"

#include "toolkit/Twips.h"
#include "widgets/CrossMarks.h"
#include "widgets/FormView.h"
#include "widgets/ListBox.h"
#include "widgets/TextBox.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <future>

using platform::FormEngine;
using platform::FormView;

namespace {

// Red and green both depend on salt, so images made with salts 0 and 101 differ at every pixel (0,
// 0 is 0, 0, 0 in one and 101, 101, 0 in the other). A match with one of them therefore rules out
// the other. The steps per pixel make a copy shifted by one pixel show up as well.
QImage pattern(QSize size, int salt) {
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + salt) & 255, (y * 5 + salt) & 255, (x + y * 3) & 255));
    return img;
}

// Where two images of the same size differ inside rect; empty when they agree.
QString firstDifference(const QImage& a, const QImage& b, const QRect& rect) {
    // The bounds are inclusive because QRect::right() is left + width - 1. The rectangle must lie
    // inside both images. An empty one runs no step and counts as agreement.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                return QStringLiteral("pixel %1, %2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y) & 0xffffff, 6, 16)
                    .arg(b.pixel(x, y) & 0xffffff, 6, 16);
    // A null string equals the QString() the callers compare with, so a failing QCOMPARE prints
    // the first differing pixel and its two colours.
    return {};
}

// Gives a point, not a rectangle: the centre in the whole logical pixels that QTest::mouseMove
// expects. At a ratio of 1.25, device x 125 is logical x 100.
QPoint logicalRectOfDeviceCentre(const QRect& device, double ratio) {
    return platform::logicalRectOfDevice(device, ratio).center().toPoint();
}

}  // namespace

// Every case builds its own engine from sample::Layout and then a view on it. The order matters:
// the view is made with a reference to the engine, so the engine has to be created first and go
// last. Cases change the engine and read the result back as an image, or send events to the view
// and read the engine's controls.
class FormViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The lit rectangle on the form is the highlighted copy at the same device pixels,
    // and the face shows unchanged right up to its edge.
    void litButtonIsTheHighlightedCopy_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("125 %") << 1.25;
    }
    void litButtonIsTheHighlightedCopy() {
        QFETCH(double, ratio);
        FormEngine engine(sample::Layout);
        // The ratio is set before the size is asked for, because both test pictures and the
        // rectangles compared later are in device pixels at this ratio.
        engine.setDevicePixelRatio(ratio);
        const QSize device = engine.clientDeviceSize();
        const QImage face = pattern(device, 0);
        const QImage lit = pattern(device, 101);
        FormView view(engine);
        view.setBackground(face);
        engine.setCaption(u"Titel", QString());  // keep the face bare around the buttons
        // When the cut fails, the engine's own error text becomes the failure message, and the
        // case ends before any pixel is compared.
        QVERIFY2(engine.cutHighlights(lit), qPrintable(engine.lastCutError()));
        engine.show(u"Knopf");

        const QImage shown = view.formImage();
        QCOMPARE(shown.size(), device);
        const QRect knopf = engine.deviceRect(u"Knopf");
        const QRect selbst = engine.deviceRect(u"Selbst");
        const QRect anderer = engine.deviceRect(u"Anderer");
        QCOMPARE(firstDifference(shown, lit, knopf), QString());
        // Only Knopf is shown by this case, yet Selbst must be lit too while Anderer stays face,
        // so one image checks both outcomes.
        QCOMPARE(firstDifference(shown, lit, selbst), QString());
        QCOMPARE(firstDifference(shown, face, anderer), QString());  // dark
        // One pixel around the lit button is face again.
        const QRect ring = knopf.adjusted(-1, -1, 1, 1);
        // The four strips are the top row, bottom row, left column and right column of the ring.
        // bottomLeft() and topRight() already name the last row and column inside it, so no
        // further offset is needed: a button over 20 to 29 gives a ring over 19 to 30.
        for (const QRect& edge :
             {QRect(ring.topLeft(), QSize(ring.width(), 1)), QRect(ring.bottomLeft(), QSize(ring.width(), 1)),
              QRect(ring.topLeft(), QSize(1, ring.height())), QRect(ring.topRight(), QSize(1, ring.height()))})
            QCOMPARE(firstDifference(shown, face, edge), QString());

        // Hiding must bring the face back in the same rectangle, with nothing of the highlight
        // left behind.
        engine.hide(u"Knopf");
        QCOMPARE(firstDifference(view.formImage(), face, knopf), QString());
    }

    // The same on a real window: the engine takes the screen's ratio (the test runs at
    // 100 % and, with QT_SCALE_FACTOR=1.25, at 125 %), and the window's own backing store
    // shows the highlighted copy at the lit button's device pixels.
    void litButtonOnTheScreen() {
        FormEngine engine(sample::Layout);
        FormView view(engine);
        // The window is shown before its ratio is read, since the ratio belongs to the screen it
        // lands on. The pictures can be made only after that.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Without the variable the screen's own ratio is accepted as it is. With it, a platform
        // that ignored the scaling would otherwise let the 125 % run pass while testing 100 %.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(view.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        engine.setDevicePixelRatio(view.devicePixelRatioF());
        const QSize device = engine.clientDeviceSize();
        const QImage face = pattern(device, 0);
        const QImage lit = pattern(device, 101);
        view.setBackground(face);
        QVERIFY2(engine.cutHighlights(lit), qPrintable(engine.lastCutError()));
        const QRect r = engine.deviceRect(u"AndererAufrufen");
        // The mouse position is in logical pixels and deviceRect is not, so the centre is
        // converted first. Moving over AndererAufrufen is what makes Anderer visible; the move is
        // handled through events, hence the retry below.
        QTest::mouseMove(&view, logicalRectOfDeviceCentre(r, engine.devicePixelRatio()));
        QTRY_VERIFY(engine.control(u"Anderer").visible);
        // The grabbed image has the view's ratio, but its pixels are addressed in device
        // coordinates, so the engine's device rectangles index it directly.
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), engine.devicePixelRatio());
        const QRect anderer = engine.deviceRect(u"Anderer");
        QCOMPARE(firstDifference(shown, lit, anderer), QString());
        QCOMPARE(firstDifference(shown, face, engine.deviceRect(u"Knopf")), QString());
        // The column just right of Anderer and, below, the row just under it must be face: right()
        // and bottom() are the last pixels inside, so + 1 is the first outside.
        QCOMPARE(firstDifference(shown, face, QRect(anderer.right() + 1, anderer.top(), 1, anderer.height())),
                 QString());
        QCOMPARE(firstDifference(shown, face, QRect(anderer.left(), anderer.bottom() + 1, anderer.width(), 1)),
                 QString());
    }

    void mouseOverTheFormRunsTheHoverRules() {
        FormEngine engine(sample::Layout);
        FormView view(engine);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseMove(&view, engine.deviceRect(u"KnopfAufrufen").center());
        QTRY_VERIFY(engine.control(u"Knopf").visible);
        // A point away from KnopfAufrufen. Leaving the hot spot has to hide Knopf again, so the
        // case waits for the opposite of what it just saw.
        QTest::mouseMove(&view, QPoint(5, 100));
        QTRY_VERIFY(!engine.control(u"Knopf").visible);
        QVERIFY(!engine.control(u"Selbst").visible);
    }

    void clickThenDoubleClick() {
        FormEngine engine(sample::Layout);
        FormView view(engine);
        QStringList log;
        engine.onClick(u"KnopfAufrufen", [&] { log << "click"; });
        engine.onDblClick(u"KnopfAufrufen", [&] { log << "dblclick"; });
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint at = engine.deviceRect(u"KnopfAufrufen").center();
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&view, Qt::LeftButton, {}, at);
        QTest::mouseClick(&view, Qt::RightButton, {}, at);
        // The whole log is compared, so the right click must add nothing and the double click must
        // not bring a second "click".
        QCOMPARE(log, (QStringList{"click", "dblclick"}));
        // Press on the hot spot, release elsewhere: no click.
        log.clear();
        // Press and release fall on different places, so this tells a click tied to both ends from
        // one that fires on the press or the release alone.
        QTest::mousePress(&view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(log, QStringList{});
    }

    void tooltipOfTheControlUnderTheMouse() {
        FormEngine engine(sample::Layout);
        FormView view(engine);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint at = engine.deviceRect(u"KnopfAufrufen").center();
        // The help event is sent directly, so the case does not depend on the hover delay. It
        // carries the position twice, relative to the view and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, view.mapToGlobal(at));
        QApplication::sendEvent(&view, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Naar de knop"));
        // The tooltip is shared by the whole application, so it is taken down here rather than
        // left showing for later cases.
        QToolTip::hideText();
    }

    // Real widgets sit at their rectangle in logical pixels, show and hide with their
    // control, carry its tooltip, and their mouse moves run the control's hover rule.
    void hostedWidgetsFollowTheirControls() {
        FormEngine engine(sample::Layout);
        FormView view(engine);
        auto* box = new platform::TextBox;
        auto* grid = new platform::ListBox;
        view.host(u"Suchtext", box);
        view.host(u"DBGrid", grid);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(box->geometry(), QRect(20, 200, 160, 18));
        QCOMPARE(view.hosted(u"DBGrid"), grid);
        QVERIFY(box->isVisible());
        engine.hide(u"Suchtext");
        QVERIFY(!box->isVisible());
        // The text is changed after the list was hosted, so this checks that later changes reach
        // the widget and not just the text present at hosting.
        engine.setTooltip(u"DBGrid", QStringLiteral("Naar het detailvenster via een dubbelklik"));
        QCOMPARE(grid->toolTip(), QStringLiteral("Naar het detailvenster via een dubbelklik"));

        engine.show(u"Knopf");
        // The move goes to the viewport, the child that receives the mouse in a scrolling list.
        // Knopf is shown first because otherwise the wait for it to be hidden would succeed
        // without any move.
        QTest::mouseMove(grid->viewport(), QPoint(10, 10));
        QTRY_VERIFY(!engine.control(u"Knopf").visible);
    }

    // A picture is stretched to its rectangle; unstretched it shows its own pixels from
    // the top left corner, cut to the rectangle.
    void pictures() {
        FormEngine engine(sample::Layout);
        FormView view(engine);
        QImage face(engine.clientDeviceSize(), QImage::Format_RGB32);
        face.fill(Qt::gray);
        view.setBackground(face);
        // Four single-colour pixels stretched to 100 x 60 give quarters of 50 x 30. The samples
        // lie 10 pixels in from the corners, well clear of the seams where smooth scaling may mix
        // colours.
        QImage quarters(2, 2, QImage::Format_RGB32);
        quarters.setPixel(0, 0, qRgb(255, 0, 0));
        quarters.setPixel(1, 0, qRgb(0, 255, 0));
        quarters.setPixel(0, 1, qRgb(0, 0, 255));
        quarters.setPixel(1, 1, qRgb(255, 255, 255));
        engine.setPicture(u"Image1", quarters);
        const QRect r = engine.deviceRect(u"Image1");  // 20, 230, 100 x 60
        QImage shown = view.formImage();
        QCOMPARE(shown.pixelColor(r.left() + 10, r.top() + 10), QColor(255, 0, 0));
        QCOMPARE(shown.pixelColor(r.right() - 10, r.top() + 10), QColor(0, 255, 0));
        QCOMPARE(shown.pixelColor(r.left() + 10, r.bottom() - 10), QColor(0, 0, 255));
        QCOMPARE(shown.pixelColor(r.right() - 10, r.bottom() - 10), QColor(255, 255, 255));
        QCOMPARE(shown.pixelColor(r.right() + 2, r.top() + 10), QColor(Qt::gray));

        engine.setStretch(u"Image1", false);
        // Wider and lower than the rectangle on purpose: 200 is cut to 100 columns, so 119 is the
        // last red column and 120 is face, while the 20 rows end at 249 and the face shows from
        // 250.
        QImage big(200, 20, QImage::Format_RGB32);
        big.fill(Qt::red);
        engine.setPicture(u"Image1", big);
        shown = view.formImage();
        QCOMPARE(shown.pixelColor(r.right(), r.top()), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(r.right() + 1, r.top()), QColor(Qt::gray));
        QCOMPARE(shown.pixelColor(r.left(), r.top() + 19), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(r.left(), r.top() + 20), QColor(Qt::gray));

        engine.hide(u"Image1");
        QCOMPARE(view.formImage().pixelColor(r.left(), r.top()), QColor(Qt::gray));
    }

    // Black wherever no opaque face lies: past a face smaller than the view, under a
    // face's transparent pixels, everywhere without a face; the face where it lies.
    void blackWhereNoFaceLies_data() {
        QTest::addColumn<QString>("face");
        QTest::newRow("no face") << "none";
        QTest::newRow("an opaque face smaller than the view") << "opaque";
        QTest::newRow("a face with a transparent half") << "alpha";
    }
    void blackWhereNoFaceLies() {
        QFETCH(QString, face);
        FormEngine engine(sample::Layout);
        FormView view(engine);
        const QSize size = engine.clientDeviceSize();
        QImage picture(size, face == "alpha" ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        picture.fill(Qt::gray);
        // Clears the lower half to transparent. Writing whole QRgb values into the scan line works
        // because the format has 32 bits per pixel.
        if (face == "alpha")
            for (int y = size.height() / 2; y < size.height(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)), size.width(), qRgba(0, 0, 0, 0));
        if (face != "none") view.setBackground(picture);
        // In logical pixels: the face's, and the view 12 and 9 more.
        const QSizeF faceSize = QSizeF(size) / engine.devicePixelRatio();
        view.resize((faceSize + QSizeF(12, 9)).toSize());
        // Drawn over magenta: what the view leaves unpainted shows.
        const double ratio = view.devicePixelRatioF();
        QImage shown((QSizeF(view.size()) * ratio).toSize(), QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(Qt::magenta);
        // The flags leave out DrawWindowBackground, so Qt does not fill the background itself.
        // Black in the image has to come from the view's own painting, and a spot it skips stays
        // magenta.
        view.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        const auto at = [&shown](double x, double y) {
            return shown.pixelColor((QPointF(x, y) * shown.devicePixelRatio()).toPoint());
        };
        const double w = faceSize.width(), h = faceSize.height();
        // Two points on the face's area tell the rows apart: the upper is black only without a
        // face, the lower is gray only with the opaque one, since the alpha face is transparent
        // there.
        const QColor top = face == "none" ? Qt::black : Qt::gray;
        const QColor bottom = face == "opaque" ? Qt::gray : Qt::black;
        QCOMPARE(at(w - 2, 1), top);
        QCOMPARE(at(w - 2, h - 2), bottom);
        // These three points lie in the 12 and 9 extra pixels: the strip on the right, the strip
        // below, and the corner where both meet.
        QCOMPARE(at(w + 5, 1), QColor(Qt::black));
        QCOMPARE(at(1, h + 4), QColor(Qt::black));
        QCOMPARE(at(w + 10, h + 7), QColor(Qt::black));
    }

    void hostedWidgetDeletedBeforeTheForm() {
        // Held by pointers so that the case can choose the order of destruction: first the hosted
        // widget, then the view, then the engine.
        auto engine = std::make_unique<FormEngine>(sample::Layout);
        auto view = std::make_unique<FormView>(*engine);
        auto* grid = new platform::ListBox;
        view->host(u"DBGrid", grid);
        delete grid;
        // The view must notice the deletion and answer null instead of keeping a stale pointer.
        // The hide that follows then has a control without a widget to deal with.
        QCOMPARE(view->hosted(u"DBGrid"), nullptr);
        engine->hide(u"DBGrid");
        view.reset();
        // The engine outlives its view here, so this call must not reach into the destroyed view.
        // There is nothing to compare; the case passes by getting through.
        engine->show(u"DBGrid");
    }

    // A cross shows pixel for pixel as the glyph drawn straight onto the face would, at
    // any scaling, whether its picture was drawn ahead on another thread or at the paint.
    void crossLooksAsTheGlyphDrawnInPlace_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("drawnAhead");
        QTest::newRow("100 %, at the paint") << 1.0 << false;
        QTest::newRow("125 %, ahead") << 1.25 << true;
        QTest::newRow("150 %, at the paint") << 1.5 << false;
        QTest::newRow("200 %, ahead") << 2.0 << true;
    }
    void crossLooksAsTheGlyphDrawnInPlace() {
        QFETCH(double, ratio);
        QFETCH(bool, drawnAhead);
        FormEngine engine(sample::Layout);
        engine.setDevicePixelRatio(ratio);
        FormView view(engine);
        // A patterned face rather than a plain one, so that the soft edges of the glyph have to
        // blend with the right pixels underneath.
        view.setBackground(pattern(engine.clientDeviceSize(), 0));
        QImage expected = view.formImage();
        // The wait makes the other thread finish before the control is shown, so the paint comes
        // after the preparation and the two do not race.
        if (drawnAhead)
            std::async(std::launch::async, [ratio] { platform::prepareCrossMarks(sample::Layout, ratio); }).wait();
        engine.show(u"KnopfNotDa_X");
        const QImage shown = view.formImage();

        // The mark's own shape centred in the control, shrunk to fit it.
        const QRect device = engine.deviceRect(u"KnopfNotDa_X");
        const QRectF target = platform::logicalRectOfDevice(device, ratio);
        const platform::LabelLook look = platform::labelLook(platform::TextStyle::CrossBold);
        const QString mark = look.textFor(QString());
        QFont font = look.font;
        QRectF ink = QFontMetricsF(font).tightBoundingRect(mark);
        // The cap of 1.0 means the mark is shrunk but not enlarged: ink 40 wide in a target 30
        // wide gives 0.75, and a small mark keeps its size. The cast below cuts the new pixel size
        // to a whole number, so it does not round up past the fit.
        const double fit = std::min({1.0, target.width() / ink.width(), target.height() / ink.height()});
        font.setPixelSize(int(font.pixelSize() * fit));
        // Measured again, because the ink box of the smaller font sets the offset used for
        // centring.
        ink = QFontMetricsF(font).tightBoundingRect(mark);
        expected.setDevicePixelRatio(ratio);
        {
            // The inner scope ends the painter before the image's ratio is changed and its pixels
            // are read.
            QPainter p(&expected);
            p.setClipRect(target);
            p.setPen(look.colour);
            p.setFont(font);
            // drawText takes the start of the baseline, and the ink box is measured from that same
            // point. Subtracting its centre puts the middle of the visible ink, not of the text
            // line, on the middle of the control.
            p.drawText(target.center() - ink.center(), mark);
        }
        expected.setDevicePixelRatio(1.0);

        // Two images without a mark would agree as well, so nearly pure red pixels are counted
        // before the comparison.
        int red = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            }
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        // Compares the whole form, so ink that spilled out of the control's rectangle would be
        // found too.
        QCOMPARE(firstDifference(shown, expected, shown.rect()), QString());
    }

    void crossIsDrawnInRed() {
        FormEngine engine(sample::Layout);
        FormView view(engine);
        view.setBackground(QImage(engine.clientDeviceSize(), QImage::Format_RGB32));
        QImage before = view.formImage();
        engine.show(u"KnopfNotDa_X");
        const QImage after = view.formImage();
        const QRect r = engine.deviceRect(u"KnopfNotDa_X");
        int red = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = after.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            }
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        // Nothing outside its rectangle changed.
        QCOMPARE(firstDifference(after, before, QRect(0, 0, r.left(), after.height())), QString());
    }
};

// Supplies the QApplication that widgets need. The .moc include has to stay after the class, since
// its Q_OBJECT is declared in this source file.
QTEST_MAIN(FormViewTest)
#include "tst_formview.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/toolkit/SampleForm.h"

#include "toolkit/FormEngine.h"
#include "toolkit/Twips.h"

#include <QSignalSpy>
#include <QTest>

using platform::FormEngine;

namespace {

// Every pixel its own colour, so a cut one pixel off shows.
QImage pattern(QSize size, int salt) {
    // A step to the right changes red by 7 and blue by 1, a step down changes green by 5 and blue
    // by 3, each wrapping at 256, so adjacent pixels differ. The salt shifts only red.
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + salt) & 255, (y * 5) & 255, (x + y * 3) & 255));
    return img;
}

// Keeps the order of the names passed in, so expected lists must follow that order and not the
// order in which images were shown.
QStringList visibleOf(const FormEngine& e, const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        if (e.control(n).visible) out << n;
    return out;
}

const QStringList Highlights = {"Knopf", "Anderer", "Selbst"};

// Another form, whose "Knopf" stands first, and a list of names shared by several forms.
inline constexpr platform::ControlDesign OtherControls[] = {
    {.name = "Knopf", .kind = platform::ControlKind::Highlight, .rect = {0, 0, 600, 300}},
    {.name = "Nirgends", .kind = platform::ControlKind::HotSpot, .rect = {0, 0, 600, 300}},
};
// Knopf has index 0 here but index 2 in the sample form. That difference is what the checked-name
// test relies on.
inline constexpr platform::FormLayout OtherLayout{.form = "FormU", .controls = OtherControls};
// One string holds several names separated by spaces, the same form the hide and cut lists use.
inline constexpr platform::ControlNames SharedNames{"Titel Knopf"};

// Device-pixel centre of a control.
QPoint centre(const FormEngine& e, const char* name) { return e.deviceRect(QString::fromLatin1(name)).center(); }

}  // namespace

// Each test makes its own engine from the constant sample tables, so visibility, captions and
// handlers set in one test do not reach another.
class FormEngineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWithTheDesignVisibility() {
        FormEngine e(sample::Layout);
        QCOMPARE(visibleOf(e, Highlights), QStringList{"Selbst"});
        QCOMPARE(e.control(u"Titel").caption, QStringLiteral("Titel"));
        QCOMPARE(e.control(u"KnopfAufrufen").tooltip, QStringLiteral("Naar de knop"));
        QCOMPARE(e.controls().front().name, QStringLiteral("Leitzahl"));
    }

    void unknownNameIsAnError() {
        FormEngine e(sample::Layout);
        QVERIFY(!e.has(u"Knopff"));
        QVERIFY_THROWS_EXCEPTION(platform::UnknownControl, e.control(u"Knopff"));
        // Registering a handler under an unknown name throws at once, not at the first click, so a
        // misspelling cannot leave a button silently dead.
        QVERIFY_THROWS_EXCEPTION(platform::UnknownControl, e.onClick(u"Knopff", [] {}));
    }

    // A name checked while building is found by its place in its own form's table; one
    // checked on another table or a shared list by its text, as any text is.
    void checkedNamesFindTheirControl() {
        FormEngine e(sample::Layout);
        constexpr platform::ControlName knopf = platform::ctl<sample::Layout>("Knopf");
        // Evaluated while compiling, so a moved table entry breaks the build here.
        static_assert(knopf.index() == 2 && knopf.text() == "Knopf");
        // Compares addresses: both ways must reach the very same control, not an equal copy.
        QCOMPARE(&e.control(knopf), &e.control(u"Knopf"));
        constexpr platform::ControlName otherKnopf = platform::ctl<OtherLayout>("Knopf");
        static_assert(otherKnopf.index() == 0);
        // The index 0 belongs to the other form's table. If the engine used it here, it would
        // return a different control than Knopf, which sits at 2.
        QCOMPARE(&e.control(otherKnopf), &e.control(u"Knopf"));
        QCOMPARE(&e.control(platform::ctl<SharedNames>("Titel")), &e.control(u"Titel"));
        // The name is valid in its own table, so it compiles; the sample form lacks it, and the
        // lookup by text throws.
        QVERIFY_THROWS_EXCEPTION(platform::UnknownControl, e.control(platform::ctl<OtherLayout>("Nirgends")));
        e.show(knopf);
        QVERIFY(e.control(u"Knopf").visible);
    }

    // The hover protocol: show the own image, then hide the neighbours; the background
    // hides the rest and then runs the form's own handler.
    void hoverProtocol() {
        // The engine starts with Selbst visible. The first rule does not list it and leaves it
        // lit, the second hides it together with Knopf, and only the background clears everything.
        FormEngine e(sample::Layout);
        int backgroundRuns = 0;
        e.onBackgroundMouseMove([&] { ++backgroundRuns; });

        e.mouseMove(centre(e, "KnopfAufrufen"));
        QCOMPARE(visibleOf(e, Highlights), (QStringList{"Knopf", "Selbst"}));
        e.mouseMove(centre(e, "AndererAufrufen"));
        QCOMPARE(visibleOf(e, Highlights), QStringList{"Anderer"});
        // Over the lit image itself (outside its hot spot) nothing changes.
        e.mouseMove(e.deviceRect(u"Anderer").topLeft());
        QCOMPARE(visibleOf(e, Highlights), QStringList{"Anderer"});
        QCOMPARE(backgroundRuns, 0);

        // A point on the bare form. The handler count goes from 0 to 1 here, which shows that
        // moves over controls, lit images included, never ran it.
        e.mouseMove(QPoint(5, 100));
        QCOMPARE(visibleOf(e, Highlights), QStringList{});
        QCOMPARE(backgroundRuns, 1);
    }

    void showingAndHidingTheSameImage() {
        // A rule that shows an image it also lists to hide ends with it hidden: show first.
        static constexpr std::array<platform::ControlDesign, 2> controls = {{
            {.name = "A", .kind = platform::ControlKind::HotSpot, .rect = {0, 0, 150, 150}},
            {.name = "AHighlight",
             .kind = platform::ControlKind::Highlight,
             .rect = {0, 0, 150, 150},
             .visible = false},
        }};
        // The fields are the hot spot, the image to show and the images to hide.
        static constexpr std::array<platform::HoverRule, 1> hover = {{{"A", "AHighlight", "AHighlight"}}};
        FormEngine e(platform::FormLayout{.form = "F", .controls = controls, .hover = hover});
        QSignalSpy changed(&e, &FormEngine::controlChanged);
        // Names the control directly, so the result does not depend on hit testing.
        e.mouseMoveOver(u"A");
        QVERIFY(!e.control(u"AHighlight").visible);
        // The image starts hidden, so showing it signals once and hiding it again signals once
        // more. In the opposite order hiding would change nothing, leaving one signal and a
        // visible image.
        QCOMPARE(changed.count(), 2);
    }

    void extraMoveHandlerRunsAfterTheRule() {
        FormEngine e(sample::Layout);
        bool litWhenRun = false;
        // The handler records the state it finds. Had it run before the rule, Knopf would still be
        // dark and the flag would stay false.
        e.onMouseMove(u"KnopfAufrufen", [&] { litWhenRun = e.control(u"Knopf").visible; });
        e.mouseMove(centre(e, "KnopfAufrufen"));
        QVERIFY(litWhenRun);
    }

    // The topmost visible control that takes the mouse gets it.
    void hitTest_data() {
        // The two flags set the visibility of Knopf and the cross before the test, since a hidden
        // image does not take the mouse and the point falls through.
        QTest::addColumn<bool>("knopfLit");
        QTest::addColumn<bool>("crossShown");
        QTest::addColumn<QPoint>("twips");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hot spot above its dark image") << false << false << QPoint(1950, 1725) << "KnopfAufrufen";
        QTest::newRow("hot spot above its lit image") << true << false << QPoint(1950, 1725) << "KnopfAufrufen";
        // Knopf begins at 1425 twips and this point lies 15 twips further in: on the image, but
        // still before the hot spot.
        QTest::newRow("lit image outside the hot spot") << true << false << QPoint(1440, 1440) << "Knopf";
        QTest::newRow("dark image is background") << false << false << QPoint(1440, 1440) << "";
        QTest::newRow("hot spot above the cross") << false << true << QPoint(1950, 1725) << "KnopfAufrufen";
        // Knopf ends at 1425 + 600 = 2025 twips, so this point is below it and only the larger
        // cross can answer.
        QTest::newRow("cross below the hot spot") << false << true << QPoint(1950, 2250) << "KnopfNotDa_X";
        QTest::newRow("image visible at design") << false << false << QPoint(4950, 1725) << "Selbst";
        QTest::newRow("label") << false << false << QPoint(3000, 300) << "Titel";
        QTest::newRow("text box") << false << false << QPoint(600, 3100) << "Suchtext";
        QTest::newRow("bare background") << false << false << QPoint(300, 1000) << "";
    }
    void hitTest() {
        QFETCH(bool, knopfLit);
        QFETCH(bool, crossShown);
        QFETCH(QPoint, twips);
        QFETCH(QString, expected);
        // The same place in twips must find the same control at 15 and at 12 twips per pixel.
        // 1950, 1725 becomes 130, 115 and then 162.5, 143.75, rounded to 163, 144.
        for (double ratio : {1.0, 1.25}) {
            FormEngine e(sample::Layout);
            e.setDevicePixelRatio(ratio);
            e.setVisible(u"Knopf", knopfLit);
            e.setVisible(u"KnopfNotDa_X", crossShown);
            const double t = platform::twipsPerDevicePixel(ratio);
            const QPoint device(qRound(twips.x() / t), qRound(twips.y() / t));
            const platform::Control* c = e.hitTest(device);
            // hitTest returns null for the background, which the table writes as an empty name.
            QCOMPARE(c ? c->name : QString(), expected);
        }
    }

    void clicksGoToTheControlUnderTheMouse() {
        FormEngine e(sample::Layout);
        QStringList log;
        e.onClick(u"KnopfAufrufen", [&] { log << "click"; });
        e.onDblClick(u"KnopfAufrufen", [&] { log << "dblclick"; });
        // Registered so that the last click could be noticed: if a dark image took the mouse,
        // "image" would appear in the log.
        e.onClick(u"Knopf", [&] { log << "image"; });
        e.click(centre(e, "KnopfAufrufen"));
        e.doubleClick(centre(e, "KnopfAufrufen"));
        e.click(QPoint(5, 100));                    // background: nothing
        e.click(e.deviceRect(u"Knopf").topLeft());  // dark image: background
        // The double click adds one entry, so doubleClick() does not run the click handler as
        // well.
        QCOMPARE(log, (QStringList{"click", "dblclick"}));
    }

    void tooltips() {
        FormEngine e(sample::Layout);
        QCOMPARE(e.tooltipAt(centre(e, "KnopfAufrufen")), QStringLiteral("Naar de knop"));
        QCOMPARE(e.tooltipAt(centre(e, "Selbst")), QStringLiteral("Zelf"));
        // A control designed without a tooltip gives an empty string, and one set later is picked
        // up by the next query.
        QCOMPARE(e.tooltipAt(centre(e, "AndererAufrufen")), QString());
        e.setTooltip(u"AndererAufrufen", QStringLiteral("Infobestand van X"));
        QCOMPARE(e.tooltipAt(centre(e, "AndererAufrufen")), QStringLiteral("Infobestand van X"));
    }

    void changesAreSignalledOnce() {
        FormEngine e(sample::Layout);
        QSignalSpy changed(&e, &FormEngine::controlChanged);
        e.show(u"Knopf");
        e.show(u"Knopf");
        e.setCaption(u"Titel", QStringLiteral("Titel"));
        e.setCaption(u"Titel", QStringLiteral("Ander"));
        // Four calls, two signals: showing a visible image and setting the caption it already has
        // change nothing and stay silent. The signal's first argument is the control's name.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Knopf"));
        QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("Titel"));
    }

    // Each of left, top, width and height is rounded on its own: 1425 twips are 118.75
    // pixels at 12 twips per pixel, 1050 are 87.5.
    void cutTakesTheRoundedDeviceRectangle_data() {
        // Rounding the right edge instead of the width would give another result at 125 %: 2475 /
        // 12 is 206.25, and 206 - 119 is 87, while 1050 / 12 rounds to 88.
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("knopf");
        QTest::newRow("100 %") << 1.0 << QRect(95, 95, 70, 40);
        QTest::newRow("125 %") << 1.25 << QRect(119, 119, 88, 50);
    }
    void cutTakesTheRoundedDeviceRectangle() {
        QFETCH(double, ratio);
        QFETCH(QRect, knopf);
        FormEngine e(sample::Layout);
        e.setDevicePixelRatio(ratio);
        // The copy has the size of the client area in device pixels, so deviceRect can be used on
        // it without conversion.
        const QImage copy = pattern(e.clientDeviceSize(), 40);
        QCOMPARE(e.deviceRect(u"Knopf"), knopf);
        QVERIFY2(e.cutHighlights(copy), qPrintable(e.lastCutError()));
        QCOMPARE(e.control(u"Knopf").picture, copy.copy(knopf));
        QCOMPARE(e.control(u"Selbst").picture, copy.copy(e.deviceRect(u"Selbst")));
    }

    void cutOutsideTheCopyFails() {
        FormEngine e(sample::Layout);
        // Wide enough for Knopf and Anderer, too narrow for Selbst (300 .. 360 px).
        const QImage copy = pattern(QSize(330, 300), 1);
        // A failed cut is not undone: images cut before the failing one keep their pictures, and
        // the failing one stays null. A caller must look at the result, not at the pictures.
        QVERIFY(!e.cutHighlights(copy));
        QVERIFY2(e.lastCutError().contains(QStringLiteral("Selbst")), qPrintable(e.lastCutError()));
        QVERIFY(!e.control(u"Knopf").picture.isNull());
        QVERIFY(!e.control(u"Anderer").picture.isNull());
        QVERIFY(e.control(u"Selbst").picture.isNull());
        // A null image is reported as a failure too.
        QVERIFY(!e.cutHighlights(QImage()));
    }

    void soundTablesPassTheCheck() {
        QCOMPARE(platform::checkLayout(sample::Layout, QSize(400, 300)), QStringList{});
        // 500 x 375 is 400 x 300 at 1.25. The ratio has to be passed along with the scaled size,
        // since the check works in device pixels.
        QCOMPARE(platform::checkLayout(sample::Layout, QSize(500, 375), 1.25), QStringList{});
    }

    void faultyTablesFailTheCheck_data() {
        // The number selects the case in the switch below, so rows and cases must be kept in step.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("name twice") << 0 << "Knopf appears twice";
        QTest::newRow("hover over unknown") << 1 << "Knopff";
        QTest::newRow("hover shows unknown") << 2 << "Lampe";
        QTest::newRow("hover hides unknown") << 3 << "Nachbar";
        QTest::newRow("background hides unknown") << 4 << "Rest";
        QTest::newRow("cut unknown") << 5 << "Fehlt";
        QTest::newRow("cut a hot spot") << 6 << "KnopfAufrufen, which is not an image";
        // 2100 twips are 140 pixels, and 95 + 140 = 235 passes the 200 pixel face. The sound Knopf
        // ends at 95 + 70 = 165.
        QTest::newRow("outside the face") << 7 << "control Knopf at 95, 95, 140 x 40 lies outside";
        QTest::newRow("two rules for one hot spot") << 8 << "two hover rules over KnopfAufrufen";
    }
    void faultyTablesFailTheCheck() {
        QFETCH(int, fault);
        QFETCH(QString, mentions);
        using platform::ControlKind;
        // The third entry repeats the second and is used by the first case only; the other cases
        // start from the first two.
        static constexpr std::array<platform::ControlDesign, 3> controls = {{
            {.name = "KnopfAufrufen", .kind = ControlKind::HotSpot, .rect = {1500, 1500, 900, 450}},
            {.name = "Knopf", .kind = ControlKind::Highlight, .rect = {1425, 1425, 1050, 600}},
            {.name = "Knopf", .kind = ControlKind::Highlight, .rect = {1425, 1425, 1050, 600}},
        }};
        static constexpr std::array<platform::ControlDesign, 1> wide = {{
            {.name = "Knopf", .kind = ControlKind::Highlight, .rect = {1425, 1425, 2100, 600}},
        }};
        // Empty show and hide lists are allowed, so the unknown hot spot remains the single
        // problem.
        static constexpr std::array<platform::HoverRule, 1> overUnknown = {{{"Knopff", "", ""}}};
        static constexpr std::array<platform::HoverRule, 1> showsUnknown = {{{"KnopfAufrufen", "Lampe", ""}}};
        static constexpr std::array<platform::HoverRule, 1> hidesUnknown = {
            {{"KnopfAufrufen", "Knopf", "Knopf Nachbar"}}};
        // The second rule is harmless alone; the fault is that both stand over the same hot spot.
        static constexpr std::array<platform::HoverRule, 2> twice = {
            {{"KnopfAufrufen", "Knopf", ""}, {"KnopfAufrufen", "", ""}}};
        // Starts sound, with no hover, hide or cut lists, so each case adds exactly one fault.
        platform::FormLayout l{.form = "F", .controls = std::span(controls).first(2)};
        switch (fault) {
        case 0: l.controls = controls; break;
        case 1: l.hover = overUnknown; break;
        case 2: l.hover = showsUnknown; break;
        case 3: l.hover = hidesUnknown; break;
        case 4: l.backgroundHides = "Knopf Rest"; break;
        case 5: l.cutOrder = "Knopf Fehlt"; break;
        case 6: l.cutOrder = "Knopf KnopfAufrufen"; break;
        case 7: l.controls = wide; break;
        case 8: l.hover = twice; break;
        }
        // The face is just large enough for the sound controls, which keeps the size check quiet
        // except in the case meant for it.
        const QStringList problems = platform::checkLayout(l, QSize(200, 200));
        // Exactly one problem is expected, so a fault must neither go unnoticed nor set off
        // further messages.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(mentions), qPrintable(problems.first()));
    }
};

QTEST_MAIN(FormEngineTest)
#include "tst_formengine.moc"

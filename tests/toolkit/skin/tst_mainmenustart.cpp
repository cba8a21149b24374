// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's start-up on each kind of screen, and its hover on the real faces.

#include "widgets/MDIForm1.h"
#include "menus/MenuForm.h"
#include "toolkit/FaceResources.h"
#include "toolkit/skin/MenuFaces.h"
#include "tests/support/ProgramEnd.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Widgets.h"

#include <QTest>

using enum shell::Menu;

namespace {

// A world on a screen of the given rows (4:3) and device pixel ratio.
struct World : testing::TestWorld {
    // The width comes from the rows by integer arithmetic: 600 gives 800 and 768 gives 1024. A row
    // named 1920x1080 therefore runs on 1440 columns, so the names describe a display while the
    // tests depend on its rows and scaling.
    World(int rows, double ratio) { fakes.screen.info = {rows, rows * 4 / 3, ratio}; }
};

// The order matters: lit() reports names in this order, and the expected lists below are written
// to match it.
const QStringList MainMenuHighlights = {"VisuellerIndex",       "SuchenPfeil", "TulmixInstHighlight",
                                        "TulmixHelp",           "DLL_INSTALL", "BrowserBeenden",
                                        "VisuellerIndexButtom", "SuchenMenu",  "Ende"};

// Returns names in list order, not in the order they were lit. A name the form does not have makes
// control() throw, so a misspelled entry cannot pass as a dark image.
QStringList lit(const platform::FormEngine& c) {
    QStringList on;
    for (const QString& name : MainMenuHighlights)
        if (c.control(name).visible) on.append(name);
    return on;
}

QPoint centre(const platform::FormEngine& c, const QString& name) { return c.deviceRect(name).center(); }

}  // namespace

// Each slot builds its own World and frame, so no lit image, shown box or loaded menu carries over
// from one row to the next.
class MainMenuStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The box follows from the height in twips, rows x 1440 / dpi. 600 rows at 120 dpi are 7200
    // and warn, while 768 rows at 120 dpi are 9216 and do not.
    void startUpByScreen_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("box");  // title of the box shown at start, if any
        QTest::addColumn<bool>("large");
        QTest::addColumn<QSize>("faceDevicePx");
        QTest::newRow("800x600 at 96 dpi") << 600 << 1.0 << "" << false << QSize(720, 540);
        QTest::newRow("640x480 at 96 dpi") << 480 << 1.0 << "Error" << false << QSize(720, 540);
        // The large face is 902 x 677, not the 900 x 675 that scaling 720 x 540 by 1.25 would
        // give, because it is a picture set of its own.
        QTest::newRow("800x600 at 120 dpi") << 600 << 1.25 << "Error" << true << QSize(902, 677);
        QTest::newRow("1024x768 at 120 dpi") << 768 << 1.25 << "" << true << QSize(902, 677);
        // Every other scaling: the normal set painted at the device's pixels.
        QTest::newRow("1920x1080 at 150 %") << 1080 << 1.5 << "" << false << QSize(1080, 810);
        // 768 x 1440 / 144 is 7680 twips, inside the warned range of 7200 to 8000, although the
        // same rows pass without a box at 125 %.
        QTest::newRow("1366x768 at 150 %") << 768 << 1.5 << "Error" << false << QSize(1080, 810);
        // 540 x 1.33 is 718.2; the face is the 720 rows of a window of 541 logical ones.
        QTest::newRow("1920x1080 at 133 %") << 1080 << 1.33 << "" << false << QSize(958, 720);
        QTest::newRow("2560x1440 at 175 %") << 1440 << 1.75 << "" << false << QSize(1260, 945);
        QTest::newRow("3840x2160 at 200 %") << 2160 << 2.0 << "" << false << QSize(1440, 1080);
        QTest::newRow("3840x2160 at 250 %") << 2160 << 2.5 << "" << false << QSize(1800, 1350);
        QTest::newRow("3840x2160 at 300 %") << 2160 << 3.0 << "" << false << QSize(2160, 1620);
    }
    void startUpByScreen() {
        QFETCH(int, rows);
        QFETCH(double, ratio);
        QFETCH(QString, box);
        QFETCH(bool, large);
        QFETCH(QSize, faceDevicePx);
        World w(rows, ratio);
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();

        // Checked before first() is called below, since a failed QCOMPARE leaves the function and
        // an empty list has no first element.
        QCOMPARE(w.fakes.messageBoxes.shown.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            const auto& shown = w.fakes.messageBoxes.shown.first();
            QCOMPARE(shown.title, box);
            QCOMPARE(shown.style, 278);
            QVERIFY(shown.message.startsWith("De resolutie is te laag voor de weergave van de interface."));
        }
        // The warning loads the other menus at once; otherwise they wait for their first use.
        for (shell::Menu menu : {Search, VisualIndex, Detail}) QCOMPARE(frame.isLoaded(menu), !box.isEmpty());
        // The shift applies to every menu, not just the one on show. The loaded flags are compared
        // before this loop, so fetching the forms here cannot influence them.
        const QPoint expected = box.isEmpty() ? QPoint(0, 0) : QPoint(-750, -400);
        for (shell::Menu menu : shell::AllMenus) QCOMPARE(frame.formUnloaded(menu).positionTwips(), expected);

        const shell::MenuForm& main = frame.formUnloaded(Main);
        QCOMPARE(main.faceSet(), large ? skin::FaceSet::Large : skin::FaceSet::Normal);
        // The lit and the plain face must agree in size, because a highlight is cut from one and
        // laid over the other at the same device rectangle.
        QCOMPARE(main.highlightedFace().size(), faceDevicePx);
        QCOMPARE(testing::widget(main.view()).background().size(), faceDevicePx);
        QVERIFY2(lit(main.controls()).isEmpty(), "nothing is lit before the mouse moves");
        // Stays empty on a start that goes through; the refusal test expects text here once the
        // program has ended.
        QVERIFY(w.state.EndeMarke.isEmpty());
    }

    // Each row falls under the 7200 twips a start needs: 479 x 15 is 7185, 480 x 12 is 5760 and
    // 1080 x 6 is 6480.
    void refusal_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("ratio");
        QTest::newRow("fewer than 480 rows at 96 dpi") << 479 << 1.0;
        QTest::newRow("640x480 at 120 dpi") << 480 << 1.25;
        QTest::newRow("1920x1080 at 250 %") << 1080 << 2.5;
    }
    void refusal() {
        QFETCH(int, rows);
        QFETCH(double, ratio);
        World w(rows, ratio);
        w.fakes.messageBoxes.answers = {platform::box::Continue};  // the second button changes nothing
        shell::MDIForm1 frame(w.context);
        // The first callable is the run that should end the program. The second builds the report:
        // the shown boxes, then the end mark, then whether the main menu is visible.
        const auto end = testing::runToTheEnd(
            w.fakes.process, [&] { frame.MDIForm_Load(); },
            [&] {
                return testing::shownBoxes(w.fakes.messageBoxes)
                       << w.state.EndeMarke << (frame.formUnloaded(Main).isVisible() ? "visible" : "hidden");
            });
        QVERIFY2(end.ended, qPrintable(end.otherwise));
        QCOMPARE(end.exitCode, 1);
        // Two of the three entries are appended by the report itself, so this also proves that
        // shownBoxes gave a single one. It guards the indexing that follows.
        QCOMPARE(end.report.size(), 3);
        QVERIFY2(end.report[0].startsWith("Browser verlaten|278|"), qPrintable(end.report[0]));
        QCOMPARE(end.report[1], QString("das wars"));
        QCOMPARE(end.report[2], QString("hidden"));
    }

    void hoverEdgeCases_data() {
        QTest::addColumn<double>("ratio");
        // Covers both picture sets and the scaled sizes between them. qRound turns 1.33 into the
        // tag "133 %".
        for (double ratio : {1.0, 1.25, 1.33, 1.5, 1.75, 2.0, 2.5, 3.0})
            QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(qRound(ratio * 100)))) << ratio;
    }
    void hoverEdgeCases() {
        QFETCH(double, ratio);
        // The rows grow with the scaling, so the height stays near 1024 x 15 = 15360 twips at each
        // ratio. No warning or shifted position can then disturb the hover.
        World w(qRound(1024 * ratio), ratio);
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        platform::FormEngine& c = frame.formUnloaded(Main).controls();

        c.mouseMove(centre(c, "SuchenMenuAufrufen"));
        QCOMPARE(lit(c), QStringList{"SuchenMenu"});
        c.mouseMove(centre(c, "EndeAufrufen"));
        QCOMPARE(lit(c), QStringList{"Ende"});

        // This jump skips the buttons in between. Only a hot spot's own neighbours are hidden by
        // its rule, so the image lit here survives the next move.
        c.mouseMove(centre(c, "Suchen_Menu"));
        c.mouseMove(centre(c, "EndeAufrufen"));
        QCOMPARE(lit(c), QStringList({"SuchenPfeil", "Ende"}));  // not a neighbour of Ende

        c.mouseMove(QPoint(5, c.clientDeviceSize().height() - 5));  // the bare form
        QVERIFY(lit(c).isEmpty());
    }

    // Runs on the same scalings as the hover test, so a ratio added there is covered here too.
    void litButtonIsTheHighlightedCopy_data() { hoverEdgeCases_data(); }
    void litButtonIsTheHighlightedCopy() {
        QFETCH(double, ratio);
        World w(qRound(1024 * ratio), ratio);
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        shell::MenuForm& main = frame.formUnloaded(Main);
        platform::FormEngine& c = main.controls();
        // Lights one button and leaves Ende dark, which gives the comparison below a lit area and
        // an unlit one in the same picture.
        c.mouseMove(centre(c, "SuchenMenuAufrufen"));

        // All images are brought to one format first, because QImage compares unequal when the
        // formats differ, even if the pixels look the same.
        const QImage screen = main.view()->formImage().convertToFormat(QImage::Format_RGB32);
        const QImage face = testing::widget(main.view()).background().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(face.size(), skin::faceDeviceSize(main.controls().layout(), main.faceSet(), ratio));
        // Only a face taken unscaled from the resources can match pixel for pixel. The ids are the
        // two main menu backgrounds, 14 for the normal set and 23 for the large one.
        if (skin::builtInFaces(main.faceSet(), ratio))
            QCOMPARE(face, skin::builtInPicture(ratio > 1 ? 23 : 14).convertToFormat(QImage::Format_RGB32));
        // This local hides the function lit() for the rest of the slot.
        const QImage lit = main.highlightedFace().convertToFormat(QImage::Format_RGB32);
        const QRect on = c.deviceRect(u"SuchenMenu");
        const QRect off = c.deviceRect(u"Ende");
        QCOMPARE(screen.copy(on), lit.copy(on));
        QCOMPARE(screen.copy(off), face.copy(off));
        // Without a difference between the two faces at this place, the comparison of the lit area
        // would pass even if nothing had been lit.
        QVERIFY(lit.copy(on) != face.copy(on));
    }
};

QTEST_MAIN(MainMenuStartTest)
#include "tst_mainmenustart.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's start-up on each kind of screen, and its hover on the real faces.

#include "shell/MDIForm1.h"
#include "shell/MenuForm.h"
#include "skin/FaceResources.h"
#include "tests/support/TestWorld.h"

#include <QTest>

namespace {

// A world on a screen of the given rows (4:3) and device pixel ratio.
struct World : testing::TestWorld {
    // The pixel rows come first in the screen info, then the width. Multiplying before dividing
    // keeps the integer width close: 600 rows give 800, and 479 give 638.
    World(int rows, double ratio) { fakes.screen.info = {rows, rows * 4 / 3, ratio}; }
};

// The order matters: lit() reports names in this order, whatever order they were lit in, and the
// expected lists below rely on it. A highlight not named here would go unnoticed.
const QStringList MainMenuHighlights = {"VisuellerIndex", "SuchenPfeil", "TulmixInstHighlight", "TulmixHelp",
                                        "DLL_INSTALL", "BrowserBeenden", "VisuellerIndexButtom", "SuchenMenu",
                                        "Ende"};

QStringList lit(const platform::FormEngine& c) {
    QStringList on;
    for (const QString& name : MainMenuHighlights)
        if (c.control(name).visible) on.append(name);
    return on;
}

QPoint centre(const platform::FormEngine& c, const QString& name) { return c.deviceRect(name).center(); }

}  // namespace

// Each row of each test builds its own World and frame, so no lit button or loaded menu carries
// over. The World is declared first and so outlives the frame that is given its context.
class MainMenuStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpByScreen_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("box");  // title of the box shown at start, if any
        QTest::addColumn<bool>("large");
        // Dividing rows by ratio makes the table easier to read: 600 / 1.25 = 480 ends in the same
        // warning as 480 at 1.0, while 768 / 1.25 = 614 starts without one.
        QTest::newRow("800x600 at 96 dpi") << 600 << 1.0 << "" << false;
        QTest::newRow("640x480 at 96 dpi") << 480 << 1.0 << "Error" << false;
        QTest::newRow("800x600 at 120 dpi") << 600 << 1.25 << "Error" << true;
        QTest::newRow("1024x768 at 120 dpi") << 768 << 1.25 << "" << true;
    }
    void startUpByScreen() {
        QFETCH(int, rows);
        QFETCH(double, ratio);
        QFETCH(QString, box);
        QFETCH(bool, large);
        World w(rows, ratio);
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();

        // No answer is scripted here, so the fake box returns box::No, and start-up must still
        // come back normally for the checks below to run.
        QCOMPARE(w.fakes.messageBoxes.shown.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            const auto& shown = w.fakes.messageBoxes.shown.first();
            QCOMPARE(shown.title, box);
            QCOMPARE(shown.style, 278);
            QVERIFY(shown.message.startsWith("De resolutie is te laag voor de weergave van de interface."));
        }
        // The warning loads the other menus at once; otherwise they wait for their first use.
        for (int i = 1; i < 4; ++i) QCOMPARE(frame.isLoaded(i), !box.isEmpty());
        const QPoint expected = box.isEmpty() ? QPoint(0, 0) : QPoint(-750, -400);
        for (int i = 0; i < 4; ++i) QCOMPARE(frame.formUnloaded(i).positionTwips(), expected);

        const shell::MenuForm& main = frame.formUnloaded(0);
        QCOMPARE(main.faceSet(), large ? skin::FaceSet::Large : skin::FaceSet::Normal);
        // The large face is a picture of its own: 720x540 times 1.25 would be 900x675, so a scaled
        // normal face fails here.
        QCOMPARE(main.highlightedFace().size(), large ? QSize(902, 677) : QSize(720, 540));
        QVERIFY2(lit(main.controls()).isEmpty(), "nothing is lit before the mouse moves");
        QVERIFY(w.state.EndeMarke.isEmpty());
    }

    void refusal_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("ratio");
        QTest::newRow("fewer than 480 rows at 96 dpi") << 479 << 1.0;
        // 480 / 1.25 leaves 384, under the 480 that the row above just misses by one.
        QTest::newRow("640x480 at 120 dpi") << 480 << 1.25;
        // At 150 % the normal face is too small for the buttons' pixel rectangles: the
        // highlight cut fails, and a failed start-up ends the same way.
        QTest::newRow("cut outside the face") << 1200 << 1.5;
    }
    void refusal() {
        QFETCH(int, rows);
        QFETCH(double, ratio);
        World w(rows, ratio);
        w.fakes.messageBoxes.answers = {platform::box::Continue};  // the second button changes nothing
        shell::MDIForm1 frame(w.context);
        bool ended = false;
        try {
            frame.MDIForm_Load();
        } catch (const testing::ProcessEnded&) {
            ended = true;
        }
        QVERIFY(ended);
        QCOMPARE(w.state.EndeMarke, QString("das wars"));
        // A second box would be answered with box::No and counted, so this also shows that
        // Continue does not bring the question back.
        QCOMPARE(w.fakes.messageBoxes.shown.size(), 1);
        QCOMPARE(w.fakes.messageBoxes.shown.last().title, QString("Browser verlaten"));
        QCOMPARE(w.fakes.messageBoxes.shown.last().style, 278);
        QVERIFY(!frame.formUnloaded(0).isVisible());
    }

    void hoverEdgeCases_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("125 %") << 1.25;
    }
    void hoverEdgeCases() {
        QFETCH(double, ratio);
        // 1024 rows lie above the sizes that start without a warning at either ratio.
        World w(1024, ratio);
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        platform::FormEngine& c = frame.formUnloaded(0).controls();

        c.mouseMove(centre(c, "SuchenMenuAufrufen"));
        QCOMPARE(lit(c), QStringList{"SuchenMenu"});
        c.mouseMove(centre(c, "EndeAufrufen"));
        QCOMPARE(lit(c), QStringList{"Ende"});

        // Lights SuchenPfeil, which must survive the direct move to EndeAufrufen; the earlier move
        // from SuchenMenuAufrufen did put out SuchenMenu.
        c.mouseMove(centre(c, "Suchen_Menu"));
        c.mouseMove(centre(c, "EndeAufrufen"));
        QCOMPARE(lit(c), QStringList({"SuchenPfeil", "Ende"}));  // not a neighbour of Ende

        c.mouseMove(QPoint(5, c.clientDeviceSize().height() - 5));  // the bare form
        QVERIFY(lit(c).isEmpty());
    }

    void litButtonIsTheHighlightedCopy_data() { hoverEdgeCases_data(); }
    void litButtonIsTheHighlightedCopy() {
        QFETCH(double, ratio);
        World w(1024, ratio);
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        shell::MenuForm& main = frame.formUnloaded(0);
        platform::FormEngine& c = main.controls();
        c.mouseMove(centre(c, "SuchenMenuAufrufen"));

        // All three images get one format, because QImage treats images of different formats as
        // unequal even when they look the same.
        const QImage screen = main.view()->formImage().convertToFormat(QImage::Format_RGB32);
        const QImage face = QImage(skin::faceResource(ratio > 1 ? 23 : 14)).convertToFormat(QImage::Format_RGB32);
        // This image hides the function lit() for the rest of the test.
        const QImage lit = main.highlightedFace().convertToFormat(QImage::Format_RGB32);
        const QRect on = c.deviceRect(u"SuchenMenu");
        const QRect off = c.deviceRect(u"Ende");
        QCOMPARE(screen.copy(on), lit.copy(on));
        QCOMPARE(screen.copy(off), face.copy(off));
        // Without this difference the first comparison would also pass with nothing lit.
        QVERIFY(lit.copy(on) != face.copy(on));
    }
};

QTEST_MAIN(MainMenuStartTest)
#include "tst_mainmenustart.moc"

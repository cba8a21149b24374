// SPDX-License-Identifier: GPL-3.0-or-later
// The frame and the four menu forms: start-up, caption, size lock, activation step.

#include "widgets/MDIForm1.h"
#include "menus/MenuForm.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QWindow>
#include <QTest>

namespace {

using World = testing::TestWorld;
using enum shell::Menu;

}  // namespace

// Each case that needs a frame makes its own world and gives its context to the frame. The world
// comes first, so it outlives the frame, and cases steer the frame through the world's fakes and
// read the outcome from its state.
class FrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startShowsOnlyTheMainMenu() {
        World w;
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        frame.show();
        QCOMPARE(frame.windowTitle(), QString("Korvalis - Hoofdmenu"));
        QCOMPARE(w.state.AktuellesFormular, QString("Form0"));
        QVERIFY(frame.formUnloaded(Main).isVisible());
        for (shell::Menu menu : {Search, VisualIndex, Detail}) {
            // Asked before formUnloaded touches the same menu, so the answer reflects what
            // start-up did and not this check.
            QVERIFY2(!frame.isLoaded(menu), "the other menus load on first use");
            QVERIFY(!frame.formUnloaded(menu).isVisible());
        }
    }

    // What the main menu's first look does not need waits for the frame's first paint.
    void workAfterTheFirstPaintRunsOnceWhenItIsOnScreen() {
        World w;
        shell::MDIForm1 frame(w.context);
        int runs = 0;
        bool exposedThen = false;
        frame.afterFirstPaint([&] {
            ++runs;
            // windowHandle() is null until the native window exists, so it is tested before being
            // used.
            exposedThen = frame.windowHandle() && frame.windowHandle()->isExposed();
        });
        frame.MDIForm_Load();
        // Events are run while the frame is still hidden: loading alone must not set the work off.
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_COMPARE(runs, 1);
        QVERIFY(exposedThen);
        // A second showing brings another paint. The short wait after it gives a wrongly repeated
        // run time to turn up before the count is compared.
        frame.hide();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    void stateStartsEmpty() {
        shell::AppState s;
        QCOMPARE(s.DetailVerlassen, std::int16_t(0));
        // The fields are listed by hand through pointers, so a new text field in AppState is
        // checked only once it is added here.
        for (const QString* text :
             {&s.AktuellesFormular, &s.Bildschirmhoehe, &s.CdLaufwerk1, &s.CdLaufwerk2, &s.GefundenerPfad,
              &s.GefundenesLaufwerk, &s.AktuelleLeitzahl, &s.DetailLeitzahl, &s.DetailKategorie, &s.ZurueckZiel,
              &s.EndeMarke, &s.ZipProgramm, &s.TulmixAngeboten, &s.TulmixSetupLaeuft, &s.LetzteAbfrage,
              &s.SuchfeldMitFokus, &s.KategorieWahlAktiv, &s.CdGewechselt, &s.BildseiteStatus})
            QVERIFY(text->isEmpty());
    }

    void sizeLockHoldsTheClientArea() {
        World w;
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        // Twips are 15 to a logical pixel, so this is 728 x 568. The first resize brings it to
        // 10845 x 8505, which is 723 x 567.
        QCOMPARE(frame.outerSizeTwips(), QSize(10920, 8520));  // until the first resize
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.outerSizeTwips(), QSize(10845, 8505));
        // The frame shows the face; the forms keep their client area of 10824 x 8472 twips.
        const QSize client = shell::MDIForm1::frameClientLogical(1.0);
        QCOMPARE(client, QSize(720, 540));
        QCOMPARE(frame.size(), client);
        // 10824 / 15 is 721.6 and 8472 / 15 is 564.8, rounded to 722 x 565. The frame itself is
        // lower, since it holds just the face.
        QCOMPARE(shell::MDIForm1::clientSizeLogical(), QSize(722, 565));
        QCOMPARE(shell::MDIForm1::faceSizeDevice(1.25), QSize(902, 677));
        // Follows from the device size above: 902 / 1.25 is 721.6 and 677 / 1.25 is 541.6, which
        // become 722 and 542 whole logical pixels.
        QCOMPARE(shell::MDIForm1::frameClientLogical(1.25), QSize(722, 542));

        // The lock must act within the call itself, as the size is compared without waiting.
        // Maximizing below goes through the window system, so that one is retried.
        frame.resize(400, 300);
        QCOMPARE(frame.size(), client);
        QCOMPARE(frame.outerSizeTwips(), QSize(10845, 8505));

        frame.showMaximized();
        QTRY_VERIFY(!frame.isMaximized());
        QCOMPARE(frame.size(), client);
        QCOMPARE(frame.outerSizeTwips(), QSize(10845, 8505));
    }

    void menuFormSizeLock() {
        World w;
        shell::MDIForm1 frame(w.context);
        shell::MenuForm& f = frame.form(Search);
        // The maximized state is accepted and reported, not refused; the fixed size has to be back
        // once the state is normal again.
        f.setWindowState(shell::WindowState::Maximized);
        QCOMPARE(f.windowState(), shell::WindowState::Maximized);
        f.setWindowState(shell::WindowState::Normal);
        QCOMPARE(f.outerSizeTwips(), QSize(10920, 8520));
        QCOMPARE(testing::widget(f.view()).size(), shell::MDIForm1::clientSizeLogical());
    }

    void activationStepPerForm_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // clang-format off
        QTest::newRow("main menu") << Main << "Form0" << "Korvalis - Hoofdmenu";
        QTest::newRow("search menu") << Search << "Form1" << "Korvalis - Zoekmenu";
        QTest::newRow("visual index") << VisualIndex << "Form2" << "Korvalis - Visuele index";
        QTest::newRow("detail menu") << Detail << "Form3" << "Korvalis - Detailmenu";
        // clang-format on
    }
    void activationStepPerForm() {
        QFETCH(shell::Menu, form);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        World w;
        // The order is rows, columns, ratio. The state's height comes from the rows: 600 x 15 is
        // 9000.
        w.fakes.screen.info = {600, 800, 1.0};  // 9000 twips
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        frame.form(form == Search ? VisualIndex : Search).show();  // so that the form under test comes to the front
        // Set after the other form was shown, so that only the activation under test can clear it.
        w.state.CdGewechselt = "1";
        frame.form(form).show();
        QCOMPARE(w.state.AktuellesFormular, name);
        QCOMPARE(frame.windowTitle(), caption);
        QCOMPARE(w.state.Bildschirmhoehe, QString("9000"));
        // Only the main menu's activation clears the CD change mark.
        QCOMPARE(w.state.CdGewechselt, QString(form == Main ? "0" : "1"));
    }

    void smallScreenPositionAtEveryActivation_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("shifted");
        // What counts is the height in logical pixels: 600 rows at 1.25 are 480, the same as the
        // first row, and both shift. 768 at 1.25 are about 614 and stay put, as do 600 at 1.0.
        QTest::newRow("640x480 at 96 dpi") << 480 << 1.0 << true;
        QTest::newRow("800x600 at 120 dpi") << 600 << 1.25 << true;
        QTest::newRow("800x600 at 96 dpi") << 600 << 1.0 << false;
        QTest::newRow("1024x768 at 120 dpi") << 768 << 1.25 << false;
    }
    void smallScreenPositionAtEveryActivation() {
        QFETCH(int, rows);
        QFETCH(double, ratio);
        QFETCH(bool, shifted);
        World w;
        w.fakes.screen.info = {rows, 1024, ratio};
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        // Each menu's own activation, with the forms placed elsewhere first, so that only
        // that activation can put them at the small-screen position.
        for (const shell::Menu form : {VisualIndex, Search, Detail, Main}) {
            // Differs from the small-screen position, and the forms are put back here in every
            // round, so a shift left over from the previous menu cannot pass for a new one.
            const QPoint elsewhere(150, 300);
            frame.moveAllForms(elsewhere);
            frame.form(form).show();
            // The same position is expected of every menu's form, not just the one activated.
            const QPoint expected = shifted ? QPoint(-750, -400) : elsewhere;
            for (shell::Menu menu : shell::AllMenus)
                QVERIFY2(frame.formUnloaded(menu).positionTwips() == expected,
                         qPrintable(frame.formUnloaded(menu).name() + " after the activation of " +
                                    frame.formUnloaded(form).name()));
        }
    }
};

QTEST_MAIN(FrameTest)
#include "tst_frame.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The frame and the four menu forms: start-up, caption, size lock, activation step.

#include "frame/MDIForm1.h"
#include "shell/MenuForm.h"
#include "tests/support/TestWorld.h"

#include <QApplication>
#include <QTest>

namespace {

using World = testing::TestWorld;

}  // namespace

// Drives the real frame and its menu forms against a test world whose screen can be set by hand.
// Each test that needs a frame builds its own world first and the frame after it, so the frame is
// destroyed before the context it was given. The tests then show or resize windows and read back
// the shared state, titles, sizes in pixels and positions in twips. At ratio 1.0 a pixel is 15
// twips.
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
        QVERIFY(frame.formUnloaded(0).isVisible());
        for (int i = 1; i < 4; ++i) {
            QVERIFY2(!frame.isLoaded(i), "the other menus load on first use");
            QVERIFY(!frame.formUnloaded(i).isVisible());
        }
    }

    void stateStartsEmpty() {
        // QCOMPARE wants both sides of one type, hence the cast of the zero. The texts are listed
        // by hand, so a new field of AppState is checked only once it is added here.
        shell::AppState s;
        QCOMPARE(s.DetailVerlassen, std::int16_t(0));
        for (const QString* text : {&s.AktuellesFormular, &s.Bildschirmhoehe, &s.CdLaufwerk1, &s.CdLaufwerk2,
                                    &s.GefundenerPfad, &s.GefundenesLaufwerk, &s.AktuelleLeitzahl,
                                    &s.DetailLeitzahl, &s.DetailKategorie, &s.ZurueckZiel, &s.EndeMarke,
                                    &s.ZipProgramm, &s.TulmixAngeboten, &s.TulmixSetupLaeuft,
                                    &s.LetzteAbfrage, &s.SuchfeldMitFokus, &s.KategorieWahlAktiv,
                                    &s.CdGewechselt, &s.BildseiteStatus})
            QVERIFY(text->isEmpty());
    }

    void sizeLockHoldsTheClientArea() {
        World w;
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        QCOMPARE(frame.outerSizeTwips(), QSize(10920, 8520));  // until the first resize
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The reported outer size is not worked out from the widget: 10845 twips are 723 pixels,
        // while the frame is 720 wide.
        QCOMPARE(frame.outerSizeTwips(), QSize(10845, 8505));
        // The frame shows the face; the forms keep their client area of 10824 x 8472 twips.
        const QSize client = shell::MDIForm1::frameClientLogical(1.0);
        QCOMPARE(client, QSize(720, 540));
        QCOMPARE(frame.size(), client);
        // 10824 / 15 = 721.6 and 8472 / 15 = 564.8, which become 722 x 565 whole pixels.
        QCOMPARE(shell::MDIForm1::clientSizeLogical(), QSize(722, 565));
        QCOMPARE(shell::MDIForm1::faceSizeDevice(1.25), QSize(902, 677));
        // The 902 x 677 device pixels above, divided by 1.25, are 721.6 x 541.6, hence 722 x 542.
        QCOMPARE(shell::MDIForm1::frameClientLogical(1.25), QSize(722, 542));

        frame.resize(400, 300);
        // Compared without waiting for events, so the lock must act before resize() returns.
        QCOMPARE(frame.size(), client);
        QCOMPARE(frame.outerSizeTwips(), QSize(10845, 8505));

        frame.showMaximized();
        // The window system may report the state change later, so this keeps handling events until
        // the frame has left the maximised state.
        QTRY_VERIFY(!frame.isMaximized());
        QCOMPARE(frame.size(), client);
        QCOMPARE(frame.outerSizeTwips(), QSize(10845, 8505));
    }

    void menuFormSizeLock() {
        World w;
        shell::MDIForm1 frame(w.context);
        shell::MenuForm& f = frame.form(1);
        f.setWindowState(shell::WindowState::Maximized);
        // Unlike the frame, a menu form accepts being maximised; its fixed size is checked after
        // the return to normal.
        QCOMPARE(f.windowState(), shell::WindowState::Maximized);
        f.setWindowState(shell::WindowState::Normal);
        QCOMPARE(f.outerSizeTwips(), QSize(10920, 8520));
        QCOMPARE(f.view()->size(), shell::MDIForm1::clientSizeLogical());
    }

    void activationStepPerForm_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main menu") << 0 << "Form0" << "Korvalis - Hoofdmenu";
        QTest::newRow("search menu") << 1 << "Form1" << "Korvalis - Zoekmenu";
        QTest::newRow("visual index") << 2 << "Form2" << "Korvalis - Visuele index";
        QTest::newRow("detail menu") << 3 << "Form3" << "Korvalis - Detailmenu";
    }
    void activationStepPerForm() {
        QFETCH(int, form);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        World w;
        w.fakes.screen.info = {600, 800, 1.0};  // 9000 twips
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        // Form 1 is preceded by form 2, the others by form 1, so the form under test is never the
        // one already in front.
        frame.form(form == 1 ? 2 : 1).show();  // so that the form under test comes to the front
        // Set only after the other form was shown, so that the activation under test alone can
        // change it.
        w.state.CdGewechselt = "1";
        frame.form(form).show();
        QCOMPARE(w.state.AktuellesFormular, name);
        QCOMPARE(frame.windowTitle(), caption);
        QCOMPARE(w.state.Bildschirmhoehe, QString("9000"));
        // Only the main menu's activation clears the CD change mark.
        QCOMPARE(w.state.CdGewechselt, QString(form == 0 ? "0" : "1"));
    }

    // What decides is the screen height in twips, rows / ratio * 15. The shifted rows both come to
    // 7200 (480 * 15 and 480 * 15 again from 600 / 1.25); the others give 9000 and 9216.
    void smallScreenPositionAtEveryActivation_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("shifted");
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
        // The width stays 1024 in all rows, whatever their names say; only height and ratio vary.
        w.fakes.screen.info = {rows, 1024, ratio};
        shell::MDIForm1 frame(w.context);
        frame.MDIForm_Load();
        // Each menu's own activation, with the forms placed elsewhere first, so that only
        // that activation can put them at the small-screen position.
        for (const int form : {2, 1, 3, 0}) {
            const QPoint elsewhere(150, 300);
            frame.moveAllForms(elsewhere);
            frame.form(form).show();
            // On a tall enough screen the activation must leave the forms where they were put. All
            // four are checked, not just the activated one, as the position is common to them.
            const QPoint expected = shifted ? QPoint(-750, -400) : elsewhere;
            for (int i = 0; i < 4; ++i)
                QVERIFY2(frame.formUnloaded(i).positionTwips() == expected,
                         qPrintable(QStringLiteral("form %1 after the activation of form %2").arg(i).arg(form)));
        }
    }
};

// The tests create widgets, which need the QApplication this macro sets up.
QTEST_MAIN(FrameTest)
#include "tst_frame.moc"

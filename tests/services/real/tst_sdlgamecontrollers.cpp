// SPDX-License-Identifier: GPL-3.0-or-later
// The game controllers through SDL, with SDL's virtual joystick as the controller: each
// button and axis gives its action, a controller plugged in or pulled out while the
// program runs is taken up or let go, and a held button repeats through the real timers.
// SDL's library is loaded when the service starts: the one the program has loaded already
// where it is linked, and a library that is not SDL's gives no functions and says why.

#include "services/real/QtTimers.h"
#include "services/real/SdlGameControllers.h"
#include "services/real/SdlLibrary.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/VirtualPad.h"

#include <QTest>

#include <memory>

using platform::PadAction;

Q_DECLARE_METATYPE(PadAction)

namespace {

// The real service with the repeat's timer in the test's hand, and what it ran.
struct Pads {
    Pads() {
        service.onAction([this](PadAction a) { ran << a; });
        if (!QTest::qWaitFor([this] { return service.available(); }, 10000)) qFatal("SDL does not start");
    }
    testing::ManualTimers timers;
    platform::SdlGameControllers service{timers};
    QList<PadAction> ran;
    // SDL reports a device it made itself at once; the service reads it on the next turn.
    bool waitForCount(int count) {
        return QTest::qWaitFor([&] { return service.connectedCount() == count; }, 5000);
    }
};

}  // namespace

class SdlGameControllersTest : public QObject {
    Q_OBJECT
    // One service for the tests that press buttons (SDL starts a moment after it is made);
    // each test plugs in its own pads and pulls them out again.
    std::unique_ptr<Pads> m_pads;

private Q_SLOTS:
    void initTestCase() { m_pads = std::make_unique<Pads>(); }
    void init() {
        QVERIFY(m_pads->waitForCount(0));
        m_pads->ran.clear();
    }
    void cleanupTestCase() { m_pads.reset(); }

    void loadsSdlsLibrary_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("SDL's") << QByteArray(platform::SdlLibraryFile) << QString();
        QTest::newRow("not there") << QByteArray("libkorvalis-not-there.so.0") << "libkorvalis-not-there.so.0";
        QTest::newRow("not SDL's") << QByteArray("libz.so.1") << "libz.so.1 has no SDL_SetHint";
    }
    void loadsSdlsLibrary() {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        QString why = QStringLiteral("not asked");
        const std::optional<platform::SdlLibrary> sdl = platform::loadSdlLibrary(file.constData(), why);
        QCOMPARE(sdl.has_value(), problem.isEmpty());
        if (problem.isEmpty()) {
            QCOMPARE(why, QString());
            // The very functions this test links: the virtual pads and the service share one SDL.
            QVERIFY(sdl->getError == &SDL_GetError);
            QVERIFY(sdl->gameControllerGetAxis == &SDL_GameControllerGetAxis);
        } else {
            QVERIFY2(why.contains(problem), qPrintable(why));
        }
    }

    // SDL starts a moment after the service is made, off the way to the first paint.
    void startsAfterTheStart() {
        testing::ManualTimers timers;
        platform::SdlGameControllers service(timers);
        QVERIFY(!service.available());
        QVERIFY2(QTest::qWaitFor([&] { return service.available(); }, 10000),
                 "SDL's game controller subsystem does not start");
    }

    void buttons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<PadAction>>("actions");
        using L = QList<PadAction>;
        // clang-format off
        QTest::newRow("D-pad up") << int(SDL_CONTROLLER_BUTTON_DPAD_UP) << L{PadAction::Up};
        QTest::newRow("D-pad down") << int(SDL_CONTROLLER_BUTTON_DPAD_DOWN) << L{PadAction::Down};
        QTest::newRow("D-pad left") << int(SDL_CONTROLLER_BUTTON_DPAD_LEFT) << L{PadAction::Left};
        QTest::newRow("D-pad right") << int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) << L{PadAction::Right};
        QTest::newRow("A is Enter") << int(SDL_CONTROLLER_BUTTON_A) << L{PadAction::Accept};
        QTest::newRow("Start is Enter") << int(SDL_CONTROLLER_BUTTON_START) << L{PadAction::Accept};
        QTest::newRow("B is Escape") << int(SDL_CONTROLLER_BUTTON_B) << L{PadAction::Back};
        QTest::newRow("Back is Escape") << int(SDL_CONTROLLER_BUTTON_BACK) << L{PadAction::Back};
        QTest::newRow("left shoulder") << int(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) << L{PadAction::PageUp};
        QTest::newRow("right shoulder") << int(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) << L{PadAction::PageDown};
        QTest::newRow("X does nothing") << int(SDL_CONTROLLER_BUTTON_X) << L{};
        QTest::newRow("Y does nothing") << int(SDL_CONTROLLER_BUTTON_Y) << L{};
        QTest::newRow("the guide button is the system's") << int(SDL_CONTROLLER_BUTTON_GUIDE) << L{};
        // clang-format on
    }
    void buttons() {
        QFETCH(int, button);
        QFETCH(QList<PadAction>, actions);
        Pads& pads = *m_pads;
        testing::VirtualPad pad;
        QVERIFY(pads.waitForCount(1));
        pad.set(SDL_GameControllerButton(button), true);
        pads.service.readEvents();
        pad.set(SDL_GameControllerButton(button), false);
        pads.service.readEvents();
        QCOMPARE(pads.ran, actions);
    }

    // The left stick is a second D-pad: the axis further out wins, it holds until the stick
    // comes back near the middle. The triggers go to the first and the last row.
    void axes_data() {
        QTest::addColumn<QList<QPoint>>("stick");  // x, y of the left stick, one after the other
        QTest::addColumn<QList<PadAction>>("actions");
        using P = QList<QPoint>;
        using L = QList<PadAction>;
        // clang-format off
        QTest::newRow("up") << P{{0, -30000}, {0, 0}} << L{PadAction::Up};
        QTest::newRow("down") << P{{0, 30000}, {0, 0}} << L{PadAction::Down};
        QTest::newRow("left") << P{{-30000, 0}, {0, 0}} << L{PadAction::Left};
        QTest::newRow("right") << P{{30000, 0}, {0, 0}} << L{PadAction::Right};
        QTest::newRow("a slight push does nothing") << P{{12000, -12000}, {0, 0}} << L{};
        QTest::newRow("down and a little right") << P{{9000, 25000}, {0, 0}} << L{PadAction::Down};
        QTest::newRow("held down while it wobbles") << P{{0, 30000}, {0, 12000}, {0, 28000}, {0, 0}} << L{PadAction::Down};
        QTest::newRow("back near the middle, then down again") << P{{0, 30000}, {0, 5000}, {0, 30000}, {0, 0}} << L{PadAction::Down, PadAction::Down};
        QTest::newRow("rolled from down to right") << P{{0, 30000}, {30000, 4000}, {0, 0}} << L{PadAction::Down, PadAction::Right};
        // clang-format on
    }
    void axes() {
        QFETCH(QList<QPoint>, stick);
        QFETCH(QList<PadAction>, actions);
        Pads& pads = *m_pads;
        testing::VirtualPad pad;
        QVERIFY(pads.waitForCount(1));
        for (const QPoint& p : stick) {
            pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, p.x());
            pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, p.y());
            pads.service.readEvents();
        }
        QCOMPARE(pads.ran, actions);
    }

    void triggers() {
        Pads& pads = *m_pads;
        testing::VirtualPad pad;
        QVERIFY(pads.waitForCount(1));
        // Half way (20000 is 26384 of 32767 on the trigger) still holds it.
        const int off = testing::VirtualPad::Released;
        for (int v : {32767, 20000, 32767, off, 32767, off}) {
            pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, v);
            pads.service.readEvents();
        }
        pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
        pads.service.readEvents();
        QCOMPARE(pads.ran, (QList<PadAction>{PadAction::Last, PadAction::Last, PadAction::First}));
    }

    // Plugged in and pulled out while the program runs: each is taken up and let go, the
    // one left still drives, a held button of one pulled out stops repeating.
    void plugInAndOut() {
        Pads& pads = *m_pads;
        QCOMPARE(pads.service.connectedCount(), 0);
        auto first = std::make_unique<testing::VirtualPad>("first");
        QVERIFY(pads.waitForCount(1));
        auto second = std::make_unique<testing::VirtualPad>("second");
        QVERIFY(pads.waitForCount(2));

        second->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        pads.service.readEvents();
        QCOMPARE(pads.ran, QList<PadAction>{PadAction::Down});
        second.reset();  // pulled out with the button held
        QVERIFY(pads.waitForCount(1));
        pads.timers.advance(2000);
        QCOMPARE(pads.ran, QList<PadAction>{PadAction::Down});

        first->set(SDL_CONTROLLER_BUTTON_A, true);
        pads.service.readEvents();
        QCOMPARE(pads.ran, (QList<PadAction>{PadAction::Down, PadAction::Accept}));
        first.reset();
        QVERIFY(pads.waitForCount(0));

        testing::VirtualPad again("again");
        QVERIFY(pads.waitForCount(1));
        again.set(SDL_CONTROLLER_BUTTON_B, true);
        pads.service.readEvents();
        QCOMPARE(pads.ran.last(), PadAction::Back);
    }

    // Without a call from the test: the service reads on its own while a pad is in, and a
    // held direction repeats with the real timers.
    void readsByItselfAndRepeats() {
        platform::QtTimers timers;
        platform::SdlGameControllers service(timers);
        QList<PadAction> ran;
        service.onAction([&](PadAction a) { ran << a; });
        QVERIFY(QTest::qWaitFor([&] { return service.available(); }, 10000));
        testing::VirtualPad pad;
        QVERIFY(QTest::qWaitFor([&] { return service.connectedCount() == 1; }, 5000));
        pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        QVERIFY(QTest::qWaitFor([&] { return ran.size() >= 3; }, 5000));
        pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        service.readEvents();  // the release is in: nothing repeats from here
        const qsizetype after = ran.size();
        QTest::qWait(600);
        QCOMPARE(ran.size(), after);
        QCOMPARE(ran, QList<PadAction>(after, PadAction::Right));
    }
};

QTEST_GUILESS_MAIN(SdlGameControllersTest)
#include "tst_sdlgamecontrollers.moc"

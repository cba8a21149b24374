// SPDX-License-Identifier: GPL-3.0-or-later
// A held controller button repeats as a held key does: once at the press, again after the
// delay, then at the steady rate; Enter and Escape never repeat; a new press takes over.

#include "services/PadRepeat.h"
#include "tests/support/FakePlatform.h"

#include <QTest>

using platform::PadAction;
using platform::PadRepeat;

Q_DECLARE_METATYPE(PadAction)

class PadRepeatTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // How often the action runs while its button is held for `heldMs`.
    void holding_data() {
        QTest::addColumn<PadAction>("action");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<int>("runs");
        // clang-format off
        QTest::newRow("a tap") << PadAction::Down << 0 << 1;
        QTest::newRow("held just short of the delay") << PadAction::Down << 499 << 1;
        QTest::newRow("held to the delay") << PadAction::Down << 500 << 2;
        QTest::newRow("one interval more") << PadAction::Down << 540 << 3;
        QTest::newRow("a second: 1 + 1 + 12") << PadAction::Left << 1000 << 14;
        QTest::newRow("a page button repeats") << PadAction::PageDown << 540 << 3;
        QTest::newRow("Enter does not") << PadAction::Accept << 2000 << 1;
        QTest::newRow("Escape does not") << PadAction::Back << 2000 << 1;
        QTest::newRow("the first row does not") << PadAction::First << 2000 << 1;
        // clang-format on
    }
    void holding() {
        QFETCH(PadAction, action);
        QFETCH(int, heldMs);
        QFETCH(int, runs);
        testing::ManualTimers timers;
        QList<PadAction> ran;
        PadRepeat repeat(timers, [&](PadAction a) { ran << a; });
        repeat.press(action);
        timers.advance(heldMs);
        repeat.release(action);
        timers.advance(2000);  // nothing after the release
        QCOMPARE(ran, QList<PadAction>(runs, action));
    }

    void newPressTakesOver() {
        testing::ManualTimers timers;
        QList<PadAction> ran;
        PadRepeat repeat(timers, [&](PadAction a) { ran << a; });
        repeat.press(PadAction::Down);
        timers.advance(300);
        repeat.press(PadAction::Right);  // Down still held
        timers.advance(540);
        repeat.release(PadAction::Down);  // not the one repeating: Right goes on
        timers.advance(40);
        repeat.release(PadAction::Right);
        timers.advance(1000);
        QCOMPARE(ran, (QList<PadAction>{PadAction::Down, PadAction::Right, PadAction::Right, PadAction::Right,
                                        PadAction::Right}));
    }

    void enterStopsTheRepeat() {
        testing::ManualTimers timers;
        QList<PadAction> ran;
        PadRepeat repeat(timers, [&](PadAction a) { ran << a; });
        repeat.press(PadAction::Down);
        repeat.press(PadAction::Accept);  // a box may open now: the list must not run on under it
        timers.advance(2000);
        QCOMPARE(ran, (QList<PadAction>{PadAction::Down, PadAction::Accept}));
    }
};

QTEST_GUILESS_MAIN(PadRepeatTest)
#include "tst_padrepeat.moc"

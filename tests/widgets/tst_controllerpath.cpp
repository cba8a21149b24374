// SPDX-License-Identifier: GPL-3.0-or-later
// The whole way through the menus by a game controller alone, in a real window on a real
// X server (run through tests/smoke/with-x.sh): SDL's virtual joystick as the controller,
// SDL's own game controller service reading it on its timer, the real message box for the
// exit question. Main menu, search menu, an item's detail, its home page, back, the
// visual index, a page on, that page's detail, and the end through the exit question.

#include "services/real/QtTimers.h"
#include "services/real/SdlGameControllers.h"
#include "tests/menus/visualindex/VisualWorld.h"
#include "tests/support/VirtualPad.h"
#include "widgets/RealMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using enum shell::Menu;

namespace {

// The services that take the doubles' place, made before the world.
struct RealParts {
    platform::QtTimers timers;
    platform::RealMessageBoxes boxes;
    platform::SdlGameControllers controllers{timers};
    testing::Replacements replacements() {
        testing::Replacements r;
        r.timers = &timers;
        r.messageBoxes = &boxes;
        r.controllers = &controllers;
        return r;
    }
};

struct PathWorld : vitest::Drives, RealParts, testing::TestWorld {
    std::unique_ptr<shell::MDIForm1> frame;
    PathWorld() : TestWorld(vitest::sampleCatalog(), replacements()) {
        fakes.drives.roots = {cd1.path(), cd2.path()};
        fakes.associations.bySuffix.insert(".url", "/usr/bin/browser");
        // The home page's shortcut: the detail menu offers its address (www.example.org).
        testing::writeFile(cd1.filePath("ZIPDAT/0101/0101.url"));
        testing::writeFile(cd1.filePath("ZIPDAT/0101/0101.zip"));  // the shortcut is looked for where the archive was
        // Counted before the frame acts on it: an action may open a box and stay in its loop.
        controllers.onAction([this](platform::PadAction) { ++reported; });
        frame = std::make_unique<shell::MDIForm1>(context);
    }
    int reported = 0;
    shell::Menu front() const { return frame->activeForm()->menu(); }
};

// Presses the virtual pad's buttons one after the other from the event loop (so that it
// goes on inside a message box's own loop), each held until the service has reported
// it, and after each step waits until the program has reached what the step expects.
class PadScript : public QObject {
public:
    struct Step {
        QList<SDL_GameControllerButton> buttons;
        QString expected;
        std::function<bool()> reached;
        std::function<bool()> ready = [] { return true; };  // the buttons wait for it
    };
    PadScript(testing::VirtualPad& pad, const int& reported, QList<Step> steps)
        : m_pad(pad), m_reported(reported), m_steps(std::move(steps)) {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &PadScript::tick);
        m_timer.start();
    }
    bool done() const { return m_step >= m_steps.size() || !failure.isEmpty(); }
    QString failure;

private:
    // A step that fails inside a box's loop closes the box, so that the test can end.
    void fail(const QString& why) {
        failure = why;
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    }
    void tick() {
        if (done()) return m_timer.stop();
        const Step& step = m_steps[m_step];
        if (m_button == 0 && !m_down && !step.ready()) {
            if (!m_since.isValid()) m_since.start();
            if (m_since.hasExpired(20000)) fail(QStringLiteral("step %1: never ready").arg(m_step + 1));
            return;
        }
        if (m_button < step.buttons.size()) {
            const SDL_GameControllerButton b = step.buttons[m_button];
            if (!m_down) {
                m_seen = m_reported;
                m_pad.set(b, true);
                m_down = true;
                m_since.start();
            } else if (m_reported > m_seen) {
                m_pad.set(b, false);  // read by the service's next poll, before the next press
                m_down = false;
                ++m_button;
                m_since.start();
            } else if (m_since.hasExpired(10000)) {
                fail(QStringLiteral("step %1: the service never reported the press").arg(m_step + 1));
            }
            return;
        }
        if (step.reached()) {
            ++m_step;
            m_button = 0;
            m_since.invalidate();
        } else if (m_since.hasExpired(10000)) {
            fail(QStringLiteral("step %1: never reached %2").arg(m_step + 1).arg(step.expected));
        }
    }

    testing::VirtualPad& m_pad;
    const int& m_reported;  // actions the service has reported
    QList<Step> m_steps;
    QTimer m_timer;
    qsizetype m_step = 0, m_button = 0;
    bool m_down = false;
    int m_seen = 0;
    QElapsedTimer m_since;
};

QMessageBox* openBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

}  // namespace

class ControllerPathTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholePathByController() {
        PathWorld w;
        w.frame->MDIForm_Load();
        w.frame->show();
        w.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.frame.get()));

        QVERIFY2(QTest::qWaitFor([&] { return w.controllers.available(); }, 10000),
                 "SDL's game controller subsystem does not start");
        testing::VirtualPad pad;
        QTRY_COMPARE_WITH_TIMEOUT(w.controllers.connectedCount(), 1, 10000);

        bool ended = false;
        w.fakes.process.atEnd = [&](int code) {
            ended = true;
            // The program ends here for real; nothing after the end may run.
            std::printf("ended through the exit question with code %d\nPASS   : the whole path\n", code);
            std::fflush(stdout);
            ::_exit(QTest::currentTestFailed() ? 1 : code);
        };
        const auto in = [&](shell::Menu m) { return [&w, m] { return w.front() == m && !openBox(); }; };
        const auto started = [&](const QString& program, const QStringList& args) {
            return [&w, program, args] {
                return !w.fakes.programs.starts.isEmpty() && w.fakes.programs.starts.last().program == program &&
                       w.fakes.programs.starts.last().arguments == args;
            };
        };
        using B = QList<SDL_GameControllerButton>;
        constexpr auto Up = SDL_CONTROLLER_BUTTON_DPAD_UP, Down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                       Left = SDL_CONTROLLER_BUTTON_DPAD_LEFT, Right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                       A = SDL_CONTROLLER_BUTTON_A, Bk = SDL_CONTROLLER_BUTTON_B,
                       RB = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        PadScript script(pad, w.reported,
                         {
                             {B{Down, Down, A}, "the search menu", in(Search)},
                             {B{A}, "the detail of the name box's item",
                              [&] { return in(Detail)() && w.state.DetailLeitzahl == "0101"; }},
                             {B{Down, A}, "its home page", started("/usr/bin/browser", {"http://www.example.org"})},
                             {B{Bk}, "back in the search menu", in(Search)},
                             {B{Down, Down, Down, Down, Down, Down, A}, "the visual index", in(VisualIndex)},
                             {B{RB}, "the second page", [&] { return w.state.AktuelleLeitzahl == "0108"; }},
                             {B{Up, Up, Right, Right, A}, "the detail of 0108",
                              [&] { return in(Detail)() && w.state.DetailLeitzahl == "0108"; }},
                             {B{Bk, Bk}, "the main menu", in(Main)},
                             {B{Bk}, "the exit question", [] { return openBox() != nullptr; }},
                             {B{Left, A}, "the end", [&] { return ended; }},
                         });
        QVERIFY(QTest::qWaitFor([&] { return script.done(); }, 120000));
        QVERIFY2(script.failure.isEmpty(), qPrintable(script.failure));
        QFAIL("the program did not end after Yes to the exit question");
    }
};

QTEST_MAIN(ControllerPathTest)
#include "tst_controllerpath.moc"

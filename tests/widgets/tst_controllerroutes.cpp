// SPDX-License-Identifier: GPL-3.0-or-later
// A game controller goes where the keyboard goes. Each row is a way through the menus by
// keys and the same way by controller buttons; both must end in the same state: the menu
// in front (or the exit question), the current item, the detail menu's item, and what
// was started. The keys are pressed where the focus is, as the user's are; the
// controller's actions come from the controllers' double (tst_sdlgamecontrollers shows
// which button of a real pad gives which action). The message boxes are answered by the
// controller too.

#include "tests/menus/visualindex/VisualWorld.h"
#include "widgets/ControllerInput.h"
#include "widgets/RealMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using enum shell::Menu;
using platform::PadAction;

namespace {

const QString ExitQuestion = QStringLiteral("exit question");

// "Down*2 A": a name, and how often.
QList<std::pair<QString, int>> steps(const QString& sequence) {
    QList<std::pair<QString, int>> out;
    for (const QString& step : sequence.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(u'*');
        out.append({parts[0], parts.size() > 1 ? parts[1].toInt() : 1});
    }
    return out;
}

// The pad's buttons by the names printed on it, as the SDL service reports them.
PadAction padButton(const QString& name) {
    static const QHash<QString, PadAction> byName = {
        {"Up", PadAction::Up},    {"Down", PadAction::Down}, {"Left", PadAction::Left}, {"Right", PadAction::Right},
        {"A", PadAction::Accept}, {"B", PadAction::Back},    {"LB", PadAction::PageUp}, {"RB", PadAction::PageDown},
        {"LT", PadAction::First}, {"RT", PadAction::Last},
    };
    if (!byName.contains(name)) qFatal("unknown button %s", qPrintable(name));
    return byName.value(name);
}

struct World : vitest::World {
    QString zip0101, zip0108;
    World() {
        fakes.associations.bySuffix.insert(".zip", "/usr/bin/unzipper");
        zip0101 = putItemFile(cd1, "0101", ".zip");
        zip0108 = putItemFile(cd1, "0108", ".zip");
        put(cd1, "DLLB.ZIP", "x");  // through which the ZIP program is found
        fakes.messageBoxes.answers = {platform::box::No};
        start();
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame.get())) qFatal("the frame does not become active");
    }
    // A menu opened as the user opens it, from the main menu (the detail menu from the
    // search menu).
    void open(shell::Menu menu) {
        platform::FormEngine& main = frame->formUnloaded(Main).controls();
        if (menu == Search || menu == Detail) main.clickOn(u"Suchen_Menu");
        if (menu == VisualIndex) main.clickOn(u"VisuellerIndexAufrufen");
        if (menu == Detail) frame->form(Search).controls().clickOn(u"DetailAufrufen");
        settle();
    }
    // The picture page's rebuild, which the tests' timers leave to the test.
    void settle() {
        testing::ManualTimer* rebuild = fakes.timers.byName.value(QStringLiteral("Form2.SetFirstEintragTimer"));
        if (rebuild && rebuild->running()) rebuild->fire();
    }
    void keys(const QString& sequence) {
        static const QHash<QString, Qt::Key> byName = {
            {"Tab", Qt::Key_Tab},
            {"Shift+Tab", Qt::Key_Backtab},
            {"Enter", Qt::Key_Return},
            {"Escape", Qt::Key_Escape},
            {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down},
            {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right},
            {"PageDown", Qt::Key_PageDown},
            {"PageUp", Qt::Key_PageUp},
            {"Ctrl+End", Qt::Key_End},
        };
        for (const auto& [name, times] : steps(sequence)) {
            if (!byName.contains(name)) qFatal("unknown key %s", qPrintable(name));
            const Qt::Key key = byName.value(name);
            for (int i = 0; i < times; ++i) {
                QWidget* target = QApplication::focusWidget();
                if (!target) qFatal("nothing has the focus");
                const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab      ? Qt::ShiftModifier
                                                        : name.startsWith(u"Ctrl+") ? Qt::ControlModifier
                                                                                    : Qt::NoModifier;
                QTest::keyClick(target, key, modifiers);
                settle();
            }
        }
    }
    void pad(const QString& sequence) {
        for (const auto& [name, times] : steps(sequence))
            for (int i = 0; i < times; ++i) {
                fakes.controllers.press(padButton(name));
                settle();
            }
    }
    // Where a way ended: the menu in front (or the exit question), the current item, the
    // detail menu's item while it is in front, and the documents started.
    QStringList end() {
        const shell::Menu front = frame->activeForm()->menu();
        QStringList out{
            fakes.messageBoxes.shown.isEmpty()
                ? QString::fromLatin1(shell::formName(front).data(), qsizetype(shell::formName(front).size()))
                : ExitQuestion,
            state.AktuelleLeitzahl, front == Detail ? state.DetailLeitzahl : QString()};
        for (const auto& s : fakes.programs.starts) out << s.arguments;
        return out;
    }
    QString document(const QString& name) const {
        if (name == "zip 0101") return zip0101;
        if (name == "zip 0108") return zip0108;
        return {};
    }
};

}  // namespace

class ControllerRoutesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void routes_data() {
        QTest::addColumn<shell::Menu>("from");
        QTest::addColumn<QString>("keys");  // empty: the keyboard has no way of the same steps
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QString>("front");    // a form's name, or the exit question
        QTest::addColumn<QString>("item");     // AktuelleLeitzahl at the end
        QTest::addColumn<QString>("detail");   // the detail menu's item, when it is in front
        QTest::addColumn<QString>("started");  // the document started ("zip 0101"), if any
        // clang-format off
        QTest::newRow("main: the first button") << Main << "Down Enter" << "Down A" << "Form2" << "0101" << "" << "";
        QTest::newRow("main: the second button") << Main << "Down*2 Enter" << "Down*2 A" << "Form1" << "0101" << "" << "";
        QTest::newRow("main: Tab goes where Down goes") << Main << "Tab*2 Enter" << "Down*2 A" << "Form1" << "0101" << "" << "";
        QTest::newRow("main: down the column, into the bottom row") << Main << "Down*6 Right Enter" << "Down*6 Right A" << "Form1" << "0101" << "" << "";
        QTest::newRow("main: nothing lit, Up is the last button") << Main << "Up Enter" << "Up A" << ExitQuestion << "" << "" << "";
        QTest::newRow("main: no way past the edges") << Main << "Down Up*3 Left Enter" << "Down Up*3 Left A" << "Form2" << "0101" << "" << "";
        QTest::newRow("main: Escape asks the exit question") << Main << "Escape" << "B" << ExitQuestion << "" << "" << "";
        QTest::newRow("main: nothing lit, nothing runs") << Main << "Enter" << "A" << "Form0" << "" << "" << "";
        QTest::newRow("search: back") << Search << "Escape" << "B" << "Form0" << "0101" << "" << "";
        QTest::newRow("search: Enter in the name box") << Search << "Enter" << "A" << "Form3" << "0101" << "0101" << "";
        QTest::newRow("search: the grid's next row") << Search << "Tab*10 Down Enter" << "Down*4 Right*2 Down A" << "Form3" << "0102" << "0102" << "";
        QTest::newRow("search: up out of the grid's first row") << Search << "" << "Down*4 Right*2 Up A" << "Form1" << "0101" << "" << "";
        QTest::newRow("search: Installieren, past the category list") << Search << "Tab*11 Enter" << "Down*5 A" << "Form1" << "0101" << "" << "zip 0101";
        QTest::newRow("search: the grid a page on") << Search << "Tab*10 PageDown Enter" << "RB A" << "Form3" << "0108" << "0108" << "";
        QTest::newRow("search: a page on and back") << Search << "" << "RB LB A" << "Form3" << "0101" << "0101" << "";
        QTest::newRow("search: the last row") << Search << "" << "RT A" << "Form3" << "0204" << "0204" << "";
        QTest::newRow("search: the last row, then the first") << Search << "" << "RT LT A" << "Form3" << "0101" << "0101" << "";
        QTest::newRow("visual index: back") << VisualIndex << "Escape" << "B" << "Form0" << "0101" << "" << "";
        QTest::newRow("visual index: into the grid, a page on") << VisualIndex << "Up*3 PageDown" << "Up*3 RB" << "Form2" << "0108" << "" << "";
        QTest::newRow("visual index: a page on and back") << VisualIndex << "" << "RB LB" << "Form2" << "0101" << "" << "";
        QTest::newRow("visual index: a page on, its detail") << VisualIndex << "" << "RB Up*2 Right*2 A" << "Form3" << "0108" << "0108" << "";
        QTest::newRow("visual index: a page on, Installieren") << VisualIndex << "" << "RB Up*2 Left A" << "Form2" << "0108" << "" << "zip 0108";
        QTest::newRow("visual index: the last page") << VisualIndex << "Up*3 Ctrl+End" << "RT" << "Form2" << "0110" << "" << "";
        QTest::newRow("visual index: Installieren") << VisualIndex << "Up*2 Left Enter" << "Up*2 Left A" << "Form2" << "0101" << "" << "zip 0101";
        QTest::newRow("visual index: the detail") << VisualIndex << "Up*2 Right*2 Enter" << "Up*2 Right*2 A" << "Form3" << "0101" << "0101" << "";
        QTest::newRow("detail: back") << Detail << "Escape" << "B" << "Form1" << "0101" << "" << "";
        // clang-format on
    }
    void routes() {
        QFETCH(shell::Menu, from);
        QFETCH(QString, keys);
        QFETCH(QString, pad);
        QFETCH(QString, front);
        QFETCH(QString, item);
        QFETCH(QString, detail);
        QFETCH(QString, started);
        for (const bool byPad : {true, false}) {
            if (!byPad && keys.isEmpty()) break;
            World w;
            w.open(from);
            if (byPad)
                w.pad(pad);
            else
                w.keys(keys);
            QStringList expected{front, item, detail};
            if (!started.isEmpty()) expected << w.document(started);
            if (w.end() != expected)
                qWarning("by the %s: %s", byPad ? "controller" : "keyboard", qPrintable(w.end().join(u'|')));
            QCOMPARE(w.end(), expected);
        }
    }

    // A list is passed over until A opens it; then up and down choose in it as the arrow
    // keys do (and the search menu hands the focus to its description box after a
    // category is chosen, as it does after the key).
    void listsOpenWithA() {
        const auto listAfter = [](const QString& keys, const QString& pad) {
            World w;
            w.open(Search);
            if (pad.isEmpty())
                w.keys(keys);
            else
                w.pad(pad);
            auto& form = static_cast<search::Form1&>(w.frame->form(Search));
            return QStringList{QString::number(form.Kategorieauswahl().position()), form.keyboard().current()};
        };
        // Position 0 is "all categories", the first category is at 1.
        QCOMPARE(listAfter("", "Down*4"), (QStringList{"0", "Kategorieauswahl"}));
        QCOMPARE(listAfter("", "Down*5"), (QStringList{"0", "Installieren"}));  // passed over
        QCOMPARE(listAfter("", "Down*4 A Down"), (QStringList{"1", "Text3"}));
        QCOMPARE(listAfter("Tab*8 Down", ""), (QStringList{"1", "Text3"}));
        QCOMPARE(listAfter("", "Down*4 A A Down"), (QStringList{"0", "Installieren"}));  // opened and closed
        QCOMPARE(listAfter("", "Down*4 A B Down"), (QStringList{"0", "Installieren"}));  // B closes it, no more
    }

    // The same buttons answer a box: the directions move between its buttons, A presses
    // the one with the focus, B gives the box's Escape answer.
    void boxAnswers_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("pad");
        QTest::addColumn<int>("answer");
        using namespace platform::box;
        // clang-format off
        QTest::newRow("exit question: A on the default") << YesNoStopDefault2 << "A" << No;
        QTest::newRow("exit question: B") << YesNoStopDefault2 << "B" << No;
        QTest::newRow("exit question: Left A") << YesNoStopDefault2 << "Left A" << Yes;
        QTest::newRow("exit question: Up A") << YesNoStopDefault2 << "Up A" << Yes;
        QTest::newRow("exit question: Left Right A") << YesNoStopDefault2 << "Left Right A" << No;
        QTest::newRow("tool offer: A on the default") << CancelTryContinueStopDefault2 << "A" << TryAgain;
        QTest::newRow("tool offer: B") << CancelTryContinueStopDefault2 << "B" << Cancel;
        QTest::newRow("tool offer: Right A") << CancelTryContinueStopDefault2 << "Right A" << Continue;
        QTest::newRow("tool offer: Down A") << CancelTryContinueStopDefault2 << "Down A" << Continue;
        QTest::newRow("tool offer: Left A") << CancelTryContinueStopDefault2 << "Left A" << Cancel;
        QTest::newRow("screen warning: A") << 0 << "A" << Ok;
        QTest::newRow("screen warning: B") << 0 << "B" << Ok;
        // clang-format on
    }
    void boxAnswers() {
        QFETCH(int, style);
        QFETCH(QString, pad);
        QFETCH(int, answer);
        testing::FakeGameControllers controllers;
        platform::ControllerInput input(controllers, [] { return nullptr; });
        platform::RealMessageBoxes boxes;
        QStringList presses;
        for (const auto& [name, times] : steps(pad))
            for (int i = 0; i < times; ++i) presses << name;
        // The presses come while the box runs its own loop, as the service's reads do.
        QTimer script;
        script.setInterval(10);
        connect(&script, &QTimer::timeout, [&] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
            if (!QApplication::activeModalWidget()->isActiveWindow()) return;
            if (!presses.isEmpty()) controllers.press(padButton(presses.takeFirst()));
        });
        script.start();
        QTimer::singleShot(10000, [] {
            if (auto* box = QApplication::activeModalWidget()) box->close();  // never answered
        });
        QCOMPARE(boxes.show(QStringLiteral("Vraag"), style, QStringLiteral("Titel")), answer);
        QVERIFY(presses.isEmpty());
    }
};

QTEST_MAIN(ControllerRoutesTest)
#include "tst_controllerroutes.moc"

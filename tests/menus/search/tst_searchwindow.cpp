// SPDX-License-Identifier: GPL-3.0-or-later
// The search menu in a real window on a real X server (run through tests/smoke/with-x.sh):
// text typed with real key events narrows the grid, and a real click on the detail hot
// spot opens the detail menu.

#include "tests/menus/search/MenuWorld.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

catalog::Catalog smallCatalog() {
    return testing::catalogOf({
        {"0001", "Alpha Kaart", "6", "1", "Een kaartspel"},
        {"0002", "Beta Race", "1", "1", "Snel racen"},
        {"0003", "Gamma Schaak", "7", "2", "Bordspel"},
        {"0004", "Epsilon Kaart", "1", "2", "Actie"},
        {"0005", "Zeta", "6", "1", "Kaarten"},
    });
}

bool xdotool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    // Run the events meanwhile: the window answers the tool's requests. The end of the
    // tool may be seen by those events rather than by waitForFinished, which then answers
    // false for ever: ask the state. A call that waits for something the X server never
    // reports fails the check instead of hanging it.
    QDeadlineTimer deadline(20000);
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(20)) {
        QApplication::processEvents();
        if (deadline.hasExpired()) {
            qWarning("xdotool %s: no answer within 20 s", qPrintable(arguments.join(u' ')));
            p.kill();
            p.waitForFinished();
            return false;
        }
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server (with-x.sh)");
        if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("xdotool is not installed");
    }

    void typingNarrowsTheGridAndTheHotSpotOpensTheDetailMenu() {
        testing::MenuWorld w(smallCatalog());
        search::Form1& f = w.openSearchMenu();
        QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
        const QString window = QString::number(w.frame.winId());
        QVERIFY(xdotool({"windowactivate", window}));  // awaited just below
        QTRY_VERIFY(w.frame.isActiveWindow());
        w.frame.form(shell::Menu::Main).show();  // the activation puts the focus into Text2
        w.frame.form(shell::Menu::Search).show();
        QTRY_VERIFY(testing::widget(f.Text2()).hasFocus());
        QCOMPARE(w.gridItems().size(), 5);

        QVERIFY(xdotool({"type", "--delay", "40", "kaart"}));
        QTRY_COMPARE(f.Text2().text(), QString("kaart"));
        QTRY_COMPARE(w.gridItems(), (QStringList{"0001", "0004"}));
        QVERIFY(xdotool({"key", "--delay", "40", "ctrl+a", "BackSpace"}));
        QTRY_COMPARE(f.Text2().text(), QString());
        QTRY_COMPARE(w.gridItems().size(), 5);
        QVERIFY(xdotool({"type", "--delay", "40", "eps"}));
        QTRY_COMPARE(w.gridItems(), QStringList{"0004"});
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0004"));

        // A real double click on a row, although every row change hides and shows the grid.
        QVERIFY(xdotool({"key", "--delay", "40", "ctrl+a", "BackSpace"}));
        QTRY_COMPARE(w.gridItems().size(), 5);
        platform::DataGrid& grid = testing::widget(f.DBGrid());
        const QPoint row = grid.viewport()->mapToGlobal(grid.visualRect(grid.model()->index(2, 0)).center());
        QVERIFY(xdotool({"mousemove", "--sync", QString::number(row.x()), QString::number(row.y())}));
        QVERIFY(xdotool({"click", "1"}));
        QTRY_COMPARE(f.Data1().currentRow(), 2);
        QTRY_VERIFY(testing::widget(f.Text2()).hasFocus());  // the row change gives it back
        QTest::qWait(600);                                   // no double click out of the two clicks
        QVERIFY(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
        testing::ManualTimer& delay = w.fakes.timers["Form1.WAit_For_Refresh"];
        QTRY_COMPARE(delay.interval(), 1000);
        QCOMPARE(f.Data1().currentRow(), 2);
        QVERIFY(delay.fire());
        QTRY_COMPARE(w.frame.windowTitle(), QString("Korvalis - Detailmenu"));
        QCOMPARE(w.state.DetailLeitzahl, w.gridItems().at(2));
        w.frame.form(shell::Menu::Search).show();
        QTRY_VERIFY(testing::widget(f.Text2()).hasFocus());
        QVERIFY(xdotool({"type", "--delay", "40", "eps"}));
        QTRY_COMPARE(w.gridItems(), QStringList{"0004"});

        // A real click on the detail hot spot.
        const QRect hotSpot = f.controls().deviceRect(u"DetailAufrufen");
        const double ratio = f.controls().devicePixelRatio();
        const QPoint global = testing::widget(f.view()).mapToGlobal(QPointF(hotSpot.center()) / ratio).toPoint();
        QVERIFY(xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())}));
        QVERIFY(xdotool({"click", "1"}));
        QTRY_COMPARE(w.frame.windowTitle(), QString("Korvalis - Detailmenu"));
        QCOMPARE(w.state.DetailLeitzahl, QString("0004"));
    }
};

QTEST_MAIN(SearchWindowTest)
#include "tst_searchwindow.moc"

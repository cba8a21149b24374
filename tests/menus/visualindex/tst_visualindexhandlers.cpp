// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index's handlers without widgets: the picture page built from the grid's
// page, a click on a frame, and the user's scrolling, with the test views of
// tests/support/TestView.h in a frame without a window. No drive holds a disc, so every
// frame shows the placeholder. The program links no widgets and runs without a QApplication.

#include "tests/menus/visualindex/VisualIndexCatalog.h"
#include "tests/support/TestFrame.h"
#include "tests/support/TestWorld.h"
#include "menus/visualindex/Form2.h"

#include <QTest>

namespace {

struct World : testing::TestWorld {
    // The first ten items, all on CD 1.
    World() : TestWorld(vitest::sampleCatalog(10)), frame(context) {}

    // From the main menu's hot spot into the visual index, then the first page built.
    visualindex::Form2& openVisualIndex() {
        frame.start();
        frame.formUnloaded(shell::Menu::Main).controls().clickOn(u"VisuellerIndexAufrufen");
        rebuildNow();
        return form2();
    }
    visualindex::Form2& form2() {
        return static_cast<visualindex::Form2&>(frame.formUnloaded(shell::Menu::VisualIndex));
    }
    const platform::Control& control(const QString& name) { return form2().controls().control(name); }
    testing::ManualTimer& rebuildTimer() { return fakes.timers["Form2.SetFirstEintragTimer"]; }
    void rebuildNow() { QVERIFY(rebuildTimer().fire()); }

    // The item numbers and names of the frames shown, frame 1 first.
    QStringList frameItems() {
        QStringList out;
        for (int i = 1; i <= visualindex::PictureFrames; ++i)
            if (control(QStringLiteral("Bild%1Picture").arg(i)).visible)
                out << control(QStringLiteral("Bild%1Text").arg(i)).tag + QLatin1Char(' ') +
                           control(QStringLiteral("Bild%1Text").arg(i)).caption;
        return out;
    }

    testing::TestFrame frame;
};

}  // namespace

class VisualIndexHandlersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFirstPageIsTheGridsPage() {
        World w;
        QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
        visualindex::Form2& f = w.openVisualIndex();
        QCOMPARE(w.frame.activeForm(), &f);
        QVERIFY(!w.frame.view(shell::Menu::Main).isShownInFrame());
        QCOMPARE(w.frameItems(), (QStringList{"0101 Aap", "0102 Beer", "0103 Cavia", "0104 Das", "0105 Egel",
                                              "0106 Fret", "0107 Gans"}));
        QCOMPARE(w.control("DBGridTester").caption, QString::number(testing::TestGrid::PageRows));
        QVERIFY(!w.control("Bild1Picture").picture.isNull());  // the placeholder
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0101"));
        QCOMPARE(w.control("Leitzahl").caption, QString("0101"));
        QCOMPARE(w.state.BildseiteStatus, QString());
    }

    void aClickOnAFrameMakesItsItemCurrentAndMovesTheGrid() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        w.rebuildTimer().setInterval(0);
        f.controls().clickOn(u"Bild4Picture");
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0104"));
        QCOMPARE(w.control("Leitzahl").caption, QString("0104"));
        QCOMPARE(w.control("Installieren").tooltip, QString("Installatie van Das"));
        QCOMPARE(f.DBGrid().currentRow(), 3);
        QCOMPARE(f.DBGrid().topRow(), 0);
        QVERIFY(!w.rebuildTimer().running());  // the page stays
    }

    // The user's scroll: the top row becomes current and the page is rebuilt from it.
    void aScrollRebuildsThePageFromTheNewTopRow() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        auto& grid = static_cast<testing::TestGrid&>(f.DBGrid());
        grid.scrollByUser(7);  // ten rows: the last page starts at row 3
        QCOMPARE(f.DBGrid().topRow(), 3);
        QCOMPARE(f.DBGrid().currentRow(), 3);
        QCOMPARE(w.rebuildTimer().interval(), visualindex::rebuildDelay::Scroll);
        w.rebuildNow();
        QCOMPARE(w.frameItems(), (QStringList{"0104 Das", "0105 Egel", "0106 Fret", "0107 Gans", "0108 Haas",
                                              "0109 Ijsvogel", "0110 Jak"}));
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0104"));
    }
};

QTEST_GUILESS_MAIN(VisualIndexHandlersTest)
#include "tst_visualindexhandlers.moc"

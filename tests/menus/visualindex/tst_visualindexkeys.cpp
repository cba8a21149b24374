// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index by keyboard and for a screen reader: every way of moving the grid's
// page (wheel, scroll bar, and the keys that scroll) ends in the same state, the new top
// row marked and current; Tab walks the form in reading order; the picture frames name
// their program; at 200 % the screenshots are decoded at the frames' device pixels. Keys
// go to the widget that has the focus, as a user's do.

#include "toolkit/Twips.h"
#include "widgets/FormViewAccessible.h"
#include "tests/support/Widgets.h"
#include "tests/menus/visualindex/VisualWorld.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace {

// The frame shown and active, so that the focus is the real one.
visualindex::Form2& openInActiveFrame(vitest::World& w) {
    visualindex::Form2& f = w.openVisualIndex();
    w.frame->activateWindow();
    if (!QTest::qWaitForWindowActive(w.frame.get())) qFatal("the frame does not become active");
    return f;
}

// A key as the user presses it: to the widget that has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClick(target, key, modifiers);
}

}  // namespace

class VisualIndexKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrowKeysBringThePageAlong() {
        vitest::World w;
        visualindex::Form2& f = openInActiveFrame(w);
        QCOMPARE(w.frameItems().first(), QString("0101"));
        platform::DataGrid& grid = testing::widget(f.DBGrid());
        // A click on the first row gives the grid the focus; each row change after it
        // hides and shows the grid, and the keys must still reach it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
        QCOMPARE(QApplication::focusWidget(), &grid);
        // Down inside the rows shown moves the current row and leaves the page.
        for (int row = 1; row <= 3; ++row) {
            press(Qt::Key_Down);
            QCOMPARE(grid.currentRow(), row);
            QCOMPARE(QApplication::focusWidget(), &grid);
        }
        QCOMPARE(w.control(QStringLiteral("AktuellesProgramm")).caption, QString("Das"));
        QVERIFY(!w.rebuildTimer().running());
        // Down past the last row shown scrolls the grid: the page follows its top row.
        int presses = 0;
        while (grid.topRow() == 0 && presses++ < 40) press(Qt::Key_Down);
        QVERIFY(grid.topRow() > 0);
        QVERIFY(w.rebuildTimer().running());
        w.rebuildNow();
        QCOMPARE(w.frameItems().first(), grid.cellText(grid.topRow(), 6));
        QCOMPARE(QApplication::focusWidget(), &grid);
        // Page Down after the page was rebuilt (which hides and shows the grid too).
        const int top = grid.topRow();
        press(Qt::Key_PageDown);
        QVERIFY(grid.topRow() > top);
        QVERIFY(w.rebuildTimer().running());
        w.rebuildNow();
        QCOMPARE(w.frameItems().first(), grid.cellText(grid.topRow(), 6));
    }

    // Every way of moving the grid's page is a scroll: the wheel, the scroll bar and the
    // keys that move the page (Down on the last row shown, Up on the top row, Page Down,
    // Page Up, Home, End) all make the new top row the marked, current row, so that frame
    // 1, AktuelleLeitzahl, the category the record set gives (Label7), what Installieren
    // unpacks and what the detail menu shows all name that one item. Routes to the same
    // page agree; each starts from the page `from` with visible row `mark` clicked (the
    // last row shown, or the top row for the way up by one).
    void everyScrollRouteEndsOnTheTopRow_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");      // Kategorie of the item
        QTest::addColumn<QString>("category");  // its name, as the detail menu shows it
        const struct {
            const char* route;
            int from, mark, top;
            const char *item, *name, *code, *category;
        } routes[] = {
            {"wheel, a third of a notch", 0, 6, 1, "0102", "Beer", "1", "Actiespellen"},
            {"scroll bar arrow", 0, 6, 1, "0102", "Beer", "1", "Actiespellen"},
            {"Down at the foot", 0, 6, 1, "0102", "Beer", "1", "Actiespellen"},
            {"wheel up, a third of a notch", 5, 0, 4, "0105", "Egel", "1", "Actiespellen"},
            {"scroll bar arrow up", 5, 0, 4, "0105", "Egel", "1", "Actiespellen"},
            {"Up at the top", 5, 0, 4, "0105", "Egel", "1", "Actiespellen"},
            {"scroll bar page down", 0, 6, 7, "0108", "Haas", "2", "Simulaties"},
            {"PageDown", 0, 6, 7, "0108", "Haas", "2", "Simulaties"},
            {"scroll bar page up", 9, 6, 2, "0103", "Cavia", "1", "Actiespellen"},
            {"PageUp", 9, 6, 2, "0103", "Cavia", "1", "Actiespellen"},
            {"wheel to the end", 0, 6, 9, "0110", "Jak", "2", "Simulaties"},
            {"scroll bar to the end", 0, 6, 9, "0110", "Jak", "2", "Simulaties"},
            {"End", 0, 6, 9, "0110", "Jak", "2", "Simulaties"},
            {"wheel to the start", 9, 6, 0, "0101", "Aap", "1", "Actiespellen"},
            {"scroll bar to the start", 9, 6, 0, "0101", "Aap", "1", "Actiespellen"},
            {"Home", 9, 6, 0, "0101", "Aap", "1", "Actiespellen"},
            {"Ctrl+Home", 9, 6, 0, "0101", "Aap", "1", "Actiespellen"},
        };
        for (const auto& r : routes)
            // clang-format off
            QTest::newRow(r.route) << QString(r.route) << r.from << r.mark << r.top << QString(r.item) << QString(r.name) << QString(r.code) << QString(r.category);
        // clang-format on
    }
    void everyScrollRouteEndsOnTheTopRow() {
        QFETCH(QString, route);
        QFETCH(int, from);
        QFETCH(int, mark);
        QFETCH(int, top);
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, category);
        vitest::World w;
        w.fakes.associations.bySuffix.insert(QStringLiteral(".zip"), QStringLiteral("/usr/bin/unzipper"));
        QHash<QString, QString> archives;
        for (const QString& l : vitest::cd1Items) archives.insert(l, w.putItemFile(w.cd1, l, QStringLiteral(".zip")));
        visualindex::Form2& f = openInActiveFrame(w);
        platform::DataGrid& grid = testing::widget(f.DBGrid());
        QScrollBar* bar = grid.verticalScrollBar();
        if (from > 0) {
            bar->setSliderPosition(from);  // dragged there
            w.rebuildNow();
        }
        QCOMPARE(grid.topRow(), from);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(from + mark, 0)).center());
        QCOMPARE(grid.currentRow(), from + mark);
        QCOMPARE(QApplication::focusWidget(), &grid);

        const auto wheel = [&](int angle) {
            const QPointF at = grid.viewport()->rect().center();
            QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid.viewport(), &event);
        };
        using A = QAbstractSlider;
        const QHash<QString, std::function<void()>> act = {
            {"wheel, a third of a notch", [&] { wheel(-40); }},
            {"scroll bar arrow", [&] { bar->triggerAction(A::SliderSingleStepAdd); }},
            {"Down at the foot", [&] { press(Qt::Key_Down); }},
            {"wheel up, a third of a notch", [&] { wheel(40); }},
            {"scroll bar arrow up", [&] { bar->triggerAction(A::SliderSingleStepSub); }},
            {"Up at the top", [&] { press(Qt::Key_Up); }},
            {"scroll bar page down", [&] { bar->triggerAction(A::SliderPageStepAdd); }},
            {"PageDown", [&] { press(Qt::Key_PageDown); }},
            {"scroll bar page up", [&] { bar->triggerAction(A::SliderPageStepSub); }},
            {"PageUp", [&] { press(Qt::Key_PageUp); }},
            {"wheel to the end",
             [&] {
                 for (int notch = 0; notch < 5; ++notch) wheel(-120);
             }},
            {"scroll bar to the end", [&] { bar->triggerAction(A::SliderToMaximum); }},
            {"End", [&] { press(Qt::Key_End); }},
            {"wheel to the start",
             [&] {
                 for (int notch = 0; notch < 5; ++notch) wheel(120);
             }},
            {"scroll bar to the start", [&] { bar->triggerAction(A::SliderToMinimum); }},
            {"Home", [&] { press(Qt::Key_Home); }},
            {"Ctrl+Home", [&] { press(Qt::Key_Home, Qt::ControlModifier); }},
        };
        QVERIFY2(act.contains(route), qPrintable(route));
        act[route]();
        QVERIFY2(w.rebuildTimer().running(), "a scroll schedules the picture page");
        w.rebuildNow();

        QCOMPARE(grid.topRow(), top);
        QCOMPARE(grid.currentRow(), top);  // the marked row
        const QModelIndexList marked = grid.selectionModel()->selectedRows();
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked.first().row(), top);
        QCOMPARE(QApplication::focusWidget(), &grid);
        QCOMPARE(w.frameItems().first(), item);
        QCOMPARE(w.state.AktuelleLeitzahl, item);
        QCOMPARE(w.control(QStringLiteral("Label7")).caption, code);
        QCOMPARE(w.control(QStringLiteral("AktuellesProgramm")).caption, name);

        w.fakes.programs.starts.clear();
        w.c().clickOn(u"Installieren");
        QCOMPARE(w.fakes.programs.starts.size(), 1);
        QCOMPARE(w.fakes.programs.starts.first().arguments, QStringList{archives.value(item)});

        w.c().clickOn(u"DetailAufrufen");
        shell::MenuForm& detail = w.frame->form(shell::Menu::Detail);
        QVERIFY(detail.isVisible());
        QCOMPARE(detail.controls().control(u"Programm").caption, name);
        QCOMPARE(detail.controls().control(u"Kategorie").caption, category);
    }

    // Tab walks the visual index in reading order: the upper row of pictures, the lower
    // row, then the CD buttons and the search order under them, the lists, the grid, the
    // item actions and the round buttons; Shift+Tab walks it backwards.
    void tabInReadingOrder() {
        vitest::World w;
        visualindex::Form2& f = openInActiveFrame(w);
        const QStringList chain = {"Bild1Picture",    "Bild2Picture",      "Bild3Picture",
                                   "Bild4Picture",    "Bild5Picture",      "Bild6Picture",
                                   "Bild7Picture",    "CD1Aufrufen",       "CD2Aufrufen",
                                   "ProduktAufrufen", "Kategorieauswahl",  "Kategorieauswahl1",
                                   "DBGrid",          "DruckenAufrufen",   "ZuruckAufrufen",
                                   "DetailAufrufen",  "HauptmenuAufrufen", "SuchenMenuAufrufen",
                                   "EndeAufrufen"};
        QCOMPARE(f.keyboard().chain(), chain);
        QStringList forwards, backwards;
        for (qsizetype i = 0; i < chain.size(); ++i) {
            press(Qt::Key_Tab);
            forwards << f.keyboard().current();
        }
        QCOMPARE(forwards, chain);
        for (qsizetype i = 0; i < chain.size(); ++i) {
            backwards.prepend(f.keyboard().current());
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        }
        QCOMPARE(backwards, chain);
    }

    // A focused picture names its program as the mouse over it does; when the focus goes on
    // to a button or the grid, the current program is named again, as when the mouse
    // leaves the pictures over the form.
    void focusLeavingThePicturesNamesTheCurrentProgram() {
        vitest::World w;
        visualindex::Form2& f = openInActiveFrame(w);
        auto shown = [&] { return w.control(QStringLiteral("AktuellesProgramm")).caption; };
        QCOMPARE(shown(), QString("Aap"));
        platform::FormKeyboard& keys = f.keyboard();
        keys.focus(QStringLiteral("Bild3Picture"));
        QCOMPARE(shown(), QString("Cavia"));
        keys.next();
        QCOMPARE(keys.current(), QString("Bild4Picture"));
        QCOMPARE(shown(), QString("Das"));
        keys.focus(QStringLiteral("Bild7Picture"));
        QCOMPARE(shown(), QString("Gans"));
        keys.next();
        QVERIFY2(!keys.current().startsWith("Bild"), qPrintable(keys.current()));
        QCOMPARE(shown(), QString("Aap"));
        keys.focus(QStringLiteral("Bild7Picture"));
        QCOMPARE(shown(), QString("Gans"));
        keys.focus(QStringLiteral("DBGrid"));
        QCOMPARE(shown(), QString("Aap"));
    }

    void pictureFramesNameTheirProgram() {
        vitest::World w;
        visualindex::Form2& f = w.openVisualIndex();
        platform::FormView& view = testing::widget(f.view());
        QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&view);
        const QStringList children = platform::accessibleChildren(view);
        const QStringList programs = {"Aap", "Beer", "Cavia", "Das", "Egel", "Fret", "Gans"};
        for (int i = 1; i <= visualindex::PictureFrames; ++i) {
            const QString picture = QStringLiteral("Bild%1Picture").arg(i);
            QVERIFY2(children.contains(picture), qPrintable(picture));
            QAccessibleInterface* child = form->child(int(children.indexOf(picture)));
            QCOMPARE(child->role(), QAccessible::Button);
            QVERIFY2(child->text(QAccessible::Name).startsWith(programs[i - 1]),
                     qPrintable(child->text(QAccessible::Name)));
        }
    }

    void screenshotsAtTheDevicePixels() {
        vitest::World w(vitest::sampleCatalog(), 2.0);
        w.openVisualIndex();
        QCOMPARE(w.framePicture(1).size(), w.c().deviceRect(u"Bild1Picture").size());
        const QSize atOne = platform::deviceRect(w.control(QStringLiteral("Bild1Picture")).rect, 1.0).size();
        QVERIFY(qAbs(w.framePicture(1).width() - 2 * atOne.width()) <= 1);
        QVERIFY(qAbs(w.framePicture(1).height() - 2 * atOne.height()) <= 1);
    }
};

QTEST_MAIN(VisualIndexKeysTest)
#include "tst_visualindexkeys.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index by keyboard and for a screen reader: arrow keys in the grid that move
// it past the rows shown bring the picture page along, as the scroll bar does; the
// picture frames name their program; at 200 % the screenshots are decoded at the frames'
// device pixels. Keys go to the widget that has the focus, as a user's do.

#include "toolkit/Twips.h"
#include "widgets/FormViewAccessible.h"
#include "tests/support/Widgets.h"
#include "tests/menus/visualindex/VisualWorld.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace {

// The frame shown and active, so that the focus is the real one.
visualindex::Form2& openInActiveFrame(vitest::World& w) {
    visualindex::Form2& f = w.openVisualIndex();
    w.frame->activateWindow();
    if (!QTest::qWaitForWindowActive(w.frame.get())) qFatal("the frame does not become active");
    return f;
}

// A key as the user presses it: to the widget that has the focus.
void press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClick(target, key);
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

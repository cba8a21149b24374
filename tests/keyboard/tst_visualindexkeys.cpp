// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index by keyboard and for a screen reader: arrow keys in the grid that move
// it past the rows shown bring the picture page along, as the scroll bar does; the
// picture frames name their program; at 200 % the screenshots are decoded at the frames'
// device pixels.

#include "platform/Twips.h"
#include "platform/widgets/FormViewAccessible.h"
#include "tests/visualindex/VisualWorld.h"

#include <QAccessible>
#include <QTest>

class VisualIndexKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrowKeysBringThePageAlong() {
        vitest::World w;
        visualindex::Form2& f = w.openVisualIndex();
        QCOMPARE(w.frameItems().first(), QString("0101"));
        platform::DataGrid& grid = f.DBGrid();
        grid.setFocus();
        // Down inside the rows shown moves the current row and leaves the page.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.currentRow(), 1);
        QVERIFY(!w.rebuildTimer().running());
        // Down past the last row shown scrolls the grid: the page follows its top row.
        int presses = 0;
        while (grid.topRow() == 0 && presses++ < 40) QTest::keyClick(&grid, Qt::Key_Down);
        QVERIFY(grid.topRow() > 0);
        QVERIFY(w.rebuildTimer().running());
        w.rebuildNow();
        QCOMPARE(w.frameItems().first(), grid.cellText(grid.topRow(), 6));
    }

    void pictureFramesNameTheirProgram() {
        vitest::World w;
        visualindex::Form2& f = w.openVisualIndex();
        platform::FormView& view = *f.view();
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

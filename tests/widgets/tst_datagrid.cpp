// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/toolkit/SampleCatalog.h"

#include "toolkit/RecordSet.h"
#include "widgets/DataGrid.h"
#include "widgets/TextBox.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

using catalog::Field;
using platform::DataGrid;
using platform::RecordSet;

namespace {

// The grid of the list forms with its record set over 30 items, 180 x 105 px (1575
// twips high: seven rows of 225 twips).
struct GridWorld {
    // The order of these members matters: the record set keeps to the catalog and queries above
    // it, and the grid to the record set, so each is built after what it is given and destroyed
    // before it.
    catalog::Catalog catalog = sample::makeCatalog(30);
    sample::ListedQueries queries;
    RecordSet records{catalog, queries};
    DataGrid grid{records};

    // The height is in pixels and decides the size of a page: 225 twips are 15 pixels here, so the
    // default 105 holds exactly seven rows and 106 lets one pixel of an eighth show.
    explicit GridWorld(int height = 105) {
        queries.results.insert("ALL", sample::range(0, 30));
        // The numbers are places in the catalog, in list order and not sorted: row 0 of this list
        // is item 4 and row 1 is item 2, so a row number and an item number can't be mistaken for
        // each other.
        queries.results.insert("FEW", {4, 2});
        queries.results.insert("NONE", {});
        records.setRecordSource("ALL");
        records.refresh();
        grid.resize(180, height);
        grid.show();
    }
    // The middle of a row's first cell, in the viewport's coordinates, so mouse events must go to
    // the viewport and not to the grid. The row has to be on the page, otherwise the point lies
    // outside what can be hit.
    QPoint cell(int row) const { return grid.visualRect(grid.model()->index(row, 0)).center(); }
};

}  // namespace

// Each test builds its own record set and grid, so the current row, scroll position and list of
// one test never reach the next.
class DataGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Row 2 shows item 2, whose number in the last column is 100 plus its place in the catalog:
    // 102. The later tests tell records apart by that number.
    void showsTheRecordSetsRowsByColumn() {
        GridWorld w;
        QCOMPARE(w.grid.model()->rowCount(), 30);
        QCOMPARE(w.grid.model()->columnCount(), 7);
        const QStringList expected = {"Spiel 2", "2 Euro", "Autor 2", "a2@example.org", "3", "1", "102"};
        for (int c = 0; c < 7; ++c) QCOMPARE(w.grid.cellText(2, c), expected.at(c));
        QCOMPARE(w.grid.model()->data(w.grid.model()->index(2, 6)).toString(), QStringLiteral("102"));
        QCOMPARE(w.grid.cellText(3, 2), QString());  // NULL author
        // Row 30 and column 7 are each one past the end; asking for them gives an empty text, as a
        // NULL field does.
        QCOMPARE(w.grid.cellText(30, 0), QString());
        QCOMPARE(w.grid.cellText(2, 7), QString());
        QCOMPARE(w.grid.currentCellText(0), QStringLiteral("Spiel 0"));
    }

    // Moving the record set moves the grid, and the other way round; bound boxes hear
    // of it first, the grid's row change comes last.
    void currentRowBothWays() {
        GridWorld w;
        platform::TextBox leitzahl;
        // The bound box is filled from the record set, and its change signal writes the log. The
        // log therefore shows whether the box already had the new record when the grid reported
        // its row.
        w.records.bindText(Field::Leitzahl, [&](const QString& t) { leitzahl.setText(t); });
        QStringList log;
        connect(&leitzahl, &platform::TextBox::change, this, [&] { log << "Leitzahl_Change " + leitzahl.text(); });
        connect(&w.grid, &DataGrid::rowColChange, this,
                [&] { log << QString("DBGrid_RowColChange %1").arg(w.grid.currentRow()); });

        QVERIFY(w.records.setCurrentRow(5));
        // The view's own current index and its selection are separate things in Qt, so both are
        // checked: a row could be current without being highlighted.
        QCOMPARE(w.grid.currentIndex().row(), 5);
        QVERIFY(w.grid.selectionModel()->isRowSelected(5, {}));
        QCOMPARE(log, (QStringList{"Leitzahl_Change 105", "DBGrid_RowColChange 5"}));

        log.clear();
        QVERIFY(w.grid.setCurrentRow(3));
        QCOMPARE(w.records.currentRow(), 3);
        QCOMPARE(w.records.text(Field::Produkt), QStringLiteral("Spiel 3"));
        QCOMPARE(log, (QStringList{"Leitzahl_Change 103", "DBGrid_RowColChange 3"}));
        // The last row is 29. A row past it is refused with false.
        QVERIFY(!w.grid.setCurrentRow(30));

        log.clear();
        w.records.setRecordSource("FEW");
        w.records.refresh();
        // A new list reports its first row like any other move: item 4 is in row 0, so the box
        // gets 104 while the grid says 0.
        QCOMPARE(log, (QStringList{"Leitzahl_Change 104", "DBGrid_RowColChange 0"}));
        QCOMPARE(w.grid.currentIndex().row(), 0);
    }

    void theUserPicksARow() {
        GridWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        QSignalSpy rowColChange(&w.grid, &DataGrid::rowColChange);
        QTest::mouseClick(w.grid.viewport(), Qt::LeftButton, {}, w.cell(4));
        QCOMPARE(w.records.currentRow(), 4);
        QCOMPARE(rowColChange.count(), 1);
        QTest::keyClick(&w.grid, Qt::Key_Down);
        QCOMPARE(w.records.currentRow(), 5);
        QCOMPARE(rowColChange.count(), 2);
        // Another column of the same row is a column change only.
        QTest::keyClick(&w.grid, Qt::Key_Right);
        QCOMPARE(w.records.currentRow(), 5);
        QCOMPARE(w.grid.currentColumn(), 1);
        // The signal covers rows and columns alike, so a listener that cares only for a new record
        // has to compare the row itself.
        QCOMPARE(rowColChange.count(), 3);
    }

    // A row counts as visible as soon as one pixel of it shows, so the count is the height divided
    // by 15, rounded up: 100 pixels are six rows and 10 pixels more, which makes 7. The last case
    // stops at 30 - 7 = 23.
    void visibleRowsCountAPartlyVisibleOne_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("scrollTo");
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("visible");
        QTest::newRow("seven whole rows") << 105 << 0 << 0 << 7;
        QTest::newRow("and a sliver") << 106 << 0 << 0 << 8;
        QTest::newRow("six and two thirds") << 100 << 0 << 0 << 7;
        QTest::newRow("scrolled") << 105 << 12 << 12 << 7;
        // The last page is full: the grid scrolls no further than its last row.
        QTest::newRow("past the last page") << 105 << 27 << 23 << 7;
    }
    void visibleRowsCountAPartlyVisibleOne() {
        QFETCH(int, height);
        QFETCH(int, scrollTo);
        QFETCH(int, topRow);
        QFETCH(int, visible);
        GridWorld w(height);
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        w.grid.setTopRow(scrollTo);
        QCOMPARE(w.grid.topRow(), topRow);
        QCOMPARE(w.grid.visibleRowCount(), visible);
        // visibleRow turns a place on the page into a row of the list. Scrolled to 12, place 0 is
        // row 12, place 6 is row 18, and place 7 is off the page and gives -1.
        QCOMPARE(w.grid.visibleRow(0), topRow);
        QCOMPARE(w.grid.visibleRow(visible - 1), topRow + visible - 1);
        QCOMPARE(w.grid.visibleRow(visible), -1);
    }

    // The second grid joins a record set that is already filled and is never shown, so its count
    // has to come from its size and rows without waiting for the window to appear.
    void visibleRowsOfAGridNotShownYet() {
        GridWorld w;
        w.grid.hide();
        DataGrid hidden(w.records);
        hidden.resize(180, 105);
        QCOMPARE(hidden.visibleRowCount(), 7);
    }

    // Scrolling moves the top row and not the current record; the scroll event comes
    // only for the user's scrolling.
    void scrolling() {
        GridWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        QSignalSpy scrolled(&w.grid, &DataGrid::scroll);
        QSignalSpy rowColChange(&w.grid, &DataGrid::rowColChange);
        w.grid.setTopRow(10);
        QCOMPARE(w.grid.topRow(), 10);
        QCOMPARE(scrolled.count(), 0);

        // triggerAction takes the path of a user's click on the scroll bar, which setting the
        // value does not. One single step is one row, from 10 to 11.
        w.grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(scrolled.count(), 1);
        QCOMPARE(w.grid.topRow(), 11);
        QCOMPARE(w.records.currentRow(), 0);
        QCOMPARE(rowColChange.count(), 0);

        // What the visual index does on a scroll: the top row becomes current, the page
        // stays where it is.
        QVERIFY(w.grid.setCurrentRow(w.grid.topRow()));
        QCOMPARE(w.records.currentRow(), 11);
        QCOMPARE(w.grid.topRow(), 11);
        QCOMPARE(rowColChange.count(), 1);
    }

    void wheelScrollIsTheUsersScroll() {
        GridWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        QSignalSpy scrolled(&w.grid, &DataGrid::scroll);
        const QPointF at = w.cell(2);
        // An angle of -120 is one notch of the wheel towards the user, which scrolls down. How
        // many rows a notch moves depends on the desktop's settings, so only a top row above 0 is
        // asked for, but the whole notch must give one scroll event.
        QWheelEvent wheel(at, w.grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.grid.viewport(), &wheel);
        QCOMPARE(scrolled.count(), 1);
        QVERIFY(w.grid.topRow() > 0);
        QCOMPARE(w.records.currentRow(), 0);
    }

    // What the picture page does: rows by their place on the page.
    void rowsByVisiblePosition() {
        GridWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        w.grid.setTopRow(10);
        QCOMPARE(w.grid.currentVisibleRow(), -1);  // row 0 is not shown
        // Place 5 on a page that starts at row 10 is row 15.
        QVERIFY(w.grid.setCurrentVisibleRow(5));
        QCOMPARE(w.records.currentRow(), 15);
        QCOMPARE(w.grid.currentVisibleRow(), 5);
        QCOMPARE(w.grid.topRow(), 10);
        // The page has places 0 to 6. A place outside it is refused and leaves the current record
        // alone, so a click beside the rows can't move it.
        QVERIFY(!w.grid.setCurrentVisibleRow(7));
        QVERIFY(!w.grid.setCurrentVisibleRow(-1));
        QCOMPARE(w.records.currentRow(), 15);
    }

    void settingARowScrollsOnlyWhenItIsNotShown() {
        GridWorld w(106);  // rows 0..6 whole, row 7 partly
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        // Row 7 shows a single pixel, yet it counts as shown, so making it current must not move
        // the page.
        QVERIFY(w.grid.setCurrentRow(7));
        QCOMPARE(w.grid.topRow(), 0);
        QVERIFY(w.grid.setCurrentRow(20));
        // Row 20 must end up on the page; where on the page is left open.
        QVERIFY(w.grid.topRow() <= 20 && 20 < w.grid.topRow() + w.grid.visibleRowCount());
        // A refresh starts again at the top.
        w.records.refresh();
        QCOMPARE(w.grid.topRow(), 0);
    }

    void emptyList() {
        GridWorld w;
        w.records.setRecordSource("NONE");
        // A list without rows is a successful refresh, not a failure. Afterwards row numbers are
        // -1 and the count is 0, so callers must check for -1 before using a row.
        QVERIFY(w.records.refresh());
        QCOMPARE(w.grid.currentRow(), -1);
        QCOMPARE(w.grid.topRow(), -1);
        QCOMPARE(w.grid.visibleRowCount(), 0);
        QCOMPARE(w.grid.visibleRow(0), -1);
        QVERIFY(!w.grid.setCurrentRow(0));
        QCOMPARE(w.grid.currentCellText(0), QString());
    }

    void mouseAndKeyEvents() {
        GridWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        QStringList log;
        connect(&w.grid, &DataGrid::dblClick, this, [&] { log << QString("dblclick %1").arg(w.grid.currentRow()); });
        connect(&w.grid, &DataGrid::gotFocus, this, [&] { log << "focus"; });
        connect(&w.grid, &DataGrid::keyPress, this,
                [&](int key, const QString&) { log << QString("key %1").arg(key); });
        QSignalSpy moved(&w.grid, &DataGrid::mouseMove);
        QTest::mouseMove(w.grid.viewport(), w.cell(1));
        QTRY_VERIFY(moved.count() > 0);
        // The first press of the double click already makes row 2 current, so a handler can read
        // currentRow() to learn which row was meant.
        QTest::mouseDClick(w.grid.viewport(), Qt::LeftButton, {}, w.cell(2));
        QVERIFY(log.contains("dblclick 2"));
        log.clear();
        // Focus is taken away first because setting it on a widget that already has it sends no
        // event. Activating the window may take a while, hence the waiting comparison below.
        w.grid.clearFocus();
        w.grid.activateWindow();
        w.grid.setFocus();
        QTRY_COMPARE(log, QStringList{"focus"});
        QTest::keyClick(&w.grid, Qt::Key_A);
        QCOMPARE(log, (QStringList{"focus", QString("key %1").arg(int(Qt::Key_A))}));
    }

    // The grid is narrower than its seven columns and has no horizontal scroll bar: the
    // keys move the current cell sideways, never the view, and a new list starts in the
    // first column. Where the view followed the cell, End hid the program names for good.
    void theViewStaysAtTheProgramNames() {
        GridWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        w.grid.setFocus();
        // The left edge of the first column, measured before any key, is what every later step is
        // compared with.
        const int namesAt = w.grid.columnViewportPosition(0);
        QTest::keyClick(&w.grid, Qt::Key_End);
        QCOMPARE(w.grid.currentColumn(), 6);
        QCOMPARE(w.grid.columnViewportPosition(0), namesAt);
        QTest::keyClick(&w.grid, Qt::Key_Left);
        QTest::keyClick(&w.grid, Qt::Key_Down);
        QCOMPARE(w.grid.currentColumn(), 5);
        QCOMPARE(w.grid.currentRow(), 1);
        // A direct call to scrollTo for the last column would move an ordinary table view
        // sideways, so this path is checked besides the keys.
        w.grid.scrollTo(w.grid.model()->index(1, 6));
        QCOMPARE(w.grid.columnViewportPosition(0), namesAt);

        w.records.setRecordSource("FEW");
        w.records.refresh();
        QCOMPARE(w.grid.currentRow(), 0);
        QCOMPARE(w.grid.currentColumn(), 0);
        QCOMPARE(w.grid.horizontalScrollBar()->value(), 0);
        QCOMPARE(w.grid.columnViewportPosition(0), namesAt);
        QCOMPARE(w.grid.currentCellText(0), QStringLiteral("Spiel 4"));

        // The same rows again: no reset of the model, yet the grid is where a new list puts it.
        QTest::keyClick(&w.grid, Qt::Key_Down);
        QTest::keyClick(&w.grid, Qt::Key_End);
        QCOMPARE(w.grid.currentRow(), 1);
        QSignalSpy reset(w.grid.model(), &QAbstractItemModel::modelReset);
        QSignalSpy rowColChange(&w.grid, &DataGrid::rowColChange);
        QVERIFY(w.records.refresh());
        QCOMPARE(reset.count(), 0);
        // Going from row 1, column 6 to row 0, column 0 changes both, but listeners hear of it
        // once. With no model reset to clear the old state, the grid has to put back cell,
        // selection and view itself.
        QCOMPARE(rowColChange.count(), 1);
        QCOMPARE(w.grid.currentRow(), 0);
        QCOMPARE(w.grid.currentColumn(), 0);
        // Exactly one row may be selected; row 1 left highlighted beside row 0 would fail here.
        QCOMPARE(w.grid.selectionModel()->selectedRows(), (QModelIndexList{w.grid.model()->index(0, 0)}));
        QCOMPARE(w.grid.columnViewportPosition(0), namesAt);
        QCOMPARE(w.grid.currentCellText(0), QStringLiteral("Spiel 4"));
    }

    void tooltipOverTheRows() {
        GridWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.grid));
        w.grid.setToolTip(QStringLiteral("Naar het detailmenu via een dubbelklik"));
        const QPoint at = w.cell(1);
        QHelpEvent help(QEvent::ToolTip, at, w.grid.viewport()->mapToGlobal(at));
        // Qt delivers tooltip requests for the cells to the viewport, while the text was set on
        // the grid, so the request has to find its way from one to the other.
        QApplication::sendEvent(w.grid.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Naar het detailmenu via een dubbelklik"));
        // The tooltip belongs to the whole application, so it is taken down before the next test.
        QToolTip::hideText();
    }

    // The cells are read as the view asks: a list of 50,000 items is there at once.
    void manyRows() {
        catalog::Catalog big = sample::makeCatalog(50000);
        sample::ListedQueries queries;
        queries.results.insert("ALL", sample::range(0, 50000));
        RecordSet records(big, queries);
        records.setRecordSource("ALL");
        // This grid is made before the first refresh, so it has to pick up the rows when the
        // record set reports them.
        DataGrid grid(records);
        grid.resize(180, 105);
        grid.show();
        QVERIFY(records.refresh());
        QVERIFY(grid.setCurrentRow(49999));
        // The last row sits at the bottom of a full page: seven rows from 49993 to 49999. Its
        // number is 100 + 49999 = 50099.
        QCOMPARE(grid.visibleRow(grid.visibleRowCount() - 1), 49999);
        QCOMPARE(grid.currentCellText(6), QStringLiteral("50099"));
    }
};

// The macro makes the QApplication that widgets need and runs the private slots in the order they
// are declared.
QTEST_MAIN(DataGridTest)
#include "tst_datagrid.moc"

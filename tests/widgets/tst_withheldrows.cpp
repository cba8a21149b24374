// SPDX-License-Identifier: GPL-3.0-or-later
// A grid whose form went to the back withholds its rows from the view (Qt's header keeps
// 8 bytes a row); whatever brings them back, the grid is where a grid that never withheld
// them is after the same steps: the current cell, the top row, the rows shown, the picture.
#include "tests/toolkit/SampleCatalog.h"

#include "toolkit/RecordSet.h"
#include "widgets/DataGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

using platform::DataGrid;
using platform::RecordSet;

namespace {

constexpr int Rows = DataGrid::WithheldFromRows + 500;

// A grid over the record set of a large list, shown in a window of its own.
struct Grid {
    RecordSet records;
    DataGrid grid{records};
    Grid(const catalog::Catalog& catalog, catalog::QueryRunner& queries) : records(catalog, queries) {
        records.setRecordSource("ALL");
        records.refresh();
        grid.resize(360, 105);
        grid.show();
    }
};

// Where a grid stands, as the forms and the user see it.
struct Seen {
    int current, column, top, shown, scroll;
    QStringList cells;
    QImage picture;
    bool operator==(const Seen&) const = default;
};

Seen seen(DataGrid& grid) {
    Seen s{grid.currentRow(),
           grid.currentColumn(),
           grid.topRow(),
           grid.visibleRowCount(),
           grid.verticalScrollBar()->value(),
           {},
           grid.grab().toImage()};
    for (int r = 0; r < s.shown; ++r) s.cells << grid.cellText(grid.visibleRow(r), 0);
    return s;
}

char* describe(const Seen& s) {
    return qstrdup(qPrintable(QStringLiteral("current %1 column %2 top %3 shown %4 scroll %5 cells %6")
                                  .arg(s.current)
                                  .arg(s.column)
                                  .arg(s.top)
                                  .arg(s.shown)
                                  .arg(s.scroll)
                                  .arg(s.cells.join(u','))));
}

using Step = void (*)(Grid&);

}  // namespace

Q_DECLARE_METATYPE(Step)

namespace QTest {
template <>
char* toString(const Seen& s) {
    return describe(s);
}
}  // namespace QTest

class WithheldRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cameBackAsItWas_data() {
        QTest::addColumn<Step>("step");  // what brings the rows back
        QTest::newRow("shown again") << Step([](Grid& g) { g.grid.show(); });
        QTest::newRow("the top row read") << Step([](Grid& g) { g.grid.topRow(); });
        QTest::newRow("the top row set") << Step([](Grid& g) { g.grid.setTopRow(700); });
        QTest::newRow("the current row set") << Step([](Grid& g) { g.grid.setCurrentRow(9000); });
        QTest::newRow("a row shown made current") << Step([](Grid& g) { g.grid.setCurrentVisibleRow(2); });
        QTest::newRow("the record set moved") << Step([](Grid& g) { g.records.setCurrentRow(20); });
        QTest::newRow("another list") << Step([](Grid& g) {
            g.records.setRecordSource("FEW");
            g.records.refresh();
        });
        QTest::newRow("the same list again") << Step([](Grid& g) { g.records.refresh(); });
    }
    // Two grids go the same way, one of them to the back and to the front again.
    void cameBackAsItWas() {
        QFETCH(Step, step);
        const catalog::Catalog catalog = sample::makeCatalog(Rows);
        sample::ListedQueries queries;
        queries.results.insert("ALL", sample::range(0, Rows));
        queries.results.insert("FEW", sample::range(Rows - 30, Rows));
        Grid kept(catalog, queries), back(catalog, queries);
        for (Grid* g : {&kept, &back}) {
            QVERIFY(QTest::qWaitForWindowExposed(&g->grid));
            g->grid.setTopRow(4000);
            g->grid.setCurrentVisibleRow(3);
            g->grid.setCurrentIndex(g->grid.model()->index(g->grid.currentRow(), 2));
        }
        QCOMPARE(seen(back.grid), seen(kept.grid));

        back.grid.hide();
        back.grid.withholdRows();
        QVERIFY(back.grid.rowsWithheld());
        QCOMPARE(back.grid.model()->rowCount(), 0);
        QCOMPARE(back.grid.verticalHeader()->count(), 0);
        QCOMPARE(back.records.rowCount(), Rows);  // the record set keeps them

        kept.grid.hide();
        step(kept);
        step(back);
        QVERIFY(!back.grid.rowsWithheld());
        kept.grid.show();
        back.grid.show();
        QCOMPARE(back.grid.model()->rowCount(), kept.grid.model()->rowCount());
        QCOMPARE(seen(back.grid), seen(kept.grid));
    }

    // A short list keeps its rows: its header's sections are a few kilobytes.
    void aShortListKeepsItsRows() {
        const catalog::Catalog catalog = sample::makeCatalog(30);
        sample::ListedQueries queries;
        queries.results.insert("ALL", sample::range(0, 30));
        Grid g(catalog, queries);
        g.grid.hide();
        g.grid.withholdRows();
        QVERIFY(!g.grid.rowsWithheld());
        QCOMPARE(g.grid.model()->rowCount(), 30);
    }
};

QTEST_MAIN(WithheldRowsTest)
#include "tst_withheldrows.moc"

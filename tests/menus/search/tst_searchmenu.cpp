// SPDX-License-Identifier: GPL-3.0-or-later
// The search menu over a small real catalog and the real query engine: the first list,
// the search boxes, the category lists, clear, sort, copy, focus, the deferred detail
// view and the printer check at load.

#include "model/catalog/QueryTexts.h"
#include "tests/menus/search/MenuWorld.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QTest>

namespace q = catalog::queries;

// Lets the printer rows below carry an optional list in a data column, where a list that cannot be
// read (no value) has to stay distinct from a list with no entries.
Q_DECLARE_METATYPE(std::optional<QStringList>)

class SearchMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Nothing is typed or picked here, so the load alone has to produce the list. Of the seven
    // items, 0006 has no name and 0004 no description, so both drop out. CD 1 then gives Alpha,
    // Beta, Zeta (0001, 0002, 0007) and CD 2 gives Epsilon, Gamma (0005, 0003).
    void firstListAfterLoadIsTheS5Result() {
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        QCOMPARE(w.state.LetzteAbfrage, q::s5("", ""));
        // One list holds the selection and the other stands on -1, so a single category choice is
        // in force.
        QCOMPARE(f.Kategorieauswahl().position(), 0);
        QCOMPARE(f.Kategorieauswahl1().position(), -1);
        // Name and description present, by CD then name.
        QCOMPARE(w.gridItems(), (QStringList{"0001", "0002", "0007", "0005", "0003"}));
        // The first row becomes the current record without a click, and the labels are filled from
        // it: the 6 in Label7 is the category code of 0001.
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0001"));
        QCOMPARE(f.controls().control(u"Leitzahl").caption, QString("0001"));
        QCOMPARE(f.controls().control(u"Label1").caption, QString("Een kaartspel met harten"));
        QCOMPARE(f.controls().control(u"Label7").caption, QString("6"));
        QCOMPARE(w.state.KategorieWahlAktiv, QString("0"));
    }

    void listsCarryTheCategoryNames() {
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        QCOMPARE(testing::widget(f.Kategorieauswahl()).count(), 6);
        QCOMPARE(testing::widget(f.Kategorieauswahl()).itemText(0), QString("* Categorieën *"));
        // Position and category code are different numbers: position 4 of this list queries code
        // 10.
        QCOMPARE(testing::widget(f.Kategorieauswahl1()).itemText(4), QString("Internetspellen"));
    }

    // The copy overwrites and does not append: the empty name replaces harten, so both boxes end
    // up empty and the query is S5 with two empty texts.
    void theCopyWithAnEmptyNameBoxEmptiesTheDescription() {
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        f.Text3().setText("harten");
        // Makes the highlight visible first; otherwise the last check would pass even if the click
        // did not hide it.
        f.controls().show(u"RechterPfeil");
        f.controls().clickOn(u"RechterPfeilAufrufen");
        QCOMPARE(f.Text3().text(), QString());
        QCOMPARE(w.state.LetzteAbfrage, q::s5("", ""));
        QVERIFY(!f.controls().control(u"RechterPfeil").visible);
    }

    // The name box alone would list 0001 and 0005. With kaart in the description as well, 0005
    // drops out because its description is Actie, while Een kaartspel met harten keeps 0001.
    void theCopyPutsTheNameIntoTheDescription() {
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        f.Text2().setText("kaart");
        f.controls().clickOn(u"RechterPfeilAufrufen");
        QCOMPARE(f.Text3().text(), QString("kaart"));
        QCOMPARE(w.state.LetzteAbfrage, q::s5("kaart", "kaart"));
        QCOMPARE(w.gridItems(), QStringList{"0001"});
    }

    void clearAndSortHotSpots_data() {
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("items");
        // clang-format off
        QTest::newRow("clear") << "SucheLöschenAufrufen" << "SucheLöschen" << q::s5("", "") << QStringList{"0001", "0002", "0007", "0005", "0003"};
        // Sorting by name leaves out the nameless 0006 but keeps 0004, which has no description:
        // Alpha, Beta, Delta, Epsilon, Gamma, Zeta.
        QTest::newRow("by name") << "ProduktAufrufen" << "Produkt" << q::s6("") << QStringList{"0001", "0002", "0004", "0005", "0003", "0007"};
        // The catalog builds each author from the item number, so this order is simply that of the
        // numbers, again without 0006.
        QTest::newRow("by author") << "AutorAufrufen" << "Autor" << q::s7("") << QStringList{"0001", "0002", "0003", "0004", "0005", "0007"};
        // The CD lists ask for neither name nor description: 0006 is listed, ahead of the named
        // items, and 0004 appears under CD 2.
        QTest::newRow("CD 1") << "CD1Aufrufen" << "CD1" << q::s8() << QStringList{"0006", "0001", "0002", "0007"};
        QTest::newRow("CD 2") << "CD2Aufrufen" << "CD2" << q::s9() << QStringList{"0004", "0005", "0003"};
        // clang-format on
    }
    void clearAndSortHotSpots() {
        QFETCH(QString, hotSpot);
        QFETCH(QString, highlight);
        QFETCH(QString, query);
        QFETCH(QStringList, items);
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        // Both boxes and the second list are filled so that the click has something to undo; on a
        // freshly loaded menu most of the checks below would hold without it.
        f.Text2().setText("a");
        f.Text3().setText("e");
        f.Kategorieauswahl1().setPosition(2);
        f.controls().show(highlight);
        f.controls().clickOn(hotSpot);
        QCOMPARE(f.Text2().text(), QString());
        QCOMPARE(f.Text3().text(), QString());
        QCOMPARE(f.Kategorieauswahl().position(), 0);
        QCOMPARE(f.Kategorieauswahl1().position(), -1);
        QCOMPARE(w.state.SuchfeldMitFokus, QString("Text3"));
        QCOMPARE(w.state.LetzteAbfrage, query);
        QCOMPARE(w.gridItems(), items);
        // The clear raises S5 twice here; the second gives the same rows, and the first of
        // them is the current record all the same.
        QCOMPARE(f.Data1().currentRow(), 0);
        QCOMPARE(f.DBGrid().currentRow(), 0);
        // For CD 1 this is 0006, so an item without a name can be the current record too.
        QCOMPARE(w.state.AktuelleLeitzahl, items.first());
        QVERIFY(!f.controls().control(highlight).visible);
    }

    // Setting a list to the position it has raises its click again: a clear right after
    // a sort runs S5 once more.
    void aClearAfterASortAlwaysEndsWithS5() {
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        f.controls().clickOn(u"CD2Aufrufen");
        QCOMPARE(w.state.LetzteAbfrage, q::s9());
        // The first list has stood on 0 since the load and the sort leaves it there. If setting 0
        // again raised no click, the S9 query would remain.
        f.controls().clickOn(u"SucheLöschenAufrufen");
        QCOMPARE(w.state.LetzteAbfrage, q::s5("", ""));
    }

    // A first query the engine refuses is reported and the load goes on: the category
    // list's selection still lists the S5 result, the drive search and Restart still run.
    void aRefusedFirstQueryDoesNotStopTheLoad() {
        // Declared before the world, which keeps a pointer to it, so that it also outlives the
        // world.
        testing::RefusingQueries refusing(q::s1());
        testing::MenuWorld w(testing::searchMenuCatalog(), {.queries = &refusing});
        // The real engine is a member of the world, so it can be connected only now, and it must
        // be in place before the search menu loads and runs its queries.
        refusing.real = &w.queries;
        w.frame.MDIForm_Load();
        w.frame.show();
        w.fakes.drives.roots = QStringList{"/media/cdrom0"};
        // The steps of openSearchMenu are written out so that the capture covers just the showing
        // of the search menu, with the drive already set.
        const QString err = testing::stderrOf([&] { w.frame.form(shell::Menu::Search).show(); });
        QVERIFY2(err.contains("korvalis: Form1: the query was rejected: refused by the test"), qPrintable(err));
        QCOMPARE(w.state.LetzteAbfrage, q::s5("", ""));
        QCOMPARE(w.gridItems(), (QStringList{"0001", "0002", "0007", "0005", "0003"}));
        QCOMPARE(w.state.CdLaufwerk1, QString("/media/cdrom0"));
        QVERIFY(w.searchMenu().controls().control(u"ReadmeNotDa_X").visible);  // no info file for 0001
    }

    void theDoubleClickOpensTheDetailViewOneSecondLater() {
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        QStringList opened;
        // Notes the current item at the moment of the click, so one list shows both how often the
        // hot spot ran and for which item.
        f.controls().onClick(u"DetailAufrufen", [&] { opened << w.state.AktuelleLeitzahl; });
        QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
        platform::DataGrid& grid = testing::widget(f.DBGrid());
        // Row index 2 of the first list (0001, 0002, 0007) is item 0007.
        const QRect third = grid.visualRect(grid.model()->index(2, 0));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, third.center());
        // The test fires this timer by hand, so no real second passes and the state before the
        // tick can be checked.
        testing::ManualTimer& timer = w.fakes.timers["Form1.WAit_For_Refresh"];
        QCOMPARE(timer.interval(), 1000);
        QVERIFY(opened.isEmpty());
        QVERIFY(timer.fire());
        QCOMPARE(opened, QStringList{"0007"});
        // The tick sets the interval back to 0, which stops the timer: a second fire is refused
        // and the detail view is not opened twice.
        QCOMPARE(timer.interval(), 0);
        QVERIFY(!timer.fire());
        QCOMPARE(opened.size(), 1);
    }

    void focusFollowsTheBoxTypedInLast() {
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        w.frame.activateWindow();
        // A widget reports focus only while its window is active, so the focus checks have to wait
        // for that.
        QVERIFY(QTest::qWaitForWindowActive(&w.frame));
        // Leaving and returning raises the activation again, now that the window can hold the
        // focus.
        w.frame.form(shell::Menu::Main).show();
        w.frame.form(shell::Menu::Search).show();
        QVERIFY(testing::widget(f.Text2()).hasFocus());  // activation
        testing::widget(f.Text3()).setFocus();
        QTest::keyClicks(&testing::widget(f.Text3()), "ka");
        QCOMPARE(w.state.SuchfeldMitFokus, QString("Text3"));
        QVERIFY(testing::widget(f.Text3()).hasFocus());
        testing::widget(f.DBGrid()).setFocus();
        f.DBGrid().setCurrentRow(1);  // a move in the grid hands the focus back
        QVERIFY(testing::widget(f.Text3()).hasFocus());
    }

    // A return must not repeat the load, which would select position 0 in the first list and bring
    // back the S5 rows.
    void comingBackKeepsTextsListsAndRows() {
        testing::MenuWorld w(testing::searchMenuCatalog());
        search::Form1& f = w.openSearchMenu();
        f.Text2().setText("a");
        f.Kategorieauswahl1().setPosition(1);
        const QStringList rows = w.gridItems();
        w.frame.form(shell::Menu::Main).show();
        w.frame.form(shell::Menu::Search).show();
        QCOMPARE(f.Text2().text(), QString("a"));
        QCOMPARE(f.Kategorieauswahl1().position(), 1);
        QCOMPARE(w.gridItems(), rows);
        QCOMPARE(w.state.SuchfeldMitFokus, QString("Text2"));
        QCOMPARE(w.frame.windowTitle(), QString("Korvalis - Zoekmenu"));
    }

    void printerCheckAtLoad_data() {
        QTest::addColumn<std::optional<QStringList>>("printers");
        QTest::addColumn<bool>("offered");
        QTest::newRow("a printer") << std::optional<QStringList>(QStringList{"Kantoor"}) << true;
        QTest::newRow("no printer") << std::optional<QStringList>(QStringList{}) << false;
        QTest::newRow("list cannot be read") << std::optional<QStringList>() << false;
        // The first entry decides: Kantoor in second place does not make printing available.
        QTest::newRow("first without a name") << std::optional<QStringList>(QStringList{"", "Kantoor"}) << false;
    }
    void printerCheckAtLoad() {
        QFETCH(std::optional<QStringList>, printers);
        QFETCH(bool, offered);
        testing::MenuWorld w(testing::searchMenuCatalog());
        // Set before the menu opens, because the check runs during its load.
        w.fakes.printers.names = printers;
        search::Form1& f = w.openSearchMenu();
        QCOMPARE(f.controls().control(u"DruckenAufrufen").visible, offered);
        QCOMPARE(f.controls().control(u"DruckenNotPosible").visible, !offered);
        // A printer that comes later changes nothing.
        w.fakes.printers.names = QStringList{"Nieuw"};
        w.frame.form(shell::Menu::Main).show();
        w.frame.form(shell::Menu::Search).show();
        // In the three rows without an offer, a repeated check would find Nieuw and hide this
        // mark. The row with a printer gives the same result either way.
        QCOMPARE(f.controls().control(u"DruckenNotPosible").visible, !offered);
    }
};

// Starts a QApplication, which the real frame, grid and boxes of these tests need.
QTEST_MAIN(SearchMenuTest)
#include "tst_searchmenu.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The search menu's handlers without widgets: the forms of a frame without a window, their
// views and inputs the test views of tests/support/TestView.h, over a small real catalog
// and the real query engine. What the search boxes and the category lists run, and a query
// the catalog rejects. The program links no widgets here and runs without a QApplication.

#include "model/catalog/QueryTexts.h"
#include "menus/search/Form1.h"
#include "tests/menus/search/MenuCatalog.h"
#include "tests/support/TestFrame.h"
#include "tests/support/TestWorld.h"

#include <QTest>

namespace q = catalog::queries;

namespace {

struct World : testing::TestWorld {
    World() : TestWorld(testing::searchMenuCatalog()), frame(context) {}

    // The main menu, then the search menu in front.
    search::Form1& openSearchMenu() {
        frame.start();
        frame.form(shell::Menu::Search).show();
        return static_cast<search::Form1&>(frame.formUnloaded(shell::Menu::Search));
    }

    // Item numbers of the grid's rows, top to bottom.
    QStringList gridItems() {
        QStringList out;
        platform::RecordSet& rs = static_cast<search::Form1&>(frame.formUnloaded(shell::Menu::Search)).Data1();
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, catalog::Field::Leitzahl);
        return out;
    }

    testing::TestFrame frame;
};

}  // namespace

class SearchHandlersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The main menu's hot spot, through the navigation, with no QApplication at all.
    void theMainMenusHotSpotOpensTheSearchMenu() {
        World w;
        QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
        w.frame.start();
        QVERIFY(w.frame.view(shell::Menu::Main).isShownInFrame());
        w.frame.formUnloaded(shell::Menu::Main).controls().clickOn(u"Suchen_Menu");
        auto& f = static_cast<search::Form1&>(w.frame.formUnloaded(shell::Menu::Search));
        QCOMPARE(w.frame.activeForm(), &f);
        QCOMPARE(w.frame.caption(), QString("Korvalis - Zoekmenu"));
        QVERIFY(w.frame.view(shell::Menu::Search).isShownInFrame());
        QVERIFY(!w.frame.view(shell::Menu::Main).isShownInFrame());
        QVERIFY(!w.frame.view(shell::Menu::Search).background().isNull());      // the skin's face
        QCOMPARE(w.frame.view(shell::Menu::Search).focus(), QString("Text2"));  // the activation
        QCOMPARE(w.state.LetzteAbfrage, q::s5("", ""));
        QCOMPARE(w.gridItems(), (QStringList{"0001", "0002", "0007", "0005", "0003"}));
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0001"));
    }

    void aNameSearchIgnoresTheDescriptionText() {
        World w;
        search::Form1& f = w.openSearchMenu();
        f.Text3().setText("harten");
        QCOMPARE(w.gridItems(), QStringList{"0001"});
        f.Text2().setText("a");
        QCOMPARE(w.state.LetzteAbfrage, q::s3("a"));
        QCOMPARE(w.state.SuchfeldMitFokus, QString("Text2"));
        // Every name with an "a", the one without a description too.
        QCOMPARE(w.gridItems(), (QStringList{"0001", "0002", "0007", "0004", "0005", "0003"}));
    }

    void nameSearchWithAFirstListCategoryRunsS2() {
        World w;
        search::Form1& f = w.openSearchMenu();
        f.Kategorieauswahl().setPosition(1);  // "Actiespellen", code 1
        QCOMPARE(w.state.LetzteAbfrage, q::s4("", "", 1));
        f.Text2().setText("kaart");
        QCOMPARE(w.state.LetzteAbfrage, q::s2("kaart", 1));
        QCOMPARE(w.gridItems(), QStringList{"0005"});
    }

    void theSecondListsSelectionStaysWhileS3Runs() {
        World w;
        search::Form1& f = w.openSearchMenu();
        f.Text2().setText("a");
        QCOMPARE(w.state.SuchfeldMitFokus, QString("Text2"));
        f.Kategorieauswahl1().setPosition(0);  // "Kaartspellen", code 6
        QCOMPARE(w.state.LetzteAbfrage, q::s4("", "a", 6));
        QCOMPARE(f.Kategorieauswahl().position(), -1);
        QCOMPARE(w.gridItems(), (QStringList{"0001", "0007"}));
        QCOMPARE(w.state.SuchfeldMitFokus, QString("Text2"));  // the second list leaves it
        f.Text2().setText("ta");
        QCOMPARE(w.state.LetzteAbfrage, q::s3("ta"));
        QCOMPARE(f.Kategorieauswahl1().position(), 0);
        QCOMPARE(w.gridItems(), (QStringList{"0002", "0007", "0004"}));  // not limited to code 6
    }

    void internetGamesAreCodeTen() {
        World w;
        search::Form1& f = w.openSearchMenu();
        f.Kategorieauswahl1().setPosition(4);
        QCOMPARE(w.state.LetzteAbfrage, q::s4("", "", 10));
        QVERIFY(w.gridItems().isEmpty());  // 0004 has code 10 but no description
        QCOMPARE(w.state.AktuelleLeitzahl, QString());
    }

    void theAllCategoriesEntryRunsS5_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("items");
        // clang-format off
        QTest::newRow("both empty: name and description present") << "" << "" << QStringList{"0001", "0002", "0007", "0005", "0003"};
        QTest::newRow("both texts") << "kaart" << "spel" << QStringList{"0001"};
        QTest::newRow("description only") << "" << "kaart" << QStringList{"0001", "0007", "0003"};
        // clang-format on
    }

    void theAllCategoriesEntryRunsS5() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QStringList, items);
        World w;
        search::Form1& f = w.openSearchMenu();
        f.Kategorieauswahl1().setPosition(0);
        f.Text2().setText(name);
        f.Text3().setText(description);
        f.Kategorieauswahl().setPosition(0);
        QCOMPARE(w.state.LetzteAbfrage, q::s5(description, name));
        QCOMPARE(f.Kategorieauswahl1().position(), -1);
        QCOMPARE(w.state.SuchfeldMitFokus, QString("Text3"));
        QCOMPARE(w.gridItems(), items);
    }

    void aRejectedQueryKeepsRowsRecordAndQuery() {
        World w;
        search::Form1& f = w.openSearchMenu();
        f.Text2().setText("kaart");
        f.Data1().setCurrentRow(1);
        const QStringList before = w.gridItems();
        f.Text2().setText("kaart[");
        QCOMPARE(w.gridItems(), before);
        QCOMPARE(f.Data1().currentRow(), 1);
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0005"));
        QCOMPARE(w.state.LetzteAbfrage, q::s3("kaart"));
        QCOMPARE(f.Data1().recordSource(), q::s3("kaart"));
        f.Text2().setText("kaart[t]");  // closed again: runs
        QCOMPARE(w.state.LetzteAbfrage, q::s3("kaart[t]"));
    }

    // Restart gives the name box the focus while the search menu is in front, wherever the
    // focus was; behind another menu it leaves the focus alone.
    void restartFocusesTheNameBoxOnlyInFront_data() {
        QTest::addColumn<QString>("inFront");
        QTest::addColumn<QString>("focusAfter");
        // clang-format off
        QTest::newRow("search menu in front") << "Form1" << "Text2";
        QTest::newRow("another menu in front") << "Form0" << "Text3";
        // clang-format on
    }
    void restartFocusesTheNameBoxOnlyInFront() {
        QFETCH(QString, inFront);
        QFETCH(QString, focusAfter);
        World w;
        search::Form1& f = w.openSearchMenu();
        testing::TestFormView& view = w.frame.view(shell::Menu::Search);
        view.setFocus("Text3");
        w.state.AktuellesFormular = inFront;
        f.Restart();
        QCOMPARE(view.focus(), focusAfter);
    }
};

QTEST_GUILESS_MAIN(SearchHandlersTest)
#include "tst_searchhandlers.moc"

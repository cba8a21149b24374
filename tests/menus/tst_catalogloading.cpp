// SPDX-License-Identifier: GPL-3.0-or-later
// The window while a large catalog is still being read: the main menu is there at once and
// the exit question works; a menu opened meanwhile waits (wait cursor, window alive) and
// shows its rows once they are there.

#include "menus/search/Form1.h"
#include "program/CatalogStartup.h"
#include "widgets/MDIForm1.h"
#include "tests/support/CatalogBuilder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Widgets.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <future>

namespace {

const QString ExitMessage = "Wenst u de browser te verlaten ?";

catalog::Catalog manyItems(int count) {
    using catalog::Field;
    return testing::CatalogBuilder({Field::Leitzahl, Field::Produkt, Field::Kategorie, Field::CD})
        .always(Field::Beschreibung, "Een spel")
        .rows(count,
              [](int i) -> testing::CatalogBuilder::Row {
                  return {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Spel %1").arg(i),
                          QString::number(1 + i % 9), QString::number(1 + i % 2)};
              })
        .catalog();
}

// A program whose catalog loader blocks until the test releases it.
struct LoadingWorld {
    static constexpr int Rows = 3000;
    testing::TestWorld world;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    shell::CatalogStartup startup{QStringLiteral("/nowhere/Korvalis.mdb"), world.platform,
                                  [f = released](const QString&) {
                                      f.wait();
                                      return catalog::LoadResult{true, manyItems(Rows), {}};
                                  }};
    shell::Context context{world.platform, world.state, startup.catalog(), startup.queries()};
    shell::MDIForm1 frame{context};
    bool releasedYet = false;

    LoadingWorld() {
        frame.MDIForm_Load();
        frame.show();
    }
    ~LoadingWorld() {
        if (!releasedYet) release.set_value();
    }
    void releaseLoader() {
        releasedYet = true;
        release.set_value();
    }
};

}  // namespace

class CatalogLoadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainMenuAndExitQuestionWhileLoading() {
        LoadingWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
        QCOMPARE(w.frame.windowTitle(), QStringLiteral("Korvalis - Hoofdmenu"));
        QVERIFY(w.frame.formUnloaded(shell::Menu::Main).isVisible());
        QVERIFY(!w.startup.isLoaded());

        QVERIFY(!w.frame.close());  // answered No: the program goes on
        QCOMPARE(w.world.fakes.messageBoxes.shown.size(), 1);
        QCOMPARE(w.world.fakes.messageBoxes.shown[0].message, ExitMessage);
        QVERIFY(!w.startup.isLoaded());
    }

    void menuOpenedDuringTheLoadShowsItsRowsOnceThere() {
        LoadingWorld w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
        // While the search menu waits for the catalog: the cursor says so, closing the
        // frame still asks the exit question; then the loader is let go.
        bool waitCursor = false, stillLoading = false;
        QTimer::singleShot(30, &w.frame, [&] {
            const QCursor* c = QGuiApplication::overrideCursor();
            waitCursor = c && c->shape() == Qt::WaitCursor;
            stillLoading = !w.startup.isLoaded();
            w.frame.close();
            QTimer::singleShot(30, &w.frame, [&] { w.releaseLoader(); });
        });
        w.frame.formUnloaded(shell::Menu::Main).controls().clickOn(u"Suchen_Menu");

        QVERIFY(waitCursor);
        QVERIFY(stillLoading);
        QCOMPARE(w.world.fakes.messageBoxes.shown.size(), 1);
        QCOMPARE(w.world.fakes.messageBoxes.shown[0].message, ExitMessage);
        QVERIFY(w.startup.isLoaded());
        QVERIFY(!QGuiApplication::overrideCursor());
        auto& search = static_cast<search::Form1&>(w.frame.formUnloaded(shell::Menu::Search));
        QVERIFY(search.isVisible());
        QCOMPARE(search.Data1().rowCount(), LoadingWorld::Rows);
        QCOMPARE(testing::widget(search.DBGrid()).model()->rowCount(), LoadingWorld::Rows);
    }
};

QTEST_MAIN(CatalogLoadingTest)
#include "tst_catalogloading.moc"

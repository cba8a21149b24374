// SPDX-License-Identifier: GPL-3.0-or-later
// The program started on each damaged catalog, as main() starts it: the main menu is
// there, one message box names the file and says it is damaged, and the search menu and
// the visual index show empty lists.

#include "model/catalog/IsolatedLoader.h"
#include "menus/search/Form1.h"
#include "program/CatalogStartup.h"
#include "widgets/MDIForm1.h"
#include "tests/support/DamagedCatalogs.h"
#include "tests/support/TestWorld.h"
#include "menus/visualindex/Form2.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Each data row writes one damaged catalog into a temporary folder and runs the startup, context
// and main window on it, with fake message boxes recording what the user would see. The test waits
// for the window, then for the box, and only then clicks from the main menu to the search menu and
// on to the visual index.
class DamagedCatalogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programGoesOnWithEmptyLists_data() {
        QTest::addColumn<testing::DamagedCatalog>("damaged");
        for (const auto& d : testing::damagedCatalogs()) QTest::newRow(qPrintable(d.name)) << d;
    }
    void programGoesOnWithEmptyLists() {
        QFETCH(testing::DamagedCatalog, damaged);
        QTemporaryDir dir;
        const QString path = damaged.materialize(QDir(dir.path()));
        // Taken from the written file's size, so it must follow materialize().
        const auto limit = catalog::readerLimitsFor(QFileInfo(path).size()).time;

        // Locals are destroyed in reverse order: the frame goes first, and the world whose
        // platform the others were given outlives them.
        testing::TestWorld world;
        shell::CatalogStartup startup(path, world.platform);
        shell::Context context{world.platform, world.state, startup.catalog(), startup.queries()};
        shell::MDIForm1 frame(context);
        frame.MDIForm_Load();
        frame.show();
        startup.reportProblemWhenLoaded(world.fakes.messageBoxes);
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.windowTitle(), QStringLiteral("Korvalis - Hoofdmenu"));

        // Polls while events run and goes on as soon as the box is there. The count is used as
        // milliseconds plus 2000 of slack: 5000 would allow 7000.
        QTRY_VERIFY_WITH_TIMEOUT(world.fakes.messageBoxes.shown.size() == 1, int(limit.count()) + 2000);
        const QString message = world.fakes.messageBoxes.shown[0].message;
        QVERIFY2(message.contains(QStringLiteral("\"%1\"").arg(path)), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("het bestand is beschadigd")), qPrintable(message));
        QVERIFY(frame.formUnloaded(shell::Menu::Main).isVisible());

        frame.formUnloaded(shell::Menu::Main).controls().clickOn(u"Suchen_Menu");
        auto& search = static_cast<search::Form1&>(frame.formUnloaded(shell::Menu::Search));
        QVERIFY(search.isVisible());
        QCOMPARE(search.Data1().rowCount(), 0);
        search.controls().clickOn(u"VisuellerIndexButtomAufrufen");
        auto& index = static_cast<visualindex::Form2&>(frame.formUnloaded(shell::Menu::VisualIndex));
        QVERIFY(index.isVisible());
        QCOMPARE(index.Data1().rowCount(), 0);
        // Counted after both menus were opened, so a second box raised by either would fail here.
        QCOMPARE(world.fakes.messageBoxes.shown.size(), 1);  // told once
    }
};

QTEST_MAIN(DamagedCatalogTest)
#include "tst_damagedcatalog.moc"

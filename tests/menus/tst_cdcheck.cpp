// SPDX-License-Identifier: GPL-3.0-or-later
// The CD presence check: the main menu looks for the two marker files on two temporary
// folders that stand for the CD drives, the other menus copy its indicators, and each
// menu's CD timer refreshes the form when the indicators change.

#include "menus/detail/DetailMenuLayout.h"
#include "menus/search/SearchMenuLayout.h"
#include "tests/menus/ShellWorld.h"
#include "menus/visualindex/VisualIndexLayout.h"

#include <QTemporaryDir>
#include <QTest>

using testing::ShellWorld;
using enum shell::Menu;

namespace {

const QString Marker1 = "ZIPDAT/000/000.zip";
const QString Marker2 = "ZIPDAT/1000/1000.zip";

// A menu form that counts its refreshes; everything else is the shared menu form.
class CountingForm : public shell::MenuForm {
public:
    using MenuForm::MenuForm;
    int restarts = 0;
    void Restart() override {
        ++restarts;
        DriveButtonCheck();
    }
};

struct Drives {
    QTemporaryDir a, b;
    void put(QTemporaryDir& drive, const QString& file) { QVERIFY(testing::writeFile(drive.filePath(file))); }
    void take(QTemporaryDir& drive, const QString& file) { QVERIFY(QFile::remove(drive.filePath(file))); }
};

struct Shown {
    bool cd1, cd2;
};
Shown indicators(const platform::FormEngine& c) {
    return {c.control(u"CD1_InDrive").visible, c.control(u"CD2_InDrive").visible};
}
QString tooltip(const platform::FormEngine& c, const char* name) {
    return c.control(QString::fromLatin1(name)).tooltip;
}

}  // namespace

class CdCheckTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Drives> m_drivesHolder;
    std::unique_ptr<ShellWorld> m_world;
    Drives& drives() { return *m_drivesHolder; }

    ShellWorld& world() { return *m_world; }
    platform::FormEngine& mainMenu() { return m_world->controls(Main); }
    void tickMainMenu() { QVERIFY(m_world->timer("Form0.CD_Check_starten").fire()); }

private Q_SLOTS:
    void init() {
        m_drivesHolder = std::make_unique<Drives>();
        m_world = std::make_unique<ShellWorld>();
        m_world->fakes.drives.roots = {drives().a.path(), drives().b.path()};
    }
    void cleanup() {
        m_world.reset();
        m_drivesHolder.reset();
    }

    void startUpShowsWhatLiesInTheDrives() {
        drives().put(drives().a, Marker2);
        world().start();
        QCOMPARE(indicators(mainMenu()).cd1, false);
        QCOMPARE(indicators(mainMenu()).cd2, true);
        QCOMPARE(tooltip(mainMenu(), "CD2_InDrive"), "CD 2 bevindt zich in het station " + drives().a.path());
        QVERIFY(mainMenu().control(u"TulmixInst").visible);
        QVERIFY(!mainMenu().control(u"TulmixInstNotDa_X").visible);
    }

    void noCdCrossesTheToolSetupOut() {
        world().start();
        tickMainMenu();
        QCOMPARE(indicators(mainMenu()).cd1, false);
        QCOMPARE(indicators(mainMenu()).cd2, false);
        QVERIFY(!mainMenu().control(u"TulmixInst").visible);
        QVERIFY(mainMenu().control(u"TulmixInstNotDa_X").visible);
        QVERIFY(!mainMenu().control(u"DLL_INSTALLAufrufen").visible);
        QVERIFY(mainMenu().control(u"DLLNotDa_X").visible);
    }

    void eachTooltipNamesItsDrive() {
        drives().put(drives().a, Marker1);
        drives().put(drives().b, Marker2);
        world().start();
        QCOMPARE(tooltip(mainMenu(), "CD1_InDrive"), "CD 1 bevindt zich in het station " + drives().a.path());
        QCOMPARE(tooltip(mainMenu(), "CD2_InDrive"), "CD 2 bevindt zich in het station " + drives().b.path());
    }

    void theSameCdInBothDrivesNamesTheFirst() {
        drives().put(drives().a, Marker1);
        drives().put(drives().b, Marker1);
        world().start();
        QVERIFY(indicators(mainMenu()).cd1);
        QVERIFY(!indicators(mainMenu()).cd2);
        QCOMPARE(tooltip(mainMenu(), "CD1_InDrive"), "CD 1 bevindt zich in het station " + drives().a.path());
    }

    // CD 1 in the first drive is replaced by CD 2; the hidden indicator keeps its old
    // tooltip; the other menus follow at their own next tick with their tooltips.
    void swappingCd1ForCd2InOneDrive() {
        drives().put(drives().a, Marker1);
        world().start();
        drives().take(drives().a, Marker1);
        drives().put(drives().a, Marker2);
        const QString oldTooltip = tooltip(mainMenu(), "CD1_InDrive");

        tickMainMenu();
        QCOMPARE(indicators(mainMenu()).cd1, false);
        QCOMPARE(indicators(mainMenu()).cd2, true);
        QCOMPARE(tooltip(mainMenu(), "CD1_InDrive"), oldTooltip);
        QCOMPARE(tooltip(mainMenu(), "CD2_InDrive"), "CD 2 bevindt zich in het station " + drives().a.path());
    }

    void theOtherMenusCopyAtTheirTick_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::newRow("search menu") << Search;
        QTest::newRow("visual index") << VisualIndex;
        QTest::newRow("detail menu") << Detail;
    }
    void theOtherMenusCopyAtTheirTick() {
        QFETCH(shell::Menu, form);
        world().start();
        shell::MenuForm& f = world().frame->form(form);
        const QString timer = f.name() + ".CD_Check_starten";
        QVERIFY(world().timer(timer).fire());
        QCOMPARE(indicators(f.controls()).cd1, false);

        drives().put(drives().b, Marker1);
        QVERIFY(world().timer(timer).fire());
        QCOMPARE(indicators(f.controls()).cd1, false);  // the main menu has not looked yet
        tickMainMenu();
        QVERIFY(world().timer(timer).fire());
        QCOMPARE(indicators(f.controls()).cd1, true);
        QCOMPARE(tooltip(f.controls(), "CD1_InDrive"), "CD 1 bevindt zich in het station " + drives().b.path());
    }

    // Each menu sees a CD come and go on its own schedule, counted from its load: the first
    // look soon after, then one look a period. The main menu looks at the drives, the others
    // at the main menu's indicators; a hidden form goes on looking.
    void eachMenuLooksOnItsSchedule_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("every");
        // clang-format off
        QTest::newRow("main menu") << Main << 50 << 5000;
        QTest::newRow("search menu") << Search << 50 << 1000;
        QTest::newRow("visual index") << VisualIndex << 50 << 1000;
        QTest::newRow("detail menu") << Detail << 200 << 1000;
        // clang-format on
    }
    void eachMenuLooksOnItsSchedule() {
        QFETCH(shell::Menu, form);
        QFETCH(int, first);
        QFETCH(int, every);
        const auto cdCame = [&](bool in) {  // what the main menu's next look will see
            if (in)
                drives().put(drives().a, Marker1);
            else
                drives().take(drives().a, Marker1);
            if (form != Main) tickMainMenu();
        };
        world().start();
        if (form != Main) {
            world().fakes.timers.advance(50);  // the main menu's first look, before the form loads
            QVERIFY(!world().fakes.timers.byName.contains(world().form(form).name() + ".CD_Check_starten"));
        }
        const platform::FormEngine& c = world().frame->form(form).controls();
        QCOMPARE(indicators(c).cd1, false);
        cdCame(true);
        world().fakes.timers.advance(first - 1);
        QCOMPARE(indicators(c).cd1, false);
        world().fakes.timers.advance(1);
        QCOMPARE(indicators(c).cd1, true);

        // Half a period on (past the visual index's page rebuild after the change), the CD
        // goes; the form sees it at its next look, a period after the last.
        world().fakes.timers.advance(every / 2);
        cdCame(false);
        world().fakes.timers.advance(every - every / 2 - 1);
        QCOMPARE(indicators(c).cd1, true);
        world().fakes.timers.advance(1);
        QCOMPARE(indicators(c).cd1, false);
        QVERIFY(!world().form(form).isVisible() || form == Main);  // it looked while hidden
    }

    // A change of the indicators refreshes the form (the visual index marks the change
    // and rebuilds its page soon); a tick without a change does nothing more.
    void refreshOnlyOnAChange_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::newRow("search menu") << Search;
        QTest::newRow("visual index") << VisualIndex;
        QTest::newRow("detail menu") << Detail;
    }
    void refreshOnlyOnAChange() {
        QFETCH(shell::Menu, form);
        static const platform::FormLayout* layouts[] = {nullptr, &search::searchMenuLayout,
                                                        &visualindex::visualIndexLayout, &detail::detailMenuLayout};
        ShellWorld& w = world();
        w.start();
        CountingForm probe(*layouts[shell::menuIndex(form)], w.context, *w.frame);
        probe.load();
        testing::ManualTimer& cdTimer = w.timer(probe.name() + ".CD_Check_starten");
        probe.timer("SetFirstEintragTimer").setInterval(0);
        testing::ManualTimer& page = w.timer(probe.name() + ".SetFirstEintragTimer");
        w.state.CdGewechselt = "0";
        auto refreshes = [&] { return form == VisualIndex ? (w.state.CdGewechselt == "1" ? 1 : 0) : probe.restarts; };

        QVERIFY(cdTimer.fire());
        QCOMPARE(refreshes(), 0);

        // Insert CD 2: the main menu sees it, then the probe at its tick.
        drives().put(drives().a, Marker2);
        tickMainMenu();
        QVERIFY(cdTimer.fire());
        QCOMPARE(refreshes(), 1);
        if (form == VisualIndex) {
            QCOMPARE(page.interval(), 100);
            QCOMPARE(probe.restarts, 0);  // the page rebuild refreshes, not the tick
            w.state.CdGewechselt = "0";
        }

        QVERIFY(cdTimer.fire());  // nothing changed
        QCOMPARE(refreshes(), form == VisualIndex ? 0 : 1);

        // Remove it again.
        drives().take(drives().a, Marker2);
        tickMainMenu();
        QVERIFY(cdTimer.fire());
        QCOMPARE(refreshes(), form == VisualIndex ? 1 : 2);
        QVERIFY(!indicators(probe.controls()).cd2);
    }

    // The real list forms: their item actions follow the CD at the tick that sees the
    // change, and not at a tick that sees none (though the item's file is there by then).
    void listFormsRefreshTheirActions_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::newRow("search menu") << Search;
        QTest::newRow("detail menu") << Detail;
    }
    void listFormsRefreshTheirActions() {
        QFETCH(shell::Menu, form);
        world().start();
        shell::MenuForm& f = world().frame->form(form);
        world().state.AktuelleLeitzahl = world().state.DetailLeitzahl = "0001";
        testing::ManualTimer& cdTimer = world().timer(f.name() + ".CD_Check_starten");
        f.Restart();
        QVERIFY(f.controls().control(u"ReadmeNotDa_X").visible);

        drives().put(drives().a, Marker1);
        drives().put(drives().a, "ZIPDAT/0001/0001.txt");
        QVERIFY(cdTimer.fire());
        QVERIFY(f.controls().control(u"ReadmeNotDa_X").visible);  // nothing changed for this form yet

        tickMainMenu();
        QVERIFY(cdTimer.fire());
        QVERIFY(!f.controls().control(u"ReadmeNotDa_X").visible);
        QVERIFY(f.controls().control(u"Readme").visible);
    }

    // The drive check of the form left by a switch: the search menu's indicators follow
    // the main menu at once when the user moves on to the visual index.
    void leavingTheSearchMenuChecksItsDrives() {
        world().start();
        world().controls(Main).clickOn(u"Suchen_Menu");
        drives().put(drives().a, Marker1);
        tickMainMenu();
        QVERIFY(!indicators(world().controls(Search)).cd1);
        world().controls(Search).clickOn(u"VisuellerIndexButtomAufrufen");
        QVERIFY(indicators(world().controls(Search)).cd1);
    }
};

QTEST_MAIN(CdCheckTest)
#include "tst_cdcheck.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The ways between the four menus: the switch of every hot spot, the hand-overs into and
// out of the detail menu, the double-click delay, the exit question and the unload rules
// when the frame is closed.

#include "menus/Navigation.h"
#include "tests/menus/ShellWorld.h"
#include "tests/support/ProgramEnd.h"

#include <QCloseEvent>
#include <QTest>

using testing::Menus;
using testing::runToTheEnd;
using testing::ShellWorld;
using testing::shownBoxes;
using enum shell::Menu;

using Clicks = QList<QPair<shell::Menu, QString>>;  // (form, hot spot) in order
Q_DECLARE_METATYPE(Clicks)

namespace {

const QString ExitMessage = "Wenst u de browser te verlaten ?";
const QString ExitTitle = "Wenst uw werkelijk het programma te verlaten ?";
const QString ExitBox = ExitTitle + "|276|" + ExitMessage;

// The item a list form shows, as its hidden controls hold it.
void setCurrentItem(ShellWorld& w, shell::Menu form, const QString& number, const QString& categoryCode) {
    w.frame->form(form);
    w.controls(form).setCaption(u"Leitzahl", number);
    w.controls(form).setCaption(u"Label7", categoryCode);
}

void click(ShellWorld& w, shell::Menu form, const QString& hotSpot) { w.controls(form).clickOn(hotSpot); }

// Search menu, then its detail hand-over for item 0012 of category 3.
void searchThenDetail(ShellWorld& w) {
    click(w, Main, "Suchen_Menu");
    setCurrentItem(w, Search, "0012", "3");
    click(w, Search, "DetailAufrufen");
}

}  // namespace

class NavigationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every row of the switch table except the hand-overs: where it leads, which form
    // runs its drive check afterwards.
    void switchTable_data() {
        QTest::addColumn<Clicks>("path");  // clicks that reach the form
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<shell::Menu>("target");
        QTest::addColumn<bool>("driveCheckOfLeft");
        using Path = Clicks;
        const Path atMain;
        const Path atSearch{{Main, "Suchen_Menu"}};
        const Path atVisual{{Main, "VisuellerIndexAufrufen"}};
        const Path atDetail{{Main, "Suchen_Menu"}, {Search, "DetailAufrufen"}};
        // clang-format off
        QTest::newRow("main: Suchen_Menu") << atMain << "Suchen_Menu" << Search << true;
        QTest::newRow("main: SuchenMenuAufrufen") << atMain << "SuchenMenuAufrufen" << Search << true;
        QTest::newRow("main: VisuellerIndexAufrufen") << atMain << "VisuellerIndexAufrufen" << VisualIndex << true;
        QTest::newRow("main: VisuellerIndexButtomAufrufen") << atMain << "VisuellerIndexButtomAufrufen" << VisualIndex << true;
        QTest::newRow("search: HauptmenuAufrufen") << atSearch << "HauptmenuAufrufen" << Main << false;
        QTest::newRow("search: ZuruckAufrufen") << atSearch << "ZuruckAufrufen" << Main << false;
        QTest::newRow("search: VisuellerIndexButtomAufrufen") << atSearch << "VisuellerIndexButtomAufrufen" << VisualIndex << true;
        QTest::newRow("visual: HauptmenuAufrufen") << atVisual << "HauptmenuAufrufen" << Main << false;
        QTest::newRow("visual: ZuruckAufrufen") << atVisual << "ZuruckAufrufen" << Main << false;
        QTest::newRow("visual: SuchenMenuAufrufen") << atVisual << "SuchenMenuAufrufen" << Search << true;
        QTest::newRow("detail: HauptmenuAufrufen") << atDetail << "HauptmenuAufrufen" << Main << false;
        QTest::newRow("detail: SuchenMenuAufrufen") << atDetail << "SuchenMenuAufrufen" << Search << false;
        QTest::newRow("detail: VisuellerIndexButtomAufrufen") << atDetail << "VisuellerIndexButtomAufrufen" << VisualIndex << false;
        // clang-format on
    }
    void switchTable() {
        QFETCH(Clicks, path);
        QFETCH(QString, hotSpot);
        QFETCH(shell::Menu, target);
        QFETCH(bool, driveCheckOfLeft);
        ShellWorld w;
        w.start();
        shell::Menu at = Main;
        for (const auto& [form, spot] : path) {
            click(w, form, spot);
            at = w.shown().value(0);
        }
        QVERIFY(w.frame->isLoaded(at));

        // The form about to be left shows CD 1 although no CD lies in a drive (the main
        // menu's indicator says so for the other forms): its own drive check after the
        // switch (if any) sets that right.
        w.controls(at).show(u"CD1_InDrive");
        if (at != Main) w.controls(Main).hide(u"CD1_InDrive");

        click(w, at, hotSpot);
        QCOMPARE(w.shown(), Menus{target});
        QCOMPARE(w.frame->activeForm(), &w.form(target));
        QCOMPARE(w.frame->windowTitle(), w.form(target).caption());
        QCOMPARE(w.state.AktuellesFormular, w.form(target).name());
        QCOMPARE(w.controls(at).control(u"CD1_InDrive").visible, !driveCheckOfLeft);
    }

    void searchToDetailAndBack() {
        ShellWorld w;
        w.start();
        searchThenDetail(w);
        QCOMPARE(w.shown(), Menus{Detail});
        QCOMPARE(w.frame->windowTitle(), QString("Korvalis - Detailmenu"));
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0012"));
        QCOMPARE(w.state.DetailLeitzahl, QString("0012"));
        QCOMPARE(w.state.DetailKategorie, QString("strategische spellen"));
        QVERIFY(!w.state.DetailKategorie.isEmpty());
        QCOMPARE(w.state.ZurueckZiel, QString("Suchen"));
        QVERIFY(!w.controls(Search).control(u"Detail1").visible);

        click(w, Detail, "ZuruckAufrufen");
        QCOMPARE(w.shown(), Menus{Search});
        QVERIFY(w.state.ZurueckZiel.isEmpty());
        QCOMPARE(w.state.DetailVerlassen, std::int16_t(1));
    }

    void visualIndexToDetailAndBack() {
        ShellWorld w;
        w.start();
        click(w, Main, "VisuellerIndexAufrufen");
        setCurrentItem(w, VisualIndex, "0030", "7");
        click(w, VisualIndex, "DetailAufrufen");
        QCOMPARE(w.shown(), Menus{Detail});
        QCOMPARE(w.state.DetailLeitzahl, QString("0030"));
        QCOMPARE(w.state.DetailKategorie, QString("Bordspellen"));
        QVERIFY(w.state.ZurueckZiel.isEmpty());

        click(w, Detail, "ZuruckAufrufen");
        QCOMPARE(w.shown(), Menus{VisualIndex});
        QCOMPARE(w.frame->windowTitle(), QString("Korvalis - Visuele index"));
    }

    // Search -> detail -> main menu -> visual index -> detail -> back: the "Suchen" of the
    // first visit was never cleared, so back leads to the search menu.
    void staleSuchenLeadsBackToTheSearchMenu() {
        ShellWorld w;
        w.start();
        searchThenDetail(w);
        click(w, Detail, "HauptmenuAufrufen");
        QCOMPARE(w.state.ZurueckZiel, QString("Suchen"));
        click(w, Main, "VisuellerIndexAufrufen");
        setCurrentItem(w, VisualIndex, "0030", "7");
        click(w, VisualIndex, "DetailAufrufen");
        click(w, Detail, "ZuruckAufrufen");
        QCOMPARE(w.shown(), Menus{Search});
        QVERIFY(w.state.ZurueckZiel.isEmpty());
    }

    // The detail menu's actions already fit the new item when it shows: its load and its
    // Restart see the item handed over, not the one before.
    void detailHandOverComesBeforeTheLoad() {
        ShellWorld w;
        w.start();
        w.state.DetailLeitzahl = "old";
        searchThenDetail(w);
        QVERIFY(w.frame->isLoaded(Detail));
        QCOMPARE(w.state.DetailLeitzahl, QString("0012"));
        // The second hand-over, with the form loaded already, takes the new item too.
        click(w, Detail, "SuchenMenuAufrufen");
        setCurrentItem(w, Search, "0044", "");
        click(w, Search, "DetailAufrufen");
        QCOMPARE(w.state.DetailLeitzahl, QString("0044"));
        QVERIFY(w.state.DetailKategorie.isEmpty());
    }

    void firstPictureRule_data() {
        QTest::addColumn<Clicks>("path");
        QTest::addColumn<QString>("current");  // AktuelleLeitzahl before the click
        QTest::addColumn<bool>("applies");
        using Path = Clicks;
        // clang-format off
        QTest::newRow("main menu, no current item") << Path{{Main, "VisuellerIndexButtomAufrufen"}} << "" << true;
        QTest::newRow("main menu, an item current") << Path{{Main, "VisuellerIndexButtomAufrufen"}} << "0002" << false;
        QTest::newRow("main menu's other visual index button") << Path{{Main, "VisuellerIndexAufrufen"}} << "" << false;
        QTest::newRow("search menu") << Path{{Main, "Suchen_Menu"}, {Search, "VisuellerIndexButtomAufrufen"}} << "" << true;
        QTest::newRow("detail menu") << Path{{Main, "Suchen_Menu"}, {Search, "DetailAufrufen"}, {Detail, "VisuellerIndexButtomAufrufen"}} << "" << true;
        // clang-format on
    }
    void firstPictureRule() {
        QFETCH(Clicks, path);
        QFETCH(QString, current);
        QFETCH(bool, applies);
        ShellWorld w;
        w.start();
        platform::FormEngine& visual = w.frame->form(VisualIndex).controls();
        visual.setTag(u"Bild1Text", "0005");
        visual.setTooltip(u"Bild1Text", "Ruimteschip");
        visual.setTooltip(u"Readme", "before");
        for (const auto& [form, spot] : path) {
            if (spot == path.last().second) {
                w.state.AktuelleLeitzahl = current;
                w.state.DetailLeitzahl = current;
            }
            click(w, form, spot);
        }
        QCOMPARE(w.shown(), Menus{VisualIndex});
        if (applies) {
            QCOMPARE(w.state.AktuelleLeitzahl, QString("0005"));
            QCOMPARE(visual.control(u"Readme").tooltip, QString("Infobestand van Ruimteschip"));
            QCOMPARE(visual.control(u"Installieren").tooltip, QString("Installatie van Ruimteschip"));
            QCOMPARE(visual.control(u"AktuellesProgramm").caption, QString("Ruimteschip"));
            QCOMPARE(visual.control(u"AktuellesProgramm").tag, QString("Ruimteschip"));
        } else {
            QCOMPARE(w.state.AktuelleLeitzahl, current);
            QCOMPARE(visual.control(u"Readme").tooltip, QString("before"));
        }
    }

    // Any way out of the detail menu closes the enlarged screenshot; the way back in
    // shows the normal view.
    void leavingWhileEnlarged_data() {
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("main menu") << "HauptmenuAufrufen" << true;
        QTest::newRow("search menu") << "SuchenMenuAufrufen" << true;
        QTest::newRow("visual index") << "VisuellerIndexButtomAufrufen" << true;
        QTest::newRow("back") << "ZuruckAufrufen" << true;
        QTest::newRow("exit question, No") << "EndeAufrufen" << false;
    }
    void leavingWhileEnlarged() {
        QFETCH(QString, hotSpot);
        QFETCH(bool, leaves);
        ShellWorld w;
        w.start();
        searchThenDetail(w);
        platform::FormEngine& detail = w.controls(Detail);
        detail.show(u"Grossbild");
        detail.hide(u"BildschirmfotoAuswahl");

        click(w, Detail, hotSpot);
        QVERIFY(!detail.control(u"Grossbild").visible);
        QVERIFY(detail.control(u"BildschirmfotoAuswahl").visible);
        QCOMPARE(w.state.DetailVerlassen, std::int16_t(leaves ? 1 : 0));
        QCOMPARE(w.shown() == Menus{Detail}, !leaves);
        if (leaves) {
            const shell::Menu at = w.shown().value(0);
            setCurrentItem(w, at == Main ? Search : at, "0013", "1");
            if (at == Main) click(w, Main, "Suchen_Menu");
            click(w, w.shown().value(0), "DetailAufrufen");
            QCOMPARE(w.shown(), Menus{Detail});
            QVERIFY(!detail.control(u"Grossbild").visible);
        }
    }

    // The exit hot spots: the steps of each form, then the question; No leaves all as it
    // was, Yes ends the program before anything else runs.
    void exitHotSpots_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<bool>("hidesEnde");
        QTest::newRow("main menu EndeAufrufen") << Main << "EndeAufrufen" << true;
        QTest::newRow("main menu BrowserBeendenAufrufen") << Main << "BrowserBeendenAufrufen" << true;
        QTest::newRow("search menu") << Search << "EndeAufrufen" << true;
        QTest::newRow("visual index") << VisualIndex << "EndeAufrufen" << true;
        QTest::newRow("detail menu") << Detail << "EndeAufrufen" << true;
        QTest::newRow("detail menu's image Ende") << Detail << "Ende" << false;
    }
    void exitHotSpots() {
        QFETCH(shell::Menu, form);
        QFETCH(QString, hotSpot);
        QFETCH(bool, hidesEnde);
        for (const int answer : {platform::box::No, platform::box::Yes}) {
            ShellWorld w;
            w.start();
            for (shell::Menu menu : shell::AllMenus) w.frame->form(menu);
            w.frame->form(form).show();
            if (form != Main) w.form(Main).hide();
            w.controls(form).show(u"Ende");
            w.fakes.messageBoxes.answers = {answer};
            if (answer == platform::box::Yes) {
                const auto end = runToTheEnd(
                    w.fakes.process, [&] { click(w, form, hotSpot); },
                    [&] { return shownBoxes(w.fakes.messageBoxes); });
                QVERIFY2(end.ended, qPrintable(end.otherwise));
                QCOMPARE(end.exitCode, 0);
                QCOMPARE(end.report, QStringList{ExitBox});
            } else {
                click(w, form, hotSpot);
                QCOMPARE(w.controls(form).control(u"Ende").visible, !hidesEnde);
                QCOMPARE(w.shown(), Menus{form});
                for (shell::Menu menu : shell::AllMenus) QVERIFY(w.frame->isLoaded(menu));
                QCOMPARE(shownBoxes(w.fakes.messageBoxes), QStringList{ExitBox});
            }
        }
    }

    // WAit_For_Refresh of the visual index: armed by a double click, it fires once, a
    // second later, and opens the detail menu for the item that is current when it fires.
    void detailDelayOpensTheItemCurrentThen() {
        ShellWorld w;
        w.start();
        click(w, Main, "VisuellerIndexAufrufen");
        setCurrentItem(w, VisualIndex, "0001", "2");
        testing::ManualTimer& delay = w.timer("Form2.WAit_For_Refresh");
        QVERIFY(!delay.running());
        shell::Navigation::startDetailDelay(w.frame->form(VisualIndex));  // what a double click runs
        setCurrentItem(w, VisualIndex, "0002", "4");
        for (int ms = 1; ms < 1000; ++ms) delay.advanceOneMs();  // the delay's own clock
        QCOMPARE(w.shown(), Menus{VisualIndex});
        delay.advanceOneMs();
        QVERIFY(!delay.running());
        QCOMPARE(w.shown(), Menus{Detail});
        QCOMPARE(w.state.DetailLeitzahl, QString("0002"));
        QCOMPARE(w.state.DetailKategorie, QString("Andere spellen"));
        for (int ms = 0; ms < 2000; ++ms) delay.advanceOneMs();
        QCOMPARE(w.state.DetailLeitzahl, QString("0002"));  // once
    }

    // Closing the frame: the question once; No keeps every form loaded and the program
    // running, and the frame stays open.
    void closingTheFrameAnsweredNo() {
        ShellWorld w;
        w.start();
        w.frame->show();
        searchThenDetail(w);
        click(w, Detail, "ZuruckAufrufen");
        click(w, Search, "VisuellerIndexButtomAufrufen");
        QVERIFY(!w.frame->close());
        QCOMPARE(w.fakes.messageBoxes.shown.size(), 1);
        QCOMPARE(w.fakes.messageBoxes.shown[0].message, ExitMessage);
        for (shell::Menu menu : shell::AllMenus) QVERIFY(w.frame->isLoaded(menu));
        QVERIFY(w.frame->isVisible());
        QCOMPARE(w.shown(), Menus{VisualIndex});
    }

    void closingTheFrameAnsweredYes() {
        ShellWorld w;
        w.start();
        w.frame->show();
        searchThenDetail(w);
        w.fakes.messageBoxes.answers = {platform::box::Yes};
        const auto end = runToTheEnd(
            w.fakes.process, [&] { w.frame->close(); }, [&] { return shownBoxes(w.fakes.messageBoxes); });
        QVERIFY2(end.ended, qPrintable(end.otherwise));
        QCOMPARE(end.exitCode, 0);
        QCOMPARE(end.report, QStringList{ExitBox});  // the first Yes ends everything
    }

    // Each form's own unload rule.
    void unloadRules_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<int>("detailVerlassen");
        QTest::addColumn<bool>("asks");
        QTest::newRow("main menu") << Main << 0 << true;
        QTest::newRow("search menu") << Search << 1 << true;
        QTest::newRow("visual index") << VisualIndex << 1 << true;
        QTest::newRow("detail menu, never left") << Detail << 0 << true;
        QTest::newRow("detail menu, left once") << Detail << 1 << false;
    }
    void unloadRules() {
        QFETCH(shell::Menu, form);
        QFETCH(int, detailVerlassen);
        QFETCH(bool, asks);
        ShellWorld w;
        w.start();
        w.frame->form(form);
        w.state.DetailVerlassen = std::int16_t(detailVerlassen);
        QCOMPARE(w.form(form).Form_Unload(), !asks);  // No cancels
        QCOMPARE(w.fakes.messageBoxes.shown.size(), asks ? 1 : 0);
        if (asks) {
            w.fakes.messageBoxes.answers = {platform::box::Yes};
            const auto end = runToTheEnd(w.fakes.process, [&] { w.form(form).Form_Unload(); });
            QVERIFY2(end.ended, qPrintable(end.otherwise));
            QCOMPARE(end.exitCode, 0);
        }
    }

    // After a failed start-up the main menu's unload refuses and ends the program,
    // whichever button the user takes.
    void refusalEndsOnAnyButton_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Cancel") << platform::box::Cancel;
        QTest::newRow("Try Again (the default)") << platform::box::TryAgain;
        QTest::newRow("Continue") << platform::box::Continue;
    }
    void refusalEndsOnAnyButton() {
        QFETCH(int, answer);
        ShellWorld w;
        w.start();
        w.frame->show();
        w.state.EndeMarke = "das wars";
        w.fakes.messageBoxes.answers = {answer};
        const auto end = runToTheEnd(
            w.fakes.process, [&] { w.frame->close(); }, [&] { return shownBoxes(w.fakes.messageBoxes); });
        QVERIFY2(end.ended, qPrintable(end.otherwise));  // the program does not go on
        QCOMPARE(end.exitCode, 1);
        QCOMPARE(end.report.size(), 1);
        QVERIFY2(end.report[0].startsWith("Browser verlaten|278|"), qPrintable(end.report[0]));
    }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"

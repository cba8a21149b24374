// SPDX-License-Identifier: GPL-3.0-or-later
// The detail menu: the record by DetailLeitzahl on every activation, the bound fields, the
// category, "Geen element" for a missing address, the load steps, the hover rules with
// each hot spot above its highlight, the description kept inside its label, the size lock.

#include "DetailWorld.h"

#include "toolkit/PictureLoader.h"
#include "toolkit/FaceResources.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QTest>

using detailtest::World;

class DetailMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsOfTheItem() {
        World w;
        w.openDetail(QStringLiteral("0042"));
        QCOMPARE(w.caption("Programm"), QString("Sternenflug"));
        QCOMPARE(w.caption("Label4"), QString("15 gulden"));
        QCOMPARE(w.caption("Label2"), QString("Anna de Vries"));
        QCOMPARE(w.caption("label10"), QString("anna@sternenflug.example"));
        QCOMPARE(w.caption("Label1"), QString("Een ruimtespel met veel sterren."));
        QCOMPARE(w.caption("Kategorie"), w.categoryOf("0042"));
        QVERIFY(!w.caption("Kategorie").isEmpty());
        QCOMPARE(w.state.AktuellesFormular, QString("Form3"));
        QCOMPARE(w.frame->windowTitle(), QString("Korvalis - Detailmenu"));
    }

    // An item with an e-mail address and no home page: the address, and "Geen element"
    // in the home page's place.
    void emailWithoutHomePage() {
        World w;
        w.openDetail(QStringLiteral("0042"));
        QVERIFY(!w.visible("keine_Emailadresse"));
        QCOMPARE(w.caption("Label9"), QString());
        QCOMPARE(w.caption("Browser_URL"), QString());
        QVERIFY(w.visible("keine_Homepage"));
        QCOMPARE(w.caption("keine_Homepage"), QString("Geen element"));
    }

    // Back to the detail menu with another item: title, every field, the category and
    // both placeholder labels follow the new item.
    void returningWithAnotherItemReplacesEveryField() {
        World w;
        w.openDetail(QStringLiteral("0042"));
        w.leaveDetail();
        w.openDetail(QStringLiteral("0043"));
        QCOMPARE(w.caption("Programm"), QString("Molenrace"));
        QCOMPARE(w.caption("Label4"), QString("gratis"));
        QCOMPARE(w.caption("Label2"), QString("Piet Bakker"));
        QCOMPARE(w.caption("label10"), QString());
        QCOMPARE(w.caption("Label9"), QString("www.molenrace.example"));
        QCOMPARE(w.caption("Browser_URL"), QString("www.molenrace.example"));
        QCOMPARE(w.caption("Label1"), QString("Race langs de molens."));
        QCOMPARE(w.caption("Kategorie"), w.categoryOf("0043"));
        QVERIFY(w.categoryOf("0043") != w.categoryOf("0042"));
        QVERIFY(w.visible("keine_Emailadresse"));
        QCOMPARE(w.caption("keine_Emailadresse"), QString("Geen element"));
        QVERIFY(!w.visible("keine_Homepage"));

        w.leaveDetail();
        w.openDetail(QStringLiteral("0042"));
        QVERIFY(!w.visible("keine_Emailadresse"));
        QVERIFY(w.visible("keine_Homepage"));
        QCOMPARE(w.caption("Programm"), QString("Sternenflug"));
    }

    // The record is looked up at each activation, not only when the menu hands over.
    void activationAloneFollowsDetailLeitzahl() {
        World w;
        w.openDetail(QStringLiteral("0042"));
        w.leaveDetail();
        w.state.DetailLeitzahl = QStringLiteral("0044");
        w.form3().show();
        QCOMPARE(w.caption("Programm"), QString("Kaasjager"));
        QCOMPARE(w.caption("Label9"), QString("https://kaasjager.example/start"));
    }

    // The design caption "Keine Angabe" is never seen once the form was activated, not
    // even with an empty category or an item number the catalog does not have.
    void designCaptionsNeverSeen_data() {
        QTest::addColumn<QString>("leitzahl");
        QTest::addColumn<QString>("kategorie");
        // clang-format off
        QTest::newRow("item with a category") << "0042" << "Actie";
        QTest::newRow("empty category") << "0045" << "";
        QTest::newRow("unknown item") << "9999" << "";
        QTest::newRow("item number with a quote") << "00'42" << "";
        // clang-format on
    }
    void designCaptionsNeverSeen() {
        QFETCH(QString, leitzahl);
        QFETCH(QString, kategorie);
        World w;
        w.openDetail(leitzahl, kategorie);
        QCOMPARE(w.caption("Kategorie"), kategorie);
        for (const auto& c : w.controls().controls()) {
            if (!c.visible) continue;
            const QStringList design{"Keine Angabe",   "Programm_Prosa",    "Gebühr_Prosa",       "Autor_Prosa",
                                     "label10",        "Homepage",          "Beschreibung_Prosa", "Label9",
                                     "keine Homepage", "keine_Emailadresse"};
            QVERIFY2(!design.contains(c.caption), qPrintable(c.name + " shows " + c.caption));
        }
    }

    // No record: the bound labels are empty, so both places say "Geen element".
    void unknownItemShowsBothPlaceholders() {
        World w;
        w.openDetail(QStringLiteral("9999"), QString());
        for (const char* bound : {"Programm", "Label4", "Label2", "label10", "Label9", "Label1", "Browser_URL"})
            QVERIFY2(w.caption(bound).isEmpty(), bound);
        QVERIFY(w.visible("keine_Emailadresse"));
        QVERIFY(w.visible("keine_Homepage"));
    }

    void loadHidesHighlightsAndCrosses() {
        World w;
        w.form3().show();
        for (const char* name : {"Drucken", "Ende", "CD1_InDrive", "CD2_InDrive", "ReadmeHighlight", "InstallHighlight",
                                 "zuruck", "SuchenMenu", "EmailClipboard", "HomepageClipboard", "Bildschirmfoto",
                                 "Hauptmenu", "VisuellerIndexButtom", "Grossbild"})
            QVERIFY2(!w.visible(name), name);
        QVERIFY(w.visible("BildschirmfotoAuswahl"));
        QVERIFY(w.visible("Image1"));
        QVERIFY(w.visible("DruckenAufrufen"));
        QVERIFY(!w.visible("DruckenNotPosible"));
    }

    void noPrinterCrossesOutPrinting() {
        World w;
        w.fakes.printers.names = QStringList{};
        w.form3().show();
        QVERIFY(!w.visible("DruckenAufrufen"));
        QVERIFY(w.visible("DruckenNotPosible"));
    }

    // Each hot spot lies above its highlight image: with the button lit, the mouse is
    // still over the hot spot, and the neighbours of its row are dark.
    void hotSpotKeepsTheMouseWhileLit_data() {
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<QString>("lit");
        QTest::addColumn<QStringList>("dark");
        // clang-format off
        QTest::newRow("main menu") << "HauptmenuAufrufen" << "Hauptmenu" << QStringList{"VisuellerIndexButtom"};
        QTest::newRow("visual index") << "VisuellerIndexButtomAufrufen" << "VisuellerIndexButtom" << QStringList{"SuchenMenu", "Ende", "Hauptmenu"};
        QTest::newRow("search menu") << "SuchenMenuAufrufen" << "SuchenMenu" << QStringList{"Ende", "VisuellerIndexButtom"};
        QTest::newRow("exit") << "EndeAufrufen" << "Ende" << QStringList{"SuchenMenu", "VisuellerIndexButtom"};
        QTest::newRow("install") << "Installieren" << "InstallHighlight" << QStringList{"Drucken", "Bildschirmfoto", "Ende", "ReadmeHighlight"};
        QTest::newRow("info") << "Readme" << "ReadmeHighlight" << QStringList{"InstallHighlight", "Drucken", "Bildschirmfoto", "Ende"};
        QTest::newRow("print") << "DruckenAufrufen" << "Drucken" << QStringList{"InstallHighlight", "Ende", "ReadmeHighlight", "zuruck"};
        QTest::newRow("back") << "ZuruckAufrufen" << "zuruck" << QStringList{"Drucken"};
        QTest::newRow("e-mail copy") << "EmailClipboardAufrufen" << "EmailClipboard" << QStringList{"HomepageClipboard"};
        QTest::newRow("home page copy") << "HomepageClipboardAufrufen" << "HomepageClipboard" << QStringList{"EmailClipboard"};
        QTest::newRow("screenshot rim") << "BildschirmfotoAuswahl" << "Bildschirmfoto" << QStringList{"ReadmeHighlight", "InstallHighlight"};
        // clang-format on
    }
    void hotSpotKeepsTheMouseWhileLit() {
        QFETCH(QString, hotSpot);
        QFETCH(QString, lit);
        QFETCH(QStringList, dark);
        World w;
        w.openDetail(QStringLiteral("0042"));
        platform::FormEngine& form = w.controls();
        // Both item actions offered, whatever this item's files (the crosses are another
        // matter).
        for (const char* cross : {"ReadmeNotDa_X", "InstallNotDa_X"}) form.hide(QLatin1String(cross));
        for (const char* action : {"Readme", "Installieren"}) form.show(QLatin1String(action));
        for (const QString& n : dark) form.show(n);
        // A point of the hot spot inside its highlight that no other control covers
        // (the rim hot spot only takes the mouse around the screenshot).
        const QRect spot = form.deviceRect(hotSpot);
        const QPoint p = hotSpot == "BildschirmfotoAuswahl" ? spot.topLeft() + QPoint(spot.width() / 2, 3)
                                                            : form.deviceRect(lit).intersected(spot).center();
        QVERIFY(form.hitTest(p));
        QCOMPARE(form.hitTest(p)->name, hotSpot);
        form.mouseMove(p);
        QVERIFY(form.control(lit).visible);
        QCOMPARE(form.hitTest(p)->name, hotSpot);
        for (const QString& n : dark) QVERIFY2(!form.control(n).visible, qPrintable(n));
    }

    void descriptionAndBareFormRules() {
        World w;
        w.openDetail(QStringLiteral("0042"));
        platform::FormEngine& form = w.controls();
        form.mouseMove(w.centreOf("ZuruckAufrufen"));
        QVERIFY(w.visible("zuruck"));
        form.mouseMove(w.centreOf("Label1"));
        QVERIFY(!w.visible("zuruck"));

        const QStringList all{"Drucken",
                              "Ende",
                              "ReadmeHighlight",
                              "InstallHighlight",
                              "SuchenMenu",
                              "EmailClipboard",
                              "HomepageClipboard",
                              "Bildschirmfoto",
                              "Hauptmenu",
                              "VisuellerIndexButtom",
                              "zuruck"};
        for (const QString& n : all) form.show(n);
        const QPoint bare = form.deviceRect(u"Programm").topLeft() - QPoint(20, 20);
        QVERIFY(!form.hitTest(bare));
        form.mouseMove(bare);
        for (const QString& n : all) QVERIFY2(!form.control(n).visible, qPrintable(n));
    }

    // A description longer than its label wraps inside it and shows what fits: nothing
    // of the form outside the label's rectangle changes.
    void longDescriptionStaysInsideItsLabel() {
        World w;
        w.openDetail(QStringLiteral("0042"));
        platform::FormView* view = &testing::widget(w.frame->formUnloaded(shell::Menu::Detail).view());
        const QImage shortText = view->formImage();
        QString longText;
        for (int i = 0; i < 60; ++i) longText += QStringLiteral("Een heel lang verhaal over sterren, deel %1. ").arg(i);
        const platform::TwipsRect before = w.controls().control(u"Label1").rect;
        w.controls().setCaption(u"Label1", longText);
        const QImage longImage = view->formImage();
        const platform::TwipsRect after = w.controls().control(u"Label1").rect;
        QCOMPARE(std::tie(after.left, after.top, after.width, after.height),
                 std::tie(before.left, before.top, before.width, before.height));

        const QRect label = w.controls().deviceRect(u"Label1");
        QCOMPARE(longImage.size(), shortText.size());
        int changedInside = 0;
        for (int y = 0; y < longImage.height(); ++y)
            for (int x = 0; x < longImage.width(); ++x) {
                const bool same = longImage.pixel(x, y) == shortText.pixel(x, y);
                if (label.contains(x, y))
                    changedInside += same ? 0 : 1;
                else if (!same)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 outside the description changed").arg(x).arg(y)));
            }
        QVERIFY(changedInside > 0);
        // The text wrapped down to the label's last lines, not one long line.
        int lowestInk = -1;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                if (longImage.pixel(x, y) != shortText.pixel(x, y)) lowestInk = y;
        QVERIFY(lowestInk > label.top() + label.height() * 3 / 4);
    }

    // Resizing while the form is in its normal state snaps it back to 10920 x 8520.
    void sizeLock() {
        World w;
        detail::Form3& f = w.openDetail(QStringLiteral("0042"));
        f.setWindowState(shell::WindowState::Minimized);
        QCOMPARE(f.windowState(), shell::WindowState::Minimized);
        f.setWindowState(shell::WindowState::Normal);
        QCOMPARE(f.outerSizeTwips(), QSize(10920, 8520));
        QCOMPARE(testing::widget(f.view()).size(), shell::MDIForm1::clientSizeLogical());
    }
};

QTEST_MAIN(DetailMenuTest)
#include "tst_detailmenu.moc"

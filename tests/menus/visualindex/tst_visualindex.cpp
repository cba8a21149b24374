// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index over a small real catalog, the real query engine and two temporary
// folders as CD drives: the first list and page, the category lists, the CD and order hot
// spots, the rebuild schedule, scrolling, the grid's current row, the CD change and the
// printer check.

#include "model/catalog/Categories.h"
#include "model/catalog/QueryTexts.h"
#include "toolkit/FaceResources.h"
#include "tests/support/StderrCapture.h"
#include "tests/menus/visualindex/VisualWorld.h"

#include <QTest>

namespace q = catalog::queries;
using vitest::World;

// The printer table has an optional list as a column, and QTest passes column values through Qt's
// meta-type system, so the type is declared to it here. The macro specialises a template in Qt's
// own namespace and therefore has to stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

// Reads the item numbers from the query's result in record order, not from the grid or the frames,
// so it gives the new list even while the page is still waiting for its rebuild. A query without
// rows gives an empty list.
QStringList rowsOf(visualindex::Form2& f) {
    QStringList out;
    for (int r = 0; r < f.Data1().rowCount(); ++r) out << f.Data1().text(r, catalog::Field::Leitzahl);
    return out;
}

// One entry for each of the seven frames: frame i shows firstPage[i - 1]. The next page therefore
// starts with 0108.
const QStringList firstPage = {"0101", "0102", "0103", "0104", "0105", "0106", "0107"};
// These four items are at once the tail of the full list, all of category 9 and the whole CD 2
// list. A change to the sample catalog has to keep all three true or adapt the tests that rely on
// them.
const QStringList cd2Items = {"0201", "0202", "0203", "0204"};

}  // namespace

// Each test makes its own World, so no selection, pending rebuild or file on a CD carries over to
// the next one. What a trigger schedules is read from the rebuild timer; what a page build does is
// checked after rebuildNow() or after the fake clock has been advanced.
class VisualIndexTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Opens the form by its hot spot in the main menu and builds the page in a separate step, so
    // that the state between load and first build can be checked as well.
    void loadListsTheCatalogAndSchedulesTheFirstPage() {
        World w;
        w.start();
        w.frame->formUnloaded(shell::Menu::Main).controls().clickOn(u"VisuellerIndexAufrufen");
        visualindex::Form2& f = w.form2();
        QCOMPARE(f.Data1().recordSource(), q::v1());
        QCOMPARE(f.Kategorieauswahl().position(), 0);
        QCOMPARE(f.Kategorieauswahl1().position(), -1);
        QCOMPARE(w.state.KategorieWahlAktiv, QString("0"));
        QCOMPARE(rowsOf(f), vitest::cd1Items + cd2Items);
        // The 500 ms of the load were replaced by the list's 100 ms; nothing shown yet.
        QCOMPARE(w.rebuildTimer().interval(), 100);
        QVERIFY(w.frameItems().isEmpty());
        QCOMPARE(w.state.CdLaufwerk1, w.cd1.path());
        QCOMPARE(w.state.CdLaufwerk2, w.cd2.path());
        QCOMPARE(w.frame->windowTitle(), QString("Korvalis - Visuele index"));
        // CD2_InDrive is hidden although CdLaufwerk2 already holds a path: having a drive assigned
        // and having the CD in it are separate things. The control's name is passed as the message
        // because a failure inside the loop would not tell which one was visible.
        for (const char* hidden : {"Detail1", "Produkt", "CD2_InDrive", "Bild1Rahmen", "Bild7Rahmen"})
            QVERIFY2(!w.control(hidden).visible, hidden);

        w.rebuildNow();
        QVERIFY(!w.rebuildTimer().running());
        QCOMPARE(w.frameItems(), firstPage);
        // The caption holds the number of rows the page build found for its frames: 7 for a full
        // page, 3 for the short list and 0 for an empty category.
        QCOMPARE(w.control("DBGridTester").caption, QString("7"));
        // The status has to be empty again after a build. While it reads "Work", BildseiteAufbauen
        // drops every request, so a value left behind would freeze the page.
        QCOMPARE(w.state.BildseiteStatus, QString());
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0101"));
        QCOMPARE(w.control("Leitzahl").caption, QString("0101"));
        QCOMPARE(w.control("Label1").caption, QString("0101"));  // Restart ran for it
        QCOMPARE(w.control("Label7").caption, QString("1"));
        QCOMPARE(w.control("Browser_URL").caption, QString("www.example.org"));
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Aap"));
        QCOMPARE(w.control("AktuellesProgramm").tag, QString("Aap"));
        // Two blanks after "van": this is the text the page build writes for frame 1's item. A row
        // change or a click writes it with one blank, so the tooltip also tells which of the two
        // paths ran last.
        QCOMPARE(w.control("Readme").tooltip, QString("Infobestand van  Aap"));
        QCOMPARE(w.control("Installieren").tooltip, QString("Installatie van Aap"));
        for (int i = 1; i <= 7; ++i) {
            const QString l = firstPage[i - 1];
            QCOMPARE(w.framePicture(i), w.decoded(w.jpgPath(w.cd1, l)));
            // Caption and tooltip are only compared with each other here; the check on Bild2Text
            // below ties them to a real name.
            QCOMPARE(w.control(QString("Bild%1Text").arg(i)).caption, w.control(QString("Bild%1Text").arg(i)).tooltip);
        }
        QCOMPARE(w.control("Bild2Picture").tooltip, QString("Beer    Naar het detailvenster via een dubbelklik"));
        QCOMPARE(w.control("Bild2Text").tooltip, QString("Beer"));
    }

    // The first list's query refused by the engine is reported and the load goes on with
    // the category list's rows; the drive search after it still runs.
    void aRefusedFirstQueryDoesNotStopTheLoad() {
        // Declared before the World, which takes its address and must not outlive it. The real
        // engine is a member of the World, so it can only be connected afterwards, and that has to
        // happen before start().
        testing::RefusingQueries refusing(q::v1());
        World w(vitest::sampleCatalog(), 1.0, {.queries = &refusing});
        refusing.real = &w.queries;
        w.start();
        // Leaves CD 2's folder as the only root once the program has started. CdLaufwerk1 can then
        // equal that path only if a drive search ran after this line, that is, during the load
        // under test.
        w.fakes.drives.roots = QStringList{w.cd2.path()};
        const QString err = testing::stderrOf(
            [&] { w.frame->formUnloaded(shell::Menu::Main).controls().clickOn(u"VisuellerIndexAufrufen"); });
        QVERIFY2(err.contains("korvalis: Form2: the query was rejected: refused by the test"), qPrintable(err));
        // An undisturbed load ends with V1 as its source. With V1 refused, the category list's V3
        // is what remains, and it yields the same first page.
        QCOMPARE(w.form2().Data1().recordSource(), q::v3());
        QCOMPARE(w.state.CdLaufwerk1, w.cd2.path());
        w.rebuildNow();
        QCOMPARE(w.frameItems(), firstPage);
    }

    // The frame size grows with the screen ratio and ends in whole pixels: 122 x 1.25 = 152.5 and
    // 91 x 1.25 = 113.75 give 153 x 114.
    void theFramesAreDecodedAtTheirShownSize_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::newRow("96 dpi") << 1.0 << QSize(122, 91);
        QTest::newRow("120 dpi") << 1.25 << QSize(153, 114);
    }
    void theFramesAreDecodedAtTheirShownSize() {
        QFETCH(double, ratio);
        QFETCH(QSize, size);
        World w(vitest::sampleCatalog(), ratio);
        visualindex::Form2& f = w.openVisualIndex();
        QCOMPARE(f.pictureDecodeSize(), size);
        // The picture already has the frame's size in device pixels, so the stretch checked below
        // has nothing left to enlarge or shrink.
        QCOMPARE(w.framePicture(3).size(), size);
        QVERIFY(w.control("Bild3Picture").stretch);
    }

    void aShortListShowsOnlyItsFrames() {
        // Fewer items than frames: the three rows fill frames 1 to 3, and frames 4 to 7 must be
        // hidden.
        World w(testing::catalogOf({{"0101", "Aap", "1", "1", "een"},
                                    {"0102", "Beer", "1", "1", "twee"},
                                    {"0103", "Cavia", "1", "1", "drie"}}));
        w.openVisualIndex();
        QCOMPARE(w.frameItems(), (QStringList{"0101", "0102", "0103"}));
        QCOMPARE(w.control("DBGridTester").caption, QString("3"));
        for (int i = 4; i <= 7; ++i) QVERIFY(!w.control(QString("Bild%1Picture").arg(i)).visible);
    }

    // The two lists number their categories differently. In the first, position 0 means all items
    // and position 2 asks for category 2; in the second, the rows here add 6 to the position, so 3
    // asks for category 9 and 4 for category 10.
    void categoryLists_data() {
        QTest::addColumn<int>("list");  // 0: Kategorieauswahl, 1: Kategorieauswahl1
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("rows");
        // clang-format off
        QTest::newRow("first list, Simulaties") << 0 << 2 << q::v2(2) << QStringList{"0106", "0107", "0108", "0109", "0110", "0111", "0112"};
        QTest::newRow("first list, all") << 0 << 0 << q::v3() << vitest::cd1Items + cd2Items;
        QTest::newRow("second list, Ruimtespellen (9)") << 1 << 3 << q::v4(9) << cd2Items;
        QTest::newRow("second list, Internetspellen: none") << 1 << 4 << q::v4(10) << QStringList{};
        // clang-format on
    }
    void categoryLists() {
        QFETCH(int, list);
        QFETCH(int, position);
        QFETCH(QString, query);
        QFETCH(QStringList, rows);
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        // The other list holds a selection that the click must clear.
        (list == 0 ? f.Kategorieauswahl1() : f.Kategorieauswahl()).setPosition(1);
        // Wipes the interval left by the selection made just above, so that the 100 ms checked
        // below can only come from the click under test.
        w.rebuildTimer().setInterval(0);
        (list == 0 ? f.Kategorieauswahl() : f.Kategorieauswahl1()).setPosition(position);
        QCOMPARE(f.Data1().recordSource(), query);
        QCOMPARE(rowsOf(f), rows);
        // -1 means no selection. The query and rows checked above are those of the clicked list,
        // so clearing the other one has not put a query of its own in their place.
        QCOMPARE((list == 0 ? f.Kategorieauswahl1() : f.Kategorieauswahl()).position(), -1);
        QCOMPARE(w.state.KategorieWahlAktiv, QString("0"));
        QCOMPARE(w.rebuildTimer().interval(), 100);
        QVERIFY(w.state.LetzteAbfrage.isEmpty());  // only the search menu's queries are kept
    }

    // A category without items: every frame hidden, frame 1's old item stays current.
    void anEmptyCategoryHidesEveryFrame() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        f.Kategorieauswahl1().setPosition(4);
        w.rebuildNow();
        QVERIFY(w.frameItems().isEmpty());
        QCOMPARE(w.control("DBGridTester").caption, QString("0"));
        // The tag survives on the hidden frame, while frameItems() above is empty. A tag alone
        // therefore does not prove that its frame is shown.
        QCOMPARE(w.control("Bild1Text").tag, QString("0101"));
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0101"));
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Aap"));
        QCOMPARE(w.state.BildseiteStatus, QString());
        // Scrolling the empty list only schedules.
        f.DBGrid_Scroll();
        QCOMPARE(w.rebuildTimer().interval(), 100);
    }

    void cdHotSpots_data() {
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("rows");
        // clang-format off
        QTest::newRow("CD 1") << "CD1Aufrufen" << "CD1" << q::v5() << vitest::cd1Items;
        QTest::newRow("CD 2") << "CD2Aufrufen" << "CD2" << q::v6() << cd2Items;
        // clang-format on
    }
    void cdHotSpots() {
        QFETCH(QString, hotSpot);
        QFETCH(QString, highlight);
        QFETCH(QString, query);
        QFETCH(QStringList, rows);
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        f.Kategorieauswahl1().setPosition(2);
        // Shown by hand first, so that the check further down sees the click switch it off.
        w.c().show(highlight);
        w.c().clickOn(hotSpot);
        QCOMPARE(f.Data1().recordSource(), query);
        QCOMPARE(rowsOf(f), rows);
        // The first list goes back to "all", whose own click would run V3, yet the source is V5 or
        // V6. The CD's query must be the one that stands at the end, after the lists have been
        // reset.
        QCOMPARE(f.Kategorieauswahl().position(), 0);
        QCOMPARE(f.Kategorieauswahl1().position(), -1);
        QVERIFY(!w.control(highlight).visible);
        QCOMPARE(w.rebuildTimer().interval(), 100);
        w.rebuildNow();
        // CD 2 has only four items, so mid(0, 7) gives those four and the page is a short one.
        QCOMPARE(w.frameItems(), rows.mid(0, 7));
        QCOMPARE(w.state.AktuelleLeitzahl, rows.first());
    }

    void theSearchMenusOrder() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        f.Kategorieauswahl().setPosition(2);
        // The search menu was never opened: no order to take over, the list stays.
        w.c().clickOn(u"ProduktAufrufen");
        QCOMPARE(f.Kategorieauswahl().position(), 0);
        QCOMPARE(rowsOf(f), vitest::cd1Items + cd2Items);  // the list's own click ran V3
        // The reset of the category list schedules 100 ms; the hot spot's own 50 ms has to come
        // after it to be the value that counts.
        QCOMPARE(w.rebuildTimer().interval(), 50);

        // Set directly in place of a search made in the search menu. Queries of the visual index
        // itself leave this field empty.
        w.state.LetzteAbfrage = q::s3("e");
        w.c().clickOn(u"ProduktAufrufen");
        QCOMPARE(f.Data1().recordSource(), q::s3("e"));
        QCOMPARE(rowsOf(f), (QStringList{"0102", "0105", "0106", "0109", "0112", "0202", "0203"}));
        QCOMPARE(w.rebuildTimer().interval(), 50);
    }

    // Several triggers close together give one rebuild, its delay after the last one.
    void triggersCloseTogetherGiveOneRebuild() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        int builds = 0;
        QObject::connect(&w.c(), &platform::FormEngine::controlChanged, [&](const QString& name) {
            if (name == "DBGridTester") ++builds;  // written at the start of every build
        });
        // The page already shows a count, so the caption is emptied to make the next build's write
        // a real change. That emptying can itself raise the signal, which is why the counter is
        // reset right after it.
        w.c().setCaption(u"DBGridTester", "");
        builds = 0;
        f.DBGrid_Scroll();  // t = 0: 100 ms
        w.fakes.timers.advance(40);
        f.Kategorieauswahl().setPosition(1);  // t = 40: 100 ms
        w.fakes.timers.advance(60);
        // This is the moment the first trigger's 100 ms would have ended, and the second trigger's
        // would end at t = 140. Still no build at t = 149 shows that each trigger replaced the one
        // before it; the build comes at 100 + 50 = 150.
        w.c().clickOn(u"ProduktAufrufen");  // t = 100: 50 ms
        w.fakes.timers.advance(49);
        QCOMPARE(builds, 0);
        w.fakes.timers.advance(1);  // t = 150
        QCOMPARE(builds, 1);
        QVERIFY(!w.rebuildTimer().running());
        // A long wait with no trigger: a timer that kept repeating would add further builds here.
        w.fakes.timers.advance(1000);
        QCOMPARE(builds, 1);
    }

    // A user's scroll: the top row becomes current at once, the page follows it.
    void aScrollMovesTheCurrentItemAndThenThePage() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        w.scrollPageDown();
        // Rows count from 0, so one page of seven down puts row 7, item 0108, at the top.
        QCOMPARE(f.DBGrid().topRow(), 7);
        QCOMPARE(f.DBGrid().currentRow(), 7);
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0108"));
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Haas"));
        QCOMPARE(w.control("Readme").tooltip, QString("Infobestand van Haas"));
        QCOMPARE(w.control("Installieren").tooltip, QString("Installatie van Haas"));
        QCOMPARE(w.frameItems(), firstPage);  // not rebuilt yet
        QCOMPARE(w.rebuildTimer().interval(), 100);

        w.rebuildNow();
        // The page crosses from one CD to the other: frames 1 to 5 hold the last items of CD 1,
        // frames 6 and 7 the first two of CD 2.
        QCOMPARE(w.frameItems(), (QStringList{"0108", "0109", "0110", "0111", "0112", "0201", "0202"}));
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0108"));
        QCOMPARE(w.control("Readme").tooltip, QString("Infobestand van  Haas"));
        QCOMPARE(w.control("AktuellesProgramm").tag, QString("Haas"));
        QCOMPARE(w.framePicture(1), w.decoded(w.jpgPath(w.cd1, "0108")));
        // CD 2 is not in a drive: its items show the placeholder.
        const QImage placeholder = platform::resourcePicture(skin::FramePlaceholderId);
        QCOMPARE(w.framePicture(6), placeholder);
        QCOMPARE(w.control("Bild6Picture").tooltip, QString("Mol    Naar het detailvenster via een dubbelklik"));
    }

    // The grid's own row change names the row's program at once, without a rebuild.
    void aGridRowMakesItsItemCurrent() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        // Row 3 is item 0104, which is already on the page. The top row stays at 0 and the frames
        // stay valid, so only the current item and its texts change.
        f.DBGrid().setCurrentRow(3);
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0104"));
        QCOMPARE(w.control("Leitzahl").caption, QString("0104"));
        QCOMPARE(w.control("Label1").caption, QString("0104"));
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Das"));
        QCOMPARE(w.control("Readme").tooltip, QString("Infobestand van Das"));
        QVERIFY(!w.rebuildTimer().running());
        QCOMPARE(f.DBGrid().topRow(), 0);
    }

    // Inserting CD 2: the next tick of the visual index sees the indicator, the page is
    // rebuilt with CD 2's pictures, the current item stays, and the timer stops again.
    void insertingACdKeepsTheCurrentItemAndShowsThePictures() {
        World w;
        visualindex::Form2& f = w.openVisualIndex();
        // The second page is needed because its frames 6 and 7 belong to CD 2. Frame 3 is then
        // item 0110, grid row 9, so the picked item is not the one in frame 1.
        w.scrollPageDown();
        w.rebuildNow();
        w.c().clickOn(u"Bild3Picture");
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0110"));
        const QImage placeholder = platform::resourcePicture(skin::FramePlaceholderId);
        QCOMPARE(w.framePicture(6), placeholder);

        testing::ManualTimer& cdCheck = w.fakes.timers["Form2.CD_Check_starten"];
        QVERIFY(cdCheck.fire());  // nothing changed: no rebuild
        QVERIFY(!w.rebuildTimer().running());

        testing::writeFile(w.cd2.filePath("ZIPDAT/1000/1000.zip"));
        // The two pictures go to the two places a screenshot may come from: 0201 into the JPG
        // folder, 0202 into the item's own directory. Frames 6 and 7 check one each after the
        // rebuild.
        w.putPicture(w.cd2, "0201", vitest::itemPicture(20));
        w.putItemFile(w.cd2, "0202", ".jpg", testing::jpegBytes(vitest::itemPicture(21)));
        // The main menu's check fires first, then that of the visual index. Only after both are
        // the flag and the rebuild schedule checked.
        QVERIFY(w.fakes.timers["Form0.CD_Check_starten"].fire());
        QVERIFY(cdCheck.fire());
        QCOMPARE(w.state.CdGewechselt, QString("1"));
        QCOMPARE(w.rebuildTimer().interval(), 100);
        QVERIFY(w.control("CD2_InDrive").visible);

        w.rebuildNow();
        // The build itself takes the flag back, so one CD change leads to one rebuild.
        QCOMPARE(w.state.CdGewechselt, QString("0"));
        QVERIFY(!w.rebuildTimer().running());  // once, not ten times a second from now on
        QCOMPARE(w.framePicture(6), w.decoded(w.jpgPath(w.cd2, "0201")));
        QCOMPARE(w.framePicture(7), w.decoded(w.cd2.filePath("ZIPDAT/0202/0202.jpg")));
        // An ordinary page build makes frame 1's item current, which would be 0108 here. After a
        // CD change the picked item must survive instead, and the single blank in the tooltip
        // below shows that frame 1's text did not replace it.
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0110"));
        QCOMPARE(w.control("Leitzahl").caption, QString("0110"));
        QCOMPARE(w.control("AktuellesProgramm").caption, QString("Jak"));
        QCOMPARE(w.control("Readme").tooltip, QString("Infobestand van Jak"));
        QCOMPARE(f.DBGrid().currentRow(), 9);
    }

    // An empty list and no list at all are different inputs, the second being a failed reading,
    // but both must leave printing unavailable.
    void printerCheckAtLoad_data() {
        QTest::addColumn<std::optional<QStringList>>("printers");
        QTest::addColumn<bool>("offered");
        QTest::newRow("a printer") << std::optional<QStringList>(QStringList{"Kantoor"}) << true;
        QTest::newRow("no printer") << std::optional<QStringList>(QStringList{}) << false;
        QTest::newRow("list cannot be read") << std::optional<QStringList>() << false;
    }
    void printerCheckAtLoad() {
        QFETCH(std::optional<QStringList>, printers);
        QFETCH(bool, offered);
        World w;
        // Has to be set before the form is opened, because the check runs during its load.
        w.fakes.printers.names = printers;
        w.openVisualIndex();
        QCOMPARE(w.control("DruckenAufrufen").visible, offered);
        QCOMPARE(w.control("DruckenNotPosible").visible, !offered);
        if (offered) {
            w.c().clickOn(u"DruckenAufrufen");
            QCOMPARE(w.fakes.printers.printed.size(), 1);
        }
    }

    // The item actions work on the current item: its info file, its archive.
    void itemActionsFollowTheCurrentItem() {
        World w;
        w.fakes.associations.bySuffix.insert(".zip", "/usr/bin/unzipper");
        w.fakes.associations.bySuffix.insert(".txt", "/usr/bin/lezer");
        testing::writeFile(w.cd1.filePath("Dllb.zip"));
        const QString zip = w.putItemFile(w.cd1, "0104", ".zip");
        const QString txt = w.putItemFile(w.cd1, "0104", ".txt");
        w.openVisualIndex();
        // The first build made 0101 current, so the controls start in their "not there" state. The
        // click on picture 4 then has to switch them over for 0104, whose two files were written
        // before the form was opened.
        QVERIFY(!w.control("Installieren").visible);  // 0101 has no archive
        QVERIFY(w.control("InstallNotDa_X").visible);
        QVERIFY(w.control("ReadmeNotDa_X").visible);
        w.c().clickOn(u"Bild4Picture");
        QVERIFY(w.control("Installieren").visible);
        QVERIFY(w.control("Readme").visible);
        w.c().clickOn(u"Installieren");
        w.c().clickOn(u"Readme");
        // The starts are recorded in the order of the clicks: index 0 is the archive, index 1 the
        // info file.
        QCOMPARE(w.fakes.programs.starts.size(), 2);
        QCOMPARE(w.fakes.programs.starts[0].arguments, QStringList{zip});
        QCOMPARE(w.fakes.programs.starts[1].program, QString("/usr/bin/lezer"));
        QCOMPARE(w.fakes.programs.starts[1].arguments, QStringList{txt});
    }
};

// Supplies main() for this test program. The class with Q_OBJECT is defined in this .cpp and not
// in a header, so moc's output has to be included after it; without that its meta-object would be
// undefined at link time.
QTEST_MAIN(VisualIndexTest)
#include "tst_visualindex.moc"

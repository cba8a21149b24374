// SPDX-License-Identifier: GPL-3.0-or-later
// The search menu and the visual index share one current item. Whichever list comes to
// the front takes its own item back, so that its Info and Installieren always act on the
// row or picture the user sees there, not on the one picked in the other list.

#include "tests/menus/visualindex/VisualWorld.h"

#include <QTest>

using vitest::World;
using enum shell::Menu;

namespace {

struct Setup : World {
    QString zip103, zip106, txt103, txt106;
    Setup() {
        fakes.associations.bySuffix.insert(".zip", "/usr/bin/unzipper");
        fakes.associations.bySuffix.insert(".txt", "/usr/bin/lezer");
        zip103 = putItemFile(cd1, "0103", ".zip");
        zip106 = putItemFile(cd1, "0106", ".zip");
        txt103 = putItemFile(cd1, "0103", ".txt");
        txt106 = putItemFile(cd1, "0106", ".txt");
    }
    // What the two item actions of a form start, in order: archive, then info file.
    QStringList actionsOf(shell::Menu form) {
        fakes.programs.starts.clear();
        platform::FormEngine& c = frame->formUnloaded(form).controls();
        c.clickOn(u"Installieren");
        c.clickOn(u"Readme");
        QStringList documents;
        for (const auto& s : fakes.programs.starts) documents << s.arguments;
        return documents;
    }
};

}  // namespace

class CurrentItemTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Row 0103 in the search menu, picture 0106 in the visual index, back to the search
    // menu: its actions work on 0103 again, the row it still marks.
    void backInTheSearchMenuItsRowIsCurrent() {
        Setup w;
        w.start();
        w.frame->formUnloaded(Main).controls().clickOn(u"Suchen_Menu");
        w.form1().DBGrid().setCurrentRow(2);
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0103"));
        w.form1().controls().clickOn(u"VisuellerIndexButtomAufrufen");
        w.rebuildNow();
        w.c().clickOn(u"Bild6Picture");
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0106"));
        QCOMPARE(w.actionsOf(VisualIndex), (QStringList{w.zip106, w.txt106}));

        w.c().clickOn(u"SuchenMenuAufrufen");
        QVERIFY(w.form1().isVisible());
        QCOMPARE(w.form1().DBGrid().currentRow(), 2);
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0103"));
        QCOMPARE(w.actionsOf(Search), (QStringList{w.zip103, w.txt103}));
    }

    // And the other way: picture 0106 picked, row 0103 picked in the search menu, back to
    // the visual index: its actions work on 0106 again.
    void backInTheVisualIndexItsPictureIsCurrent() {
        Setup w;
        w.openVisualIndex();
        w.c().clickOn(u"Bild6Picture");
        w.c().clickOn(u"SuchenMenuAufrufen");
        w.form1().DBGrid().setCurrentRow(2);
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0103"));
        QCOMPARE(w.actionsOf(Search), (QStringList{w.zip103, w.txt103}));

        w.form1().controls().clickOn(u"VisuellerIndexButtomAufrufen");
        QVERIFY(w.form2().isVisible());
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0106"));
        QCOMPARE(w.control("Label1").caption, QString("0106"));  // its Restart ran
        QCOMPARE(w.actionsOf(VisualIndex), (QStringList{w.zip106, w.txt106}));
        // The detail menu opens for the visual index's item too.
        w.c().clickOn(u"DetailAufrufen");
        QCOMPARE(w.state.DetailLeitzahl, QString("0106"));
    }

    // A list form whose box holds no item (an empty list) leaves the current item alone.
    void anEmptyListTakesNothingBack() {
        Setup w;
        w.openVisualIndex();
        w.form2().Kategorieauswahl1().setPosition(4);  // no items
        QVERIFY(w.control("Leitzahl").caption.isEmpty());
        w.c().clickOn(u"SuchenMenuAufrufen");
        w.form1().DBGrid().setCurrentRow(2);
        w.form1().controls().clickOn(u"VisuellerIndexButtomAufrufen");
        QCOMPARE(w.state.AktuelleLeitzahl, QString("0103"));
    }
};

QTEST_MAIN(CurrentItemTest)
#include "tst_currentitem.moc"

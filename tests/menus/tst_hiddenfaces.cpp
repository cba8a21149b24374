// SPDX-License-Identifier: GPL-3.0-or-later
// A menu that goes to the back lets go of its face, of its lit pieces and of the
// highlighted copy they were cut from; coming back, it shows the same face and lights the
// same pieces, whichever way it came back.

#include "tests/menus/ShellWorld.h"
#include "tests/support/Widgets.h"
#include "toolkit/skin/MenuFaces.h"
#include "widgets/FormView.h"

#include <QTest>

using testing::ShellWorld;
using enum shell::Menu;

using Clicks = QList<QPair<shell::Menu, QString>>;  // (form, hot spot) in order
Q_DECLARE_METATYPE(Clicks)

namespace {

QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The form's face as the skin gives it, the picture the form is to show.
QImage skinFace(shell::MenuForm& form) {
    return rgb(
        skin::menuFaces(form.controls().layout(), form.faceSet(), form.controls().devicePixelRatio()).background);
}

}  // namespace

class HiddenFacesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void comingBack_data() {
        QTest::addColumn<shell::Menu>("menu");
        QTest::addColumn<Clicks>("there");  // from the main menu to `menu`
        QTest::addColumn<Clicks>("round");  // from `menu` away and back to it
        QTest::newRow("main menu, through the search menu")
            << Main << Clicks{} << Clicks{{Main, "Suchen_Menu"}, {Search, "HauptmenuAufrufen"}};
        QTest::newRow("main menu, through all three") << Main << Clicks{}
                                                      << Clicks{{Main, "Suchen_Menu"},
                                                                {Search, "DetailAufrufen"},
                                                                {Detail, "VisuellerIndexButtomAufrufen"},
                                                                {VisualIndex, "HauptmenuAufrufen"}};
        QTest::newRow("search menu, back from the detail menu")
            << Search << Clicks{{Main, "Suchen_Menu"}}
            << Clicks{{Search, "DetailAufrufen"}, {Detail, "ZuruckAufrufen"}};
        QTest::newRow("search menu, through the main menu")
            << Search << Clicks{{Main, "Suchen_Menu"}} << Clicks{{Search, "HauptmenuAufrufen"}, {Main, "Suchen_Menu"}};
        QTest::newRow("visual index, through the search menu")
            << VisualIndex << Clicks{{Main, "VisuellerIndexAufrufen"}}
            << Clicks{{VisualIndex, "SuchenMenuAufrufen"}, {Search, "VisuellerIndexButtomAufrufen"}};
        QTest::newRow("detail menu, through the visual index")
            << Detail << Clicks{{Main, "Suchen_Menu"}, {Search, "DetailAufrufen"}}
            << Clicks{{Detail, "VisuellerIndexButtomAufrufen"}, {VisualIndex, "DetailAufrufen"}};
    }
    void comingBack() {
        QFETCH(shell::Menu, menu);
        QFETCH(Clicks, there);
        QFETCH(Clicks, round);
        ShellWorld w;
        w.start();
        for (const auto& [form, hotSpot] : there) w.controls(form).clickOn(hotSpot);
        QCOMPARE(w.shown(), testing::Menus{menu});
        shell::MenuForm& form = w.form(menu);
        platform::FormView& view = testing::widget(form.view());
        const QImage face = rgb(view.background());
        QCOMPARE(face, skinFace(form));
        // The lit pieces: each the highlighted copy's at its control's place.
        const QImage lit = rgb(form.highlightedFace());
        QVERIFY(lit != face);
        const QStringList cut = form.controls().cutOrder();
        QVERIFY(!cut.isEmpty());
        QHash<QString, QImage> pieces;
        for (const QString& name : cut) {
            pieces.insert(name, rgb(form.controls().control(name).picture));
            QCOMPARE(pieces.value(name), lit.copy(form.controls().deviceRect(name)));
        }
        // The detail menu's placeholder (the world has no items) is let go and made again too.
        QStringList pictures = cut;
        if (menu == Detail) {
            pictures << "Image1";
            pieces.insert("Image1", rgb(form.controls().control(u"Image1").picture));
            QVERIFY(!pieces.value("Image1").isNull());
        }

        for (qsizetype i = 0; i < round.size(); ++i) {
            w.controls(round[i].first).clickOn(round[i].second);
            if (i + 1 < round.size()) {
                QVERIFY(!form.isVisible());
                QVERIFY2(view.background().isNull(), "a form at the back holds no face");
                for (const QString& name : pictures) QVERIFY(form.controls().control(name).picture.isNull());
            }
        }
        QCOMPARE(w.shown(), testing::Menus{menu});
        QCOMPARE(rgb(view.background()), face);
        for (const QString& name : pictures) QCOMPARE(rgb(form.controls().control(name).picture), pieces.value(name));
        QCOMPARE(rgb(form.highlightedFace()), lit);
    }
};

QTEST_MAIN(HiddenFacesTest)
#include "tst_hiddenfaces.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Every menu by keyboard: Tab and Shift+Tab through the hot spots and the real inputs in
// reading order, the focused hot spot lit as the mouse lights it, Enter and Space run it,
// Escape goes back (the exit question on the main menu), Enter in a search box or on a
// grid row opens the current item's detail at once, and mouse and keyboard hand over
// without two lit buttons.

#include "tests/toolkit/KeyboardWorld.h"
#include "tests/support/Widgets.h"

using keyboardtest::World;
using enum shell::Menu;

namespace {

const QString ExitQuestionTitle = QStringLiteral("Wenst uw werkelijk het programma te verlaten ?");

// "Tab Tab Enter", "Shift+Tab Space", "Escape".
void pressAll(World& w, const QString& keys) {
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (k == QLatin1String("Tab"))
            w.press(Qt::Key_Tab);
        else if (k == QLatin1String("Shift+Tab"))
            w.press(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (k == QLatin1String("Enter"))
            w.press(Qt::Key_Return);
        else if (k == QLatin1String("Space"))
            w.press(Qt::Key_Space);
        else if (k == QLatin1String("Escape"))
            w.press(Qt::Key_Escape);
        else if (k == QLatin1String("Down"))
            w.press(Qt::Key_Down);
        else
            QFAIL(qPrintable(QStringLiteral("unknown key ") + k));
    }
}

QStringList lit(shell::MenuForm& form) {
    QStringList on;
    for (const QString& n : form.controls().hoverImages())
        if (form.controls().control(n).visible) on.append(n);
    return on;
}

// The mouse moved to a point of the form's view (from elsewhere, so that it is a move
// even where the pointer stood already).
void moveMouse(shell::MenuForm& form, QPoint to) {
    QWidget& view = testing::widget(form.view());
    QTest::mouseMove(&view, to == QPoint(1, 1) ? QPoint(2, 2) : QPoint(1, 1));
    QTest::mouseMove(&view, to);
}

QPoint logicalCentre(shell::MenuForm& form, const QString& name) {
    const QRect r = form.controls().deviceRect(name);
    const double ratio = form.controls().devicePixelRatio();
    return QPoint(qRound(r.center().x() / ratio), qRound(r.center().y() / ratio));
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Reading order: rows from the top, left to right in a row; hidden hot spots (an
    // action whose cross shows) are left out; real inputs take their place among them.
    void chainInReadingOrder_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<QStringList>("chain");
        // clang-format off
        QTest::newRow("main menu") << Main << QStringList{"VisuellerIndexAufrufen", "Suchen_Menu", "TulmixHelpAufrufen", "BrowserBeendenAufrufen", "VisuellerIndexButtomAufrufen", "SuchenMenuAufrufen", "EndeAufrufen"};
        QTest::newRow("search menu") << Search << QStringList{"Text2", "RechterPfeilAufrufen", "Text3", "SucheLöschenAufrufen", "CD1Aufrufen", "CD2Aufrufen", "AutorAufrufen", "ProduktAufrufen", "Kategorieauswahl", "Kategorieauswahl1", "DBGrid", "DruckenAufrufen", "ZuruckAufrufen", "DetailAufrufen", "HauptmenuAufrufen", "VisuellerIndexButtomAufrufen", "EndeAufrufen"};
        QTest::newRow("detail menu") << Detail << QStringList{"EmailClipboardAufrufen", "HomepageClipboardAufrufen", "BildschirmfotoAuswahl", "DruckenAufrufen", "ZuruckAufrufen", "HauptmenuAufrufen", "VisuellerIndexButtomAufrufen", "SuchenMenuAufrufen", "EndeAufrufen"};
        // clang-format on
    }
    void chainInReadingOrder() {
        QFETCH(shell::Menu, form);
        QFETCH(QStringList, chain);
        World w;
        w.frame.form(form).show();
        QCOMPARE(w.front().keyboard().chain(), chain);
        // Tab walks it from where the focus is (the search box on the search menu, nothing
        // on the others) and comes round; Shift+Tab goes back one.
        const qsizetype start = chain.indexOf(w.front().keyboard().current());
        QStringList walked, expected;
        for (qsizetype i = 1; i <= chain.size(); ++i) {
            w.press(Qt::Key_Tab);
            walked << w.front().keyboard().current();
            expected << chain[(start + i + chain.size()) % chain.size()];
        }
        QCOMPARE(walked, expected);
        w.press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w.front().keyboard().current(), expected[expected.size() - 2]);
    }

    // Key sequences from a menu just opened, and where they lead.
    void keySequences_data() {
        QTest::addColumn<shell::Menu>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("outcome");  // the form in front, or "exit question"
        // clang-format off
        QTest::newRow("main: first entry") << Main << "Tab Enter" << "Form2";
        QTest::newRow("main: second entry") << Main << "Tab Tab Enter" << "Form1";
        QTest::newRow("main: Space as Enter") << Main << "Tab Tab Space" << "Form1";
        QTest::newRow("main: last hot spot") << Main << "Shift+Tab Enter" << "exit question";
        QTest::newRow("main: Escape") << Main << "Escape" << "exit question";
        QTest::newRow("main: Enter without focus") << Main << "Enter" << "Form0";
        QTest::newRow("search: Escape") << Search << "Escape" << "Form0";
        QTest::newRow("search: visual index button") << Search << "Shift+Tab Shift+Tab Enter" << "Form2";
        QTest::newRow("search: Escape after a Tab") << Search << "Tab Escape" << "Form0";
        QTest::newRow("search: back button") << Search << "Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Space" << "Form0";
        QTest::newRow("visual index: Escape") << VisualIndex << "Escape" << "Form0";
        QTest::newRow("visual index: search button") << VisualIndex << "Shift+Tab Shift+Tab Enter" << "Form1";
        // clang-format on
    }
    void keySequences() {
        QFETCH(shell::Menu, from);
        QFETCH(QString, keys);
        QFETCH(QString, outcome);
        World w;
        w.fakes.messageBoxes.answers = {platform::box::No};
        w.frame.form(from).show();
        pressAll(w, keys);
        if (outcome == QLatin1String("exit question")) {
            QCOMPARE(w.fakes.messageBoxes.shown.size(), 1);
            QCOMPARE(w.fakes.messageBoxes.shown.first().title, ExitQuestionTitle);
            QCOMPARE(w.front().name(), QString("Form0"));
        } else {
            QVERIFY(w.fakes.messageBoxes.shown.isEmpty());
            QCOMPARE(w.front().name(), outcome);
        }
    }

    // A name typed into the search box and Enter: that item's detail, at once; Escape
    // returns to the search menu.
    void enterInTheSearchBoxOpensTheDetail() {
        World w;
        pressAll(w, "Tab Tab Enter");
        QCOMPARE(w.front().name(), QString("Form1"));
        QCOMPARE(w.front().keyboard().current(), QString("Text2"));  // the search box has the focus
        w.type("Kaart");
        pressAll(w, "Enter");
        QCOMPARE(w.front().name(), QString("Form3"));
        QCOMPARE(w.state.DetailLeitzahl, QString("0043"));
        pressAll(w, "Escape");
        QCOMPARE(w.front().name(), QString("Form1"));
    }

    // Escape on the enlarged screenshot closes only that view, as a click on it does; the
    // next Escape leaves the detail menu.
    void escapeClosesTheEnlargedScreenshotFirst() {
        World w;
        pressAll(w, "Tab Tab Enter");
        w.type("Kaart");
        pressAll(w, "Enter");
        shell::MenuForm& detail = w.front();
        QCOMPARE(detail.name(), QString("Form3"));
        QTest::mouseClick(&testing::widget(detail.view()), Qt::LeftButton, {}, logicalCentre(detail, "Image1"));
        QVERIFY(detail.controls().control(u"Grossbild").visible);
        pressAll(w, "Escape");
        QCOMPARE(w.front().name(), QString("Form3"));
        QVERIFY(!detail.controls().control(u"Grossbild").visible);
        QVERIFY(detail.controls().control(u"BildschirmfotoAuswahl").visible);
        pressAll(w, "Escape");
        QCOMPARE(w.front().name(), QString("Form1"));
    }

    // While the screenshot is enlarged, Tab walks only what the mouse can reach: the
    // enlarged picture and the controls beside it, not the buttons it covers.
    void theEnlargedScreenshotCoversItsButtons() {
        World w;
        pressAll(w, "Tab Tab Enter");
        w.type("Kaart");
        pressAll(w, "Enter");
        shell::MenuForm& detail = w.front();
        QCOMPARE(detail.name(), QString("Form3"));
        const QStringList before = detail.keyboard().chain();
        QVERIFY2(before.contains("ZuruckAufrufen"), qPrintable(before.join(' ')));
        QTest::mouseClick(&testing::widget(detail.view()), Qt::LeftButton, {}, logicalCentre(detail, "Image1"));
        QVERIFY(detail.controls().control(u"Grossbild").visible);
        const QStringList chain = detail.keyboard().chain();
        QVERIFY2(chain.contains("Grossbild"), qPrintable(chain.join(' ')));
        QVERIFY2(chain.contains("HauptmenuAufrufen"), qPrintable(chain.join(' ')));  // below the picture
        for (const char* covered : {"ZuruckAufrufen", "EmailClipboardAufrufen", "Image1", "BildschirmfotoAuswahl"})
            QVERIFY2(!chain.contains(covered), qPrintable(chain.join(' ')));
        pressAll(w, "Escape");
        QCOMPARE(detail.keyboard().chain(), before);
    }

    // Arrow keys move the grid's current row; Enter (in the search box, where the row
    // change puts the focus) opens the detail of that row.
    void arrowsAndEnterOnTheGrid() {
        World w;
        w.frame.form(Search).show();
        while (w.front().keyboard().current() != QLatin1String("DBGrid")) pressAll(w, "Tab");
        const QStringList rows = w.gridItems();
        QVERIFY(rows.size() == 3);
        const int before = w.searchMenu().Data1().currentRow();
        pressAll(w, "Down");
        QCOMPARE(w.searchMenu().Data1().currentRow(), before + 1);
        // The search menu's row change hands the focus back to its search box.
        QCOMPARE(QApplication::focusWidget(), testing::widget(w.searchMenu().view()).hosted(u"Text2"));
        pressAll(w, "Enter");
        QCOMPARE(w.front().name(), QString("Form3"));
        QCOMPARE(w.state.DetailLeitzahl, rows[before + 1]);
    }

    // The mouse's light and the keyboard's are one state: however the first main-menu
    // button came to be lit (the mouse over it, Tab, a click that opened the visual index
    // and Escape back, or Tab and Enter and Escape back), it is the focus: Enter and
    // Space run it and Tab goes on to the next button.
    void theLitButtonIsTheFocus_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("probe");
        for (const char* route : {"mouse over it", "Tab", "mouse click, Escape back", "Tab Enter, Escape back"})
            for (const char* probe : {"Enter", "Space", "Tab"})
                QTest::newRow(qPrintable(QStringLiteral("%1; %2").arg(route, probe))) << route << probe;
    }
    void theLitButtonIsTheFocus() {
        QFETCH(QString, route);
        QFETCH(QString, probe);
        World w;
        shell::MenuForm& main = w.front();
        QWidget& view = testing::widget(main.view());
        const QPoint button = logicalCentre(main, "VisuellerIndexAufrufen");
        if (route.startsWith(QLatin1String("mouse"))) moveMouse(main, button);
        if (route == QLatin1String("mouse click, Escape back")) QTest::mouseClick(&view, Qt::LeftButton, {}, button);
        if (route.startsWith(QLatin1String("Tab"))) pressAll(w, "Tab");
        if (route == QLatin1String("Tab Enter, Escape back")) pressAll(w, "Enter");
        if (route.endsWith(QLatin1String("Escape back"))) {
            QCOMPARE(w.front().name(), QString("Form2"));
            pressAll(w, "Escape");
        }
        QCOMPARE(w.front().name(), QString("Form0"));
        QCOMPARE(lit(main), QStringList{"VisuellerIndex"});
        QCOMPARE(main.keyboard().current(), QString("VisuellerIndexAufrufen"));

        pressAll(w, probe);
        if (probe == QLatin1String("Tab")) {
            QCOMPARE(w.front().name(), QString("Form0"));
            QCOMPARE(main.keyboard().current(), QString("Suchen_Menu"));
            QCOMPARE(lit(main), QStringList{"SuchenPfeil"});
        } else {
            QCOMPARE(w.front().name(), QString("Form2"));
        }
    }

    // Over the bare form the mouse puts the light out, and with it the focus: Enter runs
    // nothing, and Tab starts from the first button again.
    void theMouseOverTheBareFormTakesTheFocusAway() {
        World w;
        shell::MenuForm& main = w.front();
        moveMouse(main, logicalCentre(main, "Suchen_Menu"));
        QCOMPARE(main.keyboard().current(), QString("Suchen_Menu"));
        moveMouse(main, QPoint(400, 300));  // the welcome text
        QVERIFY(lit(main).isEmpty());
        QCOMPARE(main.keyboard().current(), QString());
        pressAll(w, "Enter");
        QCOMPARE(w.front().name(), QString("Form0"));
        pressAll(w, "Tab");
        QCOMPARE(main.keyboard().current(), QString("VisuellerIndexAufrufen"));
    }

    // The focused hot spot is lit as hover lights it; the mouse takes over and back
    // without two buttons lit at once.
    void mouseAndKeyboardHandOver() {
        World w;
        shell::MenuForm& main = w.front();
        pressAll(w, "Tab Tab");
        QCOMPARE(lit(main), QStringList{"SuchenPfeil"});
        // Straight from Suchen_Menu to EndeAufrufen the mouse would leave SuchenPfeil lit;
        // what the keyboard lit goes out.
        QTest::mouseMove(&testing::widget(main.view()), logicalCentre(main, "EndeAufrufen"));
        QCOMPARE(lit(main), QStringList{"Ende"});
        QCOMPARE(main.keyboard().current(), QString("EndeAufrufen"));  // what the mouse lit has the focus
        pressAll(w, "Tab");
        QCOMPARE(main.keyboard().current(), QString("VisuellerIndexAufrufen"));
        QCOMPARE(lit(main), QStringList{"VisuellerIndex"});
        // A focused hot spot's hover rule runs as the mouse's does.
        pressAll(w, "Shift+Tab");
        QCOMPARE(main.keyboard().current(), QString("EndeAufrufen"));
        QCOMPARE(lit(main), QStringList{"Ende"});
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"

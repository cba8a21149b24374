// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds on each menu: every visible hot spot as a named button, the
// boxes, lists and grid with their names and roles, a crossed-out action unavailable, the
// focused control as the form's focus child, and the press action running the hot spot's
// click; the labels as text and only the shown form (tests/smoke/screen-reader.sh reads the
// running program as a reader does, with the focus and what it is told).

#include "tests/toolkit/KeyboardWorld.h"
#include "widgets/FormViewAccessible.h"
#include "tests/support/Widgets.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

using keyboardtest::World;
using enum shell::Menu;

namespace {

QAccessibleInterface* childNamed(QAccessibleInterface* form, const platform::FormView& view, const QString& name) {
    const qsizetype i = platform::accessibleChildren(view).indexOf(name);
    return i < 0 ? nullptr : form->child(int(i));
}

QAccessible::Role roleFor(platform::ControlKind kind) {
    switch (kind) {
    case platform::ControlKind::TextBox: return QAccessible::EditableText;
    case platform::ControlKind::ListBox: return QAccessible::List;
    case platform::ControlKind::Grid: return QAccessible::Table;
    default: return QAccessible::Button;
    }
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyHotSpotAndInputIsNamed_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main menu") << Main << "Korvalis - Hoofdmenu";
        QTest::newRow("search menu") << Search << "Korvalis - Zoekmenu";
        QTest::newRow("visual index") << VisualIndex << "Korvalis - Visuele index";
        QTest::newRow("detail menu") << Detail << "Korvalis - Detailmenu";
    }
    void everyHotSpotAndInputIsNamed() {
        QFETCH(shell::Menu, form);
        QFETCH(QString, caption);
        World w;
        w.frame.form(form).show();
        platform::FormView& view = testing::widget(w.front().view());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Client);
        QCOMPARE(iface->text(QAccessible::Name), caption);

        int listed = 0;
        for (const platform::Control& c : w.front().controls().controls()) {
            const bool expected = c.visible && (c.kind == platform::ControlKind::HotSpot || platform::isWidget(c.kind));
            if (!expected) continue;
            QAccessibleInterface* child = childNamed(iface, view, c.name);
            QVERIFY2(child, qPrintable(c.name + QStringLiteral(" is not listed")));
            QCOMPARE(child->parent(), iface);
            QCOMPARE(iface->indexOfChild(child), int(platform::accessibleChildren(view).indexOf(c.name)));
            QCOMPARE(child->role(), roleFor(c.kind));
            const QString name = child->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty() && name != c.name, qPrintable(c.name + QStringLiteral(" has no name")));
            QVERIFY2(!child->state().invisible, qPrintable(c.name));
            ++listed;
        }
        QVERIFY(listed > 5);
    }

    // Named after their tooltips, or after the words painted beside them.
    void namesAsShown_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("main menu row, painted name") << Main << "Suchen_Menu" << "Zoekmenu";
        QTest::newRow("main menu row, painted name 2") << Main << "TulmixHelpAufrufen" << "Help bij Tulmix Light";
        QTest::newRow("main menu, tooltip") << Main << "EndeAufrufen" << "De browser afsluiten";
        QTest::newRow("search menu, painted on the button") << Search << "SucheLöschenAufrufen" << "Zoekopdracht wissen";
        QTest::newRow("search box, tooltip") << Search << "Text2" << "Zoektekst voor de programmanaam invullen";
        QTest::newRow("detail menu screenshot, one button with its rim") << Detail << "BildschirmfotoAuswahl" << "Met een muisklik wordt het beeld groter weergegeven";
        // clang-format on
    }
    void namesAsShown() {
        QFETCH(shell::Menu, form);
        QFETCH(QString, control);
        QFETCH(QString, name);
        World w;
        w.frame.form(form).show();
        platform::FormView& view = testing::widget(w.front().view());
        QAccessibleInterface* child = childNamed(QAccessible::queryAccessibleInterface(&view), view, control);
        QVERIFY(child);
        QCOMPARE(child->text(QAccessible::Name), name);
    }

    // No info file, no archive: the search menu's two actions are crossed out, and the
    // main menu's tool setup until a CD brings it.
    void crossedOutActionsAreUnavailable_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<QString>("control");
        QTest::newRow("search menu: info") << Search << "Readme";
        QTest::newRow("search menu: install") << Search << "Installieren";
        QTest::newRow("main menu: the tool's setup") << Main << "TulmixInst";
    }
    void crossedOutActionsAreUnavailable() {
        QFETCH(shell::Menu, form);
        QFETCH(QString, control);
        World w;
        w.frame.form(form).show();
        platform::FormView& view = testing::widget(w.front().view());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
        QAccessibleInterface* crossed = childNamed(iface, view, control);
        QVERIFY(crossed);
        QVERIFY(crossed->state().disabled);
        QVERIFY(!crossed->text(QAccessible::Name).isEmpty());
        QAccessibleInterface* available = childNamed(iface, view, QStringLiteral("EndeAufrufen"));
        QVERIFY(!available->state().disabled);
    }

    // After Tab the focused hot spot is the form's focus child, as a screen reader asks
    // for it when the focus event comes; its press action runs its click.
    void focusChildAndPressAction() {
        World w;
        platform::FormView& view = testing::widget(w.front().view());
        QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&view);
        w.press(Qt::Key_Tab);
        w.press(Qt::Key_Tab);
        QAccessibleInterface* focused = form->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused, childNamed(form, view, "Suchen_Menu"));
        QVERIFY(focused->state().focused);
        QVERIFY(!childNamed(form, view, "VisuellerIndexAufrufen")->state().focused);

        QAccessibleActionInterface* action = focused->actionInterface();
        QVERIFY(action);
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.front().name(), QString("Form1"));
        // On the search menu the box with the focus is the focus child.
        platform::FormView& search = testing::widget(w.front().view());
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&search)->focusChild();
        QVERIFY(box);
        QCOMPARE(box->role(), QAccessible::EditableText);
        QCOMPARE(box->text(QAccessible::Name), QString("Zoektekst voor de programmanaam invullen"));
    }

    // The description is read-only text of several lines, with the label's caption; a label
    // that goes leaves the form's children; a hidden form has none.
    void textsFollowTheirControls() {
        World w;
        w.frame.form(Search).show();
        platform::FormView& view = testing::widget(w.front().view());
        QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&view);
        w.front().controls().setCaption(u"Label1", QStringLiteral("Een nieuwe beschrijving"));
        QAccessibleInterface* description = childNamed(form, view, "Label1");
        QVERIFY(description);
        QCOMPARE(description->role(), QAccessible::EditableText);
        QVERIFY(description->state().readOnly && description->state().multiLine);
        QCOMPARE(description->text(QAccessible::Value), QString("Een nieuwe beschrijving"));
        QCOMPARE(description->textInterface()->text(0, -1), QString("Een nieuwe beschrijving"));
        QCOMPARE(description->text(QAccessible::Name),
                 QString("Weergeven van de beschrijvende tekst voor de selectie"));

        w.front().controls().setVisible(u"Label1", false);
        QVERIFY(!platform::accessibleChildren(view).contains("Label1"));

        w.frame.form(Detail).show();
        w.frame.form(Search).hide();
        QCOMPARE(form->childCount(), 0);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

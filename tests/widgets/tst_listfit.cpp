// SPDX-License-Identifier: GPL-3.0-or-later
// The category lists of the search menu and the visual index show every entry whole:
// the lists' face fits the rectangles the forms were designed for ("strategische
// spellen", the longest, is not cut to "strategische spel...").

#include "widgets/ListBox.h"
#include "menus/MenuForm.h"
#include "tests/menus/search/MenuWorld.h"
#include "tests/support/Widgets.h"

#include <QStyle>
#include <QTest>

using enum shell::Menu;

class ListFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCategoryFitsItsList_data() {
        QTest::addColumn<shell::Menu>("form");
        QTest::addColumn<QString>("list");
        QTest::newRow("search menu, left") << Search << "Kategorieauswahl";
        QTest::newRow("search menu, right") << Search << "Kategorieauswahl1";
        QTest::newRow("visual index, left") << VisualIndex << "Kategorieauswahl";
        QTest::newRow("visual index, right") << VisualIndex << "Kategorieauswahl1";
    }
    void everyCategoryFitsItsList() {
        QFETCH(shell::Menu, form);
        QFETCH(QString, list);
        testing::MenuWorld w(testing::catalogOf({{"0042", "Schaakmeester", "4", "1", "Schaken"}}));
        w.frame.MDIForm_Load();
        w.frame.show();
        w.frame.form(form).show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
        auto* box = qobject_cast<platform::ListBox*>(testing::widget(w.frame.formUnloaded(form).view()).hosted(list));
        QVERIFY(box);
        QVERIFY(box->count() > 0);
        // The item view's own text margin on either side (as QCommonStyle draws an entry).
        const int margin = box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, box) + 1;
        const int room = box->viewport()->width() - 2 * margin;
        for (int i = 0; i < box->count(); ++i) {
            const QString text = box->itemText(i);
            const int needed = box->fontMetrics().horizontalAdvance(text);
            QVERIFY2(needed <= room,
                     qPrintable(QStringLiteral("%1 needs %2 of %3 pixels").arg(text).arg(needed).arg(room)));
        }
    }
};

QTEST_MAIN(ListFitTest)
#include "tst_listfit.moc"

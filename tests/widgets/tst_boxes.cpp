// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/toolkit/SampleForm.h"

#include "widgets/FormView.h"
#include "widgets/ListBox.h"
#include "widgets/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using platform::ListBox;
using platform::TextBox;

class BoxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A text set from code raises the change before the setter returns, once, and only
    // when the text is another one.
    void textBoxChangeFromCode() {
        TextBox box;
        QStringList seen;
        connect(&box, &TextBox::change, this, [&] { seen << box.text(); });
        box.setText("123");
        QCOMPARE(seen, QStringList{"123"});
        box.setText("123");
        QCOMPARE(seen, QStringList{"123"});
        box.setText("");
        box.setText("4");
        QCOMPARE(seen, (QStringList{"123", "", "4"}));
    }

    void textBoxChangeWhileTyping() {
        TextBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy change(&box, &TextBox::change);
        QTest::keyClicks(&box, "ab");
        QCOMPARE(change.count(), 2);
        QCOMPARE(box.text(), QStringLiteral("ab"));
    }

    // Every way of putting a long text in stops at the limit and says so at the box: the
    // text keeps its beginning, the change handler sees the cut text.
    void textBoxCutsALongTextVisibly_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("Ctrl+V") << "ctrl+v";
        QTest::newRow("Shift+Insert") << "shift+insert";
        QTest::newRow("typing at the limit") << "typing";
    }
    void textBoxCutsALongTextVisibly() {
        QFETCH(QString, route);
        TextBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QStringList seen;
        connect(&box, &TextBox::change, this, [&] { seen << box.text(); });
        QString text;
        for (int i = 0; text.size() < 3 * TextBox::MaxLength; ++i) text += QStringLiteral("zoek%1 ").arg(i);
        QToolTip::hideText();
        if (route == "typing") {
            box.setText(text.left(TextBox::MaxLength));
            QTest::keyClicks(&box, "xyz");
        } else {
            QGuiApplication::clipboard()->setText(text);
            if (route == "ctrl+v")
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        }
        QCOMPARE(box.text(), text.left(TextBox::MaxLength));
        QCOMPARE(seen.last(), text.left(TextBox::MaxLength));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), TextBox::cutNote());
        QVERIFY(TextBox::cutNote().contains(QString::number(TextBox::MaxLength)));
    }

    // A text within the limit goes in whole, without a note.
    void textBoxTakesAShortPasteWhole() {
        TextBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QToolTip::hideText();
        QGuiApplication::clipboard()->setText(QString(TextBox::MaxLength, u'a'));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text().size(), TextBox::MaxLength);
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
    }

    // Setting a position >= 0 from code raises click at once, every time; -1 raises
    // nothing; a position out of range changes nothing.
    void listClickFromCode() {
        ListBox list;
        list.setItems({"* Categorieën *", "Actiespellen", "Simulaties"});
        QCOMPARE(list.position(), -1);
        QList<int> clicks;
        connect(&list, &ListBox::click, this, [&] { clicks << list.position(); });
        QVERIFY(list.setPosition(2));
        QCOMPARE(clicks, QList<int>{2});
        QVERIFY(list.setPosition(2));
        QCOMPARE(clicks, (QList<int>{2, 2}));
        QVERIFY(list.setPosition(-1));
        QCOMPARE(list.position(), -1);
        QVERIFY(!list.setPosition(3));
        QVERIFY(!list.setPosition(-2));
        QCOMPARE(clicks, (QList<int>{2, 2}));
        QCOMPARE(list.itemText(1), QStringLiteral("Actiespellen"));
    }

    // A handler that clears the other list while it runs (the category lists do this).
    void listClickNestsInsideAnotherHandler() {
        ListBox first, second;
        first.setItems({"a", "b"});
        second.setItems({"c", "d"});
        QStringList log;
        connect(&first, &ListBox::click, this, [&] {
            log << "first";
            second.setPosition(-1);
            log << "first done";
        });
        connect(&second, &ListBox::click, this, [&] {
            log << "second";
            first.setPosition(-1);
        });
        second.setPosition(1);
        first.setPosition(0);
        QCOMPARE(log, (QStringList{"second", "first", "first done"}));
        QCOMPARE(first.position(), 0);
        QCOMPARE(second.position(), -1);
    }

    void listClickByTheUser() {
        ListBox list;
        list.setItems({"a", "b", "c"});
        list.resize(100, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QList<int> clicks;
        connect(&list, &ListBox::click, this, [&] { clicks << list.position(); });
        const QPoint b = list.visualItemRect(list.item(1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, b);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, b);
        QCOMPARE(clicks, (QList<int>{1, 1}));
    }

    // Giving the focus to a box that cannot take it fails.
    void focusToAHiddenBoxFails() {
        platform::FormEngine engine(sample::Layout);
        platform::FormView form(engine);
        auto* box = new TextBox;
        form.host(u"Suchtext", box);
        QVERIFY(!box->takeFocus());  // the form is not shown yet
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(box->takeFocus());
        engine.hide(u"Suchtext");
        QVERIFY(!box->takeFocus());
        engine.show(u"Suchtext");
        form.hide();
        QVERIFY(!box->takeFocus());
    }

    void hiddenHelperBoxNeverTakesTheFocus() {
        platform::FormEngine engine(sample::Layout);
        platform::FormView form(engine);
        auto* leitzahl = new TextBox;
        form.host(u"Leitzahl", leitzahl);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!leitzahl->takeFocus());
        // It still works as the bound box it is.
        QSignalSpy change(leitzahl, &TextBox::change);
        leitzahl->setText("105");
        QCOMPARE(change.count(), 1);
    }
};

QTEST_MAIN(BoxesTest)
#include "tst_boxes.moc"

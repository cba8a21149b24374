// SPDX-License-Identifier: GPL-3.0-or-later
// Real message boxes, offscreen, with Qt's Dutch translation loaded as the program does.
// Each case answers the box from inside its own event loop.
#include "platform/real/QtTimers.h"
#include "platform/widgets/RealDutchTranslation.h"
#include "platform/widgets/RealMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

// Button texts carry an ampersand as shortcut marker, which may differ by style or translation.
// The argument is a copy, so the button keeps its text.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// Null when no modal widget is open or when the open one is not a message box.
QMessageBox* openBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// Null when no button has that text; the caller then has to close the box another way.
QAbstractButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (plain(b->text()) == text) return b;
    return nullptr;
}

}  // namespace

// show() blocks in a nested event loop until the box is answered, so each test first sets up a
// timer that fires inside that loop, inspects the box and closes it. The checks run after show()
// has returned.
class MessageBoxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected button texts are Dutch, so the translation has to be in place before the first
    // box is built.
    void initTestCase() { QVERIFY(platform::installDutchTranslation(*qApp)); }

    // Each row gives a style code, the buttons it must produce, the default among them, the user's
    // action and the code show() must return.
    void boxByStyleCode_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("action");  // a button text, "Return" or "Escape"
        QTest::addColumn<int>("answer");

        const QStringList yesNo{"Ja", "Nee"};
        // Alphabetical, not in screen order, because the seen texts are sorted before the
        // comparison.
        const QStringList cancelTryContinue{"Annuleren", "Doorgaan", "Opnieuw proberen"};
        using namespace platform::box;
        QTest::newRow("276 Ja") << 276 << yesNo << "Nee" << "Ja" << Yes;
        QTest::newRow("276 Nee") << 276 << yesNo << "Nee" << "Nee" << No;
        QTest::newRow("276 Enter takes the default") << 276 << yesNo << "Nee" << "Return" << No;
        // Escape answers No here, although the box has no cancel button.
        QTest::newRow("276 Escape") << 276 << yesNo << "Nee" << "Escape" << No;
        QTest::newRow("278 Annuleren") << 278 << cancelTryContinue << "Opnieuw proberen" << "Annuleren" << Cancel;
        QTest::newRow("278 Opnieuw proberen")
            << 278 << cancelTryContinue << "Opnieuw proberen" << "Opnieuw proberen" << TryAgain;
        QTest::newRow("278 Doorgaan") << 278 << cancelTryContinue << "Opnieuw proberen" << "Doorgaan" << Continue;
        QTest::newRow("278 Enter takes the default")
            << 278 << cancelTryContinue << "Opnieuw proberen" << "Return" << TryAgain;
        // Escape and Enter differ for this style: Escape gives Cancel, while Enter gives the
        // default, TryAgain.
        QTest::newRow("278 Escape") << 278 << cancelTryContinue << "Opnieuw proberen" << "Escape" << Cancel;
    }
    void boxByStyleCode() {
        QFETCH(int, style);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(QString, action);
        QFETCH(int, answer);

        QStringList seenButtons;
        QString seenDefault, seenTitle, seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        bool acted = false;
        // Has to be queued before show(), which does not return until the box closes. The captured
        // locals outlive the call because show() runs within this function.
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = openBox();
            if (!box) return;
            for (QAbstractButton* b : box->buttons()) seenButtons.append(plain(b->text()));
            std::sort(seenButtons.begin(), seenButtons.end());
            seenDefault = box->defaultButton() ? plain(box->defaultButton()->text()) : QString();
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            acted = true;
            // A button text that is not found closes the box with 0, so a wrong label ends in a
            // failed comparison instead of a test that hangs.
            if (action == "Return")
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (QAbstractButton* b = buttonNamed(box, action))
                b->click();
            else
                box->done(0);
        });

        platform::RealMessageBoxes boxes;
        const int got = boxes.show(QStringLiteral("Wilt u het programma verlaten ?"), style,
                                   QStringLiteral("Korvalis"));
        // Comes first: without a visit to the box the seen values are only their initial ones.
        QVERIFY(acted);
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(seenDefault, defaultButton);
        QCOMPARE(seenTitle, QStringLiteral("Korvalis"));
        QCOMPARE(seenText, QStringLiteral("Wilt u het programma verlaten ?"));
        QCOMPARE(seenIcon, QMessageBox::Critical);
        QCOMPARE(got, answer);
    }

    // The CD timers keep running while the exit question waits for an answer.
    void timersTickWhileABoxIsOpen() {
        platform::QtTimers timers;
        auto timer = timers.create(QStringLiteral("CD_Check_starten"));
        int ticks = 0;
        bool closedByTick = false;
        timer->onTick([&] {
            // The fifth tick, after about 100 ms at an interval of 20, closes the box. It can only
            // come if the nested loop of the box delivers timer events.
            if (++ticks == 5 && openBox()) {
                closedByTick = true;
                openBox()->done(0);
            }
        });
        timer->setInterval(20);
        // Fallback when the ticks do not arrive: the box closes after 10 s, closedByTick stays
        // false and the test fails instead of hanging. After a normal close it finds no box and
        // does nothing.
        QTimer::singleShot(10000, this, [] {
            if (QMessageBox* box = openBox()) box->done(0);
        });
        platform::RealMessageBoxes boxes;
        boxes.show(QStringLiteral("Wacht"), platform::box::YesNoStopDefault2, QStringLiteral("Korvalis"));
        QVERIFY(closedByTick);
        // Closing the box ends the nested loop, and no events run between that and this line, so
        // the count stays at 5.
        QCOMPARE(ticks, 5);
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "tst_messageboxes.moc"

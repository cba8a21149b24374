// SPDX-License-Identifier: GPL-3.0-or-later
// Real message boxes, offscreen, with Qt's Dutch translation loaded as the program does.
// Each case answers the box from inside its own event loop.
#include "services/real/QtTimers.h"
#include "widgets/RealDutchTranslation.h"
#include "widgets/RealMessageBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

// Drops the shortcut marker, so "&Ja" compares as "Ja". The text is taken by value because
// remove() changes it in place.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// Null when no modal window is open or when it is not a message box, so callers test the result
// before using it.
QMessageBox* openBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// Compares without shortcut markers, as these may differ from the plain names in the test rows.
// Null when no button matches.
QAbstractButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (plain(b->text()) == text) return b;
    return nullptr;
}

// The desktop's dialog buttons as GNOME lays them out (from the right).
class GnomeButtonLayout : public QProxyStyle {
public:
    // Built on fusion, the same style the test puts back afterwards, so the button order is the
    // one thing that changes.
    GnomeButtonLayout() : QProxyStyle(QStringLiteral("fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonLayout) return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

// show() does not return until its box is closed, so each case queues its answer beforehand with a
// timer. The timer fires in the box's own event loop, looks the box up as the active modal widget,
// records what it needs and closes it. The checks run after show() has returned.
class MessageBoxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the first case. The rows name the buttons in Dutch, so without the translation
    // the other cases would make no sense; a failure here stops them from running.
    void initTestCase() { QVERIFY(platform::installDutchTranslation(*qApp)); }

    void boxByStyleCode_data() {
        QTest::addColumn<bool>("gnomeLayout");
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("action");  // a button text, "Return" or "Escape"
        QTest::addColumn<int>("answer");

        const QStringList yesNo{"Ja", "Nee"};
        const QStringList cancelTryContinue{"Annuleren", "Opnieuw proberen", "Doorgaan"};
        using namespace platform::box;
        // clang-format off
        QTest::newRow("276 Ja") << false << 276 << yesNo << "Nee" << "Ja" << Yes;
        QTest::newRow("276 Nee") << false << 276 << yesNo << "Nee" << "Nee" << No;
        // Return has to answer as the default button does, which for this style is the second one,
        // "Nee".
        QTest::newRow("276 Enter takes the default") << false << 276 << yesNo << "Nee" << "Return" << No;
        // The box has no cancel button, so Escape must count as "Nee". With style 278 it answers
        // Cancel instead.
        QTest::newRow("276 Escape") << false << 276 << yesNo << "Nee" << "Escape" << No;
        QTest::newRow("278 Annuleren") << false << 278 << cancelTryContinue << "Opnieuw proberen" << "Annuleren" << Cancel;
        QTest::newRow("278 Opnieuw proberen") << false << 278 << cancelTryContinue << "Opnieuw proberen" << "Opnieuw proberen" << TryAgain;
        QTest::newRow("278 Doorgaan") << false << 278 << cancelTryContinue << "Opnieuw proberen" << "Doorgaan" << Continue;
        QTest::newRow("278 Enter takes the default") << false << 278 << cancelTryContinue << "Opnieuw proberen" << "Return" << TryAgain;
        QTest::newRow("278 Escape") << false << 278 << cancelTryContinue << "Opnieuw proberen" << "Escape" << Cancel;
        // The expected list is the same as in the rows above: the order from left to right must
        // hold even when the style would arrange the buttons differently.
        QTest::newRow("278 on GNOME") << true << 278 << cancelTryContinue << "Opnieuw proberen" << "Doorgaan" << Continue;
        QTest::newRow("276 on GNOME") << true << 276 << yesNo << "Nee" << "Ja" << Yes;
        // clang-format on
    }
    void boxByStyleCode() {
        QFETCH(bool, gnomeLayout);
        QFETCH(int, style);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(QString, action);
        QFETCH(int, answer);

        QStringList seenButtons;
        QString seenDefault, seenTitle, seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        bool acted = false;
        // Queued before show() blocks. The captured locals are still alive when it fires, because
        // this function is then waiting inside show(). If no box is found, acted stays false and
        // the case fails on that first.
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = openBox();
            if (!box) return;
            // The buttons as they stand on screen, left to right.
            QList<QAbstractButton*> shown = box->buttons();
            // Sorted by position, as the order of buttons() need not be the order on screen. mapTo
            // gives coordinates in the box even for buttons nested in another widget.
            std::sort(shown.begin(), shown.end(), [box](QAbstractButton* a, QAbstractButton* b) {
                return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
            });
            for (QAbstractButton* b : shown) seenButtons.append(plain(b->text()));
            seenDefault = box->defaultButton() ? plain(box->defaultButton()->text()) : QString();
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            acted = true;
            // If the wanted button is missing, the last branch closes the box anyway, so the case
            // fails in its comparisons instead of hanging in show().
            if (action == "Return")
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (QAbstractButton* b = buttonNamed(box, action))
                b->click();
            else
                box->done(0);
        });

        if (gnomeLayout) QApplication::setStyle(new GnomeButtonLayout);  // the application owns it
        platform::RealMessageBoxes boxes;
        const int got =
            boxes.show(QStringLiteral("Wilt u het programma verlaten ?"), style, QStringLiteral("Korvalis"));
        // Put back before the first check: a failing QVERIFY or QCOMPARE leaves the function at
        // once, and the style would then stay on for the following rows.
        if (gnomeLayout) QApplication::setStyle(QStringLiteral("fusion"));
        QVERIFY(acted);
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(seenDefault, defaultButton);
        QCOMPARE(seenTitle, QStringLiteral("Korvalis"));
        QCOMPARE(seenText, QStringLiteral("Wilt u het programma verlaten ?"));
        QCOMPARE(seenIcon, QMessageBox::Critical);
        QCOMPARE(got, answer);
    }

    // What the program does before each box (gives the application its icon) is done
    // before the box is made, so that a box shown before the frame's first paint has it.
    void theWorkBeforeEachBoxComesFirst() {
        QPixmap red(16, 16);
        red.fill(Qt::red);
        int runs = 0;
        // The icon is set only if there is none yet, so the second box finds the first one's icon,
        // while runs still counts both calls.
        platform::RealMessageBoxes boxes([&] {
            ++runs;
            if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(QIcon(red));
        });
        QList<QSize> iconSizes;
        // Starts at -1, a value no round expects, so a box that never opened is not taken for a
        // good one. The first box must see 1 and the second 2, which shows the work ran before
        // each box opened.
        int runsWhileOpen = -1;
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, this, [&] {
                if (QMessageBox* box = openBox()) {
                    iconSizes = box->windowIcon().availableSizes();
                    runsWhileOpen = runs;
                    box->done(0);
                }
            });
            boxes.show(QStringLiteral("Ja?"), platform::box::YesNoStopDefault2, QStringLiteral("Korvalis"));
            QCOMPARE(runsWhileOpen, i + 1);
        }
        QCOMPARE(iconSizes, QList<QSize>{QSize(16, 16)});
        // The icon belongs to the application, so it is cleared for the cases that follow.
        QApplication::setWindowIcon(QIcon());
    }

    // The title bar has room for the whole title, also where the text is shorter.
    void boxIsWideEnoughForItsTitle() {
        // The text "Ja?" is much shorter than this title, so a box sized by its text alone would
        // be too narrow.
        const QString title = QStringLiteral("Geen ZIP-programma gevonden");
        int width = 0;
        QTimer::singleShot(0, this, [&] {
            if (QMessageBox* box = openBox()) {
                width = box->width();
                box->done(0);
            }
        });
        platform::RealMessageBoxes boxes;
        boxes.show(QStringLiteral("Ja?"), platform::box::YesNoStopDefault2, title);
        const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        QVERIFY2(width > titleFont.horizontalAdvance(title) + 100, qPrintable(QString::number(width)));
        // For the same title, going from 96 to 120 must add exactly 40, so part of the width
        // depends on the second argument.
        QCOMPARE(platform::titleBarWidth(title, 96) + 40, platform::titleBarWidth(title, 120));
    }

    // The CD timers keep running while the exit question waits for an answer.
    void timersTickWhileABoxIsOpen() {
        platform::QtTimers timers;
        auto timer = timers.create(QStringLiteral("CD_Check_starten"));
        int ticks = 0;
        bool closedByTick = false;
        // The fifth tick closes the box, which can happen only if ticks are delivered while show()
        // is blocking. At 20 ms each, that takes about 100 ms.
        timer->onTick([&] {
            if (++ticks == 5 && openBox()) {
                closedByTick = true;
                openBox()->done(0);
            }
        });
        timer->setInterval(20);
        // A way out if the ticks do not arrive: the box is closed after ten seconds, and
        // closedByTick is still false, so the case fails rather than hangs.
        QTimer::singleShot(10000, this, [] {
            if (QMessageBox* box = openBox()) box->done(0);
        });
        platform::RealMessageBoxes boxes;
        boxes.show(QStringLiteral("Wacht"), platform::box::YesNoStopDefault2, QStringLiteral("Korvalis"));
        QVERIFY(closedByTick);
        // Exactly five, because the fifth tick closes the box and no events are run between that
        // and this check.
        QCOMPARE(ticks, 5);
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "tst_messageboxes.moc"

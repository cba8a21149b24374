// SPDX-License-Identifier: GPL-3.0-or-later
// Clipboard, screen and timers on a real QGuiApplication (offscreen).
#include "services/real/QtClipboard.h"
#include "services/real/QtScreenMetrics.h"
#include "services/real/QtTimers.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

class GuiServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clipboardHoldsPlainTextOnly() {
        platform::QtClipboard clipboard;
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        clipboard.clear();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        clipboard.setText(QStringLiteral("info@example.nl"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("info@example.nl"));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    }

    // The offscreen screen is 1024 x 768 device pixels (screen-1024x768.json). Run a
    // second time with QT_SCREEN_SCALE_FACTORS=1.25 (see CMakeLists.txt): Qt then reports
    // 819 x 614 logical pixels, and the metrics must still give the device pixels.
    void screenInDevicePixels() {
        const double ratio = qEnvironmentVariableIsSet("KORVALIS_EXPECT_DPR")
                                 ? qEnvironmentVariable("KORVALIS_EXPECT_DPR").toDouble()
                                 : 1.0;
        const platform::ScreenInfo info = platform::QtScreenMetrics().screen();
        QCOMPARE(info.devicePixelRatio, ratio);
        QCOMPARE(info.widthDevicePixels, 1024);
        QCOMPARE(info.heightDevicePixels, 768);
    }

    void timerTicksRepeatedlyAndStops() {
        platform::QtTimers timers;
        auto timer = timers.create(QStringLiteral("CD_Check_starten"));
        QCOMPARE(timer->interval(), 0);
        int ticks = 0;
        timer->onTick([&] { ++ticks; });
        timer->setInterval(10);
        QCOMPARE(timer->interval(), 10);
        QTRY_VERIFY(ticks >= 3);
        timer->setInterval(0);
        QCOMPARE(timer->interval(), 0);
        const int stoppedAt = ticks;
        QTest::qWait(60);
        QCOMPARE(ticks, stoppedAt);
    }

    // Setting the interval again restarts the count: the tick comes one whole interval
    // after the last setting, not after the first.
    void settingTheIntervalRestartsTheCount() {
        platform::QtTimers timers;
        auto timer = timers.create(QStringLiteral("SetFirstEintragTimer"));
        QElapsedTimer clock;
        qint64 tickedAt = -1;
        timer->onTick([&] {
            if (tickedAt < 0) tickedAt = clock.elapsed();
        });
        clock.start();
        timer->setInterval(300);
        QTest::qWait(200);
        QCOMPARE(tickedAt, qint64(-1));
        timer->setInterval(300);
        QTRY_VERIFY_WITH_TIMEOUT(tickedAt >= 0, 5000);
        QVERIFY2(tickedAt >= 200 + 300 - 20, qPrintable(QString::number(tickedAt)));
    }
};

QTEST_MAIN(GuiServicesTest)
#include "tst_guiservices.moc"

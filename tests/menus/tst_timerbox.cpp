// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's CD timer goes on while the main menu's own question waits for an
// answer: the real timers, the real box and the real frame (in a real window when the
// test runs under Xvfb). The question is asked from inside a tick; while it is open a
// second CD appears, and the drive badge follows it at the next tick.

#include "services/real/QtTimers.h"
#include "widgets/RealMessageBoxes.h"
#include "tests/menus/ShellWorld.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct RealBoxAndTimers {
    platform::QtTimers timers;
    platform::RealMessageBoxes boxes;
};

struct BoxWorld : RealBoxAndTimers, testing::ShellWorld {
    BoxWorld() : testing::ShellWorld(catalog::Catalog{}, {.messageBoxes = &boxes, .timers = &timers}) {}
};

bool putFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("PK") == 2;
}

QMessageBox* openBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

}  // namespace

class TimerBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCdCheckGoesOnUnderTheZipQuestion() {
        QTemporaryDir drive1, drive2;
        QVERIFY(putFile(drive1.filePath("ZIPDAT/000/000.zip")));  // CD 1, no ZIP program: the offer
        BoxWorld w;
        w.fakes.drives.roots = {drive1.path(), drive2.path()};

        QSet<QMessageBox*> boxesSeen;
        QString question;
        bool cd2WhileOpen = false;
        QElapsedTimer clock;
        clock.start();
        QTimer watch;
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, this, [&] {
            QMessageBox* box = openBox();
            if (!box) return;
            boxesSeen.insert(box);
            question = box->text();
            if (!QFileInfo::exists(drive2.filePath("ZIPDAT/1000/1000.zip")))
                QVERIFY(putFile(drive2.filePath("ZIPDAT/1000/1000.zip")));
            cd2WhileOpen = w.controls(shell::Menu::Main).control(u"CD2_InDrive").visible;
            // The answer No once the badge has followed, or after two main-menu intervals.
            if (cd2WhileOpen || clock.elapsed() > 11000)
                for (QAbstractButton* b : box->buttons())
                    if (b->text().remove('&') == QLatin1String("No") || b->text().remove('&') == QLatin1String("Nee"))
                        b->click();
        });
        watch.start();

        w.start();
        w.frame->show();
        QTRY_VERIFY_WITH_TIMEOUT(!boxesSeen.isEmpty() && !openBox(), 15000);
        watch.stop();

        QCOMPARE(question, QStringLiteral("SWenst u Tulmix Light te installeren ?"));
        QVERIFY2(cd2WhileOpen, "no CD check ran while the question was open");
        QCOMPARE(boxesSeen.size(), 1);  // the ticks under the box did not ask again
        QCOMPARE(w.state.TulmixAngeboten, QStringLiteral("OK"));
        QVERIFY(w.controls(shell::Menu::Main).control(u"CD1_InDrive").visible);
    }
};

QTEST_MAIN(TimerBoxTest)
#include "tst_timerbox.moc"

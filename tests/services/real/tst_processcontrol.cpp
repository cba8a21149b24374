// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the process at once: the test runs itself as a child that writes buffered
// output, registers an exit handler and a static with a destructor, and then ends.
#include "services/real/RealProcessControl.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

struct LoudOnDestruction {
    ~LoudOnDestruction() { std::fputs("destructor ran\n", stderr); }
};

[[noreturn]] void endInTheMiddle() {
    std::atexit([] { std::fputs("exit handler ran\n", stderr); });
    static LoudOnDestruction loud;
    std::fputs("written before the end", stdout);  // a pipe: stays in the buffer
    std::fputs("error text before the end", stderr);
    platform::RealProcessControl().endNow(3);
}

}  // namespace

class ProcessControlTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endsAtOnceAfterWritingOutput() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--end-now"});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 3);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("written before the end"));
        QCOMPARE(child.readAllStandardError(), QByteArray("error text before the end"));
    }
};

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--end-now") == 0) {
        QCoreApplication app(argc, argv);
        endInTheMiddle();
    }
    QCoreApplication app(argc, argv);
    ProcessControlTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processcontrol.moc"

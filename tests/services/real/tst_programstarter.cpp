// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the recording program for real and reads back what it was given.
#include "services/real/QtProgramStarter.h"
#include "tests/support/Recording.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Starts a small recording program through QtProgramStarter and compares what the child wrote down
// with what was passed in. init() runs ahead of every test function and data row and puts the
// record's path into KORVALIS_RECORD, which the child inherits, so it has to be set before
// start(). The tests that expect a start then poll the record with waitForCalls(); the failure
// rows look at the StartResult alone.
class ProgramStarterTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_record;

    // Returns as soon as count calls are recorded, or after about 10 seconds with whatever is
    // there. It does not fail by itself: the callers compare the whole list, so a missing or
    // surplus call shows up as a difference.
    QList<QStringList> waitForCalls(int count) {
        // The program runs detached: give it time to write, then take what is there.
        QList<QStringList> calls;
        for (int waited = 0; waited < 10000; waited += 20) {
            calls = testing::readRecording(m_record);
            if (calls.size() >= count) break;
            QTest::qWait(20);
        }
        return calls;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        // Named after the test function, so a late write from one test's program cannot land in
        // another's record. Rows of one data test share the name, hence the removal.
        m_record = m_dir.filePath(QStringLiteral("record-%1").arg(QTest::currentTestFunction()));
        QFile::remove(m_record);
        qputenv("KORVALIS_RECORD", QFile::encodeName(m_record));
    }

    void argumentsArriveUnchanged() {
        const QStringList arguments{
            "/media/cd 1/ZIPDAT/0001/0001.zip", "", "$(touch x) `y`", "a;b|c&&d", "\"quoted\" 'single'",
            "http:\\\\www.example.nl"};
        platform::QtProgramStarter starter;
        const platform::StartResult result = starter.start(QStringLiteral(KORVALIS_RECORDER), arguments);
        QVERIFY2(result.started, qPrintable(result.error));
        QCOMPARE(waitForCalls(1), QList<QStringList>{arguments});
        // Had a shell expanded "$(touch x)" on the way, it would have created a file x.
        QVERIFY(!QFile::exists(QDir::current().filePath("x")));
    }

    void bareNameIsFoundOnPath() {
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(QFileInfo(QStringLiteral(KORVALIS_RECORDER)).path()) + ":" + oldPath);
        platform::QtProgramStarter starter;
        const platform::StartResult result = starter.start(QStringLiteral("korvalis_recorder"), {"one"});
        // Restored before the first check, because a failing QVERIFY2 returns from the function at
        // once.
        qputenv("PATH", oldPath);
        QVERIFY2(result.started, qPrintable(result.error));
        QCOMPARE(waitForCalls(1), QList<QStringList>{{"one"}});
    }

    void failedStartSaysWhy_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("reason");
        // clang-format off
        QTest::newRow("missing file") << "/nonexistent/unzip" << "no such file";
        QTest::newRow("not on PATH") << "korvalis-no-such-program" << "not found on PATH";
        QTest::newRow("a folder") << "<dir>" << "is a folder";
        QTest::newRow("not executable") << "<dir>/plain.txt" << "not executable";
        QTest::newRow("empty") << "" << "no program given";
        // clang-format on
    }
    void failedStartSaysWhy() {
        QFETCH(QString, program);
        QFETCH(QString, reason);
        program.replace("<dir>", m_dir.path());
        QFile plain(m_dir.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(plain.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

        platform::QtProgramStarter starter;
        const platform::StartResult result = starter.start(program, {"x"});
        QVERIFY(!result.started);
        // In the "empty" row program is "", which every string contains, so there only the reason
        // decides.
        QVERIFY2(result.error.contains(reason) && result.error.contains(program), qPrintable(result.error));
    }
};

QTEST_GUILESS_MAIN(ProgramStarterTest)
#include "tst_programstarter.moc"

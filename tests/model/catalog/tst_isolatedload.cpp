// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog read in a reader process of its own: a sound file comes back row for row as
// the loader reads it here; whatever the reader does wrong (crash, hang, noise, too much
// memory) gives the message that the file is damaged, naming it, in bounded time.

#include "model/catalog/IsolatedLoader.h"
#include "tests/support/DamagedCatalogs.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace catalog;

namespace {

QString fixture(const QString& name) { return QDir(qEnvironmentVariable("KORVALIS_FIXTURES")).filePath(name); }

QString fakeReader(const QString& script) {
    return qEnvironmentVariable("KORVALIS_SOURCE_DIR") + QStringLiteral("/tests/model/catalog/readers/") + script;
}

// Runs a fake reader that writes what it saw to a note file; the note.
struct NotedRun {
    LoadResult result;
    QByteArray note;
};
NotedRun runNoting(const QString& script, const ReaderLimits& limits) {
    QTemporaryDir dir;
    const QString note = dir.filePath(QStringLiteral("note"));
    qputenv("KORVALIS_FAKE_READER_NOTE", QFile::encodeName(note));
    NotedRun run;
    run.result = runCatalogReader(fixture(QStringLiteral("catalog-50k-jet4.mdb")), fakeReader(script), limits);
    qunsetenv("KORVALIS_FAKE_READER_NOTE");
    QFile f(note);
    if (f.open(QIODevice::ReadOnly)) run.note = f.readAll();
    return run;
}

// The line of /proc/PID/limits for one limit: its soft value.
QByteArray limitIn(const QByteArray& limits, const QByteArray& name) {
    for (const QByteArray& line : limits.split('\n'))
        if (line.startsWith(name)) return line.mid(name.size()).simplified().split(' ').value(0);
    return {};
}

// The descriptors this process has open.
int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files).size()); }

// Runs the reader that hands over its rows in memfds, lying as `how` says.
LoadResult runSharingReader(const QString& how) {
    qputenv("KORVALIS_FAKE_SHARING", how.toUtf8());
    LoadResult r = runCatalogReader(fixture(QStringLiteral("catalog-50k-jet4.mdb")),
                                    QStringLiteral(FAKE_SHARING_READER), {std::chrono::seconds(20), 64u << 20});
    qunsetenv("KORVALIS_FAKE_SHARING");
    return r;
}

// True while the process exists and is not a zombie.
bool running(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

}  // namespace

class IsolatedLoadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void soundFileGivesTheRowsOfTheLoader() {
        const QString path = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
        const LoadResult here = loadCatalog(path);
        const LoadResult there = loadCatalogIsolated(path);
        QVERIFY2(here.ok, qPrintable(here.error));
        QVERIFY2(there.ok, qPrintable(there.error));
        QCOMPARE(there.catalog.rowCount(), 50'000);
        for (int f = 0; f < FieldCount; ++f) {
            const Field field = Field(f);
            QCOMPARE(there.catalog.column(field).isWide(), here.catalog.column(field).isWide());
            for (int row = 0; row < here.catalog.rowCount(); ++row) {
                if (here.catalog.isNull(row, field) != there.catalog.isNull(row, field) ||
                    here.catalog.text(row, field) != there.catalog.text(row, field))
                    QFAIL(qPrintable(QStringLiteral("row %1, field %2 differs").arg(row).arg(FieldNames[size_t(f)])));
            }
        }
    }

    void refusalOfTheLoaderComesBackAsItIs() {
        const QString path = fixture(QStringLiteral("no such catalog.mdb"));
        const LoadResult here = loadCatalog(path);
        const LoadResult there = loadCatalogIsolated(path);
        QVERIFY(!there.ok);
        QCOMPARE(there.error, here.error);
    }

    void readerThatFails_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("why");
        QTest::newRow("crashes") << fakeReader("crashes.sh") << "het lezen brak af met signaal 11";
        QTest::newRow("hangs") << fakeReader("hangs.sh") << "het lezen duurde langer dan 0.5 seconden";
        QTest::newRow("sends garbage") << fakeReader("sends-garbage.sh") << "onleesbaar antwoord";
        QTest::newRow("sends garbage and stays") << fakeReader("sends-garbage-and-stays.sh") << "onleesbaar antwoord";
        QTest::newRow("talks, then crashes") << fakeReader("talks.sh") << "het lezen brak af met signaal 11";
        QTest::newRow("stops halfway") << fakeReader("stops-halfway.sh") << "onleesbaar antwoord";
        QTest::newRow("lies about sizes") << fakeReader("lies-about-sizes.sh") << "onleesbaar antwoord";
        QTest::newRow("runs out of memory") << fakeReader("out-of-memory.sh") << "meer dan 64 MB geheugen";
    }
    void readerThatFails() {
        QFETCH(QString, reader);
        QFETCH(QString, why);
        const QString path = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
        QElapsedTimer clock;
        clock.start();
        const LoadResult r = runCatalogReader(path, reader, {std::chrono::milliseconds(500), 64u << 20});
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!r.ok);
        QCOMPARE(r.catalog.rowCount(), 0);
        QVERIFY2(r.error.startsWith(QStringLiteral("De catalogus \"%1\" kan niet worden gelezen: het bestand is "
                                                   "beschadigd (")
                                        .arg(path)),
                 qPrintable(r.error));
        QVERIFY2(r.error.contains(why), qPrintable(r.error));
    }

    // Garbage is the end of the reader: not waited for until the time limit.
    void garbageEndsTheReaderAtOnce() {
        QElapsedTimer clock;
        clock.start();
        const LoadResult r =
            runCatalogReader(fixture(QStringLiteral("catalog-50k-jet4.mdb")), fakeReader("sends-garbage-and-stays.sh"),
                             {std::chrono::seconds(20), 64u << 20});
        QVERIFY2(r.error.contains(QStringLiteral("de lezer gaf een onleesbaar antwoord")), qPrintable(r.error));
        QVERIFY2(clock.elapsed() < 10'000, "ended long before its time limit");
    }

    // A process the reader started is ended with it: one that holds the pipe open in the
    // reader's group, and one that left the group for a session of its own. The reader is
    // not waited for until the time limit either.
    void processesTheReaderLeavesAreEnded_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("leavesTheGroup");
        QTest::newRow("in the reader's group, holding the pipe") << QStringLiteral("leaves-a-process.sh") << false;
        QTest::newRow("in a session of its own") << QStringLiteral("leaves-a-session.sh") << true;
    }
    void processesTheReaderLeavesAreEnded() {
        QFETCH(QString, reader);
        QFETCH(bool, leavesTheGroup);
        if (leavesTheGroup && !readersGetTheirOwnPidNamespace())
            QSKIP("this kernel makes no user namespaces here: a reader's process group is all that ends with it");
        QElapsedTimer clock;
        clock.start();
        const NotedRun run = runNoting(reader, {std::chrono::seconds(20), 64u << 20});
        QVERIFY2(run.result.error.contains(QStringLiteral("onleesbaar antwoord")), qPrintable(run.result.error));
        QVERIFY2(clock.elapsed() < 10'000, "ended long before its time limit");
        const qint64 left = run.note.trimmed().toLongLong();
        QVERIFY(left > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!running(left), 5000);
    }

    // The limits are the parent's: the reader runs under them from its start, whatever it
    // does itself, in a process group of its own and, where the kernel makes one, as the
    // first process of a PID namespace of its own.
    void limitsAreSetBeforeTheReaderRuns() {
        const ReaderLimits limits{std::chrono::seconds(20), 96u << 20};
        const NotedRun run = runNoting(QStringLiteral("notes-its-limits.sh"), limits);
        QVERIFY2(run.result.error.contains(QStringLiteral("meer dan 96 MB geheugen")), qPrintable(run.result.error));
        QVERIFY2(!run.note.isEmpty(), "the reader wrote its note");
        if (readerMemoryLimited())
            QCOMPARE(limitIn(run.note, "Max address space"), QByteArray::number(qulonglong(limits.memoryBytes)));
        QCOMPARE(limitIn(run.note, "Max file size"), QByteArray::number(qulonglong(limits.memoryBytes)));
        QCOMPARE(limitIn(run.note, "Max core file size"), QByteArray("0"));
        const QList<QByteArray> ids = run.note.mid(run.note.lastIndexOf("group ")).simplified().split(' ');
        QCOMPARE(ids.size(), 6);
        QCOMPARE(ids[1], ids[3]);  // the leader of its own group
        QVERIFY(ids[1].toLongLong() != qint64(::getpgrp()));
        if (readersGetTheirOwnPidNamespace()) QCOMPARE(ids[5], QByteArray("1"));  // the first of its namespace
    }

    // What a reader prints (libmdb's warnings on a damaged file) stays off the terminal.
    void readerOutputStaysOffTheTerminal() {
        QTemporaryFile captured;
        QVERIFY(captured.open());
        std::fflush(stderr);
        const int saved = ::dup(STDERR_FILENO);
        ::dup2(captured.handle(), STDERR_FILENO);
        const LoadResult talking = runCatalogReader(fixture(QStringLiteral("catalog-50k-jet4.mdb")),
                                                    fakeReader("talks.sh"), {std::chrono::seconds(20), 64u << 20});
        testing::DamagedCatalog warns;
        for (const testing::DamagedCatalog& d : testing::damagedCatalogs())
            if (d.name == QLatin1String("segv-mdb_col_to_string.mdb")) warns = d;
        const LoadResult real = warns.source.isEmpty() ? LoadResult{} : loadCatalogIsolated(warns.source);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        QVERIFY(!talking.ok);
        QVERIFY(!warns.source.isEmpty());
        QVERIFY2(!real.ok, "the damaged file is refused");
        QFile read(captured.fileName());
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), QByteArray());
    }

    // The rows come in the reader's memfds, used in place: a reader that tells the truth
    // gives them, row for row.
    void rowsInSharedMemoryAreTakenAsTheyAre() {
        const LoadResult r = runSharingReader(QStringLiteral("sound"));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.catalog.rowCount(), 2);
        for (int f = 0; f < FieldCount; ++f) {
            QCOMPARE(r.catalog.text(0, Field(f)), QStringLiteral("a"));
            QCOMPARE(r.catalog.text(1, Field(f)), QStringLiteral("bc"));
            QVERIFY(!r.catalog.isNull(1, Field(f)));
        }
    }

    // The reader is not trusted with its memory either: whatever it says of its memfds, and
    // whatever it does to them after sending, is checked before a byte is used, and a lie
    // costs it the answer. Nothing it sent is left open.
    void readerThatLiesAboutItsMemory_data() {
        QTest::addColumn<QString>("lie");
        for (const char* lie :
             {"end past the characters", "ends that fall", "a NULL bit past the last row",
              "more characters than the memfd has", "a memfd larger than it says", "unsealed",
              "not sealed against writing", "not sealed against shrinking", "sealed against later writes only",
              "a pipe for the characters", "one descriptor too few", "one descriptor too many"})
            QTest::newRow(lie) << QString::fromLatin1(lie);
    }
    void readerThatLiesAboutItsMemory() {
        QFETCH(QString, lie);
        const int before = openDescriptors();
        LoadResult r = runSharingReader(lie);
        QVERIFY(!r.ok);
        QCOMPARE(r.catalog.rowCount(), 0);
        QVERIFY2(r.error.contains(QStringLiteral("de lezer gaf een onleesbaar antwoord")), qPrintable(r.error));
        QCOMPARE(openDescriptors(), before);
    }

    void readerThatIsMissingIsNamed() {
        const LoadResult r = runCatalogReader(fixture(QStringLiteral("catalog-50k-jet4.mdb")),
                                              QStringLiteral("/nowhere/korvalis-catalog-reader"), readerLimitsFor(0));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("/nowhere/korvalis-catalog-reader")), qPrintable(r.error));
    }

    // The real reader under a memory limit far below what 50,000 rows need.
    void memoryLimitHolds() {
        if (!readerMemoryLimited())
            QSKIP("the address sanitizer's shadow memory leaves no room for a limit on address space");
        const QString path = fixture(QStringLiteral("catalog-50k-jet4.mdb"));
        const LoadResult r = runCatalogReader(path, catalogReaderProgram(), {std::chrono::seconds(20), 80u << 20});
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(path) && r.error.contains(QStringLiteral("het bestand is beschadigd")),
                 qPrintable(r.error));
    }

    void limitsGrowWithTheFile() {
        const ReaderLimits small = readerLimitsFor(100'000), large = readerLimitsFor(20'000'000);
        QVERIFY(small.time >= std::chrono::seconds(3));
        QVERIFY(large.time > small.time);
        QVERIFY(large.memoryBytes > small.memoryBytes + 200'000'000u);
    }

    void damagedFiles_data() {
        QTest::addColumn<testing::DamagedCatalog>("damaged");
        const auto all = testing::damagedCatalogs();
        QVERIFY(all.size() >= 11);
        for (const auto& d : all) QTest::newRow(qPrintable(d.name)) << d;
    }
    void damagedFiles() {
        QFETCH(testing::DamagedCatalog, damaged);
        QTemporaryDir dir;
        const QString path = damaged.materialize(QDir(dir.path()));
        const ReaderLimits limits = readerLimitsFor(QFileInfo(path).size());
        QElapsedTimer clock;
        clock.start();
        const LoadResult r = loadCatalogIsolated(path);
        QVERIFY(clock.elapsed() < limits.time.count() + 2000);
        QVERIFY(!r.ok);
        QCOMPARE(r.catalog.rowCount(), 0);
        QVERIFY2(r.error.contains(QStringLiteral("\"%1\"").arg(path)), qPrintable(r.error));
        QVERIFY2(r.error.contains(QStringLiteral("het bestand is beschadigd")), qPrintable(r.error));
    }
};

QTEST_GUILESS_MAIN(IsolatedLoadTest)
#include "tst_isolatedload.moc"

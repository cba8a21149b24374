// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup buffer of 255 characters, the program the menus take from it, the program
// path the install's second attempt cuts out of it, and where the ZIP probe is found.

#include "services/AssociationBuffer.h"
#include "tests/support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the fixed 255-character buffer that carries an association lookup's answer, and the
// functions that read it. associationBuffer() lays the answer out with NULs and blanks,
// programFromBuffer() takes the program back out, and recoveredProgramPath() cuts a path by a
// different rule. The last test goes through zipProgrammBuffer(), which looks for a probe file in
// the working directory and two CD folders, and reads the recorded lookup from a FakeWorld.
const QChar Nul(u'\0');
QString nuls(QString s) { return s.replace(u'|', Nul); }  // '|' marks a NUL in the table

// Creates the missing folders first, then the file. True only if it opened and all four bytes were
// accepted, so a probe that could not be made stops the test before the lookup.
bool touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("PK\x03\x04", 4) == 4;
}

}  // namespace

class AssociationBufferTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBufferHoldsTheAnswerAndItsNul() {
        const QString b = actions::associationBuffer("/usr/bin/xarchiver");
        QCOMPARE(b.size(), 255);
        QCOMPARE(b.left(19), nuls("/usr/bin/xarchiver|"));
        // The answer's 18 characters and its NUL take indexes 0 to 18, the 235 blanks take 19 to
        // 253, and the closing NUL sits at 254.
        QCOMPARE(b.mid(19, 235), QString(235, u' '));
        QCOMPARE(b.back(), Nul);
        QCOMPARE(actions::programFromBuffer(b), QString("/usr/bin/xarchiver"));
        QCOMPARE(actions::programFromBuffer(actions::associationBuffer("")), QString());
        // 254 characters fill the buffer up to its last NUL; more are cut there.
        const QString full(254, u'x');
        QCOMPARE(actions::programFromBuffer(actions::associationBuffer(full)), full);
        // The 254 characters leave room only for the NUL at index 254, so "yz" is dropped.
        QCOMPARE(actions::programFromBuffer(actions::associationBuffer(full + "yz")), full);
    }

    // The expected paths follow one rule: the first real blank or double quote ends the path, and
    // NULs before it turn into blanks. For "/usr/bin/unzip" the NUL behind the answer becomes the
    // trailing blank, and the first filler blank ends the path.
    void theSecondAttemptCutsTheProgramPath_data() {
        QTest::addColumn<QString>("answer");  // '|' for NUL
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("path");  // '|' for NUL
        QTest::newRow("plain path: the NUL's blank stays at the end") << "/usr/bin/unzip" << true << "/usr/bin/unzip ";
        QTest::newRow("blanks came back as NULs") << "/opt/my|zip/zip|32" << true << "/opt/my zip/zip 32 ";
        QTest::newRow("text before a double quote") << "/opt/zip\"  -x" << true << "/opt/zip";
        QTest::newRow("double quote first: empty path") << "\"/opt/zip\"" << true << "";
        QTest::newRow("a blank inside the answer ends the path") << "/opt/my zip/zip" << true << "/opt/my";
        QTest::newRow("empty answer") << "" << true << " ";
        // The answer fills indexes 0 to 253 and the NUL the last one, so there is no filler blank
        // and no quote to cut at: the result is empty, not a path.
        QTest::newRow("254 characters: nothing to cut") << QString(254, u'z') << false << "";
    }
    void theSecondAttemptCutsTheProgramPath() {
        QFETCH(QString, answer);
        QFETCH(bool, cut);
        QFETCH(QString, path);
        const std::optional<QString> got = actions::recoveredProgramPath(actions::associationBuffer(nuls(answer)));
        QCOMPARE(got.has_value(), cut);
        if (cut) QCOMPARE(*got, path);
    }

    // The order is working directory, first CD, second CD, and the first hit ends the search: the
    // first row also has a probe on CD 1, the third one also on CD 2. In the asked column '|'
    // separates the file name, as spelled on disk, from the folder, which is empty for the working
    // directory; it does not stand for a NUL here.
    void theZipProbeIsFound_data() {
        QTest::addColumn<QString>("workingDirProbe");  // file name in the working dir, or ""
        QTest::addColumn<QString>("cd1Probe");
        QTest::addColumn<QString>("cd2Probe");
        QTest::addColumn<QString>("asked");  // "<wd>", "<cd1>", "<cd2>" or "" (nothing asked)
        // clang-format off
        QTest::newRow("working directory, as named") << "Dllb.zip" << "DLLB.ZIP" << "" << "Dllb.zip|";
        QTest::newRow("working directory, disc's case") << "DLLB.ZIP" << "" << "" << "DLLB.ZIP|";
        QTest::newRow("root of the first CD") << "" << "DLLB.ZIP" << "DLLB.ZIP" << "DLLB.ZIP|<cd1>";
        QTest::newRow("root of the second CD") << "" << "" << "dllb.zip" << "dllb.zip|<cd2>";
        QTest::newRow("nowhere") << "" << "" << "" << "";
        // clang-format on
    }
    void theZipProbeIsFound() {
        QFETCH(QString, workingDirProbe);
        QFETCH(QString, cd1Probe);
        QFETCH(QString, cd2Probe);
        QFETCH(QString, asked);
        QTemporaryDir wd, cd1, cd2;
        if (!workingDirProbe.isEmpty()) QVERIFY(touch(wd.filePath(workingDirProbe)));
        if (!cd1Probe.isEmpty()) QVERIFY(touch(cd1.filePath(cd1Probe)));
        if (!cd2Probe.isEmpty()) QVERIFY(touch(cd2.filePath(cd2Probe)));
        // zipProgrammBuffer() is given the two CD folders through state but no working directory,
        // so the process itself has to move into wd first.
        QVERIFY(QDir::setCurrent(wd.path()));
        testing::FakeWorld w;
        w.associations.bySuffix[".zip"] = "/usr/bin/xarchiver";
        shell::AppState state;
        state.CdLaufwerk1 = cd1.path();
        state.CdLaufwerk2 = cd2.path();
        const QString buffer = actions::zipProgrammBuffer(w.associations, w.fileSystem, state);
        asked.replace("<cd1>", cd1.path()).replace("<cd2>", cd2.path());
        // One lookup at most: without a probe the association is not asked at all, and the buffer
        // still has its full 255 characters with an empty program.
        QCOMPARE(w.associations.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
        QCOMPARE(actions::programFromBuffer(buffer), asked.isEmpty() ? QString() : QString("/usr/bin/xarchiver"));
        QCOMPARE(buffer.size(), 255);
    }
};

QTEST_GUILESS_MAIN(AssociationBufferTest)
#include "tst_associationbuffer.moc"

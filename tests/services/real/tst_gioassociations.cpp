// SPDX-License-Identifier: GPL-3.0-or-later
// The association lookup against a desktop made for the test: its own XDG folders with
// one application (the recording program) that is the default for ZIP archives and
// plain text, and the system's MIME database. GIO reads the environment once, so this
// test sets it up in main, before anything touches GIO.
#include "services/real/GioAssociations.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using testing::writeFile;

const QByteArray zipBytes("PK\x03\x04\x14\x00\x00\x00\x00\x00", 10);
const QByteArray pngBytes("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16);

}  // namespace

class GioAssociationsTest : public QObject {
    Q_OBJECT

    const testing::TestDesktop& m_desktop;
    QTemporaryDir m_docs;
    QString recorder() const { return m_desktop.recorder(); }

public:
    explicit GioAssociationsTest(const testing::TestDesktop& desktop) : m_desktop(desktop) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_docs.isValid());
        QVERIFY(writeFile(m_docs.filePath("Dllb.zip"), zipBytes));
        QVERIFY(writeFile(m_docs.filePath("ZIPDAT/0001/0001.txt"), "Een spel.\r\n"));
        QVERIFY(writeFile(m_docs.filePath("archive"), zipBytes));
        QVERIFY(writeFile(m_docs.filePath("cd/DLLB.ZIP"), zipBytes));
        QVERIFY(writeFile(m_docs.filePath("shot.png"), pngBytes));
        QDir::setCurrent(m_docs.path());
    }

    void desktopDefault_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("directory");  // "<docs>" for the documents folder
        QTest::addColumn<bool>("opensWithRecorder");
        // clang-format off
        QTest::newRow("ZIP archive in the working directory") << "Dllb.zip" << "" << true;
        QTest::newRow("text file below a directory") << "ZIPDAT/0001/0001.txt" << "<docs>" << true;
        QTest::newRow("absolute document") << "<docs>/Dllb.zip" << "/nonexistent" << true;
        QTest::newRow("ZIP archive told by its content") << "archive" << "" << true;
        QTest::newRow("name in other case") << "Dllb.zip" << "<docs>/cd" << true;
        QTest::newRow("missing document") << "absent.zip" << "" << false;
        QTest::newRow("folders keep their case") << "CD/Dllb.zip" << "" << false;
        QTest::newRow("missing document, wrong directory") << "Dllb.zip" << "/nonexistent" << false;
        QTest::newRow("type without a program") << "shot.png" << "" << false;
        QTest::newRow("a folder is no document") << "ZIPDAT" << "" << false;
        // clang-format on
    }
    void desktopDefault() {
        QFETCH(QString, document);
        QFETCH(QString, directory);
        QFETCH(bool, opensWithRecorder);
        document.replace("<docs>", m_docs.path());
        directory.replace("<docs>", m_docs.path());
        const platform::GioAssociations lookup;
        QCOMPARE(lookup.findExecutable(document, directory), opensWithRecorder ? recorder() : QString());
    }

    void suffixSettingWins() {
        const platform::GioAssociations lookup({{"PNG", "korvalis_recorder"}, {".zip", "/nonexistent/unzip"}});
        QCOMPARE(lookup.findExecutable("shot.png", {}), recorder());
        // A program set for the suffix that is not there: no program, not the desktop's.
        QCOMPARE(lookup.findExecutable("Dllb.zip", {}), QString());
        QCOMPARE(lookup.findExecutable("ZIPDAT/0001/0001.txt", {}), recorder());
    }

    // A path cut to 254 characters would name another file: such a program is no answer.
    void programPathOverTheLimitIsNoAnswer() {
        QString folder = m_docs.filePath("long");
        while (folder.size() < 250) folder += "/abcdefghijklmnopqrstuvwxyz";
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + "/korvalis_recorder";
        QVERIFY(QFile::link(QStringLiteral(KORVALIS_RECORDER), program));
        QVERIFY(program.size() > platform::GioAssociations::maxLength);
        const platform::GioAssociations lookup({{"png", program}});
        QCOMPARE(lookup.findExecutable("shot.png", {}), QString());
    }

    // The desktop's program is kept per type until the desktop's entries or defaults
    // change: a new default for ZIP archives is the answer once GIO has seen the change.
    void changedDefaultIsSeen() {
        const platform::GioAssociations lookup;
        QCOMPARE(lookup.findExecutable("Dllb.zip", {}), recorder());
        const QString defaults = m_desktop.path("config/mimeapps.list");
        QFile before(defaults);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray original = before.readAll();
        before.close();
        QVERIFY(writeFile(m_desktop.path("data-home/applications/korvalis-other.desktop"),
                          "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=application/zip;\n"));
        QByteArray changed = original;
        changed.replace("application/zip=korvalis-recorder.desktop", "application/zip=korvalis-other.desktop");
        QVERIFY(changed != original);
        QVERIFY(writeFile(defaults, changed));
        QTRY_COMPARE_WITH_TIMEOUT(lookup.findExecutable("Dllb.zip", {}), QStringLiteral("/usr/bin/true"), 20000);
        QCOMPARE(lookup.findExecutable("ZIPDAT/0001/0001.txt", m_docs.path()), recorder());  // text: as it was
        QVERIFY(writeFile(defaults, original));
        QTRY_COMPARE_WITH_TIMEOUT(lookup.findExecutable("Dllb.zip", {}), recorder(), 20000);
    }
};

int main(int argc, char** argv) {
    return testing::runInTestDesktop<GioAssociationsTest, QCoreApplication>(
        argc, argv, QStringLiteral(KORVALIS_RECORDER), {"application/zip", "text/plain"});
}

#include "tst_gioassociations.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Programs started as the desktop starts them: the association lookup answers with the
// program of the desktop entry, and the document is opened through that entry, so its
// field codes, its own arguments and a start through `env` give the program exactly
// the document. Real GIO in a desktop made for the test; the recording program records
// what it was given.

#include "services/real/GioAssociations.h"
#include "services/real/QtProgramStarter.h"
#include "tests/support/Recording.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray zipBytes("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);  // an empty archive

}  // namespace

class DesktopLaunchTest : public QObject {
    Q_OBJECT

    const testing::TestDesktop& m_desktop;
    QTemporaryDir m_files;
    QString m_cd;
    QString m_record;
    platform::GioAssociations m_lookup;
    platform::QtProgramStarter m_starter{&m_lookup};

public:
    explicit DesktopLaunchTest(const testing::TestDesktop& desktop) : m_desktop(desktop) {}

private Q_SLOTS:
    void initTestCase() {
        m_cd = m_files.filePath("CD met spaties");
        QVERIFY(testing::writeFile(m_cd + "/ZIPDAT/0001/0001.zip", zipBytes));
        QVERIFY(testing::writeFile(m_cd + "/ZIPDAT/0001/0001.txt", "Lees mij\n"));
        QVERIFY(testing::writeFile(m_cd + "/ZIPDAT/0001/0001.url",
                                   "[InternetShortcut]\r\nURL=http://www.example.org/\r\n"));
    }
    void init() {
        m_record = m_files.filePath(QString("record-%1-%2").arg(QTest::currentTestFunction(), QTest::currentDataTag()));
        qputenv("KORVALIS_RECORD", QFile::encodeName(m_record));
    }

    void theProgramGetsExactlyTheDocument_data() {
        QTest::addColumn<QString>("lookedUp");   // the file the lookup is asked about
        QTest::addColumn<QString>("document");   // what is opened with its answer
        QTest::addColumn<QString>("program");    // the lookup's answer
        QTest::addColumn<QStringList>("given");  // what the program receives
        const QString zip = m_cd + "/ZIPDAT/0001/0001.zip", txt = m_cd + "/ZIPDAT/0001/0001.txt";
        const QString page = "http://www.example.org/pad met spatie?a=1&b=2";
        // clang-format off
        QTest::newRow("field codes and own arguments") << zip << zip << m_desktop.recorder() << QStringList{"--mode", "extract", zip, "--quiet"};
        QTest::newRow("through env") << txt << txt << "/usr/bin/env" << QStringList{txt};
        QTest::newRow("home page, through env") << m_cd + "/ZIPDAT/0001/0001.url" << page << "/usr/bin/env" << QStringList{page};
        // clang-format on
    }
    void theProgramGetsExactlyTheDocument() {
        QFETCH(QString, lookedUp);
        QFETCH(QString, document);
        QFETCH(QString, program);
        QFETCH(QStringList, given);
        QCOMPARE(m_lookup.findExecutable(lookedUp, {}), program);
        const platform::StartResult r = m_starter.open(program, document);
        QVERIFY2(r.started, qPrintable(r.error));
        QTRY_COMPARE(testing::readRecording(m_record).size(), 1);
        QCOMPARE(testing::readRecording(m_record).first(), given);
    }

    // A program that is not the one the desktop opens the document with (the ZIP
    // program the lookup found for another file, a program named by the menus) gets the
    // document as its one argument.
    void anotherProgramGetsTheDocumentAsItsArgument() {
        const QString txt = m_cd + "/ZIPDAT/0001/0001.txt";
        const platform::StartResult r = m_starter.open(m_desktop.recorder(), txt);
        QVERIFY2(r.started, qPrintable(r.error));
        QTRY_COMPARE(testing::readRecording(m_record).size(), 1);
        QCOMPARE(testing::readRecording(m_record).first(), QStringList{txt});
    }
};

int main(int argc, char** argv) {
    using Entry = testing::TestDesktop::Entry;
    const QList<Entry> entries{
        {"korvalis-unpacker.desktop", "korvalis_recorder --mode extract %f --quiet", {"application/zip"}},
        {"korvalis-viewer.desktop", "env KORVALIS_VIA=env korvalis_recorder %F", {"text/plain"}},
        {"korvalis-browser.desktop", "env KORVALIS_VIA=env korvalis_recorder %u", {"x-scheme-handler/http"}},
    };
    return testing::runInTestDesktopWith<DesktopLaunchTest, QCoreApplication>(
        argc, argv, QStringLiteral(KORVALIS_RECORDER), entries);
}

#include "tst_desktoplaunch.moc"

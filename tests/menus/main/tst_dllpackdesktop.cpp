// SPDX-License-Identifier: GPL-3.0-or-later
// The DLL pack with real programs: the recording program is the desktop's default for
// ZIP archives in a desktop made for the test (its own XDG folders and the system's MIME
// database), looked up by the real association lookup and started by the real starter.
// GIO reads its environment once, so main builds the desktop before anything else.

#include "services/real/GioAssociations.h"
#include "services/real/QtProgramStarter.h"
#include "widgets/MDIForm1.h"
#include "menus/MenuForm.h"
#include "tests/menus/ShellWorld.h"
#include "tests/support/Recording.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/TestWorld.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray zipBytes("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);  // an empty archive

// The real lookup and starter, made before the world that uses them.
struct RealLookupAndStarter {
    platform::GioAssociations associations;
    platform::QtProgramStarter programs{&associations};  // documents opened as the desktop does
};

// The doubles of ShellWorld, except the lookup and the starter, which are real.
struct DesktopWorld : RealLookupAndStarter, testing::TestWorld {
    DesktopWorld() : TestWorld({}, {.associations = &associations, .programs = &programs}) {}
    shell::MDIForm1 frame{context};
};

}  // namespace

class DllPackDesktopTest : public QObject {
    Q_OBJECT

    const testing::TestDesktop& m_desktop;
    QTemporaryDir m_files;
    QString m_cd;  // a CD folder with a blank in its name
    QString m_record;

public:
    explicit DllPackDesktopTest(const testing::TestDesktop& desktop) : m_desktop(desktop) {}

private Q_SLOTS:
    void initTestCase() {
        m_cd = m_files.filePath("CD met spaties");
        QVERIFY(testing::writeFile(m_cd + "/DLLB.ZIP", zipBytes));
        QVERIFY(testing::writeFile(m_cd + "/ZIPDAT/000/000.zip", zipBytes));
        QDir().mkpath(m_files.filePath("work"));
        QDir::setCurrent(m_files.filePath("work"));  // not a CD root: the pack on the CD is the probe
    }
    void init() {
        m_record = m_files.filePath(QString("record-%1").arg(QTest::currentTestFunction()));
        qputenv("KORVALIS_RECORD", QFile::encodeName(m_record));
    }

    void theZipProgramGetsExactlyThePack() {
        DesktopWorld w;
        w.fakes.drives.roots = {m_cd};
        w.frame.MDIForm_Load();
        QVERIFY(w.fakes.timers["Form0.CD_Check_starten"].fire());
        QCOMPARE(w.state.ZipProgramm, m_desktop.recorder());
        platform::FormEngine& menu = w.frame.formUnloaded(shell::Menu::Main).controls();
        QVERIFY(menu.control(u"DLL_INSTALLAufrufen").visible);
        menu.clickOn(u"DLL_INSTALLAufrufen");
        QTRY_COMPARE(testing::readRecording(m_record).size(), 1);
        QCOMPARE(testing::readRecording(m_record).first(), QStringList{m_cd + "/DLLB.ZIP"});
        QVERIFY(w.fakes.messageBoxes.shown.isEmpty());
    }

    // The stored program is gone: the second attempt finds the recorder again through
    // the lookup's buffer and gives it the same pack.
    void theSecondAttemptReachesTheSameProgram() {
        DesktopWorld w;
        w.fakes.drives.roots = {m_cd};
        w.frame.MDIForm_Load();
        w.state.ZipProgramm = m_files.filePath("no such zip program");
        w.frame.formUnloaded(shell::Menu::Main).controls().clickOn(u"DLL_INSTALLAufrufen");
        QTRY_COMPARE(testing::readRecording(m_record).size(), 1);
        QCOMPARE(testing::readRecording(m_record).first(), QStringList{m_cd + "/DLLB.ZIP"});
    }
};

int main(int argc, char** argv) {
    return testing::runInTestDesktop<DllPackDesktopTest, QApplication>(argc, argv, QStringLiteral(KORVALIS_RECORDER),
                                                                       {"application/zip"});
}

#include "tst_dllpackdesktop.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's services (tool setup, tool help, DLL pack with its second attempt) and
// its ZIP check with the one-time offer of the unpacking tool, over several ticks of its
// CD timer, with folders as CD drives and a scripted message box.

#include "tests/menus/ShellWorld.h"
#include "tests/support/StderrCapture.h"

#include <QTemporaryDir>
#include <QTest>

using testing::ShellWorld;
using testing::stderrOf;

namespace {

const QString OfferMessage = "SWenst u Tulmix Light te installeren ?";
const QString OfferTitle = "Geen ZIP-programma gevonden";
const QString Marker1 = "ZIPDAT/000/000.zip";
const QString ZipProgram = "/usr/bin/unzipper";

}  // namespace

class MainMenuServicesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_cd1, m_cd2, m_workDir;
    std::unique_ptr<ShellWorld> m_world;
    QString m_oldDir;

    ShellWorld& w() { return *m_world; }
    platform::FormEngine& menu() { return m_world->controls(shell::Menu::Main); }
    void tick() { QVERIFY(m_world->timer("Form0.CD_Check_starten").fire()); }
    int offers() const {
        int n = 0;
        for (const auto& box : m_world->fakes.messageBoxes.shown) n += box.message == OfferMessage;
        return n;
    }
    void put(QTemporaryDir& dir, const QString& file) { QVERIFY(testing::writeFile(dir.filePath(file))); }
    // The machine opens ZIP archives with ZipProgram.
    void haveZipProgram() { w().fakes.associations.bySuffix[".zip"] = ZipProgram; }

private Q_SLOTS:
    void init() {
        m_cd1 = std::make_unique<QTemporaryDir>();
        m_cd2 = std::make_unique<QTemporaryDir>();
        m_workDir = std::make_unique<QTemporaryDir>();
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_workDir->path());
        m_world = std::make_unique<ShellWorld>();
        w().fakes.drives.roots = {m_cd1->path(), m_cd2->path()};
    }
    void cleanup() {
        m_world.reset();
        QDir::setCurrent(m_oldDir);
    }

    // ---- the ZIP check and the offer ---------------------------------------------------

    void noZipProgramWithACdAsksOnce() {
        put(*m_cd1, Marker1);
        put(*m_cd1, "DLLB.ZIP");
        w().start();
        tick();
        QVERIFY(!menu().control(u"DLL_INSTALLAufrufen").visible);
        QVERIFY(menu().control(u"DLLNotDa_X").visible);
        QCOMPARE(offers(), 1);
        const auto& box = w().fakes.messageBoxes.shown.last();
        QCOMPARE(box.title, OfferTitle);
        QCOMPARE(box.style, 276);
        for (int i = 0; i < 3; ++i) tick();
        QCOMPARE(offers(), 1);  // No: never again
        QVERIFY(w().fakes.programs.starts.isEmpty());
    }

    void noCdNoQuestionUntilOneIsInserted() {
        w().start();
        tick();
        tick();
        QCOMPARE(offers(), 0);
        put(*m_cd2, Marker1);
        tick();
        QCOMPARE(offers(), 1);
        tick();
        QCOMPARE(offers(), 1);
    }

    void afterTheToolSetupNeverAsked() {
        put(*m_cd1, Marker1);
        w().start();
        menu().clickOn(u"TulmixInst");
        QCOMPARE(w().state.TulmixAngeboten, QString("OK"));
        QVERIFY(w().state.TulmixSetupLaeuft.isEmpty());
        QCOMPARE(w().timer("Form0.CD_Check_starten").interval(), 5000);
        for (int i = 0; i < 3; ++i) tick();
        QCOMPARE(offers(), 0);
    }

    // Ticks go on while the question is open; they do not ask a second time.
    void ticksWhileTheQuestionIsOpen() {
        put(*m_cd1, Marker1);
        w().start();
        int nested = 0;
        w().fakes.messageBoxes.whileOpen = [&] {
            if (nested++ < 2) tick();
        };
        tick();
        QCOMPARE(offers(), 1);
        QCOMPARE(nested, 1);
    }

    // Yes runs the tool setup as its hot spot does: an executable setup starts itself.
    void yesStartsTheToolSetup() {
        put(*m_cd1, Marker1);
        const QString setup = m_cd1->filePath("TULMIX/SETUP.EXE");
        QVERIFY(testing::writeFile(setup, "#!/bin/sh\necho setup\n"));
        QVERIFY(QFile::setPermissions(setup, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        w().start();
        w().fakes.messageBoxes.answers = {platform::box::Yes};
        tick();
        QCOMPARE(w().fakes.programs.starts.size(), 1);
        QCOMPARE(w().fakes.programs.starts[0].program, setup);
        QVERIFY(w().fakes.programs.starts[0].arguments.isEmpty());
        QCOMPARE(w().state.TulmixAngeboten, QString("OK"));
    }

    // Started itself only when this machine runs it (an ELF file or a #! script). A disc
    // without Rock Ridge gives every file the execute bit, a Windows program included.
    void theToolSetupThatIsNoProgramHereOpensWithItsApplication_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executeBit");
        QTest::addColumn<bool>("startsItself");
        // clang-format off
        QTest::newRow("Windows program") << QByteArray("MZ\x90\0\3\0\0\0", 8) << false << false;
        QTest::newRow("Windows program, execute bit") << QByteArray("MZ\x90\0\3\0\0\0", 8) << true << false;
        QTest::newRow("empty file, execute bit") << QByteArray() << true << false;
        QTest::newRow("ELF program") << QByteArray("\x7f" "ELF\2\1\1\0", 8) << true << true;
        QTest::newRow("script") << QByteArray("#!/bin/sh\n") << true << true;
        QTest::newRow("script without execute bit") << QByteArray("#!/bin/sh\n") << false << false;
        // clang-format on
    }
    void theToolSetupThatIsNoProgramHereOpensWithItsApplication() {
        QFETCH(QByteArray, content);
        QFETCH(bool, executeBit);
        QFETCH(bool, startsItself);
        const QString setup = m_cd2->filePath("tulmix/Setup.exe");
        QVERIFY(testing::writeFile(setup, content));
        if (executeBit) QVERIFY(QFile::setPermissions(setup, QFile::ReadOwner | QFile::ExeOwner));
        w().fakes.associations.bySuffix[".exe"] = "/usr/bin/winelike";
        w().start();
        menu().clickOn(u"TulmixInst");
        QCOMPARE(w().fakes.programs.starts.size(), 1);
        if (startsItself) {
            QCOMPARE(w().fakes.programs.starts[0].program, setup);
            QVERIFY(w().fakes.programs.starts[0].arguments.isEmpty());
            return;
        }
        QCOMPARE(w().fakes.programs.starts[0].program, QString("/usr/bin/winelike"));
        QCOMPARE(w().fakes.programs.starts[0].arguments, QStringList{m_cd2->filePath("tulmix/Setup.exe")});
    }

    void zipProgramAndPackShowTheDllPack() {
        put(*m_cd1, Marker1);
        put(*m_cd2, "Dllb.zip");
        put(*m_workDir, "DLLB.ZIP");  // the probe in the working directory, in any case
        haveZipProgram();
        w().start();
        tick();
        QCOMPARE(w().state.ZipProgramm, ZipProgram);
        QVERIFY(menu().control(u"DLL_INSTALLAufrufen").visible);
        QVERIFY(!menu().control(u"DLLNotDa_X").visible);
        QCOMPARE(offers(), 0);
    }

    // Without the pack on a CD the hot spot stays crossed out, and the tool is offered.
    void zipProgramWithoutThePack() {
        put(*m_cd1, Marker1);
        put(*m_workDir, "Dllb.zip");
        haveZipProgram();
        w().start();
        tick();
        QCOMPARE(w().state.ZipProgramm, ZipProgram);
        QVERIFY(!menu().control(u"DLL_INSTALLAufrufen").visible);
        QCOMPARE(offers(), 1);
    }

    // Started elsewhere than a CD root, the DLL pack on a CD is the ZIP probe.
    void thePackOnACdIsTheProbe() {
        put(*m_cd2, "DLLB.ZIP");
        haveZipProgram();
        w().start();
        tick();
        QCOMPARE(w().state.ZipProgramm, ZipProgram);
        QVERIFY(menu().control(u"DLL_INSTALLAufrufen").visible);
    }

    void nothingWhileTheSetupIsBeingStarted() {
        put(*m_cd1, Marker1);
        w().start();
        w().state.TulmixSetupLaeuft = "work";
        w().state.ZipProgramm = "kept";
        tick();
        QCOMPARE(offers(), 0);
        QCOMPARE(w().state.ZipProgramm, QString("kept"));
    }

    // ---- the tool help --------------------------------------------------------------

    void helpOpensFromTheDriveWhereItWasFound() {
        put(*m_cd2, "Tulmix.hlp");
        w().fakes.associations.bySuffix[".hlp"] = "/usr/bin/helpviewer";
        w().start();
        menu().clickOn(u"TulmixHelpAufrufen");
        QCOMPARE(w().fakes.programs.starts.size(), 1);
        QCOMPARE(w().fakes.programs.starts[0].program, QString("/usr/bin/helpviewer"));
        QCOMPARE(w().fakes.programs.starts[0].arguments, QStringList{m_cd2->filePath("Tulmix.hlp")});
    }

    void helpWithoutAViewerStartsNothing() {
        put(*m_cd1, "TULMIX.HLP");
        w().start();
        menu().clickOn(u"TulmixHelpAufrufen");
        QVERIFY(w().fakes.programs.starts.isEmpty());
        QCOMPARE(w().shown(), testing::Menus{shell::Menu::Main});
    }

    // With no CD drive at all there is no file to give a program: nothing starts (and
    // nothing below the root of this machine is taken for the CD's file).
    void withoutADriveNothingStarts_data() {
        QTest::addColumn<QString>("hotSpot");
        QTest::newRow("tool setup") << "TulmixInst";
        QTest::newRow("tool help") << "TulmixHelpAufrufen";
        QTest::newRow("DLL pack") << "DLL_INSTALLAufrufen";
    }
    void withoutADriveNothingStarts() {
        QFETCH(QString, hotSpot);
        w().fakes.drives.roots.clear();
        w().fakes.associations.bySuffix = {{".zip", ZipProgram}, {".hlp", ZipProgram}, {".exe", ZipProgram}};
        put(*m_workDir, "Dllb.zip");
        w().start();
        w().state.ZipProgramm = ZipProgram;
        menu().clickOn(hotSpot);
        QVERIFY(w().fakes.programs.starts.isEmpty());
        QCOMPARE(w().shown(), testing::Menus{shell::Menu::Main});
    }

    // A start that fails says which program and why, and changes nothing else.
    void aFailedStartIsTold() {
        put(*m_cd1, "TULMIX/SETUP.EXE");
        put(*m_cd1, "DLLB.ZIP");
        w().start();
        const QString setup = stderrOf([&] { menu().clickOn(u"TulmixInst"); });
        QVERIFY2(setup.contains(m_cd1->filePath("TULMIX/SETUP.EXE")) && setup.contains("no program"),
                 qPrintable(setup));
        w().state.ZipProgramm = "/gone/zip";
        w().fakes.programs.failing = {"/gone/zip"};
        const QString pack = stderrOf([&] { menu().clickOn(u"DLL_INSTALLAufrufen"); });
        QVERIFY2(pack.contains("\"/gone/zip\"") && pack.contains("cannot start"), qPrintable(pack));
        QCOMPARE(w().shown(), testing::Menus{shell::Menu::Main});
        QVERIFY(w().fakes.messageBoxes.shown.isEmpty());
    }

    // ---- the DLL pack ---------------------------------------------------------------

    void dllPackStartsTheZipProgramWithThePack() {
        put(*m_cd2, "DLLB.ZIP");
        haveZipProgram();
        w().start();
        tick();
        menu().clickOn(u"DLL_INSTALLAufrufen");
        QCOMPARE(w().fakes.programs.starts.size(), 1);
        QCOMPARE(w().fakes.programs.starts[0].program, ZipProgram);
        QCOMPARE(w().fakes.programs.starts[0].arguments, QStringList{m_cd2->filePath("DLLB.ZIP")});
    }

    // When the stored ZIP program cannot be started, the program is cut out of the whole
    // buffer of a fresh lookup: before the first double quote, else before the first
    // blank; the NUL after the path is a blank and only separates it from the pack.
    void secondAttempt_data() {
        QTest::addColumn<QString>("lookup");   // what the association lookup answers
        QTest::addColumn<QString>("started");  // the program of the second start; empty: none
        // clang-format off
        QTest::newRow("plain path: the NUL after it") << "/usr/bin/unzipper" << "/usr/bin/unzipper";
        QTest::newRow("a blank in the path") << "/opt/My Zip/zip" << "/opt/My";
        QTest::newRow("a double quote") << "/opt/zip\"tool" << "/opt/zip";
        QTest::newRow("a double quote before a blank") << "/opt/a\"b c" << "/opt/a";
        QTest::newRow("quoted path") << "\"/opt/My Zip/zip\"" << "";
        QTest::newRow("no program known") << "" << "";
        QTest::newRow("253 characters: no blank left") << "/" + QString(252, 'z') << "";
        // clang-format on
    }
    void secondAttempt() {
        QFETCH(QString, lookup);
        QFETCH(QString, started);
        put(*m_cd1, "DLLB.ZIP");
        put(*m_workDir, "Dllb.zip");
        w().fakes.associations.bySuffix[".zip"] = lookup;
        w().start();
        w().state.ZipProgramm = "/gone/zip";
        w().fakes.programs.failing = {"/gone/zip"};
        menu().clickOn(u"DLL_INSTALLAufrufen");
        const auto& starts = w().fakes.programs.starts;
        QCOMPARE(starts[0].program, QString("/gone/zip"));
        if (started.isEmpty()) {
            QVERIFY(starts.size() == 1 || starts[1].program.isEmpty());
            return;
        }
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[1].program, started);
        QCOMPARE(starts[1].arguments, QStringList{m_cd1->filePath("DLLB.ZIP")});
    }
};

QTEST_MAIN(MainMenuServicesTest)
#include "tst_mainmenuservices.moc"

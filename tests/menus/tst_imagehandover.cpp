// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a file of the CD reaches another program, with a CD image as the drive: the
// started program must get a real file that it can read, copied out of the image into the
// user's cache, with the bytes the file has in the image; never the path inside the image,
// which names no file for anyone but this program.
//
// The images are made by xorriso (Joliet and Rock Ridge) and genisoimage (level 1, 8.3
// upper-case names with ";1", as CDs of that time were). The drives, the association
// lookup and the program start are the real ones, in a desktop made for the test whose
// default program for every type is the recording program; the recorder writes down what
// it found in the files it was given.

#include "menus/MenuForm.h"
#include "services/real/RealDrives.h"
#include "tests/menus/search/MenuWorld.h"
#include "tests/support/DiscImageMaker.h"
#include "tests/support/Recording.h"
#include "tests/support/TestDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray marker("cd 1");
const QByteArray archive("PK\x03\x04 the archive of 0001", 25);
const QByteArray textInfo("Informatie over het spel.\r\n");
const QByteArray helpInfo = QByteArray("\x3f\x5f\x03\x00", 4) + QByteArray(60, '\0');
const QByteArray dllPack("PK\x03\x04 the DLL pack", 18);
const QByteArray toolHelp = QByteArray("\x3f\x5f\x03\x00", 4) + QByteArray("the tool's help");
const QByteArray toolSetup("MZ\x90\x00 the tool's setup", 22);
const QByteArray toolSetupPart("[Setup] beside SETUP.EXE");

// The types the desktop opens with the recorder: ZIP archives, the info files and the
// tool's Windows setup (a compatibility layer would open it here).
const QStringList desktopTypes{"application/zip",          "text/plain",
                               "application/winhlp",       "application/x-ms-dos-executable",
                               "application/x-msdownload", "application/x-msdos-program"};

catalog::Catalog items() {
    return testing::catalogOf({
        {"0001", "Alpha", "1", "1", "Een"},
        {"0002", "Beta", "1", "2", "Twee"},
    });
}

}  // namespace

class ImageHandOverTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_record;

    QString image(const QString& name) const { return m_dir.filePath(name); }
    QString cacheRoot() const { return QFile::decodeName(qgetenv("XDG_CACHE_HOME")) + "/korvalis"; }

    QList<testing::RecordedCall> waitForCalls(int calls) {
        for (int i = 0; i < 100 && testing::readRecordedCalls(m_record).size() < calls; ++i) QTest::qWait(50);
        QTest::qWait(200);  // nothing more may come
        return testing::readRecordedCalls(m_record);
    }

public:
    explicit ImageHandOverTest(const testing::TestDesktop&) {}

private Q_SLOTS:
    void initTestCase() {
        // Item 0001 has its archive and a text file, item 0002 a help file (the info
        // action opens every info file of an item, one per row here).
        const QString tree = m_dir.filePath("tree");
        QVERIFY(testing::putFile(tree + "/ZIPDAT/000/000.zip", marker));
        QVERIFY(testing::putFile(tree + "/ZIPDAT/0001/0001.zip", archive));
        QVERIFY(testing::putFile(tree + "/ZIPDAT/0001/0001.txt", textInfo));
        QVERIFY(testing::putFile(tree + "/ZIPDAT/0002/0002.hlp", helpInfo));
        QVERIFY(testing::putFile(tree + "/DLLB.ZIP", dllPack));
        QVERIFY(testing::putFile(tree + "/TULMIX.HLP", toolHelp));
        QVERIFY(testing::putFile(tree + "/TULMIX/SETUP.EXE", toolSetup));
        QVERIFY(testing::putFile(tree + "/TULMIX/SETUP.INF", toolSetupPart));
        QVERIFY(
            testing::runTool("xorriso", {"-as", "mkisofs", "-quiet", "-J", "-R", "-o", image("jolietrr.iso"), tree}));
        QVERIFY(testing::makeIso(tree, image("level1.iso"), {"-iso-level", "1"}));
        // The ZIP program is the one the desktop opens "Dllb.zip" in the working folder with.
        QVERIFY(testing::putFile(m_dir.filePath("work/Dllb.zip"), dllPack));
        QVERIFY(QDir::setCurrent(m_dir.filePath("work")));
        QVERIFY(!qgetenv("XDG_CACHE_HOME").isEmpty());
    }

    void init() {
        m_record = m_dir.filePath(QStringLiteral("record-%1.txt").arg(QTest::currentDataTag()).replace(' ', '_'));
        qputenv("KORVALIS_RECORD", QFile::encodeName(m_record));
    }

    void theStartedProgramGetsARealCopy_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("menu");          // shell::Menu of the hot spot
        QTest::addColumn<QString>("item");      // the current item
        QTest::addColumn<QString>("hotSpot");   // clicked
        QTest::addColumn<bool>("zipGone");      // ZipProgramm names no program: the second attempt starts
        QTest::addColumn<QString>("name");      // the file's name as it is handed over
        QTest::addColumn<QByteArray>("bytes");  // and its bytes in the image
        QTest::addColumn<QString>("besideIt");  // a file that is to be copied beside it, if any
        struct Route {
            const char* name;
            shell::Menu menu;
            const char* item;
            const char* hotSpot;
            bool zipGone;
            const char* file;
            QByteArray bytes;
            const char* besideIt;
        };
        const Route routes[] = {
            {"install", shell::Menu::Search, "0001", "Installieren", false, "0001.zip", archive, ""},
            {"install's second attempt", shell::Menu::Search, "0001", "Installieren", true, "0001.zip", archive, ""},
            {"text file", shell::Menu::Search, "0001", "Readme", false, "0001.txt", textInfo, ""},
            {"help file", shell::Menu::Search, "0002", "Readme", false, "0002.hlp", helpInfo, ""},
            {"DLL pack", shell::Menu::Main, "0001", "DLL_INSTALLAufrufen", false, "DLLB.ZIP", dllPack, ""},
            {"DLL pack's second attempt", shell::Menu::Main, "0001", "DLL_INSTALLAufrufen", true, "DLLB.ZIP", dllPack,
             ""},
            {"tool's help", shell::Menu::Main, "0001", "TulmixHelpAufrufen", false, "TULMIX.HLP", toolHelp, ""},
            {"tool's setup", shell::Menu::Main, "0001", "TulmixInst", false, "SETUP.EXE", toolSetup, "SETUP.INF"},
        };
        for (const char* kind : {"jolietrr.iso", "level1.iso"})
            for (const Route& r : routes)
                // clang-format off
                QTest::addRow("%s, %s", r.name, kind) << image(QString::fromLatin1(kind)) << int(r.menu) << r.item << r.hotSpot << r.zipGone << r.file << r.bytes << r.besideIt;
        // clang-format on
    }
    void theStartedProgramGetsARealCopy() {
        QFETCH(QString, image);
        QFETCH(int, menu);
        QFETCH(QString, item);
        QFETCH(QString, hotSpot);
        QFETCH(bool, zipGone);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, besideIt);

        platform::RealDrives drives({image}, m_dir.filePath("no mount table"));
        testing::MenuWorld w(items(), {.realAssociations = true, .realPrograms = true, .drives = &drives});
        w.openSearchMenu();
        w.state.AktuelleLeitzahl = item;
        w.searchMenu().Restart();
        QCOMPARE(w.state.CdLaufwerk1, image);
        QVERIFY2(!w.state.ZipProgramm.isEmpty(), "the desktop's ZIP program is found");
        if (zipGone) w.state.ZipProgramm = m_dir.filePath("gone/unzip");

        shell::MenuForm& form = w.frame.form(shell::Menu(menu));
        form.show();
        form.controls().clickOn(hotSpot);

        const QList<testing::RecordedCall> calls = waitForCalls(1);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].size(), 1);
        const testing::RecordedArgument& handed = calls[0][0];
        QVERIFY2(!handed.text.startsWith(image), qPrintable(handed.text));
        QVERIFY2(handed.text.startsWith(cacheRoot() + "/"), qPrintable(handed.text));
        QCOMPARE(QFileInfo(handed.text).fileName().toUpper(), name.toUpper());
        QVERIFY2(handed.bytes.has_value(), "the started program could read the file");
        QCOMPARE(*handed.bytes, bytes);
        const QFileDevice::Permissions anyWrite =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup |
            QFileDevice::WriteOther;  // the mode, not access(): tests may run as root
        QVERIFY2(!(QFileInfo(handed.text).permissions() & anyWrite), "the copy is read-only");
        if (!besideIt.isEmpty()) {
            QDir folder = QFileInfo(handed.text).dir();
            const QStringList beside = folder.entryList({besideIt}, QDir::Files);
            QCOMPARE(beside.size(), 1);
            QFile part(folder.filePath(beside.first()));
            QVERIFY(part.open(QIODevice::ReadOnly));
            QCOMPARE(part.readAll(), toolSetupPart);
        }
    }
};

int main(int argc, char** argv) {
    return testing::runInTestDesktop<ImageHandOverTest, QApplication>(argc, argv, QStringLiteral(KORVALIS_RECORDER),
                                                                      desktopTypes);
}

#include "tst_imagehandover.moc"

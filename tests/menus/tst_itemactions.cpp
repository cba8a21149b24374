// SPDX-License-Identifier: GPL-3.0-or-later
// Restart, the info file, the install and printing on the list forms, over temporary
// folders as the two CD drives, the real association lookup in a desktop made for the
// test and a real recording program as every started program.
//
// The desktop makes the recorder the default for ZIP archives, plain text, WinHelp files
// and http links. Run with KORVALIS_DESKTOP_WITHOUT_ZIP=1 it registers nothing for ZIP
// archives (a machine without a ZIP program). GIO reads the environment once, so main
// builds the desktop before anything touches GIO.

#include "menus/ItemActions.h"
#include "toolkit/PictureLoader.h"
#include "tests/menus/search/MenuWorld.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/Recording.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs Restart and hot spot clicks on the menus and checks three results: which controls are
// visible, what the shared state holds, and which programs were started with which arguments. init
// gives each test empty drive folders, a new record file and a Dllb.zip in the working folder. A
// test then puts item files on the drives, builds a world, calls Restart and perhaps clicks; files
// must be there before the Restart that is to find them. Lookup, program start and printer are
// real or fake as the world's options say. Tests that need the desktop's ZIP program skip
// themselves when the environment variable is set, whatever its value.
bool withoutZip() { return qEnvironmentVariableIsSet("KORVALIS_DESKTOP_WITHOUT_ZIP"); }

// The length is given because the bytes contain NULs: built from the bare literal, the array would
// end after 5 of the 10 bytes.
const QByteArray zipBytes("PK\x03\x04\x14\x00\x00\x00\x00\x00", 10);

using testing::writeFile;

// Chooses by the end of the name, so a bare extension such as ".zip" works as well as a whole
// path, and "DLLB.ZIP" counts as an archive too. A name with another ending, ".txt" or ".jpg"
// alike, gets the line of text.
QByteArray contentFor(const QString& name) {
    if (name.endsWith(".zip", Qt::CaseInsensitive)) return zipBytes;
    if (name.endsWith(".url", Qt::CaseInsensitive)) return "[InternetShortcut]\r\nURL=http://www.example.org/\r\n";
    // The explicit length keeps the NUL in fourth place; with the 60 zero bytes the file is 64
    // bytes long.
    if (name.endsWith(".hlp", Qt::CaseInsensitive)) return QByteArray("\x3f\x5f\x03\x00", 4) + QByteArray(60, '\0');
    return "Informatie over het spel.\r\n";
}

// The types the desktop opens with the recorder; ZIP archives only on a desktop with a ZIP program.
QStringList desktopTypes() {
    QStringList types{"text/plain", "application/winhlp", "x-scheme-handler/http"};
    if (!withoutZip()) types.prepend("application/zip");
    return types;
}

// "007" has three characters where the others have four, and its zeros matter:
// leadingZerosStayInEveryPath puts files for "7" beside it.
catalog::Catalog items() {
    return testing::catalogOf({
        {"0001", "Alpha", "1", "1", "Een"},
        {"0002", "Beta", "1", "2", "Twee"},
        {"007", "Gamma", "1", "1", "Drie"},
    });
}

// A lookup that answers like a system that gives a path with blanks back with NULs in
// their place: the first start fails, the second attempt rebuilds the path.
class NulSeparatedLookup final : public platform::AssociationLookup {
public:
    // To be set before the first Restart, which already asks for the ZIP program.
    QString program;  // with blanks
    QString findExecutable(const QString& document, const QString& directory) const override {
        // An empty directory means the working folder. An absolute document path passes through
        // filePath unchanged, so both kinds of question are answered.
        const QDir base(directory.isEmpty() ? QDir::currentPath() : directory);
        // A document that is not there has no program, so the probe file must exist before this
        // lookup gives an answer.
        if (!QFileInfo(base.filePath(document)).isFile()) return {};
        // Works on a copy, since replace changes the string in place and program must keep its
        // blanks for the next question. "Program Files/Zip Tool" comes back with a NUL after
        // "Program" and another after "Zip".
        return QString(program).replace(u' ', u'\0');
    }
};

// The real start, with the order of the starts kept.
class OrderedStarter final : public platform::ProgramStarter {
public:
    platform::QtProgramStarter real;
    QList<QStringList> order;  // program + arguments
    platform::StartResult start(const QString& program, const QStringList& arguments) override {
        // Noted before the start, so a start that fails is in the list too, and the order is that
        // of the requests and not of the programs' own progress.
        order.append(QStringList{program} + arguments);
        return real.start(program, arguments);
    }
};

}  // namespace

class ItemActionsTest : public QObject {
    Q_OBJECT

    const testing::TestDesktop& m_desktop;
    // What the association lookup has to answer for each type registered in the test desktop.
    QString recorderInDesktop() const { return m_desktop.recorder(); }

    // Lives as long as the test object and is the working folder of the tests; the drives are made
    // anew for each one.
    QTemporaryDir m_work;
    // Replacing the pointer deletes the previous folder with both drives and the record file, so
    // nothing a test put there reaches the next.
    std::unique_ptr<QTemporaryDir> m_drives;
    QString m_cd1, m_cd2, m_record;

    // A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    void put(const QString& drive, const QString& relative) {
        QVERIFY(writeFile(drive + "/" + relative, contentFor(relative)));
    }
    // The item's number names both the folder and the file: drive "/cd", "0001" and ".zip" give
    // "/cd/ZIPDAT/0001/0001.zip".
    QString item(const QString& drive, const QString& l, const QString& ext) {
        return drive + "/ZIPDAT/" + l + "/" + l + ext;
    }
    // Takes extensions separated by blanks, such as ".txt .zip". An empty string writes nothing,
    // which the rows of availability use for a drive without the item.
    void putItem(const QString& drive, const QString& l, const QString& exts) {
        for (const QString& ext : exts.split(' ', Qt::SkipEmptyParts))
            QVERIFY(writeFile(item(drive, l, ext), contentFor(ext)));
    }
    // The world with the two drives, the search menu in front, the current item l.
    std::unique_ptr<testing::MenuWorld> world(testing::WorldOptions options = {.realAssociations = true}) {
        auto w = std::make_unique<testing::MenuWorld>(items(), options);
        // The roots are set before the menu opens, so the drives are known from the first look at
        // them.
        w->fakes.drives.roots = {m_cd1, m_cd2};
        w->openSearchMenu();
        return w;
    }
    // Sets the item without moving the grid's row. The effects are checked right after the return,
    // so Restart has to do its work before it comes back.
    void restartFor(testing::MenuWorld& w, const QString& l) {
        w.state.AktuelleLeitzahl = l;
        w.searchMenu().Restart();
    }
    // Reads the visible value kept by the form's controls, so the window need not be on the
    // screen.
    static bool shown(testing::MenuWorld& w, QStringView name) {
        return w.searchMenu().controls().control(name).visible;
    }
    // Started programs write their record in their own time, so this polls for up to 100 times 50
    // ms, about 5 seconds. If too few calls arrive it returns those it has, and the caller's
    // comparison fails.
    QList<QStringList> waitForRecording(int calls) {
        QList<QStringList> got;
        for (int i = 0; i < 100 && got.size() < calls; ++i) {
            QTest::qWait(50);
            got = testing::readRecording(m_record);
        }
        QTest::qWait(200);  // nothing more may come
        return testing::readRecording(m_record);
    }

public:
    explicit ItemActionsTest(const testing::TestDesktop& desktop) : m_desktop(desktop) {}

private Q_SLOTS:
    void init() {
        // Fresh drives for every test; the first drive's root has a blank in its name.
        m_drives = std::make_unique<QTemporaryDir>();
        m_cd1 = m_drives->filePath("CD ROM 1");
        m_cd2 = m_drives->filePath("cd2");
        QVERIFY(QDir().mkpath(m_cd1) && QDir().mkpath(m_cd2));
        // Written anew each time because theZipProbeOnTheCdServesADesktopStart removes it.
        QVERIFY(writeFile(m_work.filePath("Dllb.zip"), zipBytes));
        // The ZIP program is looked up through "Dllb.zip" in the working folder, so the folder has
        // to be set before the first Restart.
        QVERIFY(QDir::setCurrent(m_work.path()));
        m_record = m_drives->filePath("record.txt");
        // A started program inherits the environment as it is at its start, so the variable must
        // name this test's record file before any click.
        qputenv("KORVALIS_RECORD", QFile::encodeName(m_record));
    }

    // ---- Restart ------------------------------------------------------------------

    void availability_data() {
        QTest::addColumn<QString>("onCd1");  // extensions of item 0001 on each drive
        QTest::addColumn<QString>("onCd2");
        QTest::addColumn<bool>("readme");
        QTest::addColumn<bool>("install");
        QTest::addColumn<bool>("homepage");
        // clang-format off
        QTest::newRow("nothing") << "" << "" << false << false << false;
        QTest::newRow("help file only") << ".hlp" << "" << true << false << false;
        QTest::newRow("text file on drive 2") << "" << ".txt" << true << false << false;
        QTest::newRow("archive and shortcut") << ".zip .url" << "" << false << true << true;
        QTest::newRow("everything on drive 2") << "" << ".txt .zip .url" << true << true << true;
        // The shortcut counts on the drive that holds the archive only.
        QTest::newRow("shortcut on the other drive") << ".url" << ".zip" << false << true << false;
        // clang-format on
    }
    // The info file and the install each have a crossed-out twin, and exactly one of the two may
    // be visible. The home page link has no twin here; its program must be empty when the link is
    // hidden.
    void availability() {
        QFETCH(QString, onCd1);
        QFETCH(QString, onCd2);
        QFETCH(bool, readme);
        QFETCH(bool, install);
        QFETCH(bool, homepage);
        if (withoutZip()) QSKIP("needs the ZIP program");
        putItem(m_cd1, "0001", onCd1);
        putItem(m_cd2, "0001", onCd2);
        auto w = world();
        restartFor(*w, "0001");
        QCOMPARE(shown(*w, u"Readme"), readme);
        QCOMPARE(shown(*w, u"ReadmeNotDa_X"), !readme);
        QCOMPARE(shown(*w, u"Installieren"), install);
        QCOMPARE(shown(*w, u"InstallNotDa_X"), !install);
        QCOMPARE(shown(*w, u"Browser_URL"), homepage);
        QCOMPARE(w->searchMenu().HomepageProgramm, homepage ? recorderInDesktop() : QString());
        // Holds in the row without any item file as well: the ZIP program is found through
        // Dllb.zip, not through the item's archive.
        QCOMPARE(w->state.ZipProgramm, recorderInDesktop());
    }

    void afterRestartTheFoundPathIsTheArchive() {
        if (withoutZip()) QSKIP("needs the ZIP program");
        putItem(m_cd2, "0002", ".txt .zip .url");
        auto w = world();
        restartFor(*w, "0002");
        // The item has three files on the drive, and the text file and the shortcut are looked up
        // too. The path left in the state must be the archive's, whatever the order of the
        // lookups.
        QCOMPARE(w->state.GefundenerPfad, item(m_cd2, "0002", ".zip"));
        QCOMPARE(w->state.GefundenesLaufwerk, m_cd2);
        QCOMPARE(w->searchMenu().HomepageProgramm, recorderInDesktop());
    }

    void leadingZerosStayInEveryPath() {
        if (withoutZip()) QSKIP("needs the ZIP program");
        putItem(m_cd1, "7", ".txt .zip .url");  // the same item without its zeros
        auto w = world();
        restartFor(*w, "007");
        QVERIFY(!shown(*w, u"Readme"));
        QVERIFY(!shown(*w, u"Installieren"));
        // Same world, now with the right folder: this shows that the files were missed before
        // because of their name and not because the lookup failed altogether.
        putItem(m_cd1, "007", ".txt .zip .url");
        restartFor(*w, "007");
        QVERIFY(shown(*w, u"Readme"));
        QVERIFY(shown(*w, u"Installieren"));
        QCOMPARE(w->state.GefundenerPfad, item(m_cd1, "007", ".zip"));
    }

    void theHomePageLinkComesBack() {
        if (withoutZip()) QSKIP("needs the ZIP program");
        putItem(m_cd1, "0001", ".zip");
        putItem(m_cd1, "0002", ".zip .url");
        auto w = world();
        restartFor(*w, "0001");
        QVERIFY(!shown(*w, u"Browser_URL"));
        restartFor(*w, "0002");
        QVERIFY(shown(*w, u"Browser_URL"));
        // ... and follows the current record of the grid as well.
        search::Form1& f = w->searchMenu();
        // Row 2 holds 0002, which stands second in items(): the grid has its own order. Moving the
        // row must update the current item and the link without a call of Restart.
        QVERIFY(f.Data1().setCurrentRow(2));
        QCOMPARE(w->state.AktuelleLeitzahl, QString("0002"));
        QVERIFY(shown(*w, u"Browser_URL"));
        QVERIFY(f.Data1().setCurrentRow(0));
        QCOMPARE(w->state.AktuelleLeitzahl, QString("0001"));
        QVERIFY(!shown(*w, u"Browser_URL"));
    }

    void theZipProbeOnTheCdServesADesktopStart() {
        if (withoutZip()) QSKIP("needs the ZIP program");
        QVERIFY(QFile::remove(m_work.filePath("Dllb.zip")));
        putItem(m_cd1, "0001", ".zip");
        auto w = world();
        restartFor(*w, "0001");
        // The item's archive is on the drive, yet it does not serve to find the ZIP program, and
        // without a program the install stays hidden.
        QCOMPARE(w->state.ZipProgramm, QString());
        QVERIFY(!shown(*w, u"Installieren"));
        // The name is in upper case and in the root of the second drive, so the probe has to go
        // past the first drive and past the spelling "Dllb.zip".
        put(m_cd2, "DLLB.ZIP");
        restartFor(*w, "0001");
        QCOMPARE(w->state.ZipProgramm, recorderInDesktop());
        QVERIFY(shown(*w, u"Installieren"));
    }

    // Run by the ctest entry that builds the desktop without a ZIP program.
    void anArchiveWithoutAZipProgramIsCrossedOut() {
        if (!withoutZip()) QSKIP("runs in the desktop without a ZIP program");
        putItem(m_cd1, "0001", ".txt .zip .url");
        auto w = world();
        restartFor(*w, "0001");
        // Dllb.zip is in the working folder here too, so the empty answer comes from the desktop
        // and not from a missing probe file.
        QCOMPARE(w->state.ZipProgramm, QString());
        QVERIFY(!shown(*w, u"Installieren"));
        QVERIFY(shown(*w, u"InstallNotDa_X"));
        QVERIFY(shown(*w, u"Readme"));
        QVERIFY(shown(*w, u"Browser_URL"));  // the browser is still there
    }

    void withoutAnyDriveTheLastLookupStays() {
        if (withoutZip()) QSKIP("needs the ZIP program");
        putItem(m_cd2, "0002", ".zip .url");
        auto w = world();
        restartFor(*w, "0002");
        QVERIFY(shown(*w, u"Browser_URL"));
        w->state.CdLaufwerk1.clear();  // no drive known any more
        w->state.CdLaufwerk2.clear();
        // A value no lookup would give: if it is still there afterwards, Restart without drives
        // has not written the path.
        w->state.GefundenerPfad = "earlier";
        restartFor(*w, "0001");
        QCOMPARE(w->state.GefundenerPfad, QString("earlier"));
        // The path in the state is not empty, but both actions are crossed out: a path left over
        // from before does not count as a find.
        QVERIFY(shown(*w, u"ReadmeNotDa_X"));
        QVERIFY(shown(*w, u"InstallNotDa_X"));
        // The shortcut is looked for on the drive the earlier lookup left: 0001 has none.
        QCOMPARE(w->state.GefundenesLaufwerk, m_cd2);
        QVERIFY(!shown(*w, u"Browser_URL"));
        // 0002 has its shortcut on the second drive, so the link returns although both drive
        // entries are still empty.
        restartFor(*w, "0002");
        QVERIFY(shown(*w, u"Browser_URL"));
    }

    void restartWhileAnotherFormIsActiveLeavesGridAndFocus() {
        putItem(m_cd1, "0001", ".txt");
        auto w = world();
        QVERIFY(QTest::qWaitForWindowExposed(&w->frame));
        search::Form1& f = w->searchMenu();
        // Counts the grid's real Hide and Show events. Returning false lets each event go on to
        // the widget. The counter is destroyed before the world, and Qt then takes the filter off
        // by itself.
        struct Counter : QObject {
            int hides = 0, shows = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Hide) ++hides;
                if (e->type() == QEvent::Show) ++shows;
                return false;
            }
        } counter;
        testing::widget(f.DBGrid()).installEventFilter(&counter);

        restartFor(*w, "0001");  // in front: the grid is hidden and shown
        QCOMPARE(counter.hides, 1);
        QCOMPARE(counter.shows, 1);

        w->frame.form(shell::Menu::Main).show();
        QCOMPARE(w->state.AktuellesFormular, QString("Form0"));
        // Reset after the change of form, which may itself have hidden the grid; from here on only
        // Restart is counted.
        counter.hides = counter.shows = 0;
        // Taken after the main menu is in front, so the comparison covers Restart alone.
        QWidget* focus = QApplication::focusWidget();
        restartFor(*w, "0002");
        QCOMPARE(counter.hides, 0);
        QCOMPARE(counter.shows, 0);
        QCOMPARE(QApplication::focusWidget(), focus);
        QVERIFY(!shown(*w, u"Readme"));  // the actions still follow the item
    }

    void theOtherFormsRestart() {
        // Needed for the folder, which QImage::save does not create. The text written here is no
        // picture and is overwritten by the real one below.
        putItem(m_cd2, "0002", ".jpg");
        {
            QImage shot(64, 48, QImage::Format_RGB32);
            shot.fill(Qt::green);
            QVERIFY(shot.save(item(m_cd2, "0002", ".jpg"), "JPG"));
        }
        auto w = world();
        shell::MenuForm& visual = w->frame.form(shell::Menu::VisualIndex);
        // The visual index follows AktuelleLeitzahl and the detail menu further down
        // DetailLeitzahl, so each form needs its own entry set before its Restart.
        w->state.AktuelleLeitzahl = "0002";
        actions::Restart(visual, actions::visualIndexActions, w->context);
        QCOMPARE(visual.controls().control(u"Label1").caption, QString("0002"));

        shell::MenuForm& detail = w->frame.form(shell::Menu::Detail);
        w->state.DetailLeitzahl = "0002";
        actions::Restart(detail, actions::detailMenuActions, w->context);
        const platform::Control& image = detail.controls().control(u"Image1");
        QCOMPARE(image.tag, item(m_cd2, "0002", ".jpg"));
        // The 64 by 48 picture must have been scaled to the control's size in device pixels.
        QCOMPARE(image.picture.size(), detail.controls().deviceRect(u"Image1").size());
        // A threshold and not an exact colour, because JPEG is lossy: the 255 of pure green may
        // come back slightly changed.
        QCOMPARE(QColor(image.picture.pixel(10, 10)).green() > 200, true);

        // 0001 has no picture. The one shown for 0002 must give way to the built-in picture, and
        // the tag must be emptied with it.
        w->state.DetailLeitzahl = "0001";
        actions::Restart(detail, actions::detailMenuActions, w->context);
        QCOMPARE(detail.controls().control(u"Image1").tag, QString());
        QCOMPARE(detail.controls().control(u"Image1").picture, platform::resourcePicture(18));
    }

    // ---- info file and install ------------------------------------------------------

    void theArchivePathReachesTheZipProgramAsOneArgument() {
        if (withoutZip()) QSKIP("needs the ZIP program");
        // The path runs through "CD ROM 1". Split at its blanks it would reach the program as
        // three arguments; the recording must show one.
        putItem(m_cd1, "0001", ".zip");
        auto w = world({.realAssociations = true, .realPrograms = true});
        restartFor(*w, "0001");
        search::Form1& f = w->searchMenu();
        // Switched on by hand, so that the check at the end proves the install switched it off.
        f.controls().show(u"InstallHighlight");
        f.controls().clickOn(u"Installieren");
        const QList<QStringList> calls = waitForRecording(1);
        QCOMPARE(calls, (QList<QStringList>{{item(m_cd1, "0001", ".zip")}}));
        QVERIFY(!shown(*w, u"InstallHighlight"));
    }

    void bothInfoFilesOpenTextFirst() {
        if (withoutZip()) QSKIP("needs the ZIP program");
        putItem(m_cd1, "0001", ".txt .hlp");
        OrderedStarter starter;
        auto w = world({.realAssociations = true, .programs = &starter});
        restartFor(*w, "0001");
        w->searchMenu().controls().show(u"ReadmeHighlight");
        w->searchMenu().controls().clickOn(u"Readme");
        // The order is checked at the starter, where it is fixed; the record file depends on which
        // of the two programs writes first.
        QCOMPARE(starter.order, (QList<QStringList>{{recorderInDesktop(), item(m_cd1, "0001", ".txt")},
                                                    {recorderInDesktop(), item(m_cd1, "0001", ".hlp")}}));
        QList<QStringList> calls = waitForRecording(2);
        std::sort(calls.begin(), calls.end());  // two programs run at once
        QCOMPARE(calls, (QList<QStringList>{{item(m_cd1, "0001", ".hlp")}, {item(m_cd1, "0001", ".txt")}}));
        QVERIFY(!shown(*w, u"ReadmeHighlight"));
    }

    void aPathThatComesBackWithNulsIsStartedByTheSecondAttempt() {
        const QString folder = m_drives->filePath("Program Files/Zip Tool");
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + "/korvalis_recorder";
        // A link to the recorder under a path with two blanks: the start works only if both blanks
        // are back in their places.
        QVERIFY(QFile::link(QStringLiteral(KORVALIS_RECORDER), program));
        NulSeparatedLookup lookup;
        lookup.program = program;
        putItem(m_cd1, "0001", ".zip");
        auto w = world({.associations = &lookup, .realPrograms = true});
        restartFor(*w, "0001");
        // The stored path ends in "Program", which names no file, so the first start fails. The
        // second attempt asks the lookup again and puts blanks where the NULs are, which gives the
        // linked recorder.
        QCOMPARE(w->state.ZipProgramm, m_drives->filePath("Program"));  // up to the first NUL
        search::Form1& f = w->searchMenu();
        f.controls().show(u"InstallHighlight");
        f.controls().clickOn(u"Installieren");
        QCOMPARE(waitForRecording(1), (QList<QStringList>{{item(m_cd1, "0001", ".zip")}}));
        QCOMPARE(w->state.ZipProgramm, m_drives->filePath("Program"));  // not written
        QVERIFY(shown(*w, u"InstallHighlight"));                        // not hidden
    }

    void theSecondAttemptRunsOnlyAfterAFailedStart_data() {
        QTest::addColumn<QString>("answer");        // the lookup's answer for ZIP archives
        QTest::addColumn<QString>("zipProgramm");   // as left by Restart, or in its place
        QTest::addColumn<QStringList>("programs");  // every start, in order
        // clang-format off
        QTest::newRow("the program starts: one start, one argument") << "/usr/bin/unzip" << "/usr/bin/unzip" << QStringList{"/usr/bin/unzip"};
        QTest::newRow("failed: the rebuilt path starts") << "/usr/bin/unzip" << "/nicht/da" << QStringList{"/nicht/da", "/usr/bin/unzip"};
        // With a quote at the front the rebuilt path comes out empty, so the failed first start
        // remains the only one.
        QTest::newRow("failed, quote first: nothing to start") << "\"/usr/bin/unzip\"" << "/nicht/da" << QStringList{"/nicht/da"};
        // clang-format on
    }
    void theSecondAttemptRunsOnlyAfterAFailedStart() {
        QFETCH(QString, answer);
        QFETCH(QString, zipProgramm);
        QFETCH(QStringList, programs);
        putItem(m_cd1, "0001", ".zip");
        auto w = world({});
        w->fakes.associations.bySuffix[".zip"] = answer;
        restartFor(*w, "0001");
        QCOMPARE(w->state.ZipProgramm, answer);
        // Put in place after Restart, so the first attempt uses this value while the second one
        // still gets the lookup's answer. In the middle row "/nicht/da" fails and "/usr/bin/unzip"
        // follows.
        w->state.ZipProgramm = zipProgramm;
        w->fakes.programs.failing.insert("/nicht/da");
        w->searchMenu().controls().clickOn(u"Installieren");
        QStringList started;
        for (const auto& s : w->fakes.programs.starts) {
            started << s.program;
            // Both attempts must pass the archive as their single argument.
            QCOMPARE(s.arguments, QStringList{item(m_cd1, "0001", ".zip")});
        }
        QCOMPARE(started, programs);
    }

    // A start that fails is told in one line with the program and the real starter's
    // reason, whichever action started it; the install's first attempt is silent while
    // its second attempt follows, and told when there is nothing to try a second time.
    void aFailedStartNamesProgramAndReason_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<QString>("lookupAtClick");  // the association lookup's answer at the click
        QTest::addColumn<QString>("told");           // the program named on stderr
        // clang-format off
        QTest::newRow("info file") << ".txt" << "Readme" << "/gone/program" << "/gone/program";
        QTest::newRow("install's second attempt") << ".zip" << "Installieren" << "/gone/program" << "/gone/program";
        // Nothing is registered any more at the click, so there is no second attempt and the
        // failure of "/gone/first" is told.
        QTest::newRow("install, its ZIP program gone since Restart") << ".zip" << "Installieren" << QString() << "/gone/first";
        QTest::newRow("install, a quoted path: nothing for the second attempt") << ".zip" << "Installieren" << "\"/gone/program\"" << "/gone/first";
        // clang-format on
    }
    void aFailedStartNamesProgramAndReason() {
        QFETCH(QString, suffix);
        QFETCH(QString, hotSpot);
        QFETCH(QString, lookupAtClick);
        QFETCH(QString, told);
        putItem(m_cd1, "0001", suffix);
        auto w = world({.realPrograms = true});
        w->fakes.associations.bySuffix[suffix] = "/gone/program";
        restartFor(*w, "0001");
        // Differs from the lookup's answer, so the name in the message shows which of the
        // install's two attempts was reported. The info file does not use it.
        w->state.ZipProgramm = "/gone/first";
        // Null stands for "no answer" and takes the entry out, as if the program had been removed
        // after Restart.
        if (lookupAtClick.isNull())
            w->fakes.associations.bySuffix.remove(suffix);
        else
            w->fakes.associations.bySuffix[suffix] = lookupAtClick;
        const QString err = testing::stderrOf([&] { w->searchMenu().controls().clickOn(hotSpot); });
        // The whole output is compared, so a second line, such as one about the silent first
        // attempt, would fail the test too.
        QCOMPARE(err, QString("korvalis: cannot start \"%1\": no such file\n").arg(told));
    }

    // ---- print ----------------------------------------------------------------------

    void thePrintedImageIsTheFormAsDrawnWithItsHighlight() {
        auto w = world({});
        QVERIFY(QTest::qWaitForWindowExposed(&w->frame));
        search::Form1& f = w->searchMenu();
        f.controls().show(u"Drucken");
        // Taken with the highlight on and before the click, because printing switches the
        // highlight off again.
        const QImage expected = f.view()->formImage();
        f.controls().clickOn(u"DruckenAufrufen");
        QCOMPARE(w->fakes.printers.printed.size(), 1);
        QCOMPARE(w->fakes.printers.printed.first(), expected);
        QVERIFY(!shown(*w, u"Drucken"));
    }

    void theFormReachesAPdfPrinter() {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) QSKIP("pdftoppm (poppler-utils) is not installed");
        const QString pdf = m_drives->filePath("page.pdf");
        auto w = world({.pdfPrinter = pdf});
        QVERIFY(QTest::qWaitForWindowExposed(&w->frame));
        search::Form1& f = w->searchMenu();
        const QImage form = f.view()->formImage();
        f.controls().clickOn(u"DruckenAufrufen");
        QVERIFY(QFileInfo(pdf).size() > 0);
        QProcess render;
        // At 40 dots per inch the page is small enough to go through pixel by pixel. With
        // -singlefile the output is named page.png, without a page number.
        render.start("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, m_drives->filePath("page")});
        QVERIFY(render.waitForFinished(30000));
        QImage page(m_drives->filePath("page.png"));
        QVERIFY(!page.isNull());
        page = page.convertToFormat(QImage::Format_RGB32);
        // The ink on the page has the form's shape and, scaled down, its colours.
        QRect ink;
        // Grows a rectangle around each pixel that is clearly darker than white. The limit of 250
        // keeps nearly white pixels of the margin out.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (QColor(page.pixel(x, y)).lightness() < 250) ink |= QRect(x, y, 1, 1);
        // Also guards the division below: a blank page has an ink width of 0 and fails here,
        // before its height is used.
        QVERIFY(ink.width() > page.width() / 2);
        // The tolerance allows for edges rounded to whole pixels: a form of 4 to 3, a ratio of
        // 1.333, passes from about 1.283 to 1.383.
        QVERIFY(qAbs(double(ink.width()) / ink.height() - double(form.width()) / form.height()) < 0.05);
        // Both pictures are brought to the same 48 by 36 grid, so pixels can be compared in pairs,
        // and the smoothing evens out differences in fine lines and text.
        const QImage printed = page.copy(ink).scaled(48, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage shown =
            form.convertToFormat(QImage::Format_RGB32).scaled(48, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 48; ++x) {
                const QColor a(printed.pixel(x, y)), b(shown.pixel(x, y));
                difference += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
            }
        // The sum runs over 48 * 36 * 3 = 5184 channel values, so the mean must stay below 25 of
        // 255; white paper or a wrong form should lie well above that.
        QVERIFY2(difference / (48 * 36 * 3) < 25,
                 qPrintable(QString("mean difference %1").arg(difference / (48 * 36 * 3))));
    }
};

// The list of types is worked out before runInTestDesktop is entered, so the variable for a
// desktop without ZIP has to be set when the process starts.
int main(int argc, char** argv) {
    return testing::runInTestDesktop<ItemActionsTest, QApplication>(argc, argv, QStringLiteral(KORVALIS_RECORDER),
                                                                    desktopTypes());
}

#include "tst_itemactions.moc"

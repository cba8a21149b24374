// SPDX-License-Identifier: GPL-3.0-or-later
// The CD drives are temporary folders named after the drive letters they stand for.
#include "services/cd/CdLookup.h"
#include "tests/support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using shell::AppState;

namespace {

// Marks, in the foundPath and foundDrive columns, a state field that must still hold its earlier
// value. It is compared before at() is applied, since at() would turn it into a path.
const QString keep = QStringLiteral("<unchanged>");

// Counts what the lookup asks of the file system.
class CountingFileSystem final : public platform::FileSystem {
public:
    // Mutable because the overridden queries are const. File and folder checks share one counter.
    mutable int stats = 0, scans = 0;
    bool isFile(const QString& p) const override { return ++stats, m_real.isFile(p); }
    bool isDir(const QString& p) const override { return ++stats, m_real.isDir(p); }
    std::optional<QStringList> entries(const QString& d) const override { return ++scans, m_real.entries(d); }
    // Passed on uncounted, so resolving a link does not show up in the figures the test compares.
    std::optional<QString> realPath(const QString& p) const override { return m_real.realPath(p); }

private:
    platform::RealFileSystem m_real;
};

}  // namespace

// Runs the two steps of the CD lookup against folders in one temporary directory:
// CdLaufwerkeSuchen fills the drive fields of the state from a list of roots, then
// DateiAufCdSuchen tries a menu path on those drives and leaves the path and drive it settled on
// in the state. Tests that are not about the first step write CdLaufwerk1 themselves. The
// directory is shared by all tests and data rows, so cleanup empties it after each one.
class CdLookupTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Joins the text without normalising it, so an expected path such as
    // "E/ZIPDAT/../../outside.zip" keeps its dots and is compared literally.
    QString at(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    // A failed QVERIFY in here marks the test as failed but leaves just this helper; the calling
    // test goes on. The file is closed when f goes out of scope, so it is complete before a lookup
    // runs.
    void makeFile(const QString& relative) {
        const QString path = at(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
        f.write("x");
    }

    // Drives as the lookup sees them: folders below the temporary folder.
    QStringList drives(const QStringList& letters) {
        QStringList roots;
        for (const QString& letter : letters) {
            // Creates the root even when no file lies below it, so a row without files tests an
            // existing, empty drive. The order of the letters decides which root becomes drive 1
            // and which drive 2.
            QDir().mkpath(at(letter));
            roots.append(at(letter));
        }
        return roots;
    }

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }
    // Runs after every data row. Without it the file on G from "on both" would still be there in
    // "on neither", which expects a miss. removeRecursively deletes the folder itself too, so it
    // has to be made again for the next row.
    void cleanup() {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void drivesAreTheFirstTwoRoots_data() {
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QString>("driveBefore");
        QTest::addColumn<QString>("drive1");
        QTest::addColumn<QString>("drive2");
        // clang-format off
        QTest::newRow("drives E and G") << QStringList{"E", "G"} << "" << "E" << "G";
        QTest::newRow("one drive D") << QStringList{"D"} << "" << "D" << "";
        QTest::newRow("a third drive is ignored") << QStringList{"E", "G", "H"} << "" << "E" << "G";
        // Duplicates are dropped before the first two are taken: E, E, G gives E and G, not E
        // twice.
        QTest::newRow("the same root twice counts once") << QStringList{"E", "E", "G"} << "" << "E" << "G";
        // With no roots the two fields differ: drive 1 keeps "X", while drive 2 is emptied.
        QTest::newRow("no drive keeps drive 1") << QStringList{} << "X" << "X" << "";
        // clang-format on
    }
    void drivesAreTheFirstTwoRoots() {
        QFETCH(QStringList, roots);
        QFETCH(QString, driveBefore);
        QFETCH(QString, drive1);
        QFETCH(QString, drive2);
        testing::FakeDrives fake;
        fake.roots = roots;
        AppState state;
        state.CdLaufwerk1 = driveBefore;
        // A stale value, so the rows that expect an empty drive 2 fail unless the search really
        // clears it.
        state.CdLaufwerk2 = QStringLiteral("left over");
        cd::CdLaufwerkeSuchen(state, fake);
        QCOMPARE(state.CdLaufwerk1, drive1);
        QCOMPARE(state.CdLaufwerk2, drive2);
    }

    void lookup_data() {
        QTest::addColumn<QStringList>("letters");     // drives in order
        QTest::addColumn<QStringList>("files");       // below the temporary folder
        QTest::addColumn<QStringList>("unreadable");  // drive letters that fail every test
        QTest::addColumn<QString>("path");            // as the menus pass it
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("foundPath");   // below the temporary folder, or keep
        QTest::addColumn<QString>("foundDrive");  // letter, or keep

        const QString marker = QStringLiteral("\\ZIPDAT\\000\\000.zip");
        const QStringList eg{"E", "G"};
        // clang-format off
        QTest::newRow("on drive 1") << eg << QStringList{"E/ZIPDAT/000/000.zip"} << QStringList{} << marker << true << "E/ZIPDAT/000/000.zip" << "E";
        QTest::newRow("on both: drive 1 wins") << eg << QStringList{"E/ZIPDAT/000/000.zip", "G/ZIPDAT/000/000.zip"} << QStringList{} << marker << true << "E/ZIPDAT/000/000.zip" << "E";
        QTest::newRow("only on drive 2") << eg << QStringList{"G/ZIPDAT/000/000.zip"} << QStringList{} << marker << true << "G/ZIPDAT/000/000.zip" << "G";
        // A miss still writes both fields: E is tried first, then G, and the path built for G
        // stays behind.
        QTest::newRow("on neither: last drive tried") << eg << QStringList{} << QStringList{} << marker << false << "G/ZIPDAT/000/000.zip" << "G";
        QTest::newRow("one drive, missing") << QStringList{"D"} << QStringList{} << QStringList{} << "\\ZIPDAT\\0001\\0001.txt" << false << "D/ZIPDAT/0001/0001.txt" << "D";
        // The file exists on both drives, so a result on G shows that E was passed over because it
        // fails its tests, not because the file is absent.
        QTest::newRow("drive 1 unreadable, file on drive 2") << eg << QStringList{"E/ZIPDAT/000/000.zip", "G/ZIPDAT/000/000.zip"} << QStringList{"E"} << marker << true << "G/ZIPDAT/000/000.zip" << "G";
        QTest::newRow("no drive: nothing written") << QStringList{} << QStringList{"E/ZIPDAT/000/000.zip"} << QStringList{} << marker << false << keep << keep;
        // The path reported has the spelling found on the disc, not the one asked for.
        QTest::newRow("names in other case") << eg << QStringList{"E/zipdat/000/000.ZIP"} << QStringList{} << marker << true << "E/zipdat/000/000.ZIP" << "E";
        QTest::newRow("ISO version suffix") << eg << QStringList{"G/ZIPDAT/000/000.ZIP;1"} << QStringList{} << marker << true << "G/ZIPDAT/000/000.ZIP;1" << "G";
        // ZIPDAT exists because of x.zip, so the operating system would resolve this path to
        // outside.zip, above the drive root. The lookup must report a miss all the same, with the
        // dots left in the path.
        QTest::newRow("item number with ..") << QStringList{"E"} << QStringList{"outside.zip", "E/ZIPDAT/x.zip"} << QStringList{} << "\\ZIPDAT\\..\\..\\outside.zip" << false << "E/ZIPDAT/../../outside.zip" << "E";
        // Here the dots lead to E/...zip, which exists and lies inside the drive. It is still a
        // miss: a ".." part is refused wherever it leads.
        QTest::newRow("item number ..") << QStringList{"E"} << QStringList{"E/...zip", "E/ZIPDAT/x.zip"} << QStringList{} << "\\ZIPDAT\\..\\...zip" << false << "E/ZIPDAT/../...zip" << "E";
        // The operating system would treat the doubled separator as one and find E/ZIPDAT/000.zip;
        // the lookup must not.
        QTest::newRow("empty part") << QStringList{"E"} << QStringList{"E/ZIPDAT/000.zip"} << QStringList{} << "\\ZIPDAT\\\\000.zip" << false << "E/ZIPDAT//000.zip" << "E";
        QTest::newRow("drive-relative name") << eg << QStringList{"G/DLLB.ZIP"} << QStringList{} << "Dllb.zip" << true << "G/DLLB.ZIP" << "G";
        // With no match on the disc to take a spelling from, the path keeps the name as it was
        // asked for.
        QTest::newRow("drive-relative name, missing") << eg << QStringList{} << QStringList{} << "Dllb.zip" << false << "G/Dllb.zip" << "G";
        // Creating "inner" makes 000.zip a folder on E. The lookup does not accept it and goes on
        // to G, where nothing is found.
        QTest::newRow("a folder is no file") << eg << QStringList{"E/ZIPDAT/000/000.zip/inner"} << QStringList{} << marker << false << "G/ZIPDAT/000/000.zip" << "G";
        // clang-format on
    }
    void lookup() {
        QFETCH(QStringList, letters);
        QFETCH(QStringList, files);
        QFETCH(QStringList, unreadable);
        QFETCH(QString, path);
        QFETCH(bool, found);
        QFETCH(QString, foundPath);
        QFETCH(QString, foundDrive);

        for (const QString& f : files) makeFile(f);
        testing::FakeDrives fake;
        fake.roots = drives(letters);
        testing::FakeFileSystem fileSystem;
        for (const QString& letter : unreadable) fileSystem.unreadable.insert(at(letter));

        AppState state;
        cd::CdLaufwerkeSuchen(state, fake);
        // Set after the drive search and just before the lookup, so a row with keep can tell "not
        // written" from "written empty".
        state.GefundenerPfad = QStringLiteral("earlier path");
        state.GefundenesLaufwerk = QStringLiteral("earlier drive");
        const QString asked = path;

        QCOMPARE(cd::DateiAufCdSuchen(state, fileSystem, path), found);
        // Fails if the lookup changes the caller's string, for instance while turning backslashes
        // into slashes.
        QCOMPARE(path, asked);
        QCOMPARE(state.GefundenerPfad, foundPath == keep ? QStringLiteral("earlier path") : at(foundPath));
        QCOMPARE(state.GefundenesLaufwerk, foundDrive == keep ? QStringLiteral("earlier drive") : at(foundDrive));
    }

    // A symbolic link on the disc counts only while its target lies on the same drive: a
    // link to a file of the machine is no file of the collection.
    void symbolicLinks_data() {
        QTest::addColumn<QStringList>("files");  // below the temporary folder
        QTest::addColumn<QStringList>("links");  // "link=target", both below the temporary folder
        QTest::addColumn<QString>("drive");      // the drive root, below the temporary folder
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");

        const QString info = QStringLiteral("\\ZIPDAT\\0001\\0001.txt");
        // clang-format off
        QTest::newRow("file linked out of the root") << QStringList{"secret"} << QStringList{"E/ZIPDAT/0001/0001.txt=secret"} << "E" << info << false;
        QTest::newRow("file linked out, found by a case-blind match") << QStringList{"secret"} << QStringList{"E/zipdat/0001/0001.TXT=secret"} << "E" << info << false;
        QTest::newRow("folder linked out of the root") << QStringList{"elsewhere/0001/0001.txt"} << QStringList{"E/ZIPDAT=elsewhere"} << "E" << info << false;
        // The target is on another drive folder, but not on the drive being searched, so it counts
        // as outside.
        QTest::newRow("link into a neighbouring drive") << QStringList{"G/ZIPDAT/0001/0001.txt"} << QStringList{"E/ZIPDAT=G/ZIPDAT"} << "E" << info << false;
        QTest::newRow("link that stays on the disc") << QStringList{"E/DATA/0001.txt"} << QStringList{"E/ZIPDAT/0001/0001.txt=E/DATA/0001.txt"} << "E" << info << true;
        // The file's real path starts with media/cd0, not E. It counts as on the drive only if the
        // root is resolved as well before the two are compared.
        QTest::newRow("drive root that is itself a link") << QStringList{"media/cd0/ZIPDAT/0001/0001.txt"} << QStringList{"E=media/cd0"} << "E" << info << true;
        QTest::newRow("dangling link") << QStringList{} << QStringList{"E/ZIPDAT/0001/0001.txt=gone"} << "E" << info << false;
        // clang-format on
    }
    void symbolicLinks() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, links);
        QFETCH(QString, drive);
        QFETCH(QString, path);
        QFETCH(bool, found);

        for (const QString& f : files) makeFile(f);
        for (const QString& link : links) {
            // The text before the first "=" names the link; everything after it is the target. The
            // link's parent folder must exist before the link can be made.
            const QString name = at(link.section(QLatin1Char('='), 0, 0));
            QVERIFY(QDir().mkpath(QFileInfo(name).path()));
            QVERIFY2(QFile::link(at(link.section(QLatin1Char('='), 1)), name), qPrintable(link));
        }
        AppState state;
        state.CdLaufwerk1 = at(drive);
        testing::FakeFileSystem fileSystem;
        QCOMPARE(cd::DateiAufCdSuchen(state, fileSystem, path), found);
        // Holds for the misses too: the drive tried is reported even when its link is refused.
        QCOMPARE(state.GefundenesLaufwerk, at(drive));
    }

    // The lookup runs several times per timer tick: a file written as it is on the disc
    // costs one stat and no directory scan.
    void exactNameCostsOneStat() {
        makeFile(QStringLiteral("E/ZIPDAT/000/000.zip"));
        AppState state;
        state.CdLaufwerk1 = at(QStringLiteral("E"));
        CountingFileSystem fileSystem;
        QVERIFY(cd::DateiAufCdSuchen(state, fileSystem, QStringLiteral("\\ZIPDAT\\000\\000.zip")));
        QCOMPARE(fileSystem.stats, 1);
        QCOMPARE(fileSystem.scans, 0);
    }

    // The names of a folder searched without regard to case are kept while the folder is
    // unchanged (a miss on drive 1 searches its ZIPDAT folder on every look-up): a name
    // added to a kept folder is found all the same, in its folder and in the folder above.
    void keptFolderNamesFollowChanges() {
        makeFile(QStringLiteral("E/ZIPDAT/A001/A001.TXT"));
        QTest::qSleep(2100);  // older than the two seconds in which timestamps may blur
        const platform::RealFileSystem fileSystem;
        AppState state;
        state.CdLaufwerk1 = at(QStringLiteral("E"));
        // Asks in lower case for names stored in upper case, so the exact name fails and the
        // folders ZIPDAT and A001 are searched by their entries.
        QVERIFY(cd::DateiAufCdSuchen(state, fileSystem, QStringLiteral("\\ZIPDAT\\a001\\a001.txt")));
        // These two misses come after both folders have been read, so the later hits cannot come
        // from names kept at this point.
        QVERIFY(!cd::DateiAufCdSuchen(state, fileSystem, QStringLiteral("\\ZIPDAT\\a002\\a002.txt")));
        QVERIFY(!cd::DateiAufCdSuchen(state, fileSystem, QStringLiteral("\\ZIPDAT\\a001\\a001.hlp")));
        makeFile(QStringLiteral("E/ZIPDAT/A002/A002.TXT"));
        // Adds a name to A001 without changing the entries of ZIPDAT, so a change check on the
        // upper folder alone would miss it.
        makeFile(QStringLiteral("E/ZIPDAT/A001/A001.HLP"));
        QVERIFY(cd::DateiAufCdSuchen(state, fileSystem, QStringLiteral("\\ZIPDAT\\a002\\a002.txt")));
        QCOMPARE(state.GefundenerPfad, at(QStringLiteral("E/ZIPDAT/A002/A002.TXT")));
        QVERIFY(cd::DateiAufCdSuchen(state, fileSystem, QStringLiteral("\\ZIPDAT\\a001\\a001.hlp")));
        QCOMPARE(state.GefundenerPfad, at(QStringLiteral("E/ZIPDAT/A001/A001.HLP")));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CdLookupTest)
#include "tst_cdlookup.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/CommandLine.h"
#include "tests/support/DiscImageMaker.h"

#include <QTemporaryDir>
#include <QTest>

using shell::ParsedCommandLine;

// Passes argument lists, without the program's name, straight to shell::parseCommandLine and
// checks the result it returns. The action says whether to run, fail or show help; a run carries
// options and notes, the other two a message and an exit code. The parser looks at the paths it is
// given on disk, so several tests first make temporary folders, files and CD images.
class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsRunWithNothingSet() {
        auto p = shell::parseCommandLine({});
        QCOMPARE(p.action, ParsedCommandLine::Action::Run);
        QVERIFY(p.options.catalogFile.isEmpty());
        QVERIFY(p.options.cdRoots.isEmpty());
    }

    void cdRootsKeepDriveOrder() {
        QTemporaryDir a, b;
        // Both spellings, "--cd x" and "--cd=x", must feed the same list, in the order given: b is
        // drive 1, a is drive 2.
        auto p = shell::parseCommandLine({"--cd", b.path(), "--cd=" + a.path(), "--catalog", "x.mdb"});
        QCOMPARE(p.action, ParsedCommandLine::Action::Run);
        QCOMPARE(p.options.cdRoots, QStringList({b.path(), a.path()}));
        QCOMPARE(p.options.catalogFile, QString("x.mdb"));
    }

    // A disc's mount point appears when the disc is mounted: given before, its drive is
    // empty for now, and stderr says so.
    void cdFolderNotThereYet() {
        QTemporaryDir parent;
        // Never created, so the folder is still missing when the arguments are parsed.
        const QString later = parent.filePath("KORVALIS1");
        auto p = shell::parseCommandLine({"--cd", later});
        QCOMPARE(p.action, ParsedCommandLine::Action::Run);
        // The missing folder keeps its place in the list, so the drive numbers do not shift.
        QCOMPARE(p.options.cdRoots, QStringList{later});
        QCOMPARE(p.notes.size(), 1);
        QVERIFY2(p.notes.first().contains(later) && p.notes.first().contains("empty for now"),
                 qPrintable(p.notes.first()));
        // The parent folder exists and brings no note, so the note above is due to the missing
        // folder.
        QVERIFY(shell::parseCommandLine({"--cd", parent.path()}).notes.isEmpty());
    }

    // Images as drives: told by their bytes, whatever their names; after --cd.
    void cdImages() {
        QTemporaryDir dir;
        QVERIFY(testing::putFile(dir.filePath("tree/ZIPDAT/000/000.zip"), "x"));
        const QString iso = dir.filePath("CD1.iso"), named = dir.filePath("disc two.img");
        // The copy has the same bytes under another ending and with a space in its name.
        QVERIFY(testing::makeIso(dir.filePath("tree"), iso) && QFile::copy(iso, named));
        auto p = shell::parseCommandLine({iso, named});
        QCOMPARE(p.action, ParsedCommandLine::Action::Run);
        QCOMPARE(p.options.cdRoots, (QStringList{iso, named}));
        p = shell::parseCommandLine({"--cd", dir.path(), iso});
        QCOMPARE(p.options.cdRoots, (QStringList{dir.path(), iso}));
        // An image may also follow --cd, where a folder would stand.
        p = shell::parseCommandLine({"--cd", iso});
        QCOMPARE(p.options.cdRoots, QStringList{iso});

        QVERIFY(testing::putFile(dir.filePath("notes.iso"), "text"));
        // In turn: a text file named like an image, a file that does not exist, three images, and
        // an image after two --cd folders. The last two ask for a third drive where there are two.
        // Each list ends with the argument the message must name.
        for (const QStringList& bad : QList<QStringList>{{dir.filePath("notes.iso")},
                                                         {dir.filePath("absent.iso")},
                                                         {iso, iso, iso},
                                                         {"--cd", dir.path(), "--cd", dir.path(), iso}}) {
            p = shell::parseCommandLine(bad);
            QCOMPARE(p.action, ParsedCommandLine::Action::Fail);
            QVERIFY2(p.message.contains(bad.last()), qPrintable(p.message));
        }
    }

    void qtOwnOptionsAreLeftToQt_data() {
        QTest::addColumn<QStringList>("args");
        // The parser has to step over "offscreen" as the value of -platform; taken alone it would
        // be a stray argument. The options around --catalog show that parsing goes on after Qt's
        // own.
        QTest::newRow("one dash") << QStringList{"-platform", "offscreen", "--catalog", "a.mdb", "-reverse"};
        // With "=" the value is part of the option, so no further argument is skipped. -catalog
        // with one dash counts as --catalog.
        QTest::newRow("two dashes and =") << QStringList{"--platform=offscreen", "-catalog", "a.mdb"};
        QTest::newRow("display and style") << QStringList{"-display", ":1", "-style", "fusion", "--catalog=a.mdb"};
    }
    void qtOwnOptionsAreLeftToQt() {
        QFETCH(QStringList, args);
        auto p = shell::parseCommandLine(args);
        QCOMPARE(p.action, ParsedCommandLine::Action::Run);
        QCOMPARE(p.options.catalogFile, QString("a.mdb"));
    }

    void badInputFailsWithCodeTwo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mentions");
        // clang-format off
        QTest::newRow("unknown option") << QStringList{"--fullscreen"} << "'--fullscreen'";
        QTest::newRow("unknown short option") << QStringList{"-v"} << "'-v'";
        QTest::newRow("unknown one-dash word") << QStringList{"-verbose"} << "'-verbose'";
        QTest::newRow("catalog twice") << QStringList{"--catalog", "a.mdb", "--catalog", "b.mdb"} << "--catalog";
        // --cdrom begins with --cd but must not be taken for it; the valid option before it does
        // not save the run.
        QTest::newRow("unknown option after a good one") << QStringList{"--cd", "/", "--cdrom", "/"} << "--cdrom";
        QTest::newRow("catalog without file") << QStringList{"--catalog"} << "--catalog";
        QTest::newRow("cd without folder") << QStringList{"--cd"} << "--cd";
        // The folder is valid each time, so only the count is wrong: two drives are the limit.
        QTest::newRow("cd three times") << QStringList{"--cd", "/", "--cd", "/", "--cd", "/"} << "--cd";
        // The test's own executable surely exists, so it is refused for what it is and not for
        // being absent.
        QTest::newRow("cd a file") << QStringList{"--cd", QCoreApplication::applicationFilePath()} << "neither a folder nor a CD image";
        // A catalog is accepted only after its option; a bare argument has to be a CD image.
        QTest::newRow("stray argument") << QStringList{"Korvalis.mdb"} << "Korvalis.mdb";
        QTest::newRow("version with an argument") << QStringList{"--version", "extra"} << "unexpected argument 'extra'";
        // clang-format on
    }
    void badInputFailsWithCodeTwo() {
        QFETCH(QStringList, args);
        QFETCH(QString, mentions);
        auto p = shell::parseCommandLine(args);
        QCOMPARE(p.action, ParsedCommandLine::Action::Fail);
        // Every kind of bad input shares exit code 2, while help below ends with 0.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(p.message.contains(mentions), qPrintable(p.message));
    }

    void helpListsEveryOption() {
        auto p = shell::parseCommandLine({"--help"});
        QCOMPARE(p.action, ParsedCommandLine::Action::ShowHelp);
        QCOMPARE(p.exitCode(), 0);
        for (const char* o : {"--catalog", "--cd", "--version", "--help"}) QVERIFY(p.message.contains(o));
    }
};

// The application object exists before the data functions run, which applicationFilePath() in the
// "cd a file" row needs.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"

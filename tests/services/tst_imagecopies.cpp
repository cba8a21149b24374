// SPDX-License-Identifier: GPL-3.0-or-later
// Files inside CD images handed to other programs: copied out into the cache folder on
// demand, read-only, under their names on the disc, reused while the image is unchanged.
#include "model/cd/IsolatedImageReader.h"
#include "services/ProgramStart.h"
#include "services/DiscImages.h"
#include "services/ImageCopies.h"
#include "tests/support/DiscImageMaker.h"
#include "tests/support/FakePlatform.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Checks how paths that lead into a CD image become real files in a cache folder. initTestCase()
// builds two images from one small tree; each test then takes a cache folder of its own, and those
// working on an image have it listed with check() before they ask for a file. Most tests call
// ImageCopies directly, while the last one goes through shell::startProgram(), which uses the
// shared cd::programImages() and the cache folder from the environment. Helpers report a failed
// read as a value that no expected result equals.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Keeps only the nine permission bits, so file type and sticky bits do not disturb the comparison;
// -1 means that stat failed and equals no mode.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

}  // namespace

class ImageCopiesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Both images hold the same files and differ in how they are made, so one can replace the
    // other as a changed image with equal contents.
    QString m_level1, m_joliet;
    const QByteArray m_zip = QByteArray(7000, 'z');

private Q_SLOTS:
    void initTestCase() {
        const QString tree = m_dir.filePath("tree");
        QVERIFY(testing::putFile(tree + "/ZIPDAT/0001/0001.zip", m_zip));
        QVERIFY(testing::putFile(tree + "/TULMIX/SETUP.EXE", "setup"));
        QVERIFY(testing::putFile(tree + "/TULMIX/DATA1.CAB", "part"));
        QVERIFY(testing::putFile(tree + "/TULMIX/SUB/MORE.DAT", "more"));
        QVERIFY(testing::putFile(tree + "/ELSE/OTHER.TXT", "other"));
        m_level1 = m_dir.filePath("level1.iso");
        m_joliet = m_dir.filePath("joliet.iso");
        QVERIFY(testing::makeIso(tree, m_level1, {"-iso-level", "1"}));
        QVERIFY(testing::makeIso(tree, m_joliet));
    }

    void aCopyIsARealReadOnlyFile() {
        QTemporaryDir cache;
        cd::DiscImages images(cd::listDiscImageIsolated);
        QVERIFY(images.check(m_level1));
        cd::ImageCopies copies(images, cache.filePath("korvalis"));
        // The path is the image's own path followed by the path inside it. It is asked in lower
        // case here, while the copy carries the upper-case name from the disc.
        const auto copy = copies.realFile(m_level1 + "/zipdat/0001/0001.zip");
        QVERIFY(copy);
        QVERIFY2(copy->startsWith(cache.filePath("korvalis") + "/"), qPrintable(*copy));
        QVERIFY2(copy->endsWith("/ZIPDAT/0001/0001.ZIP"), "the name on the disc, without its ';1'");
        // 7000 bytes are three CD sectors of 2048 and 856 bytes of a fourth, so a copy rounded up
        // to whole sectors would differ.
        QCOMPARE(contents(*copy), m_zip);
        QCOMPARE(modeOf(*copy), 0400);
        QCOMPARE(modeOf(cache.filePath("korvalis")), 0700);

        // Asked again: the same copy, not written anew.
        const QFileInfo before(*copy);
        // Another spelling of the same entry must lead to the same copy, not to a second one.
        QCOMPARE(copies.realFile(m_level1 + "/ZIPDAT/0001/0001.ZIP"), copy);
        QCOMPARE(QFileInfo(*copy).lastModified(), before.lastModified());

        QCOMPARE(copies.realFile("/etc/hostname"), std::optional<QString>("/etc/hostname"));  // no image: as it is
        // An entry that the image does not have gives no path at all, so the caller can tell it
        // from a usable file.
        QVERIFY(!copies.realFile(m_level1 + "/ZIPDAT/0002/0002.zip"));
    }

    // A changed image gets copies of its own; the old ones stay for a program still
    // reading them.
    void aChangedImageIsCopiedAnew() {
        QTemporaryDir cache, work;
        const QString image = work.filePath("CD.iso");
        QVERIFY(QFile::copy(m_level1, image));
        cd::DiscImages images(cd::listDiscImageIsolated);
        QVERIFY(images.check(image));
        cd::ImageCopies copies(images, cache.path());
        const auto first = copies.realFile(image + "/ZIPDAT/0001/0001.zip");
        // QFile::copy does not overwrite an existing file, so the old image has to be removed
        // first.
        QVERIFY(QFile::remove(image) && QFile::copy(m_joliet, image));
        // Lists the image again after the swap, so that the next realFile() works with the new
        // file's entries.
        QVERIFY(images.check(image));
        const auto second = copies.realFile(image + "/ZIPDAT/0001/0001.zip");
        // The ZIP's contents are equal in both images, so the differing path is what shows that a
        // new copy was made.
        QVERIFY(first && second && *first != *second);
        QVERIFY(QFileInfo::exists(*first));
        QCOMPARE(contents(*second), m_zip);
    }

    void aSetupComesWithItsFolder() {
        QTemporaryDir cache;
        cd::DiscImages images(cd::listDiscImageIsolated);
        QVERIFY(images.check(m_joliet));
        cd::ImageCopies copies(images, cache.path());
        // The true asks for the whole folder of the file: its neighbour DATA1.CAB and the
        // subfolder SUB come along.
        const auto setup = copies.realFile(m_joliet + "/TULMIX/SETUP.EXE", true);
        QVERIFY(setup);
        const QString folder = QFileInfo(*setup).path();
        QCOMPARE(contents(folder + "/DATA1.CAB"), QByteArray("part"));
        QCOMPARE(contents(folder + "/SUB/MORE.DAT"), QByteArray("more"));
        // The folder's parent stands for the image's root, so this looks where ELSE would lie if
        // the whole disc had been copied.
        QVERIFY(!QFileInfo::exists(folder + "/../ELSE/OTHER.TXT"));
    }

    void earlierCopiesAreCutToTheBudget() {
        QTemporaryDir cache;
        for (const char* run : {"old", "newer"}) {
            QVERIFY(testing::putFile(cache.filePath(QString(run) + "/a.bin"), QByteArray(1000, 'x')));
            QTest::qWait(20);  // distinct modification times
        }
        cd::DiscImages images(cd::listDiscImageIsolated);
        cd::ImageCopies copies(images, cache.path());
        // Two folders of 1000 bytes make 2000, over the budget of 1500. Dropping the older one
        // leaves 1000, which fits, so the newer one stays.
        copies.trimEarlierCopies(1500);
        QVERIFY(!QFileInfo::exists(cache.filePath("old")));
        QVERIFY(QFileInfo::exists(cache.filePath("newer/a.bin")));
    }

    // The program start hands the started program real files: the program itself from
    // the image with its folder, and the document.
    void startedProgramsGetRealFiles() {
        QTemporaryDir cache;
        // Set before the start, so the copies land in the temporary folder and not in the user's
        // own cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        // startProgram() takes no image list, so the image must be listed in the shared one.
        QVERIFY(cd::programImages().check(m_joliet));
        testing::FakePrograms programs;
        QVERIFY(shell::startProgram(programs, m_joliet + "/TULMIX/SETUP.EXE", {m_joliet + "/zipdat/0001/0001.zip"}));
        QCOMPARE(programs.starts.size(), 1);
        // A reference into the list of starts: it is used only up to the next start, since a list
        // that grows may move its elements.
        const auto& start = programs.starts.first();
        QVERIFY2(start.program.startsWith(cache.filePath("korvalis/")), qPrintable(start.program));
        QCOMPARE(contents(start.program), QByteArray("setup"));
        QCOMPARE(start.arguments.size(), 1);
        QCOMPARE(contents(start.arguments.first()), m_zip);
        // A document outside any image is passed on under its own path.
        QVERIFY(shell::openWithProgram(programs, "/usr/bin/true", "/etc/hostname"));
        QCOMPARE(programs.starts.last().arguments, QStringList{"/etc/hostname"});
    }
};

QTEST_GUILESS_MAIN(ImageCopiesTest)
#include "tst_imagecopies.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/real/MountInfo.h"
#include "platform/real/RealDrives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A machine with a disc in /dev/sr1, one in /dev/sr0 mounted under a name with a blank,
// an ISO image on a loop device, a UDF disc, and everything else a desktop mounts.
const QByteArray sampleMountInfo =
    "21 26 0:20 / /sys rw,nosuid,nodev,noexec,relatime shared:7 - sysfs sysfs rw\n"
    "26 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro\n"
    "30 26 8:17 / /media/usb rw,relatime shared:12 - vfat /dev/sdb1 rw,fmask=0022\n"
    "412 26 11:1 / /media/user/KORVALIS_2 ro,nosuid,nodev,relatime shared:230 - iso9660 /dev/sr1 ro,nojoliet\n"
    "398 26 11:0 / /media/user/KORVALIS\\0401 ro,nosuid,nodev,relatime shared:220 - iso9660 /dev/sr0 ro\n"
    "501 26 7:3 / /mnt/cd\\134image ro,relatime shared:300 master:2 - iso9660 /dev/loop3 ro\n"
    "520 26 7:4 / /mnt/dvd ro,relatime shared:310 - udf /dev/loop4 ro\n"
    "530 26 11:2 / /mnt/audio ro,relatime - fuse.cdfs cdfs ro\n"
    "540 26 0:50 / /srv/sr ro,relatime - nfs server:/dev/sr ro\n"
    "garbage line\n";

}  // namespace

// Optical drive detection is checked at two levels: the parser and its unescaping on bytes in
// memory, and RealDrives on a mount table in a temporary file, so the mounts of the test machine
// play no part.
class DrivesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The sample lists KORVALIS_2 before KORVALIS 1; the result turns them round because a blank
    // sorts before an underscore. The file system type decides, not the device: loop devices and
    // fuse.cdfs count, the nfs line does not although its source ends in /dev/sr.
    void opticalMountsSorted() {
        const QStringList expected{"/media/user/KORVALIS 1", "/media/user/KORVALIS_2", "/mnt/audio",
                                   "/mnt/cd\\image", "/mnt/dvd"};
        QCOMPARE(platform::opticalMountPoints(sampleMountInfo), expected);
    }

    void escapes_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("plain");
        // The field holds \0401: three octal digits make the blank, and the 1 after them stays
        // text.
        QTest::newRow("blank") << QByteArray("/media/CD\\0401") << QByteArray("/media/CD 1");
        QTest::newRow("tab and newline") << QByteArray("a\\011b\\012c") << QByteArray("a\tb\nc");
        QTest::newRow("backslash") << QByteArray("x\\134y") << QByteArray("x\\y");
        // 9 is no octal digit and \04 ends one digit short, so both stay as they are.
        QTest::newRow("not an escape") << QByteArray("x\\9y\\04") << QByteArray("x\\9y\\04");
    }
    void escapes() {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, plain);
        QCOMPARE(platform::unescapeMountField(field), plain);
    }

    void configuredRootsWinAndAreAbsolute() {
        QTemporaryDir dir;
        QFile info(dir.filePath("mountinfo"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write(sampleMountInfo);
        // Closing flushes the text to disk before RealDrives opens the file by name.
        info.close();

        // With no configured roots the mount table decides, giving the five mounts of the sample.
        const platform::RealDrives fromMounts({}, info.fileName());
        QCOMPARE(fromMounts.cdRoots().size(), 5);

        QDir::setCurrent(dir.path());
        // The relative cd2/ is resolved against the current directory, hence setCurrent first, and
        // loses its slash. The configured order is kept, not sorted, and neither folder has to
        // exist.
        const platform::RealDrives configured({"cd2/", dir.filePath("cd1")}, info.fileName());
        QCOMPARE(configured.cdRoots(), (QStringList{dir.filePath("cd2"), dir.filePath("cd1")}));
    }

    // A mount table that cannot be opened gives an empty list, not an error.
    void unreadableMountInfoMeansNoDrive() {
        const platform::RealDrives drives({}, QStringLiteral("/nonexistent/mountinfo"));
        QCOMPARE(drives.cdRoots(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(DrivesTest)
#include "tst_drives.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/MountInfo.h"
#include "services/real/OpticalDrives.h"
#include "services/real/RealDrives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A machine with a disc in /dev/sr1, one in /dev/sr0 mounted under a name with a blank
// (and once more elsewhere), ISO images on loop devices and through FUSE, a UDF image,
// a disc read through a CD file system without /dev name, and everything else a
// desktop mounts: a USB stick holding an ISO image, an ext4 image on a loop device.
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
    "550 26 0:61 / /home/user/iso ro,nosuid,nodev - fuse.fuseiso fuseiso ro,user_id=1000\n"
    "560 26 8:32 / /media/usb2 ro - iso9660 /dev/sdc ro\n"
    "570 26 7:5 / /mnt/img rw - ext4 /dev/loop5 rw\n"
    "580 26 11:0 / /mnt/again ro - iso9660 /dev/sr0 ro\n"
    "garbage line\n";

using Kind = platform::OpticalMount::Kind;

// A mount table line for a test machine: `device` mounted at `point`.
QByteArray mountLine(int id, const QString& device, const QString& point) {
    QByteArray numbers = "0:70", type = "fuse.fuseiso", source = "fuseiso";
    if (device.startsWith("/dev/sr")) numbers = "11:" + device.mid(7).toLatin1(), type = "iso9660";
    if (device.startsWith("/dev/loop")) numbers = "7:" + device.mid(9).toLatin1(), type = "iso9660";
    if (device.startsWith("/dev/")) source = device.toLatin1();
    return QByteArray::number(id) + " 26 " + numbers + " / " + QFile::encodeName(point).replace(" ", "\\040") +
           " ro - " + type + " " + source + " ro\n";
}

}  // namespace

class DrivesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opticalMountsInTableOrder() {
        const QList<platform::OpticalMount> expected{{Kind::Drive, "/dev/sr1", "/media/user/KORVALIS_2"},
                                                     {Kind::Drive, "/dev/sr0", "/media/user/KORVALIS 1"},
                                                     {Kind::Loop, "/dev/loop3", "/mnt/cd\\image"},
                                                     {Kind::Loop, "/dev/loop4", "/mnt/dvd"},
                                                     {Kind::Drive, "/dev/sr2", "/mnt/audio"},
                                                     {Kind::Fuse, "/home/user/iso", "/home/user/iso"}};
        QCOMPARE(platform::opticalMounts(sampleMountInfo), expected);
    }

    // One run: the drives keep their places whatever is mounted, each at its disc's
    // mount point now, or at its device (where no file lies) while it holds no disc.
    void drivesOfARun() {
        platform::OpticalDrives drives;
        using M = platform::OpticalMount;
        const M disc1{Kind::Drive, "/dev/sr0", "/media/u/KORVALIS1"},
            disc2{Kind::Drive, "/dev/sr0", "/media/u/KORVALIS2"};
        const M image{Kind::Loop, "/dev/loop0", "/mnt/iso"}, fuse{Kind::Fuse, "/home/u/cd2", "/home/u/cd2"};
        QCOMPARE(drives.update({"sr0"}, {}), QStringList{"/dev/sr0"});                 // empty drive
        QCOMPARE(drives.update({"sr0"}, {disc1}), QStringList{"/media/u/KORVALIS1"});  // a disc appears
        QCOMPARE(drives.update({"sr0"}, {disc2}), QStringList{"/media/u/KORVALIS2"});  // the other CD, by its label
        QCOMPARE(drives.update({"sr0"}, {image, disc2}), (QStringList{"/media/u/KORVALIS2", "/mnt/iso"}));
        QCOMPARE(drives.update({"sr0"}, {image}), (QStringList{"/dev/sr0", "/mnt/iso"}));  // disc out
        QCOMPARE(drives.update({"sr0"}, {fuse}), (QStringList{"/dev/sr0", "/dev/loop0", "/home/u/cd2"}));
    }

    void drivesInDeviceOrder() {
        platform::OpticalDrives drives;
        using M = platform::OpticalMount;
        const QList<M> mounts{{Kind::Fuse, "/f", "/f"},
                              {Kind::Loop, "/dev/loop10", "/l10"},
                              {Kind::Loop, "/dev/loop2", "/l2"},
                              {Kind::Drive, "/dev/sr1", "/d1"}};
        QCOMPARE(drives.update({"sr10", "sr1", "sr0"}, mounts),
                 (QStringList{"/dev/sr0", "/d1", "/dev/sr10", "/l2", "/l10", "/f"}));
    }

    // The real service over a mount table file: what is mounted when it is asked.
    void rootsFollowTheMountTable() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("block/sr0")) && QDir().mkpath(dir.filePath("block/sda")));
        const QString table = dir.filePath("mountinfo");
        auto writeTable = [&](const QByteArray& text) {
            QFile f(table);
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
        };
        QVERIFY(writeTable(""));
        const platform::RealDrives drives({}, table, dir.filePath("block"));
        QCOMPARE(drives.cdRoots(), QStringList{"/dev/sr0"});
        QVERIFY(writeTable(mountLine(1, "/dev/sr0", "/media/KORVALIS 1")));
        QCOMPARE(drives.cdRoots(), QStringList{"/media/KORVALIS 1"});
        QVERIFY(writeTable(mountLine(2, "/dev/loop1", "/mnt/iso")));
        QCOMPARE(drives.cdRoots(), (QStringList{"/dev/sr0", "/mnt/iso"}));
    }

    void escapes_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("blank") << QByteArray("/media/CD\\0401") << QByteArray("/media/CD 1");
        QTest::newRow("tab and newline") << QByteArray("a\\011b\\012c") << QByteArray("a\tb\nc");
        QTest::newRow("backslash") << QByteArray("x\\134y") << QByteArray("x\\y");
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
        info.close();

        const platform::RealDrives fromMounts({}, info.fileName(), dir.filePath("no block devices"));
        QCOMPARE(fromMounts.cdRoots().size(), 6);

        QDir::setCurrent(dir.path());
        const platform::RealDrives configured({"cd2/", dir.filePath("cd1")}, info.fileName());
        QCOMPARE(configured.cdRoots(), (QStringList{dir.filePath("cd2"), dir.filePath("cd1")}));
    }

    void unreadableMountInfoMeansNoDrive() {
        const platform::RealDrives drives({}, QStringLiteral("/nonexistent/mountinfo"));
        QCOMPARE(drives.cdRoots(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(DrivesTest)
#include "tst_drives.moc"

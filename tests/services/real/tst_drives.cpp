// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/MountInfo.h"
#include "services/real/OpticalDrives.h"
#include "services/real/RealDrives.h"
#include "model/state/AppState.h"
#include "services/RealFileSystem.h"
#include "services/cd/CdLookup.h"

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

    // A drive is a mounted CD: at every check the CDs mounted then, discs in drives
    // before images, each group in the order its mounts came. An unmounted CD gives its
    // place back; mounted again elsewhere it comes after the others.
    void drivesOfARun_data() {
        using M = platform::OpticalMount;
        QTest::addColumn<QList<QList<M>>>("tables");
        QTest::addColumn<QList<QStringList>>("roots");
        const M cd1{Kind::Fuse, "/home/u/a", "/home/u/a"}, cd1Again{Kind::Fuse, "/home/u/b", "/home/u/b"},
            cd2{Kind::Fuse, "/home/u/c", "/home/u/c"};
        // clang-format off
        QTest::newRow("FUSE image remounted, then CD 2") << QList<QList<M>>{{cd1}, {}, {cd1Again}, {cd1Again, cd2}, {cd2}} << QList<QStringList>{{"/home/u/a"}, {}, {"/home/u/b"}, {"/home/u/b", "/home/u/c"}, {"/home/u/c"}};
        // clang-format on
        const M loop{Kind::Loop, "/dev/loop0", "/mnt/iso"}, disc1{Kind::Drive, "/dev/sr0", "/media/u/KORVALIS1"},
            disc2{Kind::Drive, "/dev/sr0", "/media/u/KORVALIS2"};
        // clang-format off
        QTest::newRow("a disc comes before an image that came first") << QList<QList<M>>{{loop}, {loop, disc1}, {loop}, {disc2, loop}} << QList<QStringList>{{"/mnt/iso"}, {"/media/u/KORVALIS1", "/mnt/iso"}, {"/mnt/iso"}, {"/media/u/KORVALIS2", "/mnt/iso"}};
        // clang-format on
        const M early{Kind::Fuse, "/z", "/z"}, late{Kind::Loop, "/dev/loop9", "/l9"};
        // clang-format off
        QTest::newRow("images in the order they came, whatever their kind") << QList<QList<M>>{{early}, {late, early}} << QList<QStringList>{{"/z"}, {"/z", "/l9"}};
        // clang-format on
    }
    void drivesOfARun() {
        using M = platform::OpticalMount;
        QFETCH(QList<QList<M>>, tables);
        QFETCH(QList<QStringList>, roots);
        platform::OpticalDrives drives;
        for (qsizetype i = 0; i < tables.size(); ++i) QCOMPARE(drives.update(tables[i]), roots[i]);
    }

    // CDs seen in the same look at the table: discs before images, each in device order.
    void drivesInDeviceOrder() {
        platform::OpticalDrives drives;
        using M = platform::OpticalMount;
        const QList<M> mounts{{Kind::Fuse, "/f", "/f"},
                              {Kind::Loop, "/dev/loop10", "/l10"},
                              {Kind::Loop, "/dev/loop2", "/l2"},
                              {Kind::Drive, "/dev/sr10", "/d10"},
                              {Kind::Drive, "/dev/sr1", "/d1"}};
        QCOMPARE(drives.update(mounts), (QStringList{"/d1", "/d10", "/l2", "/l10", "/f"}));
    }

    // The real service over a mount table file, with the lookup on top: the issue's run
    // of mounts, where CD 2 must be drive 2 once it is mounted.
    void lookupFollowsTheMountTable() {
        QTemporaryDir dir;
        for (const char* marker : {"a/ZIPDAT/000/000.zip", "b/ZIPDAT/000/000.zip", "c/ZIPDAT/1000/1000.zip"}) {
            QVERIFY(QDir().mkpath(QFileInfo(dir.filePath(marker)).path()));
            QFile f(dir.filePath(marker));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString table = dir.filePath("mountinfo");
        auto writeTable = [&](const QStringList& points) {
            QByteArray text;
            for (int i = 0; i < points.size(); ++i)
                text += mountLine(i + 1, dir.filePath(points[i]), dir.filePath(points[i]));
            QFile f(table);
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
        };
        const platform::RealDrives drives({}, table);
        const platform::RealFileSystem files;
        shell::AppState state;
        // Which CD each of the two drives holds now, as the main menu's check finds them.
        auto cds = [&] {
            cd::CdLaufwerkeSuchen(state, drives);
            QString found;
            if (cd::DateiAufCdSuchen(state, files, "\\ZIPDAT\\000\\000.zip")) found += "1@" + state.GefundenesLaufwerk;
            if (cd::DateiAufCdSuchen(state, files, "\\ZIPDAT\\1000\\1000.zip"))
                found += " 2@" + state.GefundenesLaufwerk;
            return found.replace(dir.path() + "/", "").trimmed();
        };
        QVERIFY(writeTable({"a"}));
        QCOMPARE(cds(), QString("1@a"));
        QVERIFY(writeTable({}) && QDir(dir.filePath("a")).removeRecursively());  // unmounted, as udisks does it
        QCOMPARE(cds(), QString());
        QVERIFY(writeTable({"b"}));
        QCOMPARE(cds(), QString("1@b"));
        QVERIFY(writeTable({"b", "c"}));
        QCOMPARE(cds(), QString("1@b 2@c"));
        QVERIFY(writeTable({"c"}));
        QCOMPARE(cds(), QString("2@c"));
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

    // A folder given with --cd is a drive of its own whether or not it exists yet: the
    // drive holds a disc once the folder is there.
    void configuredRootsWinAndAreAbsolute() {
        QTemporaryDir dir;
        QFile info(dir.filePath("mountinfo"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write(sampleMountInfo);
        info.close();

        const platform::RealDrives fromMounts({}, info.fileName());
        QCOMPARE(fromMounts.cdRoots().size(), 6);

        QDir::setCurrent(dir.path());
        const platform::RealDrives configured({"cd2/", dir.filePath("cd1")}, info.fileName());
        QCOMPARE(configured.cdRoots(), (QStringList{dir.filePath("cd2"), dir.filePath("cd1")}));
        QVERIFY(!QFileInfo::exists(dir.filePath("cd2")));
    }

    void unreadableMountInfoMeansNoDrive() {
        const platform::RealDrives drives({}, QStringLiteral("/nonexistent/mountinfo"));
        QCOMPARE(drives.cdRoots(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(DrivesTest)
#include "tst_drives.moc"

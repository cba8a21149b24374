// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's CD check over the real drive service and a mount table written by the
// test: a disc that is mounted, moved to another mount point and taken out, and CD
// images on a loop device and through FUSE, each seen at the first tick after it. A drive
// is a mounted CD: one taken out gives its place to the next.

#include "services/real/RealDrives.h"
#include "tests/menus/ShellWorld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Cd1 = QStringLiteral("ZIPDAT/000/000.zip");
const QString Cd2 = QStringLiteral("ZIPDAT/1000/1000.zip");

// A mount table line: `device` ("/dev/sr0", "/dev/loop1", or "fuseiso") at `point`.
QByteArray mountLine(const QString& device, const QString& point) {
    QByteArray numbers = "0:70", type = "fuse.fuseiso";
    if (device.startsWith("/dev/sr")) numbers = "11:" + device.mid(7).toLatin1(), type = "iso9660";
    if (device.startsWith("/dev/loop")) numbers = "7:" + device.mid(9).toLatin1(), type = "iso9660";
    return "40 26 " + numbers + " / " + QFile::encodeName(point).replace(" ", "\\040") + " ro - " + type + " " +
           device.toLatin1() + " ro\n";
}

struct MountWorld {
    QTemporaryDir dir;
    QString table = dir.filePath("mountinfo");
    platform::RealDrives drives{{}, table};
    testing::ShellWorld world{catalog::Catalog{}, {.drives = &drives}};

    MountWorld() { mount({}); }
    QString disc(const QString& name, const QString& marker) {
        const QString root = dir.filePath(name);
        testing::writeFile(root + "/" + marker);
        return root;
    }
    void mount(const QList<QByteArray>& lines) {
        QFile f(table);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const QByteArray& line : lines) f.write(line);
    }
    void tick() { QVERIFY(world.timer("Form0.CD_Check_starten").fire()); }
    const platform::Control& badge(const char* name) {
        return world.controls(shell::Menu::Main).control(QString::fromLatin1(name));
    }
};

}  // namespace

class MountedDrivesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCheckFollowsTheMounts() {
        MountWorld m;
        m.world.start();
        m.tick();
        QVERIFY(!m.badge("CD1_InDrive").visible && !m.badge("CD2_InDrive").visible);  // an empty drive

        const QString label1 = m.disc("KORVALIS 1", Cd1), label2 = m.disc("KORVALIS_2", Cd2);
        m.mount({mountLine("/dev/sr0", label1)});
        m.tick();
        QVERIFY(m.badge("CD1_InDrive").visible);
        QCOMPARE(m.badge("CD1_InDrive").tooltip, "CD 1 bevindt zich in het station " + label1);

        m.mount({mountLine("/dev/sr0", label2)});  // the other CD, mounted under its own label
        m.tick();
        QVERIFY(!m.badge("CD1_InDrive").visible);
        QVERIFY(m.badge("CD2_InDrive").visible);
        QCOMPARE(m.badge("CD2_InDrive").tooltip, "CD 2 bevindt zich in het station " + label2);

        m.mount({});  // taken out: the mount point goes with it
        QVERIFY(QDir(label2).removeRecursively());
        m.tick();
        QVERIFY(!m.badge("CD1_InDrive").visible && !m.badge("CD2_InDrive").visible);
    }

    void cdImagesOnALoopDeviceAndThroughFuse() {
        MountWorld m;
        m.world.start();
        m.tick();
        const QString image1 = m.disc("iso1", Cd1), image2 = m.disc("iso2", Cd2);
        m.mount({mountLine("/dev/loop1", image1), mountLine("fuseiso", image2)});
        m.tick();
        QCOMPARE(m.world.state.CdLaufwerk1, image1);
        QCOMPARE(m.world.state.CdLaufwerk2, image2);
        QVERIFY(m.badge("CD1_InDrive").visible && m.badge("CD2_InDrive").visible);
        QCOMPARE(m.badge("CD1_InDrive").tooltip, "CD 1 bevindt zich in het station " + image1);
        QCOMPARE(m.badge("CD2_InDrive").tooltip, "CD 2 bevindt zich in het station " + image2);

        m.mount({mountLine("fuseiso", image2)});  // the loop device's image taken out
        m.tick();
        QCOMPARE(m.world.state.CdLaufwerk1, image2);
        QVERIFY(!m.badge("CD1_InDrive").visible && m.badge("CD2_InDrive").visible);
    }

    // CD 1 mounted through FUSE, unmounted, mounted at another folder, then CD 2: each
    // mount folder once took a drive place of its own for the run, and CD 2, the third,
    // was never seen.
    void aRemountedImageLeavesRoomForTheSecond() {
        MountWorld m;
        m.world.start();
        const QString first = m.disc("a", Cd1), again = m.disc("b", Cd1), second = m.disc("c", Cd2);
        m.mount({mountLine("fuseiso", first)});
        m.tick();
        m.mount({});
        QVERIFY(QDir(first).removeRecursively());
        m.tick();
        m.mount({mountLine("fuseiso", again)});
        m.tick();
        m.mount({mountLine("fuseiso", again), mountLine("fuseiso", second)});
        m.tick();
        QVERIFY(m.badge("CD1_InDrive").visible && m.badge("CD2_InDrive").visible);
        QCOMPARE(m.badge("CD1_InDrive").tooltip, "CD 1 bevindt zich in het station " + again);
        QCOMPARE(m.badge("CD2_InDrive").tooltip, "CD 2 bevindt zich in het station " + second);
    }
};

QTEST_MAIN(MountedDrivesTest)
#include "tst_mounteddrives.moc"

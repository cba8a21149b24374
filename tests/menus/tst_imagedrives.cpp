// SPDX-License-Identifier: GPL-3.0-or-later
// CD images as drives, read without mounting: the main menu's CD check over the real drive
// service and the real image reader, with an ISO image as drive 1 and a BIN/CUE pair as
// drive 2; an image moved away or replaced is seen at the next tick.

#include "services/cd/CdLookup.h"
#include "services/real/RealDrives.h"
#include "tests/menus/ShellWorld.h"
#include "tests/support/DiscImageMaker.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>

namespace {

struct ImageWorld {
    QTemporaryDir dir;
    QString cd1 = dir.filePath("CD1.iso"), cd2 = dir.filePath("CD2.cue");
    std::unique_ptr<platform::RealDrives> drives;
    std::unique_ptr<testing::ShellWorld> world;

    // Two discs: CD 1 with its marker and the DLL pack, CD 2 with its marker.
    bool makeImages() {
        return testing::putFile(dir.filePath("t1/ZIPDAT/000/000.zip"), "cd 1") &&
               testing::putFile(dir.filePath("t1/DLLB.ZIP"), "pack") &&
               testing::putFile(dir.filePath("t2/ZIPDAT/1000/1000.zip"), "cd 2") &&
               testing::makeIso(dir.filePath("t1"), cd1, {"-iso-level", "1"}) &&
               testing::makeIso(dir.filePath("t2"), dir.filePath("CD2.iso")) &&
               testing::makeBinCue(dir.filePath("CD2.iso"), dir.filePath("CD2.bin"), cd2);
    }
    void start(const QStringList& roots) {
        drives = std::make_unique<platform::RealDrives>(roots, dir.filePath("no mount table"));
        world =
            std::make_unique<testing::ShellWorld>(catalog::Catalog{}, testing::Replacements{.drives = drives.get()});
        world->start();
        tick();
    }
    void tick() { QVERIFY(world->timer("Form0.CD_Check_starten").fire()); }
    const platform::Control& control(const char* name) {
        return world->controls(shell::Menu::Main).control(QString::fromLatin1(name));
    }
};

}  // namespace

class ImageDrivesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bothImagesAreDiscsInDrives() {
        ImageWorld m;
        QVERIFY(m.makeImages());
        m.start({m.cd1, m.cd2});
        QVERIFY(m.control("CD1_InDrive").visible && m.control("CD2_InDrive").visible);
        QCOMPARE(m.control("CD1_InDrive").tooltip, "CD 1 bevindt zich in het station " + m.cd1);
        QCOMPARE(m.control("CD2_InDrive").tooltip, "CD 2 bevindt zich in het station " + m.cd2);
        QVERIFY(m.control("TulmixInst").visible);

        // The lookup's result names the file inside the image, as on a disc.
        QVERIFY(cd::DateiAufCdSuchen(m.world->state, m.world->platform.fileSystem, "\\ZIPDAT\\000\\000.zip"));
        QCOMPARE(m.world->state.GefundenerPfad, m.cd1 + "/ZIPDAT/000/000.zip");
        QCOMPARE(m.world->state.GefundenesLaufwerk, m.cd1);
        QVERIFY2(cd::DateiAufCdSuchen(m.world->state, m.world->platform.fileSystem, "\\Dllb.zip"),
                 "DLLB.ZIP;1 of the level-1 image");
        QVERIFY(!cd::DateiAufCdSuchen(m.world->state, m.world->platform.fileSystem, "\\ZIPDAT\\0001\\0001.zip"));
        QCOMPARE(m.world->state.GefundenesLaufwerk, m.cd2);
    }

    void anImageMovedAwayOrReplacedIsSeenAtTheNextTick() {
        ImageWorld m;
        QVERIFY(m.makeImages());
        m.start({m.cd1});
        QVERIFY(m.control("CD1_InDrive").visible && !m.control("CD2_InDrive").visible);

        QVERIFY(QFile::rename(m.cd1, m.dir.filePath("elsewhere.iso")));  // taken out
        m.tick();
        QVERIFY(!m.control("CD1_InDrive").visible);

        QVERIFY(QFile::copy(m.dir.filePath("CD2.iso"), m.cd1));  // the other CD under the same name
        m.tick();
        QVERIFY(!m.control("CD1_InDrive").visible && m.control("CD2_InDrive").visible);
    }

    // Dropped on the window, an image goes into the first drive without a disc: the
    // given folder that does not exist, then a drive of its own; with both drives
    // holding a disc it is left out.
    void droppedOnTheWindow() {
        ImageWorld m;
        QVERIFY(m.makeImages());
        m.start({m.dir.filePath("not mounted")});
        auto drop = [&](const QString& file) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m.world->frame.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m.world->frame.get(), &dropped);
            m.tick();
        };
        drop(m.cd2);
        QVERIFY(m.control("CD2_InDrive").visible);
        QCOMPARE(m.control("CD2_InDrive").tooltip, "CD 2 bevindt zich in het station " + m.cd2);
        drop(m.cd1);
        QVERIFY(m.control("CD1_InDrive").visible && m.control("CD2_InDrive").visible);
        QCOMPARE(m.world->state.CdLaufwerk1, m.cd2);
        QCOMPARE(m.world->state.CdLaufwerk2, m.cd1);
        drop(m.dir.filePath("CD2.iso"));  // no drive left
        QCOMPARE(m.world->state.CdLaufwerk2, m.cd1);
    }

    // An image given that is not there yet is a drive without a disc until it comes.
    void anImageThatComesLater() {
        ImageWorld m;
        QVERIFY(m.makeImages());
        const QString later = m.dir.filePath("later.iso");
        m.start({later});
        QVERIFY(!m.control("CD1_InDrive").visible);
        QVERIFY(QFile::copy(m.cd1, later));
        m.tick();
        QVERIFY(m.control("CD1_InDrive").visible);
    }
};

QTEST_MAIN(ImageDrivesTest)
#include "tst_imagedrives.moc"

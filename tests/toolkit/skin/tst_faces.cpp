// SPDX-License-Identifier: GPL-3.0-or-later
// The painted faces compiled into the program and those painted at run time for other
// scalings: each has the size of its table entry (or of the scaling's device pixels), the
// highlighted copy is the face itself outside the cut rectangles, and inside every cut
// rectangle it is really lit (the cut shows a visibly different picture).

#include "toolkit/Twips.h"
#include "program/AllLayouts.h"
#include "toolkit/FormEngine.h"
#include "toolkit/FaceResources.h"
#include "toolkit/skin/MenuFaces.h"
#include "toolkit/facepainter/FacePainting.h"
#include "toolkit/skin/ScreenClass.h"

#include <QImage>
#include <QRegion>
#include <QTest>

using platform::ControlKind;
using platform::FormLayout;
using skin::FaceSet;

Q_DECLARE_METATYPE(skin::FaceSet)

namespace {

QString text(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

QImage face(int id) { return skin::builtInPicture(id).convertToFormat(QImage::Format_RGB32); }

bool clearlyDifferent(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60;
}

const platform::ControlDesign* find(const FormLayout& layout, const QString& name) {
    for (const platform::ControlDesign& c : layout.controls)
        if (text(c.name) == name) return &c;
    return nullptr;
}

}  // namespace

class FacesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholdersReadAtTheirSizes() {
        QCOMPARE(face(skin::DetailPlaceholderId).size(), QSize(720, 540));
        QCOMPARE(face(skin::FramePlaceholderId).size(), QSize(160, 120));
    }

    void faces_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<FaceSet>("set");
        QTest::addColumn<double>("ratio");
        for (int i = 0; i < int(skin::allLayouts.size()); ++i) {
            const QString form = text(skin::allLayouts[size_t(i)]->form);
            QTest::newRow(qPrintable(form + QStringLiteral(" normal"))) << i << FaceSet::Normal << 1.0;
            QTest::newRow(qPrintable(form + QStringLiteral(" large"))) << i << FaceSet::Large << 1.25;
        }
    }
    // The built-in faces and those painted at run time for other scalings.
    void anyScaleFaces_data() {
        faces_data();
        for (int i = 0; i < int(skin::allLayouts.size()); ++i) {
            const QString form = text(skin::allLayouts[size_t(i)]->form);
            for (double ratio : {1.33, 1.5, 2.0})
                // clang-format off
                QTest::newRow(qPrintable(form + QStringLiteral(" painted at %1 %").arg(qRound(ratio * 100)))) << i << FaceSet::Normal << ratio;
            // clang-format on
        }
    }

    // The face painter the program links paints 100 % and 125 % exactly as the build did:
    // the run-time path never draws the built-in scalings differently.
    void runTimePainterRepaintsTheBuiltInFaces_data() { faces_data(); }
    void runTimePainterRepaintsTheBuiltInFaces() {
        QFETCH(int, which);
        QFETCH(FaceSet, set);
        QFETCH(double, ratio);
        const FormLayout& layout = *skin::allLayouts[size_t(which)];
        for (bool lit : {false, true}) {
            const QImage painted = facepainter::paintFace(layout, skin::faceSize(set), ratio, lit);
            const int id = lit ? skin::highlightedId(layout.faces, set) : skin::backgroundId(layout.faces, set);
            QCOMPARE(painted, face(id));
        }
    }

    // Painted at run time: the size of the scaling's device pixels, and only for the
    // scalings the build did not make.
    void paintedAtTheDevicePixels_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        // 540 x 1.33 is 718.2: the face has the 720 rows of a window of 541 logical ones.
        QTest::newRow("133 %") << 1.33 << QSize(958, 720);
        QTest::newRow("150 %") << 1.5 << QSize(1080, 810);
        QTest::newRow("175 %") << 1.75 << QSize(1260, 945);
        QTest::newRow("200 %") << 2.0 << QSize(1440, 1080);
        QTest::newRow("250 %") << 2.5 << QSize(1800, 1350);
        QTest::newRow("300 %") << 3.0 << QSize(2160, 1620);
    }
    void paintedAtTheDevicePixels() {
        QFETCH(double, ratio);
        QFETCH(QSize, size);
        QVERIFY(!skin::builtInFaces(FaceSet::Normal, ratio));
        for (const platform::FormLayout* layout : skin::allLayouts) {
            const skin::MenuFaces faces = skin::menuFaces(*layout, FaceSet::Normal, ratio);
            QCOMPARE(faces.background.size(), size);
            QCOMPARE(faces.highlighted.size(), size);
            QVERIFY(platform::checkLayout(*layout, size, ratio).isEmpty());
            // Kept: the second call hands out the same picture without painting again.
            QCOMPARE(skin::menuFaces(*layout, FaceSet::Normal, ratio).background.cacheKey(),
                     faces.background.cacheKey());
        }
        QCOMPARE(skin::placeholderPicture(skin::DetailPlaceholderId, ratio).size(), QSize(720, 540) * ratio);
        QCOMPARE(skin::placeholderPicture(skin::FramePlaceholderId, ratio).size(),
                 QSize(qRound(160 * ratio), qRound(120 * ratio)));
    }

    void haveTheTableSizes_data() { faces_data(); }
    void haveTheTableSizes() {
        QFETCH(int, which);
        QFETCH(FaceSet, set);
        QFETCH(double, ratio);
        Q_UNUSED(ratio);
        const FormLayout& layout = *skin::allLayouts[size_t(which)];
        QCOMPARE(face(skin::backgroundId(layout.faces, set)).size(), skin::faceSize(set));
        QCOMPARE(face(skin::highlightedId(layout.faces, set)).size(), skin::faceSize(set));
    }

    // Cut at the device pixels of the face's display (ratio 1 for the normal set, 1.25 for
    // the large set), every image shows a lit button; the picture that lies inside a frame
    // covers its middle, so only the rest of the frame counts there. Outside all cut
    // rectangles the two pictures are the same, so a cut blends into the face.
    void highlightedCopyIsLitExactlyInTheCutRectangles_data() { anyScaleFaces_data(); }
    void highlightedCopyIsLitExactlyInTheCutRectangles() {
        QFETCH(int, which);
        QFETCH(FaceSet, set);
        QFETCH(double, ratio);
        const FormLayout& layout = *skin::allLayouts[size_t(which)];
        const skin::MenuFaces faces = skin::menuFaces(layout, set, ratio);
        const QImage plain = faces.background.convertToFormat(QImage::Format_RGB32);
        const QImage lit = faces.highlighted.convertToFormat(QImage::Format_RGB32);
        QVERIFY(!plain.isNull() && !lit.isNull());

        QRegion cutArea;
        const QStringList cut = text(layout.cutOrder).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& name : cut) {
            const platform::ControlDesign* design = find(layout, name);
            QVERIFY(design);
            const QRect r = platform::deviceRect(design->rect, ratio);
            cutArea += r;
            QRegion counted(r);
            for (const platform::ControlDesign& c : layout.controls) {
                const QRect picture = platform::deviceRect(c.rect, ratio);
                if (c.kind == ControlKind::Picture && r.contains(picture)) counted -= picture;
            }
            qsizetype total = 0, differing = 0;
            for (const QRect& part : counted)
                for (int y = part.top(); y <= part.bottom(); ++y)
                    for (int x = part.left(); x <= part.right(); ++x) {
                        ++total;
                        if (clearlyDifferent(plain.pixel(x, y), lit.pixel(x, y))) ++differing;
                    }
            QVERIFY2(total > 0, qPrintable(name));
            const double share = double(differing) / double(total);
            QVERIFY2(share >= 0.4,
                     qPrintable(
                         QStringLiteral("%1 is lit in only %2 % of its rectangle").arg(name).arg(qRound(share * 100))));
        }

        qsizetype strayPixels = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != lit.pixel(x, y) && !cutArea.contains(QPoint(x, y))) ++strayPixels;
        QCOMPARE(strayPixels, qsizetype(0));
    }
};

QTEST_MAIN(FacesTest)  // painting needs the fonts of a GUI application
#include "tst_faces.moc"

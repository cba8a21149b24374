// SPDX-License-Identifier: GPL-3.0-or-later
// The painted faces compiled into the program: each has the size of its table entry, the
// highlighted copy is the face itself outside the cut rectangles, and inside every cut
// rectangle it is really lit (the cut shows a visibly different picture).

#include "platform/Twips.h"
#include "skin/AllLayouts.h"
#include "skin/FaceResources.h"
#include "skin/ScreenClass.h"

#include <QImage>
#include <QRegion>
#include <QTest>

using platform::ControlKind;
using platform::FormLayout;
using skin::FaceSet;

Q_DECLARE_METATYPE(skin::FaceSet)

namespace {

QString text(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

QImage face(int id) {
    return QImage(skin::faceResource(id)).convertToFormat(QImage::Format_RGB32);
}

bool clearlyDifferent(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60;
}

const platform::ControlDesign* find(const FormLayout& layout, const QString& name) {
    for (const platform::ControlDesign& c : layout.controls)
        if (text(c.name) == name) return &c;
    return nullptr;
}

}  // namespace

class Faces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholdersReadAtTheirSizes() {
        QCOMPARE(face(skin::DetailPlaceholderId).size(), QSize(720, 540));
        QCOMPARE(face(skin::FramePlaceholderId).size(), QSize(160, 120));
    }

    void faces_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<FaceSet>("set");
        for (int i = 0; i < int(skin::allLayouts.size()); ++i) {
            const QString form = text(skin::allLayouts[size_t(i)]->form);
            QTest::newRow(qPrintable(form + QStringLiteral(" normal"))) << i << FaceSet::Normal;
            QTest::newRow(qPrintable(form + QStringLiteral(" large"))) << i << FaceSet::Large;
        }
    }

    void haveTheTableSizes_data() { faces_data(); }
    void haveTheTableSizes() {
        QFETCH(int, which);
        QFETCH(FaceSet, set);
        const FormLayout& layout = *skin::allLayouts[size_t(which)];
        QCOMPARE(face(skin::backgroundId(layout.faces, set)).size(), skin::faceSize(set));
        QCOMPARE(face(skin::highlightedId(layout.faces, set)).size(), skin::faceSize(set));
    }

    // Cut at the device pixels of the face's display (ratio 1 for the normal set, 1.25 for
    // the large set), every image shows a lit button; the picture that lies inside a frame
    // covers its middle, so only the rest of the frame counts there. Outside all cut
    // rectangles the two pictures are the same, so a cut blends into the face.
    void highlightedCopyIsLitExactlyInTheCutRectangles_data() { faces_data(); }
    void highlightedCopyIsLitExactlyInTheCutRectangles() {
        QFETCH(int, which);
        QFETCH(FaceSet, set);
        const FormLayout& layout = *skin::allLayouts[size_t(which)];
        const double ratio = set == FaceSet::Large ? 1.25 : 1.0;
        const QImage plain = face(skin::backgroundId(layout.faces, set));
        const QImage lit = face(skin::highlightedId(layout.faces, set));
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
            QVERIFY2(share >= 0.4, qPrintable(QStringLiteral("%1 is lit in only %2 % of its rectangle")
                                                  .arg(name)
                                                  .arg(qRound(share * 100))));
        }

        qsizetype strayPixels = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != lit.pixel(x, y) && !cutArea.contains(QPoint(x, y))) ++strayPixels;
        QCOMPARE(strayPixels, qsizetype(0));
    }
};

QTEST_GUILESS_MAIN(Faces)
#include "tst_faces.moc"

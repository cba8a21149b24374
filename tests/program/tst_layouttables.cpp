// SPDX-License-Identifier: GPL-3.0-or-later
// The four menus' tables: sound by the form engine's check at both face sizes, and in the
// shape the faces rely on (every hot spot above and over its button, every image cut).

#include "toolkit/FaceResources.h"
#include "toolkit/FormEngine.h"
#include "program/AllLayouts.h"

#include <QFile>
#include <QRect>
#include <QSet>
#include <QTest>

using platform::ControlKind;
using platform::FormLayout;

namespace {

QString text(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

QStringList names(std::string_view list) { return text(list).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

int indexOf(const FormLayout& layout, const QString& name) {
    for (size_t i = 0; i < layout.controls.size(); ++i)
        if (text(layout.controls[i].name) == name) return int(i);
    return -1;
}

QRect twips(const platform::TwipsRect& r) { return QRect(r.left, r.top, r.width, r.height); }

}  // namespace

class LayoutTablesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layouts_data() {
        QTest::addColumn<int>("which");
        for (int i = 0; i < int(skin::allLayouts.size()); ++i)
            QTest::newRow(text(skin::allLayouts[size_t(i)]->form).toUtf8().constData()) << i;
    }

    // Unique names, every hover, cut and background name known, the cut names images, and
    // every rectangle inside the 720 x 540 face (15 twips per pixel) and the 902 x 677
    // face (12 twips per pixel).
    void passTheTableCheckAtBothSizes_data() { layouts_data(); }
    void passTheTableCheckAtBothSizes() {
        QFETCH(int, which);
        const FormLayout& layout = *skin::allLayouts[size_t(which)];
        QCOMPARE(platform::checkLayout(layout, QSize(720, 540), 1.0), QStringList());
        QCOMPARE(platform::checkLayout(layout, QSize(902, 677), 1.25), QStringList());
    }

    // A hot spot keeps the mouse while its button is lit only if it lies above the image,
    // and the painted button is only under the hot spot if the two rectangles overlap.
    void hotSpotsLieAboveAndOverTheirButtons_data() { layouts_data(); }
    void hotSpotsLieAboveAndOverTheirButtons() {
        QFETCH(int, which);
        const FormLayout& layout = *skin::allLayouts[size_t(which)];
        int checked = 0;
        for (const platform::HoverRule& rule : layout.hover) {
            const int over = indexOf(layout, text(rule.over));
            const int shows = indexOf(layout, text(rule.shows));
            QVERIFY(over >= 0);
            if (layout.controls[size_t(over)].kind != ControlKind::HotSpot || shows < 0) continue;
            const QString pair = text(rule.over) + QStringLiteral(" / ") + text(rule.shows);
            QVERIFY2(over < shows, qPrintable(pair + QStringLiteral(": the hot spot lies below its image")));
            const QRect hot = twips(layout.controls[size_t(over)].rect);
            const QRect lit = twips(layout.controls[size_t(shows)].rect);
            const QRect common = hot & lit;
            const double share = double(common.width()) * common.height() / (double(hot.width()) * hot.height());
            QVERIFY2(share > 0.6, qPrintable(pair + QStringLiteral(": the button is not under the hot spot")));
            ++checked;
        }
        QVERIFY(checked >= 3);
    }

    // Every highlight image and indicator gets its picture: each is cut exactly once, and
    // what the bare form hides is a highlight image.
    void everyHighlightIsCutOnce_data() { layouts_data(); }
    void everyHighlightIsCutOnce() {
        QFETCH(int, which);
        const FormLayout& layout = *skin::allLayouts[size_t(which)];
        QSet<QString> highlights;
        for (const platform::ControlDesign& c : layout.controls)
            if (c.kind == ControlKind::Highlight) highlights.insert(text(c.name));
        const QStringList cut = names(layout.cutOrder);
        QCOMPARE(QSet<QString>(cut.begin(), cut.end()), highlights);
        QCOMPARE(cut.size(), highlights.size());
        for (const QString& n : names(layout.backgroundHides)) QVERIFY2(highlights.contains(n), qPrintable(n));
        QVERIFY(highlights.contains(QStringLiteral("CD1_InDrive")));
        QVERIFY(highlights.contains(QStringLiteral("CD2_InDrive")));
    }

    // Each face a table names is a picture of its own that the build painted: no two forms
    // or sizes share one, and each is there to be loaded.
    void everyFaceIsAPaintedPictureOfItsOwn() {
        QSet<int> seen;
        for (const FormLayout* l : skin::allLayouts)
            for (int id :
                 {l->faces.background, l->faces.highlighted, l->faces.largeBackground, l->faces.largeHighlighted}) {
                QVERIFY2(!seen.contains(id), qPrintable(QString::number(id)));
                seen.insert(id);
                QVERIFY2(!skin::builtInPicture(id).isNull(), qPrintable(skin::faceResource(id)));
            }
        QCOMPARE(seen.size(), 4 * int(std::size(skin::allLayouts)));
    }
};

QTEST_GUILESS_MAIN(LayoutTablesTest)
#include "tst_layouttables.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the program's faces: for each menu form its background and its highlighted
// copy in the normal set (720 x 540) and the large set (902 x 677), from the same layout
// tables the forms use, and the two "Geen beeld" placeholders. Writes <id>.png into the
// folder given as the first argument, or with --pixels <id>.pixels, the stored pictures
// (toolkit/StoredPicture.h) that the build compiles into the program. With --outlines it also draws every hot spot's
// rectangle (red) and every highlight image's rectangle (green) onto the faces, to check
// by eye that each button sits under its hot spot. With --scale RATIO it paints instead
// the normal set and the placeholders at that scaling's device pixels, as the program
// does at run time (2 gives 1440 x 1080 faces), under the normal set's ids. With
// --icons OUTPUT_DIR SIZE... it paints the program's icon instead, as PNG for the
// desktop's icon theme and as stored pictures for the program's window (ProgramIcon.h).

#include "toolkit/facepainter/Canvas.h"
#include "toolkit/facepainter/FacePainting.h"
#include "ProgramIcon.h"
#include "services/Log.h"
#include "program/AllLayouts.h"
#include "toolkit/StoredPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <exception>

namespace {

// Where the pictures go, and in which form: PNG, or stored pictures (--pixels).
struct Output {
    QDir dir;
    bool pixels = false;

    bool save(const QImage& image, int id) const {
        const QString path =
            dir.filePath(QString::number(id) + (pixels ? QStringLiteral(".pixels") : QStringLiteral(".png")));
        if (pixels ? platform::writeStoredPicture(image, path) : image.save(path, "PNG")) return true;
        platform::logLine(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
};

void drawOutlines(QImage& image, const platform::FormLayout& layout, double devicePixelRatio) {
    const double twipsPerPixel = 15.0 / devicePixelRatio;
    QPainter p(&image);
    p.scale(1.0 / twipsPerPixel, 1.0 / twipsPerPixel);
    for (const platform::ControlDesign& c : layout.controls) {
        QColor colour;
        if (c.kind == platform::ControlKind::HotSpot)
            colour = Qt::red;
        else if (c.kind == platform::ControlKind::Highlight)
            colour = Qt::green;
        else
            continue;
        p.setPen(QPen(colour, twipsPerPixel));
        p.drawRect(QRectF(c.rect.left, c.rect.top, c.rect.width, c.rect.height));
    }
}

QImage paintFace(const platform::FormLayout& layout, QSize size, double ratio, bool lit, bool outlines) {
    QImage image = facepainter::paintFace(layout, size, ratio, lit);
    if (outlines) drawOutlines(image, layout, ratio);
    return image;
}

QSize scaled(QSize logical, double ratio) {
    return QSize(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
}

int usage() {
    std::fprintf(stderr,
                 "usage: facepainter OUTPUT_DIR [--outlines] [--scale RATIO] [--pixels]\n"
                 "       facepainter --icons OUTPUT_DIR SIZE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    platform::setLogName("facepainter");
    if (argc >= 3 && QByteArray(argv[1]) == "--icons")
        return facepainter::writeProgramIcons(QString::fromLocal8Bit(argv[2]), QCoreApplication::arguments().mid(3));
    if (argc < 2) return usage();
    bool outlines = false;
    bool pixels = false;
    double scale = 0;  // 0: the two sets the build compiles in
    for (int i = 2; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--outlines") {
            outlines = true;
        } else if (arg == "--pixels") {
            pixels = true;
        } else if (arg == "--scale" && i + 1 < argc) {
            bool ok = false;
            scale = QByteArray(argv[++i]).toDouble(&ok);
            if (!ok || !(scale >= 0.5 && scale <= 8)) {
                platform::logLine(QStringLiteral("the scale must be a number from 0.5 to 8, not %1")
                                      .arg(QString::fromLocal8Bit(argv[i])));
                return 2;
            }
        } else {
            return usage();
        }
    }
    const Output out{QDir(QString::fromLocal8Bit(argv[1])), pixels};
    if (!out.dir.mkpath(QStringLiteral("."))) {
        platform::logLine(QStringLiteral("cannot create the folder %1").arg(QString::fromLocal8Bit(argv[1])));
        return 1;
    }
    try {
        bool ok = true;
        for (const platform::FormLayout* layout : skin::allLayouts) {
            const platform::FaceIds& ids = layout->faces;
            if (scale > 0) {
                const QSize size = facepainter::normalFaceSize(*layout, scale);
                ok &= out.save(paintFace(*layout, size, scale, false, outlines), ids.background);
                ok &= out.save(paintFace(*layout, size, scale, true, outlines), ids.highlighted);
                continue;
            }
            ok &= out.save(paintFace(*layout, QSize(720, 540), 1.0, false, outlines), ids.background);
            ok &= out.save(paintFace(*layout, QSize(720, 540), 1.0, true, outlines), ids.highlighted);
            ok &= out.save(paintFace(*layout, QSize(902, 677), 1.25, false, outlines), ids.largeBackground);
            ok &= out.save(paintFace(*layout, QSize(902, 677), 1.25, true, outlines), ids.largeHighlighted);
        }
        const double placeholderScale = scale > 0 ? scale : 1.0;
        ok &= out.save(facepainter::paintPlaceholder(scaled(QSize(720, 540), placeholderScale)), 18);
        ok &= out.save(facepainter::paintPlaceholder(scaled(QSize(160, 120), placeholderScale)), 27);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        platform::logLine(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

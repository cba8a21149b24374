// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the program's faces: for each menu form its background and its highlighted
// copy in the normal set (720 x 540) and the large set (902 x 677), from the same layout
// tables the forms use, and the two "Geen beeld" placeholders. Writes <id>.png into the
// folder given as the first argument. With --outlines it also draws every hot spot's
// rectangle (red) and every highlight image's rectangle (green) onto the faces, to check
// by eye that each button sits under its hot spot.

#include "Canvas.h"
#include "FaceDesigns.h"
#include "skin/AllLayouts.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace {

bool save(const QImage& image, const QDir& dir, int id) {
    const QString path = dir.filePath(QString::number(id) + QStringLiteral(".png"));
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "facepainter: cannot write %s\n", qPrintable(path));
    return false;
}

void drawOutlines(QImage& image, const platform::FormLayout& layout, int twipsPerPixel) {
    QPainter p(&image);
    p.scale(1.0 / twipsPerPixel, 1.0 / twipsPerPixel);
    for (const platform::ControlDesign& c : layout.controls) {
        QColor colour;
        if (c.kind == platform::ControlKind::HotSpot) colour = Qt::red;
        else if (c.kind == platform::ControlKind::Highlight) colour = Qt::green;
        else continue;
        p.setPen(QPen(colour, twipsPerPixel));
        p.drawRect(QRectF(c.rect.left, c.rect.top, c.rect.width, c.rect.height));
    }
}

QImage paintFace(const platform::FormLayout& layout, QSize size, int twipsPerPixel, bool lit, bool outlines) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        facepainter::Canvas canvas(image, layout, twipsPerPixel, lit);
        facepainter::paintForm(canvas);
    }
    if (outlines) drawOutlines(image, layout, twipsPerPixel);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool outlines = argc == 3 && QByteArray(argv[2]) == "--outlines";
    if (argc != 2 && !outlines) {
        std::fprintf(stderr, "usage: facepainter OUTPUT_DIR [--outlines]\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "facepainter: cannot create the folder %s\n", argv[1]);
        return 1;
    }
    try {
        bool ok = true;
        for (const platform::FormLayout* layout : skin::allLayouts) {
            const platform::FaceIds& ids = layout->faces;
            ok &= save(paintFace(*layout, QSize(720, 540), 15, false, outlines), dir, ids.background);
            ok &= save(paintFace(*layout, QSize(720, 540), 15, true, outlines), dir, ids.highlighted);
            ok &= save(paintFace(*layout, QSize(902, 677), 12, false, outlines), dir, ids.largeBackground);
            ok &= save(paintFace(*layout, QSize(902, 677), 12, true, outlines), dir, ids.largeHighlighted);
        }
        ok &= save(facepainter::paintPlaceholder(QSize(720, 540)), dir, 18);
        ok &= save(facepainter::paintPlaceholder(QSize(160, 120)), dir, 27);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "facepainter: %s\n", e.what());
        return 1;
    }
}

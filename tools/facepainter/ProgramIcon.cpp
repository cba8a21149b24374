// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramIcon.h"

#include "toolkit/facepainter/Canvas.h"
#include "services/Log.h"
#include "program/AllLayouts.h"
#include "toolkit/StoredPicture.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace facepainter {

// Paints the icon afresh for each size and saves every result both as a PNG and as a stored
// picture. The tile is drawn first with a painter that ends with its block, which releases the
// image before the canvas draws the disc on top. Measures are shares of the side length, so the
// proportions hold from size to size, apart from the minimum edge width and the larger disc of
// small icons.
QImage paintProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded tile are never
    // painted.
    image.fill(Qt::transparent);
    const double s = size;
    {
        // the tile: the header band's gradient with a thin gold edge, as on the faces
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen draws half its width on each side of the path, so the tile is set in by half an
        // edge to keep the whole line inside the image. At 64 pixels the edge is 1.6 and the tile
        // starts at 0.8 with a side of 62.4; up to 40 pixels the edge stays 1.
        const double edge = std::max(1.0, s / 40.0);
        const QRectF tile(edge / 2, edge / 2, s - edge, s - edge);
        QLinearGradient band(tile.topLeft(), tile.bottomLeft());
        band.setColorAt(0, QColor(31, 62, 104));
        band.setColorAt(1, QColor(7, 14, 28));
        QPainterPath path;
        path.addRoundedRect(tile, s * 0.18, s * 0.18);
        p.fillPath(path, band);
        p.setPen(QPen(QColor(242, 193, 78, 150), edge));
        p.drawPath(path);
    }
    // The disc itself is the faces' own drawing; a canvas needs a layout for named
    // controls, which the icon uses none of.
    Canvas canvas(image, *skin::allLayouts[0], 1.0, false);
    // At 24 pixels the disc is 19.2 wide (0.8 of the side), at 48 it is 34.56 (0.72).
    const double inset = size <= 24 ? 0.1 : 0.14;  // small icons: a bigger disc reads better
    canvas.drawIcon(Icon::Disc, QRectF(tw(s * inset), tw(s * inset), tw(s * (1 - 2 * inset)), tw(s * (1 - 2 * inset))),
                    QColor(242, 193, 78));
    return image;
}

int writeProgramIcons(const QString& folder, const QStringList& sizes) {
    QDir dir(folder);
    // Makes the folder itself with any missing parents, and succeeds when it is already there.
    if (!dir.mkpath(QStringLiteral("."))) {
        platform::logLine(QStringLiteral("cannot create the folder %1").arg(folder));
        return 1;
    }
    if (sizes.isEmpty()) {
        platform::logLine(QStringLiteral("--icons needs at least one size"));
        return 2;
    }
    // All sizes are checked before the first is painted, so "32 2000" returns 2 without writing
    // the 32 pixel icon.
    for (const QString& text : sizes) {
        bool number = false;
        const int size = text.toInt(&number);
        if (!number || size < 16 || size > 1024) {
            platform::logLine(QStringLiteral("an icon size is 16 to 1024 pixels, not '%1'").arg(text));
            return 2;
        }
    }
    for (const QString& text : sizes) {
        const QImage icon = paintProgramIcon(text.toInt());
        // Named by the number, not the text given: "048" and "48" both give korvalis-48.
        const QString name = dir.filePath(QStringLiteral("korvalis-%1").arg(text.toInt()));
        if (!icon.save(name + QStringLiteral(".png"), "PNG")) {
            platform::logLine(QStringLiteral("cannot write %1.png").arg(name));
            return 1;
        }
        if (!platform::writeStoredPicture(icon, name + QStringLiteral(".pixels"))) {
            platform::logLine(QStringLiteral("cannot write %1.pixels").arg(name));
            return 1;
        }
    }
    return 0;
}

}  // namespace facepainter

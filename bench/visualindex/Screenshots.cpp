// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/visualindex/Screenshots.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace bench {

// Paints a scene whose colours and positions come from the seed by arithmetic alone, then encodes
// it as JPEG in memory. The seed must not be negative, as % would then give negative hues.
QByteArray screenshotJpeg(int seed) {
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 160, 240));
    sky.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 200, 90));
    // A new QImage holds undefined pixels; this fill covers them all.
    p.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv((seed * 11 + i * 29) % 360, 220, 200));
        // Seed 1 and i 2 give centre (359, 203) and radii 12 and 10.
        p.drawEllipse(QPoint((seed * 97 + i * 131) % 640, (seed * 61 + i * 71) % 480), 10 + i % 30, 8 + i % 20);
    }
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    p.drawText(QRect(20, 380, 600, 80), Qt::AlignCenter,
               QStringLiteral("Level %1 - score %2").arg(seed).arg(seed * 1234));
    // Painting ends before the writer reads the image.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.write(image);
    return bytes;
}

}  // namespace bench

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures the tests decode and compare.

#include <QImage>
#include <QPainter>

namespace testing {

// A screenshot-like picture in four colours (top left red, top right green, bottom left
// blue, bottom right yellow), so a stretched, cut or wrong decode shows.
inline QImage quarters(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(0, 0, w, h, Qt::red);
    p.fillRect(w, 0, size.width() - w, h, Qt::green);
    p.fillRect(0, h, w, size.height() - h, Qt::blue);
    p.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

}  // namespace testing

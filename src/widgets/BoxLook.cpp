// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BoxLook.h"

#include <QPalette>

namespace platform {

// Supplies the fonts and palette colours shared by the boxes; listFont starts from boxFont, so
// another family set there reaches both.
QFont boxFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    return f;
}

QFont listFont() {
    QFont f = boxFont();
    f.setPixelSize(10);
    return f;
}

void setBoxColours(QWidget& box, const QColor& background, const QColor& text) {
    // Starting from the box's own palette leaves every other colour role alone.
    QPalette p = box.palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Text, text);
    box.setPalette(p);
}

}  // namespace platform

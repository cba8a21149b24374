// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CrossMarks.h"

#include "toolkit/Twips.h"
#include "widgets/FormView.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

namespace platform {

namespace {

// Draws cross marks into pictures and keeps them in one table for the whole process, guarded by a
// mutex. crossMark looks a mark up by a key made of everything that affects its drawing, and draws
// and inserts it when absent. prepareCrossMarks fills the same table, so a later request finds its
// picture only if font, colour, text, device size and ratio all match. Entries are never removed.
struct DrawnMarks {
    QMutex mutex;
    QHash<QString, QImage> pictures;
};

DrawnMarks& drawnMarks() {
    static DrawnMarks marks;
    return marks;
}

QString keyOf(const QFont& font, const QColor& colour, const QString& mark, QSize deviceSize, double ratio) {
    // Seventeen digits tell any two different doubles apart, so close ratios never share a
    // picture.
    return QStringLiteral("%1|%2|%3|%4x%5@%6")
        .arg(font.key(), colour.name(QColor::HexArgb), mark)
        .arg(deviceSize.width())
        .arg(deviceSize.height())
        .arg(ratio, 0, 'g', 17);
}

}  // namespace

QImage drawCrossMark(const QFont& font, const QColor& colour, const QString& mark, QSize deviceSize,
                     double devicePixelRatio) {
    QImage picture(deviceSize, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds uninitialised pixels.
    picture.fill(Qt::transparent);
    // Painting uses logical units: 150 x 75 device pixels at ratio 1.5 give a 100 x 50 target.
    const QRectF target(QPointF(0, 0), QSizeF(deviceSize) / devicePixelRatio);
    QFont shown = font;
    QRectF ink = QFontMetricsF(shown).tightBoundingRect(mark);
    // Also keeps the division below from meeting a zero width or height.
    if (ink.isEmpty()) return picture;
    // Capped at 1, so a mark only shrinks: ink 80 wide in a target 40 wide gives 0.5, and a
    // 96-pixel font becomes 48.
    const double fit = qMin(1.0, qMin(target.width() / ink.width(), target.height() / ink.height()));
    if (fit < 1.0) {
        shown.setPixelSize(qMax(1, int(shown.pixelSize() * fit)));
        ink = QFontMetricsF(shown).tightBoundingRect(mark);
    }
    QPainter painter(&picture);
    painter.setPen(colour);
    painter.setFont(shown);
    // drawText takes the baseline origin, and ink is measured from it: centres (50, 25) and (20,
    // -15) put the origin at (30, 40).
    painter.drawText(target.center() - ink.center(), mark);
    return picture;
}

QImage crossMark(const QFont& font, const QColor& colour, const QString& mark, QSize deviceSize,
                 double devicePixelRatio) {
    const QString key = keyOf(font, colour, mark, deviceSize, devicePixelRatio);
    DrawnMarks& marks = drawnMarks();
    {
        const QMutexLocker lock(&marks.mutex);
        if (auto it = marks.pictures.constFind(key); it != marks.pictures.constEnd()) return *it;
    }
    // Drawn outside the lock: another thread asking for the same mark meanwhile draws the
    // same picture.
    const QImage picture = drawCrossMark(font, colour, mark, deviceSize, devicePixelRatio);
    const QMutexLocker lock(&marks.mutex);
    marks.pictures.insert(key, picture);
    return picture;
}

void prepareCrossMarks(const FormLayout& layout, double devicePixelRatio) {
    for (const ControlDesign& c : layout.controls) {
        if (c.kind != ControlKind::Cross) continue;
        const LabelLook look = labelLook(c.style);
        const QString caption = QString::fromUtf8(c.caption.data(), qsizetype(c.caption.size()));
        crossMark(look.font, look.colour, look.textFor(caption), deviceRect(c.rect, devicePixelRatio).size(),
                  devicePixelRatio);
    }
}

}  // namespace platform

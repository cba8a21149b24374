// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/Screenshot.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace demo {

namespace {

using catalog::Field;

// The title bar (56 rows) and the status line (28 rows) leave a scene of 640 x 396 pixels, from
// row 56 to row 451.
constexpr int Width = 640;
constexpr int Height = 480;
constexpr int TitleHeight = 56;

// FNV-1a over the item number: a seed that stays the same from run to run.
quint32 seedOf(const QString& text) {
    // Each step mixes in a whole 16-bit character, not single bytes, and the product wraps at 32
    // bits. An empty text gives the start value itself.
    quint32 h = 2166136261u;
    for (QChar c : text) h = (h ^ c.unicode()) * 16777619u;
    return h;
}

// Takes one number from the generator. All painters share that generator, so an added, removed or
// moved draw changes everything painted after it, even the score.
QColor hueColor(QRandomGenerator& rng, int saturation, int value) {
    return QColor::fromHsv(rng.bounded(360), saturation, value);
}

void paintSpace(QPainter& p, QRandomGenerator& rng, const QRect& area) {
    p.fillRect(area, QColor(5, 5, 25));
    for (int i = 0; i < 220; ++i) {
        // Grey levels run from 120 to 255, so no star sinks into the background.
        const int b = 120 + rng.bounded(136);
        p.setPen(QColor(b, b, b));
        p.drawPoint(area.left() + rng.bounded(area.width()), area.top() + rng.bounded(area.height()));
    }
    // The radius is 40 to 119. Its double, at most 238, stays below the scene height of 396, so
    // the ranges for the centre are positive and the planet lies wholly inside.
    const int r = 40 + rng.bounded(80);
    const QPoint c(area.left() + r + rng.bounded(area.width() - 2 * r),
                   area.top() + r + rng.bounded(area.height() - 2 * r));
    // The gradient starts a third of the radius up and to the left of the centre, which makes the
    // planet look lit from there and dark on the far side.
    QRadialGradient planet(c - QPoint(r / 3, r / 3), r * 1.4);
    planet.setColorAt(0, hueColor(rng, 120, 255));
    planet.setColorAt(1, QColor(10, 10, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(c, r, r);
    // The player's ship.
    const QPoint s(area.left() + 60 + rng.bounded(area.width() - 120), area.bottom() - 50);
    // The pen is still off from the planet, so the ship has no outline. It comes last and covers
    // the planet where they meet.
    p.setBrush(QColor(255, 140, 0));
    p.drawPolygon(QPolygon({s + QPoint(0, -30), s + QPoint(-18, 14), s + QPoint(18, 14)}));
}

void paintCards(QPainter& p, QRandomGenerator& rng, const QRect& area) {
    p.fillRect(area, QColor(20, 110, 50));
    static const char16_t suits[] = {u'\u2660', u'\u2665', u'\u2666', u'\u2663'};
    static const char* const ranks[] = {"7", "8", "9", "10", "B", "V", "H", "A"};
    QFont f = p.font();
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    // Four to seven cards. The seventh starts at most at 40 + 6 * 70 + 11 = 471 and ends at 571,
    // inside the 640 pixels. Neighbours start 59 to 81 pixels apart, less than a card's width of
    // 100.
    const int count = 4 + rng.bounded(4);
    for (int i = 0; i < count; ++i) {
        const QRect card(area.left() + 40 + i * 70 + rng.bounded(12), area.top() + 120 + rng.bounded(150), 100, 145);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 10, 10);
        const int suit = rng.bounded(4);
        // Indexes 1 and 2 are hearts and diamonds, so this test depends on the order of the suits
        // array.
        p.setPen(suit == 1 || suit == 2 ? QColor(200, 0, 0) : Qt::black);
        p.drawText(card, Qt::AlignCenter, QString::fromLatin1(ranks[rng.bounded(8)]) + QChar(suits[suit]));
    }
}

void paintBoard(QPainter& p, QRandomGenerator& rng, const QRect& area) {
    p.fillRect(area, QColor(90, 60, 30));
    // The board has 8 or 10 cells a side. At a scene height of 396 the integer division gives 356
    // / 8 = 44 or 356 / 10 = 35 pixels a cell; the remainder stays free below the board.
    const int cells = 8 + 2 * rng.bounded(2);
    const int size = (area.height() - 40) / cells;
    const QPoint origin(area.left() + (area.width() - size * cells) / 2, area.top() + 20);
    const QColor light = hueColor(rng, 40, 230);
    const QColor dark = hueColor(rng, 160, 120);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x)
            p.fillRect(origin.x() + x * size, origin.y() + y * size, size, size, (x + y) % 2 ? dark : light);
    p.setPen(QPen(Qt::black, 1));
    // Two pieces per row on average, 16 or 20 in all, in alternating colours. A square drawn twice
    // just gets the later piece on top.
    for (int i = 0; i < cells * 2; ++i) {
        const int x = rng.bounded(cells);
        const int y = rng.bounded(cells);
        p.setBrush(i % 2 ? QColor(250, 250, 240) : QColor(30, 30, 30));
        p.drawEllipse(QRect(origin.x() + x * size + 4, origin.y() + y * size + 4, size - 8, size - 8));
    }
}

void paintBlackboard(QPainter& p, QRandomGenerator& rng, const QRect& area) {
    p.fillRect(area, QColor(140, 100, 60));
    const QRect board = area.adjusted(30, 25, -30, -25);
    p.fillRect(board, QColor(30, 70, 45));
    QFont f = p.font();
    f.setPixelSize(40);
    p.setFont(f);
    p.setPen(QColor(240, 240, 230));
    // The text position is a baseline, so the four sums stand 70, 150, 230 and 310 pixels below
    // the top of the board, which is 346 high. The last one keeps its answer hidden.
    for (int line = 0; line < 4; ++line) {
        const int a = 1 + rng.bounded(20);
        const int b = 1 + rng.bounded(10);
        p.drawText(
            board.left() + 40, board.top() + 70 + line * 80,
            QStringLiteral("%1 + %2 = %3").arg(a).arg(b).arg(line == 3 ? QStringLiteral("?") : QString::number(a + b)));
    }
}

void paintLandscape(QPainter& p, QRandomGenerator& rng, const QRect& area) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, hueColor(rng, 90, 250));
    sky.setColorAt(1, QColor(240, 240, 255));
    p.fillRect(area, sky);
    p.setPen(Qt::NoPen);
    // The layers go from back to front: each starts 50 pixels lower, is darker (200, 155, 110) and
    // covers the foot of the one before.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        const int base = area.top() + area.height() / 2 + layer * 50;
        hills.moveTo(area.left(), area.bottom());
        // Steps by the image width, not the area's, which works because the scene spans the full
        // width: 17 points from 0 to 640.
        for (int x = 0; x <= Width; x += 40) hills.lineTo(area.left() + x, base - rng.bounded(60));
        hills.lineTo(area.right(), area.bottom());
        hills.closeSubpath();
        p.setBrush(QColor::fromHsv(90 + rng.bounded(60), 150, 200 - layer * 45));
        p.drawPath(hills);
    }
    // Things to catch or avoid.
    for (int i = 0; i < 6 + rng.bounded(8); ++i) {
        // The loop's limit is drawn anew at each test, which gives 6 to 13 shapes and uses up one
        // number per test.
        p.setBrush(hueColor(rng, 200, 230));
        const int s = 16 + rng.bounded(30);
        // Taking the size off the range keeps the whole shape inside the scene.
        const QRect r(area.left() + rng.bounded(area.width() - s), area.top() + rng.bounded(area.height() - s), s, s);
        if (i % 2)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
}

}  // namespace

QImage paintScreenshot(const catalog::Item& item) {
    // The new image holds undefined pixels. Title bar, scene and status line together cover every
    // row, and each scene painter fills its area first.
    QImage image(Width, Height, QImage::Format_RGB32);
    QRandomGenerator rng(seedOf(item.text(Field::Leitzahl)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect scene(0, TitleHeight, Width, Height - TitleHeight - 28);

    // A category that is not a number converts to 0 and gets the landscape.
    switch (item.text(Field::Kategorie).toInt()) {
    case 9: paintSpace(p, rng, scene); break;
    case 6: paintCards(p, rng, scene); break;
    case 3:
    case 7: paintBoard(p, rng, scene); break;
    case 5: paintBlackboard(p, rng, scene); break;
    default: paintLandscape(p, rng, scene); break;
    }

    // Title bar and status line, as a game of the time would show them.
    QLinearGradient bar(0, 0, 0, TitleHeight);
    // The bars come after the scene and hide what runs past it: a card can reach row 56 + 120 +
    // 149 + 145 = 470, while the status line starts at row 452.
    bar.setColorAt(0, hueColor(rng, 200, 170));
    bar.setColorAt(1, QColor(20, 20, 40));
    p.fillRect(0, 0, Width, TitleHeight, bar);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(16, 0, Width - 32, TitleHeight), Qt::AlignVCenter | Qt::AlignLeft, item.text(Field::Produkt));
    p.fillRect(0, Height - 28, Width, 28, QColor(192, 192, 192));
    QFont status(QStringLiteral("DejaVu Sans"));
    status.setPixelSize(14);
    p.setFont(status);
    p.setPen(Qt::black);
    p.drawText(QRect(10, Height - 28, Width - 20, 28), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Score: %1    Level: %2").arg(rng.bounded(100000)).arg(1 + rng.bounded(20)));
    p.drawText(QRect(10, Height - 28, Width - 20, 28), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("Korvalis demo %1").arg(item.text(Field::Leitzahl)));
    return image;
}

}  // namespace demo

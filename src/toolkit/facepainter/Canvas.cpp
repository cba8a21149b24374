// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include "toolkit/Twips.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace facepainter {

namespace {

// One palette for all four menus: deep night blue, steel-blue buttons, amber light.
const QColor skyTop(18, 36, 64);
const QColor skyBottom(7, 14, 28);
const QColor headerTop(31, 62, 104);
const QColor headerBottom(17, 37, 66);
const QColor gold(242, 193, 78);
// The fourth number is the opacity out of 255, so 14 is only a faint white over what lies below.
const QColor panelFill(255, 255, 255, 14);
const QColor panelEdge(120, 160, 215, 90);
const QColor buttonTop(48, 92, 143);
const QColor buttonBottom(26, 55, 92);
const QColor buttonEdge(104, 150, 205);
const QColor buttonText(228, 238, 250);
const QColor litTop(255, 221, 120);
const QColor litBottom(240, 150, 28);
const QColor litEdge(255, 244, 200);
const QColor litText(46, 26, 0);
const QColor glow(255, 190, 60);

QRectF toRect(const platform::TwipsRect& r) { return QRectF(r.left, r.top, r.width, r.height); }

}  // namespace

// The painter is scaled so that drawing is done in twips at any ratio. At 1.25 a device pixel is
// 12 twips and the scale is 1/12, so a control 1440 twips wide covers 120 pixels of the image.
Canvas::Canvas(QImage& image, const platform::FormLayout& layout, double devicePixelRatio, bool lit)
    : m_image(image), m_p(&image), m_layout(layout), m_ratio(devicePixelRatio),
      m_twipsPerPixel(platform::twipsPerDevicePixel(devicePixelRatio)), m_lit(lit) {
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.setRenderHint(QPainter::TextAntialiasing);
    m_p.setRenderHint(QPainter::SmoothPixmapTransform);
    m_p.scale(1.0 / m_twipsPerPixel, 1.0 / m_twipsPerPixel);
}

// Taken from the image's real pixels, not from the layout, so the fills reach the last row and
// column even where the form's size does not come to whole pixels. At 12 twips a pixel, 800 pixels
// give 9600.
QRectF Canvas::area() const {
    return QRectF(0, 0, m_image.width() * m_twipsPerPixel, m_image.height() * m_twipsPerPixel);
}

// The design rectangle in twips, unrounded. The first control of that name wins, and an unknown
// name throws, so a misspelt name stops the painting instead of leaving a control out.
QRectF Canvas::rectOf(std::string_view name) const {
    for (const platform::ControlDesign& c : m_layout.controls)
        if (c.name == name) return toRect(c.rect);
    throw std::invalid_argument("the face design names a control the form " + std::string(m_layout.form) +
                                " does not have: " + std::string(name));
}

// The rectangle is rounded to whole device pixels and turned back into twips, so its edges fall on
// pixel borders. With 15 twips a pixel, a left edge of 100 is 6.67 pixels, rounds to 7 and comes
// back as 105. Highlights are drawn with this one, as they must match the pixels that are cut.
QRectF Canvas::cutRectOf(std::string_view name) const {
    for (const platform::ControlDesign& c : m_layout.controls)
        if (c.name == name) {
            const QRect device = platform::deviceRect(c.rect, m_ratio);
            return QRectF(device.left() * m_twipsPerPixel, device.top() * m_twipsPerPixel,
                          device.width() * m_twipsPerPixel, device.height() * m_twipsPerPixel);
        }
    return rectOf(name);  // throws with the name
}

// The size is in the painter's units and so grows with its scale; setPixelSize() takes whole
// numbers only. With hinting off, letters are not bent to the pixel grid, so text keeps its
// proportions when scaled.
QFont Canvas::font(int pixelSize, bool bold, const QString& family) const {
    QFont f(family);
    f.setPixelSize(int(std::lround(tw(pixelSize))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Paints its layers from the bottom up, and the first is opaque over the whole image, so this must
// run before anything else is drawn on the canvas. The font and pen are left changed at the end;
// the other methods set their own.
void Canvas::background(const QString& menuName) {
    const QRectF all = area();
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, skyTop);
    sky.setColorAt(1, skyBottom);
    m_p.fillRect(all, sky);

    // a soft light from the upper left
    QRadialGradient light(QPointF(tw(160), tw(160)), tw(520));
    light.setColorAt(0, QColor(80, 130, 200, 46));
    // The same blue with no opacity, so the light fades without a change of tone and leaves the
    // sky beyond its radius untouched.
    light.setColorAt(1, QColor(80, 130, 200, 0));
    m_p.fillRect(all, light);

    // fine diagonal lines give the surface some grain
    m_p.save();
    m_p.setPen(QPen(QColor(255, 255, 255, 7), tw(1)));
    // Each line climbs at 45 degrees from the bottom edge to the top, moving right by the full
    // height. The loop therefore starts one height left of the image: that line ends at the upper
    // left corner, and those after it fill the left part.
    for (double x = -all.height(); x < all.width(); x += tw(9))
        m_p.drawLine(QPointF(x, all.height()), QPointF(x + all.height(), 0));
    m_p.restore();

    // header band with a gold rule under it
    const QRectF header(0, 0, all.width(), tw(86));
    QLinearGradient band(header.topLeft(), header.bottomLeft());
    band.setColorAt(0, headerTop);
    band.setColorAt(1, headerBottom);
    m_p.fillRect(header, band);
    QLinearGradient rule(QPointF(0, 0), QPointF(all.width(), 0));
    rule.setColorAt(0, QColor(gold.red(), gold.green(), gold.blue(), 0));
    rule.setColorAt(0.2, gold);
    rule.setColorAt(0.8, gold);
    rule.setColorAt(1, QColor(gold.red(), gold.green(), gold.blue(), 0));
    m_p.fillRect(QRectF(0, header.bottom(), all.width(), tw(2)), rule);
    m_p.fillRect(QRectF(0, header.bottom() + tw(2), all.width(), tw(4)), QColor(0, 0, 0, 60));

    // the program's mark and the menu's name, between the address line and the CD slots
    const QRectF mark(tw(332), tw(14), tw(44), tw(44));
    drawIcon(Icon::Disc, mark, gold);
    m_p.setFont(font(30, true, QStringLiteral("Liberation Serif")));
    QFont title = m_p.font();
    title.setItalic(true);
    m_p.setFont(title);
    m_p.setPen(gold);
    m_p.drawText(QRectF(tw(382), tw(6), tw(150), tw(42)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Korvalis"));
    m_p.setFont(font(12, true));
    m_p.setPen(QColor(200, 218, 240));
    m_p.drawText(QRectF(tw(384), tw(46), tw(150), tw(20)), Qt::AlignLeft | Qt::AlignVCenter, menuName);
}

// One path serves for shadow and panel: the painter is moved for the shadow and moved back by the
// same amount. The fills are translucent, so the background shows through. An empty title draws no
// text.
void Canvas::panel(const QRectF& r, const QString& title) {
    m_p.save();
    QPainterPath path;
    path.addRoundedRect(r, tw(10), tw(10));
    // a drop shadow, then the glassy panel
    m_p.translate(tw(2), tw(3));
    m_p.fillPath(path, QColor(0, 0, 0, 70));
    m_p.translate(-tw(2), -tw(3));
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(255, 255, 255, 22));
    fill.setColorAt(1, panelFill);
    m_p.fillPath(path, fill);
    m_p.setPen(QPen(panelEdge, tw(1)));
    // drawPath() also fills with the current brush. It has to be none here, or it would cover the
    // gradient; that holds because a new painter has none and the methods that set one do it
    // between save() and restore().
    m_p.drawPath(path);
    if (!title.isEmpty()) {
        m_p.setFont(font(11, true));
        m_p.setPen(gold);
        m_p.drawText(QRectF(r.left() + tw(10), r.top() + tw(3), r.width() - tw(20), tw(16)),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    m_p.restore();
}

void Canvas::well(std::string_view control, WellTone tone) { wellRect(rectOf(control), tone); }

void Canvas::wellRect(const QRectF& r, WellTone tone) {
    m_p.save();
    const double margin = tone == WellTone::Dark ? tw(3) : tw(2);
    const QRectF outer = r.adjusted(-margin, -margin, margin, margin);
    QPainterPath path;
    path.addRoundedRect(outer, tw(4), tw(4));
    if (tone == WellTone::Dark) {
        m_p.fillPath(path, QColor(2, 4, 8));
        m_p.setPen(QPen(QColor(90, 125, 170, 160), tw(1)));
    } else {
        QLinearGradient paper(outer.topLeft(), outer.bottomLeft());
        paper.setColorAt(0, QColor(238, 243, 249));
        paper.setColorAt(1, QColor(220, 229, 240));
        m_p.fillPath(path, paper);
        m_p.setPen(QPen(QColor(150, 180, 215), tw(1)));
    }
    m_p.drawPath(path);
    // inner shadow along the top edge makes the well look sunk in
    m_p.setClipPath(path);
    QLinearGradient shade(outer.topLeft(), outer.topLeft() + QPointF(0, tw(5)));
    shade.setColorAt(0, QColor(0, 0, 0, tone == WellTone::Dark ? 0 : 45));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    m_p.fillRect(QRectF(outer.left(), outer.top(), outer.width(), tw(5)), shade);
    m_p.restore();
}

void Canvas::caption(const QRectF& r, const QString& text, Qt::Alignment align, int pixelSize, bool bold,
                     QColor colour) {
    m_p.save();
    m_p.setFont(font(pixelSize, bold));
    m_p.setPen(colour);
    m_p.drawText(r, align, text);
    m_p.restore();
}

// Lines break at words to the width of r. Nothing reports the height used, and text that runs past
// the bottom is cut off, so the caller must give enough room.
void Canvas::paragraph(const QRectF& r, const QString& text, int pixelSize, QColor colour, bool bold) {
    m_p.save();
    m_p.setFont(font(pixelSize, bold));
    m_p.setPen(colour);
    m_p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    m_p.restore();
}

// The body, icon and caption are placed without looking at m_lit, which changes only the colours,
// the gloss and the choice of halo or shadow; keep it so, or a lit button would jump against its
// unlit picture. The control is looked up before save(), so an unknown name throws with the
// painter's state unchanged.
void Canvas::button(std::string_view highlight, ButtonShape shape, Icon icon, const QString& text) {
    const QRectF cell = cutRectOf(highlight);
    m_p.save();
    m_p.setClipRect(cell);  // nothing of a button may leave the rectangle it is cut at

    QRectF body;
    // round and square buttons keep one size on every menu where their cells allow it
    if (shape == ButtonShape::Round) {
        const double d = std::min(std::min(cell.width(), cell.height()) - tw(8), tw(46));
        body = QRectF(cell.center().x() - d / 2, cell.center().y() - d / 2, d, d);
    } else {
        body = cell.adjusted(tw(5), tw(5), -tw(5), -tw(5));
        if (shape == ButtonShape::Square) {
            const double d = std::min(std::min(cell.width(), cell.height()) - tw(8), tw(33));
            body = QRectF(cell.center().x() - d / 2, cell.center().y() - d / 2, d, d);
        }
    }
    const double radius = shape == ButtonShape::Round    ? body.width() / 2
                          : shape == ButtonShape::Square ? tw(8)
                                                         : body.height() / 2;
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);

    if (m_lit) {
        // a halo that fades out before the rectangle's edge, so the cut blends in
        for (int i = 4; i >= 1; --i) {
            QPainterPath halo;
            const double g = tw(i * 0.9);
            halo.addRoundedRect(body.adjusted(-g, -g, g, g), radius + g, radius + g);
            m_p.fillPath(halo, QColor(glow.red(), glow.green(), glow.blue(), 34 - i * 6));
        }
    } else {
        QPainterPath shadow;
        shadow.addRoundedRect(body.translated(tw(1), tw(2)), radius, radius);
        m_p.fillPath(shadow, QColor(0, 0, 0, 90));
    }

    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, m_lit ? litTop : buttonTop);
    fill.setColorAt(1, m_lit ? litBottom : buttonBottom);
    m_p.fillPath(path, fill);
    // glossy upper half
    m_p.save();
    // IntersectClip adds to the cell's clip, which a plain setClipPath() would replace. The inner
    // save() and restore() end the path clip before the outline is drawn, whose outer half it
    // would cut off.
    m_p.setClipPath(path, Qt::IntersectClip);
    QLinearGradient gloss(body.topLeft(), QPointF(body.left(), body.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, m_lit ? 120 : 60));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    m_p.fillRect(QRectF(body.left(), body.top(), body.width(), body.height() / 2), gloss);
    m_p.restore();
    m_p.setPen(QPen(m_lit ? litEdge : buttonEdge, tw(shape == ButtonShape::Round ? 1.6 : 1.1)));
    m_p.drawPath(path);
    if (shape == ButtonShape::Round) {
        // a second ring makes the round buttons look pressed into the surface
        m_p.setPen(QPen(QColor(0, 0, 0, 80), tw(1)));
        m_p.drawEllipse(body.adjusted(tw(3), tw(3), -tw(3), -tw(3)));
    }

    const QColor ink = m_lit ? litText : buttonText;
    if (text.isEmpty()) {
        const double s = std::min(body.width(), body.height()) * (shape == ButtonShape::Round ? 0.52 : 0.62);
        drawIcon(icon, QRectF(body.center().x() - s / 2, body.center().y() - s / 2, s, s), ink);
    } else {
        const double s = std::min(body.height() * 0.55, tw(14));
        // the caption shrinks a little until it fits between the rounded ends; where even
        // that is too wide, the icon gives way to the caption
        const double room = body.width() - body.height() * 0.3;
        double gap = icon == Icon::None ? 0 : s + tw(3);
        double textWidth = 0;
        // Each call leaves its size set on the painter and its width in textWidth, and the drawing
        // below uses both, so the last call must be for the size that is wanted. It reads gap as
        // it stands at that moment.
        const auto fits = [&](int size) {
            m_p.setFont(font(size, true));
            textWidth = QFontMetricsF(m_p.font()).horizontalAdvance(text);
            return textWidth + gap <= room;
        };
        // Tried in turn: size 11 with the icon, 10 with it, 11 without, 10 without. The last is
        // taken even if it is too wide.
        if (!fits(11) && !fits(10)) {
            icon = Icon::None;
            gap = 0;
            if (!fits(11)) fits(10);
        }
        // Icon, gap and caption are centred as one. With the centre at 100, a gap of 30 and a text
        // of 90, the icon starts at 40 and the text runs from 70 to 160.
        const double start = body.center().x() - (textWidth + gap) / 2;
        if (icon != Icon::None) drawIcon(icon, QRectF(start, body.center().y() - s / 2, s, s), ink);
        m_p.setPen(ink);
        m_p.drawText(QRectF(start + gap, body.top(), textWidth + tw(2), body.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    m_p.restore();
}

void Canvas::pictureFrame(std::string_view highlight, std::string_view picture) {
    const QRectF frame = cutRectOf(highlight);
    const QRectF inner = rectOf(picture);
    m_p.save();
    m_p.setClipRect(frame);
    QPainterPath path;
    // Drawn a little inside the frame, because the outline straddles its path and the clip would
    // take the outer half.
    path.addRoundedRect(frame.adjusted(tw(0.5), tw(0.5), -tw(0.5), -tw(0.5)), tw(4), tw(4));
    if (m_lit) {
        QLinearGradient fill(frame.topLeft(), frame.bottomRight());
        fill.setColorAt(0, litTop);
        fill.setColorAt(1, litBottom);
        m_p.fillPath(path, fill);
        m_p.setPen(QPen(litEdge, tw(1)));
    } else {
        m_p.fillPath(path, QColor(40, 70, 110));
        m_p.setPen(QPen(buttonEdge, tw(1)));
    }
    m_p.drawPath(path);
    // the picture's own place: dark, with a faint camera mark until a screenshot covers it
    m_p.fillRect(inner, QColor(6, 10, 18));
    const double s = std::min(inner.width(), inner.height()) * 0.3;
    drawIcon(Icon::Thumbnails, QRectF(inner.center().x() - s / 2, inner.center().y() - s / 2, s, s),
             QColor(70, 95, 130));
    m_p.restore();
}

void Canvas::driveBadge(std::string_view indicator, const QString& number) {
    const QRectF cell = cutRectOf(indicator);
    const double d = std::min(cell.width(), cell.height()) - tw(6);
    const QRectF disc(cell.center().x() - d / 2, cell.center().y() - d / 2, d, d);
    m_p.save();
    m_p.setClipRect(cell);
    if (!m_lit) {
        // an empty slot: the CD is not in a drive
        m_p.setPen(QPen(QColor(110, 145, 190, 110), tw(1.2), Qt::DashLine));
        m_p.setBrush(QColor(0, 0, 0, 50));
        m_p.drawEllipse(disc);
        m_p.setPen(QColor(110, 145, 190, 120));
        m_p.setFont(font(11, true));
        m_p.drawText(disc, Qt::AlignCenter, QStringLiteral("CD ") + number);
        // The early return needs its own restore(), or the clip and brush would stay on for
        // whatever is drawn next.
        m_p.restore();
        return;
    }
    // a shiny disc with a big number
    QRadialGradient sheen(disc.center() - QPointF(d * 0.18, d * 0.22), d * 0.7);
    // The bright spot sits above and left of the middle. On a disc 100 across it is 18 left and 22
    // up with a radius of 70, so the lower right edge, about 78 away, keeps the darkest colour.
    sheen.setColorAt(0, QColor(255, 250, 230));
    sheen.setColorAt(0.45, QColor(250, 205, 95));
    sheen.setColorAt(1, QColor(190, 120, 20));
    m_p.setPen(QPen(litEdge, tw(1.2)));
    m_p.setBrush(sheen);
    m_p.drawEllipse(disc);
    m_p.setPen(QPen(QColor(120, 70, 0, 90), tw(1)));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawEllipse(disc.adjusted(d * 0.12, d * 0.12, -d * 0.12, -d * 0.12));
    QFont f = font(40, true);
    // Replaces the size given to font(), so the number follows the disc: 62 on a disc 100 across.
    f.setPixelSize(int(d * 0.62));
    m_p.setFont(f);
    m_p.setPen(QColor(60, 30, 0));
    m_p.drawText(disc.translated(tw(0), tw(1)), Qt::AlignCenter, number);
    m_p.restore();
}

// Icons are laid out in fractions of the box b, line widths included, so one design serves at any
// size. The cases may change pen, brush and font freely, as restore() at the end undoes it; a
// return from inside the switch would skip that.
void Canvas::drawIcon(Icon icon, const QRectF& b, QColor c) {
    if (icon == Icon::None) return;
    m_p.save();
    const double w = b.width();
    // (0, 0) is the upper left corner of the box and (1, 1) the lower right: in a box from 100 to
    // 300, x = 0.1 is 120.
    auto at = [&](double x, double y) { return QPointF(b.left() + x * w, b.top() + y * b.height()); };
    // A line through the points, in one path so its joins are round.
    auto polyline = [&](std::initializer_list<QPointF> points, bool closed = false) {
        QPainterPath path;
        path.moveTo(*points.begin());
        for (auto p = points.begin() + 1; p != points.end(); ++p) path.lineTo(*p);
        if (closed) path.closeSubpath();
        m_p.drawPath(path);
    };
    QPen pen(c, w * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_p.setPen(pen);
    m_p.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::None: break;
    case Icon::Home: {
        polyline({at(0.08, 0.52), at(0.5, 0.12), at(0.92, 0.52)});
        polyline({at(0.2, 0.45), at(0.2, 0.9), at(0.8, 0.9), at(0.8, 0.45)});
        m_p.setBrush(c);
        m_p.setPen(Qt::NoPen);
        m_p.drawRect(QRectF(at(0.42, 0.62), at(0.58, 0.9)));
        break;
    }
    case Icon::Search:
        m_p.drawEllipse(QRectF(at(0.1, 0.1), at(0.66, 0.66)));
        // The handle is thicker than the rim and starts inside the rim's stroke, so no gap shows
        // between them.
        pen.setWidthF(w * 0.16);
        m_p.setPen(pen);
        m_p.drawLine(at(0.6, 0.6), at(0.9, 0.9));
        break;
    case Icon::Thumbnails: {
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(c);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                m_p.drawRoundedRect(
                    QRectF(at(0.08 + col * 0.45, 0.12 + row * 0.42), at(0.47 + col * 0.45, 0.46 + row * 0.42)),
                    w * 0.05, w * 0.05);
        break;
    }
    case Icon::Power:
        m_p.drawArc(QRectF(at(0.14, 0.16), at(0.86, 0.88)), 120 * 16, -240 * 16);
        m_p.drawLine(at(0.5, 0.06), at(0.5, 0.48));
        break;
    case Icon::Info: {
        m_p.drawEllipse(QRectF(at(0.06, 0.06), at(0.94, 0.94)));
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(c);
        m_p.drawEllipse(QRectF(at(0.43, 0.22), at(0.57, 0.36)));
        m_p.drawRoundedRect(QRectF(at(0.43, 0.42), at(0.57, 0.78)), w * 0.03, w * 0.03);
        break;
    }
    case Icon::Install: {
        m_p.drawLine(at(0.5, 0.08), at(0.5, 0.6));
        polyline({at(0.28, 0.4), at(0.5, 0.62), at(0.72, 0.4)});
        polyline({at(0.1, 0.64), at(0.1, 0.9), at(0.9, 0.9), at(0.9, 0.64)});
        break;
    }
    case Icon::Print: {
        m_p.drawRect(QRectF(at(0.28, 0.08), at(0.72, 0.36)));
        m_p.drawRoundedRect(QRectF(at(0.08, 0.36), at(0.92, 0.72)), w * 0.06, w * 0.06);
        // Set only now, so the upper sheet and the body stay outlines and just the lower sheet is
        // solid.
        m_p.setBrush(c);
        m_p.drawRect(QRectF(at(0.28, 0.6), at(0.72, 0.92)));
        break;
    }
    case Icon::Back: {
        m_p.drawLine(at(0.14, 0.5), at(0.88, 0.5));
        polyline({at(0.42, 0.2), at(0.12, 0.5), at(0.42, 0.8)});
        break;
    }
    case Icon::ArrowRight: {
        m_p.drawLine(at(0.12, 0.5), at(0.86, 0.5));
        polyline({at(0.58, 0.2), at(0.88, 0.5), at(0.58, 0.8)});
        break;
    }
    case Icon::Detail: {
        m_p.drawRoundedRect(QRectF(at(0.16, 0.06), at(0.84, 0.94)), w * 0.06, w * 0.06);
        pen.setWidthF(w * 0.08);
        m_p.setPen(pen);
        for (double y : {0.3, 0.5, 0.7}) m_p.drawLine(at(0.32, y), at(0.68, y));
        break;
    }
    case Icon::Clear: {
        m_p.drawEllipse(QRectF(at(0.08, 0.08), at(0.92, 0.92)));
        m_p.drawLine(at(0.33, 0.33), at(0.67, 0.67));
        m_p.drawLine(at(0.67, 0.33), at(0.33, 0.67));
        break;
    }
    case Icon::Copy: {
        m_p.drawRoundedRect(QRectF(at(0.1, 0.1), at(0.62, 0.7)), w * 0.06, w * 0.06);
        m_p.setBrush(c);
        m_p.drawRoundedRect(QRectF(at(0.38, 0.32), at(0.9, 0.92)), w * 0.06, w * 0.06);
        break;
    }
    case Icon::Help: {
        m_p.drawEllipse(QRectF(at(0.06, 0.06), at(0.94, 0.94)));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The size comes from the box, already in the painter's units, so font() is not used. It
        // must be above zero: a box 1 wide would give int(0.62) = 0.
        f.setPixelSize(std::max(1, int(w * 0.62)));
        m_p.setFont(f);
        m_p.drawText(b, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Icon::Package: {
        polyline({at(0.5, 0.08), at(0.9, 0.28), at(0.9, 0.74), at(0.5, 0.94), at(0.1, 0.74), at(0.1, 0.28)}, true);
        QPainterPath seams;
        seams.moveTo(at(0.1, 0.28));
        seams.lineTo(at(0.5, 0.48));
        seams.lineTo(at(0.9, 0.28));
        seams.moveTo(at(0.5, 0.48));
        seams.lineTo(at(0.5, 0.94));
        m_p.drawPath(seams);
        break;
    }
    case Icon::Disc: {
        QRadialGradient sheen(at(0.35, 0.3), w * 0.7);
        sheen.setColorAt(0, c.lighter(160));
        sheen.setColorAt(1, c.darker(130));
        m_p.setPen(QPen(c.darker(150), w * 0.04));
        m_p.setBrush(sheen);
        m_p.drawEllipse(b);
        m_p.setBrush(QColor(18, 36, 64));
        m_p.drawEllipse(QRectF(at(0.38, 0.38), at(0.62, 0.62)));
        m_p.setPen(QPen(QColor(255, 255, 255, 110), w * 0.03));
        m_p.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree, counter-clockwise from three o'clock: this
        // is a glint from 100 to 170 degrees, at the upper left.
        m_p.drawArc(QRectF(at(0.16, 0.16), at(0.84, 0.84)), 100 * 16, 70 * 16);
        break;
    }
    }
    m_p.restore();
}

// Works in the image's own pixels with a painter of its own, without twips or a layout. The new
// image's pixels are undefined until the sky fills them, so that fill comes first.
QImage paintPlaceholder(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(size));
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, skyTop);
    sky.setColorAt(1, skyBottom);
    p.fillRect(all, sky);
    // The height alone sets the scale: a picture 240 high gives u = 2. Places across go by the
    // centre or the full width, so a wider picture only gets more sky at the sides.
    const double u = size.height() / 120.0;  // the design is for 160 x 120

    // a picture mark: frame, mountains and a sun, crossed by a slash
    const QRectF mark(all.center().x() - 28 * u, all.top() + 18 * u, 56 * u, 42 * u);
    p.setPen(QPen(QColor(110, 145, 190), 2.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(mark, 4 * u, 4 * u);
    QPainterPath hills;
    hills.moveTo(mark.left() + 6 * u, mark.bottom() - 6 * u);
    hills.lineTo(mark.left() + 22 * u, mark.top() + 18 * u);
    hills.lineTo(mark.left() + 32 * u, mark.top() + 28 * u);
    hills.lineTo(mark.left() + 40 * u, mark.top() + 21 * u);
    hills.lineTo(mark.right() - 6 * u, mark.bottom() - 6 * u);
    p.drawPath(hills);
    p.drawEllipse(QPointF(mark.right() - 13 * u, mark.top() + 11 * u), 4 * u, 4 * u);
    // The slash runs past the frame by 4 units at both ends and is drawn after the rest of the
    // mark, so it crosses on top.
    p.setPen(QPen(gold, 3 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(mark.left() - 4 * u, mark.bottom() + 4 * u), QPointF(mark.right() + 4 * u, mark.top() - 4 * u));

    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(std::max(1, int(std::lround(17 * u))));
    p.setFont(f);
    p.setPen(QColor(220, 232, 248));
    p.drawText(QRectF(0, 70 * u, all.width(), 28 * u), Qt::AlignCenter, QStringLiteral("Geen beeld"));
    // Ends the painting before the image is handed back; the painter's destructor would run only
    // after the return value is made.
    p.end();
    return image;
}

}  // namespace facepainter

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drawing vocabulary of the faces: panels, wells, captions and buttons, placed by the
// names of a form's controls. A canvas draws in twips on an image of the face's size, so
// the same calls paint the normal set (15 twips per pixel), the large set (12 twips per
// pixel) and the normal set at any other scaling (15 / device pixel ratio) natively, and a
// button always lands on its control's rectangle.

#include "toolkit/FormTables.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <string_view>

namespace facepainter {

// Sizes in the design are given in pixels of the normal set; the canvas draws in twips.
constexpr double tw(double normalPixels) { return normalPixels * 15.0; }

enum class Icon {
    None,
    Home,        // main menu
    Search,      // search menu (magnifier)
    Thumbnails,  // visual index (grid of pictures)
    Power,       // leave the program
    Info,        // info file
    Install,     // unpack onto the disk (arrow into a tray)
    Print,       // printer
    Back,        // arrow to the left
    Detail,      // page with lines
    ArrowRight,  // copy the search text across
    Clear,       // erase the search
    Copy,        // copy to the clipboard
    Help,        // question mark
    Package,     // a box (the DLL pack)
    Disc,        // a CD
};

enum class ButtonShape {
    Pill,    // rounded bar with icon and caption
    Round,   // circular navigation button with an icon
    Square,  // rounded square with an icon
};

enum class WellTone {
    Dark,   // for the real lists, text boxes and grid, and yellow or white text
    Light,  // for labels that write dark text
};

class Canvas {
public:
    // devicePixelRatio: 1 for the normal set, 1.25 for the large set (12 twips per
    // pixel), any other for the normal set painted at that scaling's device pixels.
    Canvas(QImage& image, const platform::FormLayout& layout, double devicePixelRatio, bool lit);

    const platform::FormLayout& layout() const { return m_layout; }
    bool lit() const { return m_lit; }
    // The face's whole area in twips.
    QRectF area() const;
    // A control's design rectangle in twips; a missing name is a fault in the design.
    QRectF rectOf(std::string_view name) const;
    // The same rectangle as the cut takes it at this face's pixels (each value rounded to
    // whole pixels), back in twips: what is drawn for an image stays inside this.
    QRectF cutRectOf(std::string_view name) const;

    void background(const QString& menuName);
    void panel(const QRectF& twips, const QString& title = {});
    void well(std::string_view control, WellTone tone);
    void wellRect(const QRectF& twips, WellTone tone);
    void caption(const QRectF& twips, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                 int pixelSize = 11, bool bold = true, QColor colour = QColor(196, 214, 236));
    void paragraph(const QRectF& twips, const QString& text, int pixelSize, QColor colour, bool bold = false);

    // A button drawn inside the highlight image's rectangle; lit on the highlighted copy.
    void button(std::string_view highlight, ButtonShape shape, Icon icon, const QString& text = {});
    // The glowing frame around a picture (visual index frames, detail screenshot).
    void pictureFrame(std::string_view highlight, std::string_view picture);
    // The drive indicator: an empty slot on the face, a lit disc with its number on the copy.
    void driveBadge(std::string_view indicator, const QString& number);

    void drawIcon(Icon icon, const QRectF& box, QColor colour);

private:
    QFont font(int pixelSize, bool bold, const QString& family = QStringLiteral("DejaVu Sans")) const;

    QImage& m_image;
    QPainter m_p;
    const platform::FormLayout& m_layout;
    double m_ratio;
    double m_twipsPerPixel;
    bool m_lit;
};

// The "no picture" placeholder in any size.
QImage paintPlaceholder(QSize size);

}  // namespace facepainter

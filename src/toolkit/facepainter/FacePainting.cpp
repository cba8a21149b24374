// SPDX-License-Identifier: GPL-3.0-or-later
#include "FacePainting.h"

#include "Canvas.h"
#include "FaceDesigns.h"
#include "toolkit/Twips.h"

#include <algorithm>
#include <cmath>

namespace facepainter {

namespace {
constexpr QSize NormalSetLogical(720, 540);
}

QSize normalFaceSize(const platform::FormLayout& layout, double devicePixelRatio) {
    // A hair below a whole pixel counts as that pixel (1.1 x 720 is 792.0000000001).
    auto up = [&](int logical) { return int(std::ceil(logical * devicePixelRatio - 1e-6)); };
    QSize size(up(NormalSetLogical.width()), up(NormalSetLogical.height()));
    for (const platform::ControlDesign& c : layout.controls) {
        const QRect r = platform::deviceRect(c.rect, devicePixelRatio);
        const bool onFace = c.rect.left + c.rect.width <= NormalSetLogical.width() * platform::TwipsPerLogicalPixel &&
                            c.rect.top + c.rect.height <= NormalSetLogical.height() * platform::TwipsPerLogicalPixel;
        if (!onFace) continue;  // the layout checks report those
        size = size.expandedTo(QSize(r.left() + r.width(), r.top() + r.height()));
    }
    return {wholeWindowPixels(size.width(), devicePixelRatio), wholeWindowPixels(size.height(), devicePixelRatio)};
}

int wholeWindowPixels(int devicePixels, double devicePixelRatio) {
    // Qt gives a window of L logical pixels round(L x ratio) device pixels and paints its
    // last one only when L x ratio passes that pixel's middle (at 1.3229, 720 logical
    // pixels are 952.5: a window of 953 whose last column stays unpainted). The face is as
    // wide as the smallest such window that holds it, so that it fills that window.
    for (int logical = int(std::floor(devicePixels / devicePixelRatio));; ++logical) {
        const double exact = logical * devicePixelRatio;
        const int window = int(std::lround(exact));
        if (window >= devicePixels && exact > window - 0.5 + 1e-6) return window;
    }
}

QImage paintFace(const platform::FormLayout& layout, QSize size, double devicePixelRatio, bool lit) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        Canvas canvas(image, layout, devicePixelRatio, lit);
        paintForm(canvas);
    }  // the painter ends here, before the image is handed on
    return image;
}

}  // namespace facepainter

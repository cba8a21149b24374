// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/QtScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

// Gives the primary screen's size in device pixels, or a default ScreenInfo when there is no
// screen. The products are rounded, not cut: a width of 1536 at ratio 1.25 gives 1920.
ScreenInfo QtScreenMetrics::screen() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return {};
    const double ratio = primary->devicePixelRatio();
    const QRect geometry = primary->geometry();
    ScreenInfo info;
    info.devicePixelRatio = ratio;
    info.widthDevicePixels = int(std::lround(geometry.width() * ratio));
    info.heightDevicePixels = int(std::lround(geometry.height() * ratio));
    return info;
}

}  // namespace platform

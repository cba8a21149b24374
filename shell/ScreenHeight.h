#pragma once

#include "platform/Services.h"

#include <QPoint>
#include <cmath>

namespace shell {

// Height of the whole screen in twips: rows x 1440 / dpi, where 100 % scaling is 96 dpi
// and 125 % is 120 dpi.
inline int screenHeightTwips(const platform::ScreenInfo& s) {
    const double dpi = 96.0 * (s.devicePixelRatio > 0 ? s.devicePixelRatio : 1.0);
    return static_cast<int>(std::lround(s.heightDevicePixels * 1440.0 / dpi));
}

constexpr int SmallScreenLimitTwips = 8000;
constexpr QPoint SmallScreenPositionTwips{-750, -400};

}  // namespace shell

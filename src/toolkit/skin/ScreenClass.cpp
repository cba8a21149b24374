// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/skin/ScreenClass.h"

#include <algorithm>
#include <cmath>

namespace skin {

namespace {

constexpr int TwipsPerInch = 1440;
constexpr int TooSmallBelowTwips = 7200;
constexpr int SmallUpToTwips = 8000;

// The menu form's client area in twips.
constexpr int FormClientHeightTwips = 8472;

}  // namespace

int dpiForDevicePixelRatio(double devicePixelRatio) {
    if (!(devicePixelRatio > 0)) devicePixelRatio = 1.0;
    return static_cast<int>(std::lround(96.0 * devicePixelRatio));
}

int screenHeightTwips(int deviceRows, double devicePixelRatio) {
    const long long dpi = dpiForDevicePixelRatio(devicePixelRatio);
    return static_cast<int>(static_cast<long long>(deviceRows) * TwipsPerInch / dpi);
}

ScreenClass screenClass(int heightTwips) {
    if (heightTwips < TooSmallBelowTwips) return ScreenClass::TooSmall;
    if (heightTwips <= SmallUpToTwips) return ScreenClass::Small;
    return ScreenClass::Normal;
}

bool needsSmallScreenPosition(int heightTwips) { return heightTwips <= SmallUpToTwips; }

// A form measures its height in whole device pixels and reports it in twips with whole
// twips per pixel (1440 / dpi, the remainder dropped: 15 at 96 dpi, 12 at 120 dpi, 10 at
// 144 dpi). Its outer height in pixels is the client area (8472 twips, rounded up to whole
// rows at the screen's dpi) plus a border of one logical pixel above and below, each at
// least one device row. At 120 dpi that is 706 + 2 = 708 rows, read back as
// 708 x 12 = 8496 twips; at 96 dpi 565 + 2 rows give 8505, at 144 dpi 848 + 4 rows give
// 8520. No other scaling from 50 % to 400 % reads back 8496 (a test sweeps them), so the
// large set is chosen at 125 % and only there.
int formOuterHeightTwips(double devicePixelRatio) {
    if (!(devicePixelRatio > 0)) devicePixelRatio = 1.0;
    const int dpi = dpiForDevicePixelRatio(devicePixelRatio);
    const int twipsPerPixel = TwipsPerInch / dpi > 0 ? TwipsPerInch / dpi : 1;
    const long long clientRows =
        (static_cast<long long>(FormClientHeightTwips) * dpi + TwipsPerInch - 1) / TwipsPerInch;
    const long long borderRows = 2 * std::max(1L, std::lround(devicePixelRatio));
    return static_cast<int>((clientRows + borderRows) * twipsPerPixel);
}

FaceSet faceSetForFormHeight(int formOuterHeightTwips) {
    return formOuterHeightTwips == LargeSetFormHeightTwips ? FaceSet::Large : FaceSet::Normal;
}

QSize faceSize(FaceSet set) { return set == FaceSet::Large ? QSize(902, 677) : QSize(720, 540); }

int faceTwipsPerPixel(FaceSet set) { return set == FaceSet::Large ? 12 : 15; }

int backgroundId(const platform::FaceIds& ids, FaceSet set) {
    return set == FaceSet::Large ? ids.largeBackground : ids.background;
}

int highlightedId(const platform::FaceIds& ids, FaceSet set) {
    return set == FaceSet::Large ? ids.largeHighlighted : ids.highlighted;
}

}  // namespace skin

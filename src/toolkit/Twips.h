// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Design rectangles are in twips (1440 per inch); at run time a form measures in device
// pixels of the screen: 15 twips per pixel at 96 dpi (100 %), 12 at 120 dpi (125 %).
// Child widgets are placed in logical pixels, which are always twips / 15.

#include "toolkit/FormTables.h"

#include <QRect>
#include <QRectF>
#include <QSize>

#include <cmath>

namespace platform {

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerLogicalPixel = 15;

constexpr double twipsPerDevicePixel(double devicePixelRatio) { return TwipsPerLogicalPixel / devicePixelRatio; }

// A whole number of device pixels: the nearest one, halves away from zero.
inline int roundedPixels(double v) { return static_cast<int>(std::lround(v)); }

// The rectangle in device pixels, each of left, top, width and height rounded on its own
// (this is how a form reports its controls at run time, and what the highlight cut uses).
inline QRect deviceRect(const TwipsRect& r, double devicePixelRatio) {
    const double t = twipsPerDevicePixel(devicePixelRatio);
    return QRect(roundedPixels(r.left / t), roundedPixels(r.top / t), roundedPixels(r.width / t),
                 roundedPixels(r.height / t));
}

// The same device rectangle in logical coordinates, so that a painter with the device's
// ratio lands exactly on its device pixels.
inline QRectF logicalRectOfDevice(const QRect& device, double devicePixelRatio) {
    return QRectF(device.left() / devicePixelRatio, device.top() / devicePixelRatio, device.width() / devicePixelRatio,
                  device.height() / devicePixelRatio);
}

// Where a real child widget goes: logical pixels, twips / 15 at any ratio.
inline QRect logicalRect(const TwipsRect& r) {
    return QRect(
        roundedPixels(r.left / double(TwipsPerLogicalPixel)), roundedPixels(r.top / double(TwipsPerLogicalPixel)),
        roundedPixels(r.width / double(TwipsPerLogicalPixel)), roundedPixels(r.height / double(TwipsPerLogicalPixel)));
}

inline int logicalPixels(int twips) { return roundedPixels(twips / double(TwipsPerLogicalPixel)); }

inline QSize logicalSize(int widthTwips, int heightTwips) {
    return QSize(logicalPixels(widthTwips), logicalPixels(heightTwips));
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QWindow>

namespace platform {

// Holds a top-level window's client area at `devicePixels`, also where the scaling makes
// that no whole number of logical pixels (902 x 677 device pixels at 125 %). Qt sizes
// windows in logical pixels and rounds, so on X11 the window and its size hints for the
// window manager are set in device pixels directly; elsewhere (Wayland sizes in logical
// pixels, offscreen) nothing is done. Call it once the window is shown.
void holdDeviceSize(QWindow& window, QSize devicePixels);

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/DeviceWindowSize.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace platform {

void holdDeviceSize(QWindow& window, QSize devicePixels) {
    const QSize rounded = (QSizeF(window.size()) * window.devicePixelRatio()).toSize();
    if (rounded == devicePixels) return;  // Qt's own size is already exact
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());

    // WM_NORMAL_HINTS (ICCCM 4.1.2.3): flags, 4 unused, min, max, increments, aspects,
    // base size, gravity. The window manager keeps the window at min = max.
    constexpr std::uint32_t MinSize = 16, MaxSize = 32;
    std::array<std::uint32_t, 18> hints{};
    hints[0] = MinSize | MaxSize;
    hints[5] = hints[7] = static_cast<std::uint32_t>(devicePixels.width());
    hints[6] = hints[8] = static_cast<std::uint32_t>(devicePixels.height());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        hints.size(), hints.data());
    const std::uint32_t size[] = {static_cast<std::uint32_t>(devicePixels.width()),
                                  static_cast<std::uint32_t>(devicePixels.height())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection);
}

}  // namespace platform

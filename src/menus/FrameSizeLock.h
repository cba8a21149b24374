// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <optional>

namespace shell {

enum class WindowState { Normal, Minimized, Maximized };

// The frame's size rules in twips (width x height), as a window with decoration:
// 10920 x 8520 when it is created, 10845 x 8505 after every resize in the normal state;
// a maximised frame goes back to the normal state; a minimised one is left alone.
//
// On Linux the window manager draws the decoration, so these outer sizes are kept as the
// frame's logical size while the window's client area is held at the face (see MDIForm1).
class FrameSizeLock {
public:
    static constexpr QSize LoadSize{10920, 8520};
    static constexpr QSize LockedSize{10845, 8505};

    struct Reaction {
        std::optional<QSize> setSize;  // twips
        bool restoreNormal = false;    // put the window back into the normal state
    };

    // MDIForm_Resize: what to do on a size or state change.
    static Reaction onResize(WindowState state) {
        Reaction r;
        if (state == WindowState::Normal) r.setSize = LockedSize;
        if (state == WindowState::Maximized) r.restoreNormal = true;
        return r;
    }
};

// The menu forms' own lock (Form_Resize): 10920 x 8520 twips in the normal state.
inline std::optional<QSize> menuFormResize(WindowState state) {
    if (state == WindowState::Normal) return QSize(10920, 8520);
    return std::nullopt;
}

// The client area of every menu form, in twips.
constexpr QSize FormClientTwips{10824, 8472};

}  // namespace shell

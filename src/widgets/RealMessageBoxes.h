// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

#include <functional>

namespace platform {

// Modal message boxes by message, style code and title, as the menus give them. The
// style code is the sum of a button set (4 Yes/No, 6 Cancel/Try again/Continue, ...),
// an icon (16 stop, 32 question, 48 warning, 64 information) and the default button
// (0 first, 256 second, 512 third). Standard buttons speak Dutch once
// installDutchTranslation has run. The buttons stand in the order of the style code,
// whatever order the desktop gives its own dialogs.
class RealMessageBoxes final : public MessageBoxes {
public:
    // `beforeEachBox` runs before a box is made (the program gives the application its
    // icon there, should a box come before the frame's first paint).
    explicit RealMessageBoxes(std::function<void()> beforeEachBox = {}) : m_beforeEachBox(std::move(beforeEachBox)) {}
    int show(const QString& message, int style, const QString& title) override;

private:
    std::function<void()> m_beforeEachBox;
};

// The width a box needs for the window manager to show `title` whole: the title in the
// desktop's title font and the title bar's icon and buttons, at `dpi`.
int titleBarWidth(const QString& title, int dpi);

}  // namespace platform

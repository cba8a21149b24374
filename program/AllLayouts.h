// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables of all four menu forms in one place, for the face painter and the table
// checks: main menu, search menu, visual index, detail menu.

#include "detail/DetailMenuLayout.h"
#include "search/SearchMenuLayout.h"
#include "shell/MainMenuLayout.h"
#include "visualindex/VisualIndexLayout.h"

#include <array>

namespace skin {

inline constexpr std::array<const platform::FormLayout*, 4> allLayouts{
    &shell::mainMenuLayout,
    &search::searchMenuLayout,
    &visualindex::visualIndexLayout,
    &detail::detailMenuLayout,
};

}  // namespace skin

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables of all four menu forms in one place, for the face painter and the table
// checks: main menu, search menu, visual index, detail menu.

#include "menus/detail/DetailMenuLayout.h"
#include "menus/search/SearchMenuLayout.h"
#include "menus/main/MainMenuLayout.h"
#include "menus/visualindex/VisualIndexLayout.h"

#include <array>

namespace skin {

inline constexpr std::array<const platform::FormLayout*, 4> allLayouts{
    &shell::mainMenuLayout,
    &search::searchMenuLayout,
    &visualindex::visualIndexLayout,
    &detail::detailMenuLayout,
};

}  // namespace skin

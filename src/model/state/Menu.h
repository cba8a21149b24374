// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace shell {

// The four menus of the program. A menu is named by this value everywhere; the names of
// its form ("Form0" .. "Form3"), which the program shows and uses (its tables, its timers
// "<form>.<timer>", AktuellesFormular), come from formName() alone.
enum class Menu {
    Main,         // Form0, the main menu
    Search,       // Form1, the search menu
    VisualIndex,  // Form2, the visual index
    Detail,       // Form3, the detail menu
};

inline constexpr std::array<Menu, 4> AllMenus{Menu::Main, Menu::Search, Menu::VisualIndex, Menu::Detail};

// The menu's place among the four, 0 .. 3: the number in its form's name.
constexpr std::size_t menuIndex(Menu menu) { return static_cast<std::size_t>(menu); }

constexpr std::string_view formName(Menu menu) {
    switch (menu) {
    case Menu::Main: return "Form0";
    case Menu::Search: return "Form1";
    case Menu::VisualIndex: return "Form2";
    case Menu::Detail: return "Form3";
    }
    return {};
}

// The menu whose form bears `name`; none for any other name.
constexpr std::optional<Menu> menuOfForm(std::string_view name) {
    for (Menu menu : AllMenus)
        if (formName(menu) == name) return menu;
    return std::nullopt;
}

}  // namespace shell

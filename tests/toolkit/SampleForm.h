// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small form in the shape of the menus: two hot spots over their (larger) highlight
// images, an image with its own mouse rule, a cross, a label, a text box, a hidden helper
// lying on top of everything, and a grid. Client area 6000 x 4500 twips (400 x 300 px).

#include "toolkit/FormTables.h"

#include <array>

namespace sample {

using platform::ControlDesign;
using platform::ControlKind;
using platform::HoverRule;

// Topmost first.
inline constexpr std::array<ControlDesign, 11> Controls = {{
    {.name = "Leitzahl", .kind = ControlKind::Hidden, .rect = {0, 0, 6000, 4500}, .visible = false},
    {.name = "KnopfAufrufen", .kind = ControlKind::HotSpot, .rect = {1500, 1500, 900, 450}, .tooltip = "Naar de knop"},
    {.name = "Knopf", .kind = ControlKind::Highlight, .rect = {1425, 1425, 1050, 600}, .visible = false},
    {.name = "AndererAufrufen", .kind = ControlKind::HotSpot, .rect = {3000, 1500, 900, 450}},
    {.name = "Anderer", .kind = ControlKind::Highlight, .rect = {2925, 1425, 1050, 600}, .visible = false},
    {.name = "Selbst", .kind = ControlKind::Highlight, .rect = {4500, 1500, 900, 450}, .tooltip = "Zelf"},
    {.name = "KnopfNotDa_X",
     .kind = ControlKind::Cross,
     .rect = {1500, 1500, 900, 900},
     .style = platform::TextStyle::CrossBold,
     .visible = false},
    {.name = "Titel",
     .kind = ControlKind::Label,
     .rect = {300, 150, 5400, 555},
     .caption = "Titel",
     .style = platform::TextStyle::Title},
    {.name = "Suchtext", .kind = ControlKind::TextBox, .rect = {300, 3000, 2400, 270}},
    {.name = "DBGrid", .kind = ControlKind::Grid, .rect = {3000, 2700, 2700, 1575}},
    {.name = "Image1", .kind = ControlKind::Picture, .rect = {300, 3450, 1500, 900}},
}};

inline constexpr std::array<HoverRule, 4> Hover = {{
    {.over = "KnopfAufrufen", .shows = "Knopf", .hides = "Anderer"},
    {.over = "AndererAufrufen", .shows = "Anderer", .hides = "Knopf  Selbst"},
    {.over = "Selbst", .shows = "", .hides = "Anderer"},
    {.over = "DBGrid", .shows = "", .hides = "Knopf"},
}};

inline constexpr platform::FormLayout Layout = {
    .form = "FormT",
    .caption = "Korvalis - Test",
    .faces = {},
    .controls = Controls,
    .hover = Hover,
    .backgroundHides = "Knopf Anderer Selbst",
    .cutOrder = "Knopf Anderer Selbst",
    .clientWidth = 6000,
    .clientHeight = 4500,
};

}  // namespace sample

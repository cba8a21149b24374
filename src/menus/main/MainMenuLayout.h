// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main menu's tables: its hot spots, highlight images, crosses and drive indicators
// (design rectangles in twips), the hover rules, what a move over the bare form hides,
// and the order in which the highlight pictures are cut.
//
// Control order is stacking order, topmost first: every hot spot lies above its
// highlight image and above the crosses, so it keeps the mouse while its button is lit.

#include "toolkit/FormTables.h"
#include "model/state/Menu.h"

namespace shell {

namespace mainMenuTables {

using enum platform::ControlKind;
using enum platform::TextStyle;
using platform::ControlDesign;
using platform::HoverRule;

using platform::cross;

inline constexpr ControlDesign controls[] = {
    // hot spots
    {.name = "VisuellerIndexAufrufen", .kind = HotSpot, .rect = {1665, 1920, 555, 600}},
    {.name = "Suchen_Menu", .kind = HotSpot, .rect = {1680, 2760, 600, 555}},
    {.name = "TulmixInst", .kind = HotSpot, .rect = {1560, 3480, 750, 660}},
    {.name = "TulmixHelpAufrufen", .kind = HotSpot, .rect = {1635, 4260, 645, 660}},
    {.name = "DLL_INSTALLAufrufen", .kind = HotSpot, .rect = {1680, 5160, 495, 495}},
    {.name = "BrowserBeendenAufrufen", .kind = HotSpot, .rect = {1680, 5880, 615, 615}},
    {.name = "VisuellerIndexButtomAufrufen",
     .kind = HotSpot,
     .rect = {2055, 7140, 825, 870},
     .tooltip = "Naar de visuele index"},
    {.name = "SuchenMenuAufrufen", .kind = HotSpot, .rect = {3105, 7170, 855, 855}, .tooltip = "Naar het zoekmenu"},
    {.name = "EndeAufrufen", .kind = HotSpot, .rect = {4200, 7200, 855, 795}, .tooltip = "De browser afsluiten"},

    // crosses over unavailable services
    cross("TulmixInstNotDa_X", {1455, 3105, 1215, 1095}, CrossBold),
    cross("DLLNotDa_X", {1455, 4665, 1215, 1095}, CrossBold),

    // highlight images
    {.name = "VisuellerIndex", .kind = Highlight, .rect = {1635, 1920, 630, 645}, .visible = false},
    {.name = "SuchenPfeil", .kind = Highlight, .rect = {1590, 2715, 675, 630}, .visible = false},
    {.name = "TulmixInstHighlight", .kind = Highlight, .rect = {1620, 3480, 660, 615}, .visible = false},
    {.name = "TulmixHelp", .kind = Highlight, .rect = {1665, 4305, 555, 585}, .visible = false},
    {.name = "DLL_INSTALL", .kind = Highlight, .rect = {1605, 5085, 645, 615}, .visible = false},
    {.name = "BrowserBeenden", .kind = Highlight, .rect = {1665, 5910, 570, 585}, .visible = false},
    {.name = "VisuellerIndexButtom", .kind = Highlight, .rect = {2040, 7200, 870, 795}, .visible = false},
    {.name = "SuchenMenu", .kind = Highlight, .rect = {3075, 7155, 915, 855}, .visible = false},
    {.name = "Ende", .kind = Highlight, .rect = {4200, 7200, 870, 795}, .visible = false},

    // drive indicators, cut like the highlights; shown by the CD check
    {.name = "CD2_InDrive", .kind = Highlight, .rect = {8040, 75, 1155, 1080}, .visible = false},
    {.name = "CD1_InDrive", .kind = Highlight, .rect = {9210, 105, 1095, 1065}, .visible = false},
};

inline constexpr HoverRule hover[] = {
    {.over = "VisuellerIndexAufrufen",
     .shows = "VisuellerIndex",
     .hides = "BrowserBeenden TulmixInstHighlight SuchenPfeil Ende SuchenMenu TulmixHelp DLL_INSTALL"},
    {.over = "Suchen_Menu",
     .shows = "SuchenPfeil",
     .hides = "TulmixInstHighlight Ende SuchenMenu TulmixHelp DLL_INSTALL VisuellerIndex"},
    {.over = "TulmixInst",
     .shows = "TulmixInstHighlight",
     .hides = "SuchenPfeil Ende SuchenMenu TulmixHelp DLL_INSTALL VisuellerIndex"},
    {.over = "TulmixHelpAufrufen",
     .shows = "TulmixHelp",
     .hides = "TulmixInstHighlight SuchenPfeil Ende SuchenMenu DLL_INSTALL VisuellerIndex"},
    {.over = "DLL_INSTALLAufrufen",
     .shows = "DLL_INSTALL",
     .hides = "TulmixInstHighlight SuchenPfeil Ende SuchenMenu TulmixHelp VisuellerIndex BrowserBeenden"},
    {.over = "BrowserBeendenAufrufen",
     .shows = "BrowserBeenden",
     .hides = "TulmixInstHighlight SuchenPfeil Ende SuchenMenu TulmixHelp DLL_INSTALL VisuellerIndex"},
    {.over = "VisuellerIndexButtomAufrufen", .shows = "VisuellerIndexButtom", .hides = "SuchenMenu Ende"},
    {.over = "SuchenMenuAufrufen", .shows = "SuchenMenu", .hides = "Ende VisuellerIndexButtom"},
    {.over = "EndeAufrufen", .shows = "Ende", .hides = "SuchenMenu"},
    // the image itself answers the mouse where its hot spot does not cover it
    {.over = "TulmixInstHighlight", .shows = "TulmixInstHighlight", .hides = "Ende"},
};

}  // namespace mainMenuTables

inline constexpr platform::FormLayout mainMenuLayout{
    .form = shell::formName(shell::Menu::Main),
    .caption = "Korvalis - Hoofdmenu",
    .faces = {.background = 14, .highlighted = 15, .largeBackground = 23, .largeHighlighted = 24},
    .controls = mainMenuTables::controls,
    .hover = mainMenuTables::hover,
    .backgroundHides =
        "TulmixInstHighlight SuchenPfeil Ende SuchenMenu TulmixHelp DLL_INSTALL "
        "BrowserBeenden VisuellerIndex VisuellerIndexButtom",
    .cutOrder =
        "TulmixInstHighlight SuchenPfeil Ende CD1_InDrive SuchenMenu CD2_InDrive TulmixHelp "
        "DLL_INSTALL BrowserBeenden VisuellerIndex VisuellerIndexButtom",
};

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search menu's tables: its inputs, grid, bound labels, hot spots, highlight images,
// crosses and drive indicators (design rectangles in twips), the hover rules, what a move
// over the bare form hides, and the order in which the highlight pictures are cut.
//
// Control order is stacking order, topmost first. The real input controls (text boxes,
// lists, grid) lie above every painted control, as windowed controls do; then every hot
// spot lies above the crosses and above its highlight image, so it keeps the mouse while
// its button is lit.

#include "toolkit/FormTables.h"
#include "model/state/Menu.h"

namespace search {

namespace searchMenuTables {

using enum platform::ControlKind;
using enum platform::TextStyle;
using platform::ControlDesign;
using platform::HoverRule;

using platform::cross;

inline constexpr ControlDesign controls[] = {
    // real input controls
    {.name = "Text2",
     .kind = TextBox,
     .rect = {1485, 1935, 3300, 270},
     .tooltip = "Zoektekst voor de programmanaam invullen"},
    {.name = "Text3",
     .kind = TextBox,
     .rect = {6210, 1935, 3255, 270},
     .tooltip = "Zoektekst voor het beschrijvingsveld invullen"},
    {.name = "Kategorieauswahl",
     .kind = ListBox,
     .rect = {1380, 4665, 1515, 1224},
     .tooltip = "Selecteer een categorie met de linkermuisknop"},
    {.name = "Kategorieauswahl1",
     .kind = ListBox,
     .rect = {3180, 4680, 1332, 1215},
     .tooltip = "Selecteer een categorie met de linkermuisknop"},
    {.name = "DBGrid",
     .kind = Grid,
     .rect = {4980, 4605, 4365, 1575},
     .tooltip = "Naar het detailvenster via een dubbelklik"},

    // hot spots
    {.name = "ProduktAufrufen",
     .kind = HotSpot,
     .rect = {1410, 3810, 2895, 285},
     .tooltip = "Sorteren  volgens programmanaam"},
    {.name = "AutorAufrufen",
     .kind = HotSpot,
     .rect = {3345, 3285, 840, 285},
     .tooltip = "Sorteren volgens auteursnaam"},
    {.name = "CD1Aufrufen",
     .kind = HotSpot,
     .rect = {1530, 3255, 660, 315},
     .tooltip = "Sorteren volgens programmanaam van CD 1"},
    {.name = "CD2Aufrufen",
     .kind = HotSpot,
     .rect = {2475, 3240, 630, 360},
     .tooltip = "Sorteren volgens programmanaam van CD 2"},
    {.name = "RechterPfeilAufrufen", .kind = HotSpot, .rect = {5280, 1800, 495, 495}, .tooltip = "kopiëren zoektekst "},
    {.name = "SucheLöschenAufrufen", .kind = HotSpot, .rect = {1335, 2355, 8280, 450}},
    {.name = "DetailAufrufen",
     .kind = HotSpot,
     .rect = {8040, 6360, 1575, 360},
     .tooltip = "Naar het detailvenster van het geselecteerde element"},
    {.name = "DruckenAufrufen",
     .kind = HotSpot,
     .rect = {4635, 6345, 1725, 465},
     .tooltip = "Afdrukken van de actuele inhoud van het scherm"},
    {.name = "Readme", .kind = HotSpot, .rect = {2880, 6360, 1470, 375}, .tooltip = "Informatiebestand weergeven"},
    {.name = "Installieren",
     .kind = HotSpot,
     .rect = {1335, 6390, 1185, 375},
     .tooltip = "Het programma uitpakken op de harde schijf"},
    {.name = "ZuruckAufrufen",
     .kind = HotSpot,
     .rect = {6480, 6330, 1545, 495},
     .tooltip = "Terug naar het hoofdscherm"},
    {.name = "HauptmenuAufrufen", .kind = HotSpot, .rect = {1005, 7185, 795, 825}, .tooltip = "Naar het hoofdmenu"},
    {.name = "VisuellerIndexButtomAufrufen",
     .kind = HotSpot,
     .rect = {2085, 7140, 825, 870},
     .tooltip = "Naar de visuele index"},
    {.name = "EndeAufrufen", .kind = HotSpot, .rect = {4200, 7200, 855, 795}, .tooltip = "De browser afsluiten"},

    // crosses over unavailable actions
    cross("ReadmeNotDa_X", {3180, 5775, 1095, 1335}, CrossRegular, "Informatiebestand weergeven"),
    cross("InstallNotDa_X", {1485, 5775, 1215, 1095}, CrossBold),
    cross("DruckenNotPosible", {5070, 5805, 1095, 1335}, CrossRegular),

    // highlight images
    {.name = "Produkt", .kind = Highlight, .rect = {1305, 3690, 3045, 510}, .visible = false},
    {.name = "Autor", .kind = Highlight, .rect = {3240, 3165, 1095, 510}, .visible = false},
    {.name = "CD1", .kind = Highlight, .rect = {1350, 3180, 945, 510}, .visible = false},
    {.name = "CD2", .kind = Highlight, .rect = {2295, 3180, 945, 510}, .visible = false},
    {.name = "RechterPfeil", .kind = Highlight, .rect = {5160, 1755, 600, 600}, .visible = false},
    {.name = "SucheLöschen", .kind = Highlight, .rect = {1245, 2310, 8430, 555}, .visible = false},
    {.name = "Detail1", .kind = Highlight, .rect = {8040, 6270, 1575, 555}, .visible = false},
    {.name = "Drucken", .kind = Highlight, .rect = {4560, 6270, 1830, 555}, .visible = false},
    {.name = "ReadmeHighlight", .kind = Highlight, .rect = {2760, 6285, 1770, 555}, .visible = false},
    {.name = "InstallHighlight", .kind = Highlight, .rect = {1200, 6255, 1545, 585}, .visible = false},
    {.name = "zuruck", .kind = Highlight, .rect = {6405, 6270, 1620, 555}, .visible = false},
    {.name = "Hauptmenu", .kind = Highlight, .rect = {990, 7185, 810, 810}, .visible = false},
    {.name = "VisuellerIndexButtom", .kind = Highlight, .rect = {2055, 7155, 840, 855}, .visible = false},
    {.name = "Ende", .kind = Highlight, .rect = {4200, 7200, 870, 795}, .visible = false},

    // drive indicators, cut like the highlights; shown by the CD check
    {.name = "CD1_InDrive", .kind = Highlight, .rect = {9210, 105, 1095, 1065}, .visible = false},
    {.name = "CD2_InDrive", .kind = Highlight, .rect = {8040, 75, 1155, 1080}, .visible = false},

    // labels bound to the current record
    {.name = "Label1",
     .kind = Label,
     .rect = {4920, 3210, 4560, 1290},
     .tooltip = "Weergeven van de beschrijvende tekst voor de selectie",
     .style = Description,
     .wordWrap = true},
    {.name = "Browser_URL", .kind = Label, .rect = {480, 360, 3375, 375}, .caption = "Label9", .style = Url},

    // hidden helpers bound to the current record
    {.name = "Leitzahl", .kind = Hidden, .rect = {120, 120, 1215, 285}, .visible = false},
    {.name = "Label7", .kind = Hidden, .rect = {120, 600, 1215, 285}, .visible = false},
};

inline constexpr HoverRule hover[] = {
    {.over = "ProduktAufrufen", .shows = "Produkt", .hides = "Autor CD2 CD1 Ende"},
    {.over = "AutorAufrufen", .shows = "Autor", .hides = "CD2 CD1 Ende Produkt"},
    {.over = "CD1Aufrufen", .shows = "CD1", .hides = "CD2 Ende Autor Produkt"},
    {.over = "CD2Aufrufen", .shows = "CD2", .hides = "CD1 Ende Autor Produkt"},
    {.over = "RechterPfeilAufrufen", .shows = "RechterPfeil", .hides = "SucheLöschen"},
    {.over = "SucheLöschenAufrufen", .shows = "SucheLöschen", .hides = "RechterPfeil"},
    {.over = "DetailAufrufen", .shows = "Detail1", .hides = "Drucken ReadmeHighlight zuruck"},
    {.over = "DruckenAufrufen", .shows = "Drucken", .hides = "ReadmeHighlight zuruck Detail1"},
    {.over = "Readme", .shows = "ReadmeHighlight", .hides = "InstallHighlight Drucken Ende"},
    {.over = "Installieren", .shows = "InstallHighlight", .hides = "Drucken Ende ReadmeHighlight"},
    {.over = "ZuruckAufrufen", .shows = "zuruck", .hides = "Drucken Ende Detail1"},
    {.over = "HauptmenuAufrufen", .shows = "Hauptmenu", .hides = "VisuellerIndexButtom"},
    {.over = "VisuellerIndexButtomAufrufen", .shows = "VisuellerIndexButtom", .hides = "Ende Hauptmenu"},
    {.over = "EndeAufrufen", .shows = "Ende", .hides = ""},
    // the image itself, where its hot spot does not cover it
    {.over = "ReadmeHighlight", .shows = "", .hides = "Drucken"},
    // the description clears every highlight, as the bare form does
    {.over = "Label1",
     .shows = "",
     .hides = "Detail1 Drucken CD1 CD2 ReadmeHighlight InstallHighlight RechterPfeil Ende Autor "
              "Produkt zuruck Hauptmenu SucheLöschen VisuellerIndexButtom"},
};

}  // namespace searchMenuTables

inline constexpr platform::FormLayout searchMenuLayout{
    .form = shell::formName(shell::Menu::Search),
    .caption = "Korvalis - Zoekmenu",
    .faces = {.background = 10, .highlighted = 11, .largeBackground = 19, .largeHighlighted = 20},
    .controls = searchMenuTables::controls,
    .hover = searchMenuTables::hover,
    .backgroundHides =
        "Detail1 Drucken CD1 CD2 ReadmeHighlight InstallHighlight RechterPfeil Ende "
        "Autor Produkt zuruck Hauptmenu SucheLöschen VisuellerIndexButtom",
    .cutOrder =
        "Detail1 Drucken CD1 CD2 ReadmeHighlight InstallHighlight RechterPfeil Ende Autor "
        "Produkt CD1_InDrive CD2_InDrive zuruck Hauptmenu SucheLöschen VisuellerIndexButtom",
};

}  // namespace search

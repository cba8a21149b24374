// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The visual index's tables: its lists, grid, the seven picture frames, labels, hot
// spots, highlight images, crosses and drive indicators (design rectangles in twips), the
// hover rules, what a move over the bare form hides, and the order in which the highlight
// pictures are cut.
//
// Control order is stacking order, topmost first. The real input controls (lists, grid)
// lie above every painted control, as windowed controls do; every hot spot lies above the
// crosses and above its highlight image; each picture lies above its slightly larger
// highlight frame, so only the frame's rim shows around it.

#include "toolkit/FormTables.h"
#include "model/state/Menu.h"

namespace visualindex {

namespace visualIndexTables {

using enum platform::ControlKind;
using enum platform::TextStyle;
using platform::ControlDesign;
using platform::HoverRule;

using platform::cross;

// Each rect is left, top, width, height. At 15 twips a pixel (96 dpi), a picture of 1830 x 1365 is
// 122 x 91 pixels. The rims are uneven: Bild2Rahmen reaches 75 twips beyond its picture on the
// left and 45 on the right, while Bild3Rahmen shows only on the right and below. The hidden
// helpers hold data, not layout: DBGridTester's caption carries the visible row count into the
// page build, and each BildNText keeps its frame's program name as caption and tooltip and the
// item number as tag. The names are the keys used by the tables below and by the form's code.
inline constexpr ControlDesign controls[] = {
    // real input controls
    {.name = "Kategorieauswahl",
     .kind = ListBox,
     .rect = {1380, 4668, 1500, 1252},
     .tooltip = "Selecteer een categorie met de linkermuisknop"},
    {.name = "Kategorieauswahl1",
     .kind = ListBox,
     .rect = {3180, 4680, 1332, 1212},
     .tooltip = " Selecteer een categorie met de linkermuisknop"},
    {.name = "DBGrid",
     .kind = Grid,
     .rect = {4980, 4620, 4365, 1575},
     .tooltip = "Naar het detailmenu via een dubbelklik"},

    // hot spots (the tooltips of Readme and Installieren are set at run time)
    {.name = "HauptmenuAufrufen", .kind = HotSpot, .rect = {1005, 7185, 795, 825}, .tooltip = "Naar het hoofdmenu"},
    {.name = "SuchenMenuAufrufen", .kind = HotSpot, .rect = {3135, 7155, 855, 855}, .tooltip = "Naar het zoekmenu"},
    {.name = "EndeAufrufen", .kind = HotSpot, .rect = {4200, 7200, 855, 795}, .tooltip = "De browser afsluiten"},
    {.name = "ZuruckAufrufen",
     .kind = HotSpot,
     .rect = {6480, 6330, 1545, 495},
     .tooltip = "Terug naar het hoofdscherm"},
    {.name = "DetailAufrufen",
     .kind = HotSpot,
     .rect = {8040, 6360, 1575, 360},
     .tooltip = "Naar het detailvenster van het geselecteerde element"},
    {.name = "DruckenAufrufen",
     .kind = HotSpot,
     .rect = {4635, 6345, 1725, 465},
     .tooltip = "Afdrukken van de actuele inhoud van het scherm"},
    {.name = "Readme", .kind = HotSpot, .rect = {2880, 6360, 1470, 375}},
    {.name = "Installieren", .kind = HotSpot, .rect = {1335, 6390, 1185, 375}},
    {.name = "ProduktAufrufen",
     .kind = HotSpot,
     .rect = {1470, 4020, 1710, 330},
     .tooltip = "De sortering van het zoekmenu importeren"},
    {.name = "CD1Aufrufen",
     .kind = HotSpot,
     .rect = {1485, 3465, 660, 315},
     .tooltip = "Sorteren volgens programmanaam van CD 1"},
    {.name = "CD2Aufrufen",
     .kind = HotSpot,
     .rect = {2415, 3435, 630, 360},
     .tooltip = "Sorteren volgens programmanaam van CD 2"},

    // crosses over unavailable actions
    cross("InstallNotDa_X", {1485, 5775, 1215, 1095}, CrossBold),
    cross("ReadmeNotDa_X", {3180, 5775, 1095, 1335}, CrossRegular),
    cross("DruckenNotPosible", {4980, 5790, 1095, 1335}, CrossRegular),

    // the seven pictures (hidden until the first page is built), above their frames
    {.name = "Bild1Picture", .kind = Picture, .rect = {1380, 1590, 1830, 1365}, .visible = false},
    {.name = "Bild2Picture", .kind = Picture, .rect = {3480, 1575, 1830, 1365}, .visible = false},
    {.name = "Bild3Picture", .kind = Picture, .rect = {5580, 1560, 1830, 1365}, .visible = false},
    {.name = "Bild4Picture", .kind = Picture, .rect = {7695, 1575, 1830, 1365}, .visible = false},
    {.name = "Bild5Picture", .kind = Picture, .rect = {3480, 3090, 1830, 1365}, .visible = false},
    {.name = "Bild6Picture", .kind = Picture, .rect = {5580, 3090, 1830, 1365}, .visible = false},
    {.name = "Bild7Picture", .kind = Picture, .rect = {7680, 3090, 1830, 1365}, .visible = false},

    // highlight images
    {.name = "Hauptmenu", .kind = Highlight, .rect = {990, 7185, 810, 810}, .visible = false},
    {.name = "SuchenMenu", .kind = Highlight, .rect = {3090, 7095, 915, 855}, .visible = false},
    {.name = "Ende", .kind = Highlight, .rect = {4200, 7200, 870, 795}, .visible = false},
    {.name = "zuruck", .kind = Highlight, .rect = {6450, 6285, 1575, 540}, .visible = false},
    {.name = "Detail1", .kind = Highlight, .rect = {8025, 6270, 1620, 570}, .visible = false},
    {.name = "Drucken", .kind = Highlight, .rect = {4545, 6255, 1830, 600}, .visible = false},
    {.name = "ReadmeHighlight", .kind = Highlight, .rect = {2760, 6300, 1770, 540}, .visible = false},
    {.name = "InstallHighlight", .kind = Highlight, .rect = {1230, 6255, 1515, 615}, .visible = false},
    {.name = "Produkt", .kind = Highlight, .rect = {1320, 3915, 1965, 570}, .visible = false},
    {.name = "CD1", .kind = Highlight, .rect = {1320, 3330, 945, 510}, .visible = false},
    {.name = "CD2", .kind = Highlight, .rect = {2265, 3360, 960, 465}, .visible = false},

    // highlight frames around the pictures
    {.name = "Bild1Rahmen", .kind = Highlight, .rect = {1365, 1590, 1875, 1410}, .visible = false},
    {.name = "Bild2Rahmen", .kind = Highlight, .rect = {3405, 1545, 1950, 1455}, .visible = false},
    {.name = "Bild3Rahmen", .kind = Highlight, .rect = {5580, 1560, 1875, 1410}, .visible = false},
    {.name = "Bild4Rahmen", .kind = Highlight, .rect = {7680, 1575, 1890, 1440}, .visible = false},
    {.name = "Bild5Rahmen", .kind = Highlight, .rect = {3450, 3075, 1905, 1455}, .visible = false},
    {.name = "Bild6Rahmen", .kind = Highlight, .rect = {5550, 3075, 1905, 1410}, .visible = false},
    {.name = "Bild7Rahmen", .kind = Highlight, .rect = {7665, 3075, 1875, 1410}, .visible = false},

    // drive indicators, cut like the highlights; shown by the CD check
    {.name = "CD1_InDrive", .kind = Highlight, .rect = {9210, 105, 1095, 1065}, .visible = false},
    {.name = "CD2_InDrive", .kind = Highlight, .rect = {8040, 75, 1155, 1080}, .visible = false},

    // visible labels without an action
    {.name = "AktuellesProgramm",
     .kind = Label,
     .rect = {1365, 6045, 3135, 210},
     .tooltip = "Actueel programma",
     .style = ProgramName},
    {.name = "Browser_URL", .kind = Label, .rect = {1440, 600, 3375, 375}, .caption = "Label9", .style = Url},

    // hidden helpers
    {.name = "Leitzahl",
     .kind = Hidden,
     .rect = {4440, 120, 3015, 375},
     .caption = "Leitzahl NICHT LÖSCHEN",
     .visible = false},
    {.name = "Label1", .kind = Hidden, .rect = {120, 4200, 735, 375}, .visible = false},
    {.name = "Label7",
     .kind = Hidden,
     .rect = {3720, 600, 1935, 375},
     .caption = "KAtegorie_Übersetzungsdummy",
     .visible = false},
    {.name = "DBGridTester", .kind = Hidden, .rect = {240, 600, 2295, 255}, .visible = false},
    {.name = "Bild1Text", .kind = Hidden, .rect = {1410, 2625, 1710, 195}, .visible = false},
    {.name = "Bild2Text", .kind = Hidden, .rect = {3570, 2655, 1710, 195}, .visible = false},
    {.name = "Bild3Text", .kind = Hidden, .rect = {5685, 2685, 1710, 195}, .visible = false},
    {.name = "Bild4Text", .kind = Hidden, .rect = {7785, 2670, 1710, 195}, .visible = false},
    {.name = "Bild5Text", .kind = Hidden, .rect = {3525, 4170, 1710, 195}, .visible = false},
    {.name = "Bild6Text", .kind = Hidden, .rect = {5655, 4185, 1710, 195}, .visible = false},
    {.name = "Bild7Text", .kind = Hidden, .rect = {7740, 4155, 1710, 195}, .visible = false},
};

// A rule's hides list is names separated by spaces, and it covers only the highlights named. One
// left out stays lit until the pointer reaches the bare form or a control that does name it;
// Hauptmenu, for example, is in no list here and goes off through backgroundHides alone. Moving
// from Bild2Picture to Bild5Picture lights Bild5Rahmen and turns Bild2Rahmen off. Bild5Picture
// also names Produkt, whose image ends at 3285 twips, just left of the picture's edge at 3480.
// BildPicture_MouseMove sets only the program name and relies on these rules for the frames, so a
// change to the frames must be carried through all seven lists.
inline constexpr HoverRule hover[] = {
    {.over = "HauptmenuAufrufen", .shows = "Hauptmenu", .hides = ""},
    {.over = "SuchenMenuAufrufen", .shows = "SuchenMenu", .hides = "Ende"},
    {.over = "EndeAufrufen", .shows = "Ende", .hides = "SuchenMenu"},
    {.over = "ZuruckAufrufen", .shows = "zuruck", .hides = "Drucken Ende Detail1"},
    {.over = "DetailAufrufen", .shows = "Detail1", .hides = "Drucken ReadmeHighlight zuruck"},
    {.over = "DruckenAufrufen", .shows = "Drucken", .hides = "ReadmeHighlight zuruck Detail1"},
    {.over = "Readme", .shows = "ReadmeHighlight", .hides = "InstallHighlight Drucken Ende"},
    {.over = "Installieren", .shows = "InstallHighlight", .hides = "Drucken Ende ReadmeHighlight"},
    {.over = "ProduktAufrufen", .shows = "Produkt", .hides = "CD2 CD1 Ende"},
    {.over = "CD1Aufrufen", .shows = "CD1", .hides = "CD2 Ende Produkt"},
    {.over = "CD2Aufrufen", .shows = "CD2", .hides = "CD1 Ende Produkt"},
    // the image itself, where its hot spot does not cover it
    {.over = "ReadmeHighlight", .shows = "", .hides = "Drucken"},
    {.over = "DBGrid", .shows = "", .hides = "zuruck"},
    // the pictures light their own frame and turn the other six off
    {.over = "Bild1Picture",
     .shows = "Bild1Rahmen",
     .hides = "Bild2Rahmen Bild3Rahmen Bild4Rahmen Bild5Rahmen Bild6Rahmen Bild7Rahmen"},
    {.over = "Bild2Picture",
     .shows = "Bild2Rahmen",
     .hides = "Bild1Rahmen Bild3Rahmen Bild4Rahmen Bild5Rahmen Bild6Rahmen Bild7Rahmen"},
    {.over = "Bild3Picture",
     .shows = "Bild3Rahmen",
     .hides = "Bild1Rahmen Bild2Rahmen Bild4Rahmen Bild5Rahmen Bild6Rahmen Bild7Rahmen"},
    {.over = "Bild4Picture",
     .shows = "Bild4Rahmen",
     .hides = "Bild1Rahmen Bild2Rahmen Bild3Rahmen Bild5Rahmen Bild6Rahmen Bild7Rahmen"},
    {.over = "Bild5Picture",
     .shows = "Bild5Rahmen",
     .hides = "Bild1Rahmen Bild2Rahmen Bild3Rahmen Bild4Rahmen Bild6Rahmen Bild7Rahmen Produkt"},
    {.over = "Bild6Picture",
     .shows = "Bild6Rahmen",
     .hides = "Bild1Rahmen Bild2Rahmen Bild3Rahmen Bild4Rahmen Bild5Rahmen Bild7Rahmen"},
    {.over = "Bild7Picture",
     .shows = "Bild7Rahmen",
     .hides = "Bild1Rahmen Bild2Rahmen Bild3Rahmen Bild4Rahmen Bild5Rahmen Bild6Rahmen"},
};

}  // namespace visualIndexTables

// The initializers must stay in the order of FormLayout's members, as C++ requires of designated
// ones. Adjacent string literals are joined as they stand, so the space that ends each piece is
// needed: without it "zuruck" and "Hauptmenu" would become the single name "zuruckHauptmenu".
// cutOrder names all 20 Highlight controls, and a new one belongs there as well. backgroundHides
// names 18 of them: CD1_InDrive and CD2_InDrive are left out because they show the state of the
// drives, not the pointer's position, and must stay on when the mouse crosses the bare form.
inline constexpr platform::FormLayout visualIndexLayout{
    .form = shell::formName(shell::Menu::VisualIndex),
    .caption = "Korvalis - Visuele index",
    .faces = {.background = 16, .highlighted = 17, .largeBackground = 25, .largeHighlighted = 26},
    .controls = visualIndexTables::controls,
    .hover = visualIndexTables::hover,
    .backgroundHides =
        "Detail1 Drucken CD1 CD2 ReadmeHighlight InstallHighlight Ende Produkt zuruck "
        "Hauptmenu SuchenMenu Bild1Rahmen Bild2Rahmen Bild3Rahmen Bild4Rahmen "
        "Bild5Rahmen Bild6Rahmen Bild7Rahmen",
    .cutOrder =
        "Detail1 Drucken CD1 CD2 ReadmeHighlight InstallHighlight Ende Produkt CD1_InDrive "
        "CD2_InDrive zuruck Hauptmenu SuchenMenu Bild1Rahmen Bild2Rahmen Bild3Rahmen "
        "Bild4Rahmen Bild5Rahmen Bild6Rahmen Bild7Rahmen",
};

// The picture and the hidden label of each picture frame, frame i at [i - 1].
inline constexpr platform::ControlName framePictures[] = {
    platform::ctl<visualIndexLayout>("Bild1Picture"), platform::ctl<visualIndexLayout>("Bild2Picture"),
    platform::ctl<visualIndexLayout>("Bild3Picture"), platform::ctl<visualIndexLayout>("Bild4Picture"),
    platform::ctl<visualIndexLayout>("Bild5Picture"), platform::ctl<visualIndexLayout>("Bild6Picture"),
    platform::ctl<visualIndexLayout>("Bild7Picture"),
};
// The position alone ties a label to its picture: frame 5 uses [4] in both arrays, so Bild5Text
// goes with Bild5Picture. PicturePage.cpp asserts at compile time that both arrays have
// PictureFrames entries, but it does not check their order. If two labels were swapped here, the
// page build and selectFrame would still agree with each other, as both go through this array, but
// code that names a label directly would not: the build takes the current item from Bild1Text,
// which must therefore stay first.
inline constexpr platform::ControlName frameTexts[] = {
    platform::ctl<visualIndexLayout>("Bild1Text"), platform::ctl<visualIndexLayout>("Bild2Text"),
    platform::ctl<visualIndexLayout>("Bild3Text"), platform::ctl<visualIndexLayout>("Bild4Text"),
    platform::ctl<visualIndexLayout>("Bild5Text"), platform::ctl<visualIndexLayout>("Bild6Text"),
    platform::ctl<visualIndexLayout>("Bild7Text"),
};

}  // namespace visualindex

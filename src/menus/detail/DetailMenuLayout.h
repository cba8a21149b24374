// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detail menu's tables: its bound labels, screenshot, enlarged view, hot spots,
// highlight images, crosses and drive indicators (design rectangles in twips), the hover
// rules, what a move over the bare form hides, and the order in which the highlight
// pictures are cut.
//
// Control order is stacking order, topmost first, as the form is built: the enlarged
// view above everything, every hot spot above its highlight image (so it keeps the mouse
// while its button is lit), the screenshot above its rim hot spot, which lies above the
// glowing frame.

#include "toolkit/FormTables.h"
#include "model/state/Menu.h"

namespace detail {

namespace detailMenuTables {

using enum platform::ControlKind;
using enum platform::TextStyle;
using platform::ControlDesign;
using platform::HoverRule;

using platform::cross;

// One text for two controls, because clicking either one ends in Form3's enlarge(). Image1 covers
// the middle and BildschirmfotoAuswahl shows around it as a rim: it starts at 1392 where the
// picture starts at 1500, and ends at 1392 + 3180 = 4572 where the picture ends at 1500 + 2775 =
// 4275. With a shared constant the hint stays the same as the mouse crosses from rim to picture.
inline constexpr std::string_view enlargeHint = "Met een muisklik wordt het beeld groter weergegeven";

// Rectangles are left, top, width and height. Grossbild reaches down to 1440 + 5448 = 6888, so it
// covers the back button (6330 to 6825) but not the bottom row of hot spots, which starts at 7155;
// those stay reachable in the enlarged view. Captions are only starting texts: Form3 binds most
// labels to the record, sets Kategorie itself and gives the two "keine_" labels their text before
// showing them. Names are keys, used by Form3, the navigation and the lists below, so rename them
// together.
inline constexpr ControlDesign controls[] = {
    {.name = "Grossbild",
     .kind = Picture,
     .rect = {1200, 1440, 8532, 5448},
     .tooltip = "Terug naar het detailscherm via een klik op de linkermuisknop",
     .visible = false},
    {.name = "Label9", .kind = Label, .rect = {5265, 3945, 4335, 375}, .caption = "Homepage"},
    {.name = "VisuellerIndexButtomAufrufen",
     .kind = HotSpot,
     .rect = {2040, 7155, 825, 840},
     .tooltip = "Naar de visuele index"},
    {.name = "VisuellerIndexButtom", .kind = Highlight, .rect = {2040, 7200, 855, 765}, .visible = false},
    {.name = "HauptmenuAufrufen", .kind = HotSpot, .rect = {990, 7185, 795, 780}, .tooltip = "Naar het hoofdmenu"},
    {.name = "Hauptmenu", .kind = Highlight, .rect = {990, 7095, 810, 900}, .visible = false},
    {.name = "Image1", .kind = Picture, .rect = {1500, 4020, 2775, 2085}, .tooltip = enlargeHint},
    {.name = "HomepageClipboardAufrufen",
     .kind = HotSpot,
     .rect = {4680, 3480, 495, 495},
     .tooltip = "Adres van de homepage kopiëren naar het klembord"},
    {.name = "HomepageClipboard", .kind = Highlight, .rect = {4680, 3480, 585, 585}, .visible = false},
    {.name = "SuchenMenuAufrufen", .kind = HotSpot, .rect = {3120, 7200, 855, 855}, .tooltip = "Naar het zoekmenu"},
    {.name = "SuchenMenu", .kind = Highlight, .rect = {3090, 7155, 915, 810}, .visible = false},
    {.name = "ZuruckAufrufen",
     .kind = HotSpot,
     .rect = {6465, 6330, 1545, 495},
     .tooltip = "Terug naar het zoekmenu / Visuele index"},
    {.name = "Readme", .kind = HotSpot, .rect = {2880, 6345, 1470, 375}, .tooltip = "Informatiebestand weergeven"},
    {.name = "Installieren",
     .kind = HotSpot,
     .rect = {1380, 6360, 1185, 375},
     .tooltip = "Het programma uitpakken op de harde schijf"},
    {.name = "ReadmeHighlight", .kind = Highlight, .rect = {2730, 6270, 1800, 570}, .visible = false},
    {.name = "InstallHighlight", .kind = Highlight, .rect = {1215, 6255, 1530, 585}, .visible = false},
    {.name = "DruckenAufrufen",
     .kind = HotSpot,
     .rect = {4800, 6300, 1515, 465},
     .tooltip = "Afdrukken van de actuele inhoud van het scherm"},
    cross("ReadmeNotDa_X", {3150, 5790, 1095, 1335}, CrossRegular),
    {.name = "EmailClipboardAufrufen",
     .kind = HotSpot,
     .rect = {4680, 2760, 495, 495},
     .tooltip = "E-mailadres in het klembord kopiëren"},
    {.name = "EmailClipboard", .kind = Highlight, .rect = {4635, 2745, 630, 615}, .visible = false},
    {.name = "EndeAufrufen", .kind = HotSpot, .rect = {4200, 7200, 855, 795}, .tooltip = "De browser afsluiten"},
    {.name = "Ende", .kind = Highlight, .rect = {4245, 7155, 840, 810}, .visible = false},
    {.name = "Drucken", .kind = Highlight, .rect = {4545, 6225, 1860, 630}, .visible = false},
    {.name = "keine_Homepage",
     .kind = Label,
     .rect = {5280, 3960, 4335, 375},
     .caption = "keine Homepage",
     .visible = false},
    {.name = "Browser_URL", .kind = Label, .rect = {240, 840, 3375, 375}, .caption = "Label9", .style = Url},
    {.name = "Label4", .kind = Label, .rect = {1470, 2580, 1695, 375}, .caption = "Gebühr_Prosa"},
    {.name = "Kategorie", .kind = Label, .rect = {1440, 3225, 2055, 375}, .caption = "Keine Angabe"},
    {.name = "Label2", .kind = Label, .rect = {5295, 2565, 4335, 375}, .caption = "Autor_Prosa"},
    {.name = "Programm", .kind = Label, .rect = {1200, 1545, 8355, 555}, .caption = "Programm_Prosa", .style = Title},
    {.name = "Label1",
     .kind = Label,
     .rect = {5280, 4635, 4275, 1575},
     .caption = "Beschreibung_Prosa",
     .wordWrap = true},
    cross("InstallNotDa_X", {1455, 5790, 1215, 1095}, CrossBold),
    cross("DruckenNotPosible", {4980, 5775, 1095, 1335}, CrossRegular),
    {.name = "CD2_InDrive", .kind = Highlight, .rect = {7920, 120, 1155, 1080}, .visible = false},
    {.name = "CD1_InDrive", .kind = Highlight, .rect = {9240, 120, 1095, 1065}, .visible = false},
    {.name = "keine_Emailadresse",
     .kind = Label,
     .rect = {5250, 3210, 3255, 255},
     .caption = "keine_Emailadresse",
     .visible = false},
    {.name = "label10", .kind = Label, .rect = {5280, 3225, 3255, 255}, .caption = "label10"},
    {.name = "zuruck", .kind = Highlight, .rect = {6390, 6240, 1680, 615}, .visible = false},
    {.name = "BildschirmfotoAuswahl", .kind = HotSpot, .rect = {1392, 3768, 3180, 2196}, .tooltip = enlargeHint},
    {.name = "Bildschirmfoto", .kind = Highlight, .rect = {1425, 3900, 2955, 2325}, .visible = false},
};

// A rule lights `shows` and puts out the highlights listed in `hides`, separated by blanks; a
// highlight named in neither keeps its state. The lists matter when the mouse goes from one
// control to the next without a move over the bare form, which would clear them all. Label1 is
// such a case: it ends at 4635 + 1575 = 6210, just above the back button at 6330, so a quick move
// upwards can land on it directly. Its empty `shows` lights nothing.
inline constexpr HoverRule hover[] = {
    {.over = "HauptmenuAufrufen", .shows = "Hauptmenu", .hides = "VisuellerIndexButtom"},
    {.over = "VisuellerIndexButtomAufrufen", .shows = "VisuellerIndexButtom", .hides = "SuchenMenu Ende Hauptmenu"},
    {.over = "SuchenMenuAufrufen", .shows = "SuchenMenu", .hides = "Ende VisuellerIndexButtom"},
    {.over = "EndeAufrufen", .shows = "Ende", .hides = "SuchenMenu VisuellerIndexButtom"},
    {.over = "Installieren", .shows = "InstallHighlight", .hides = "Drucken Bildschirmfoto Ende ReadmeHighlight"},
    {.over = "Readme", .shows = "ReadmeHighlight", .hides = "InstallHighlight Drucken Bildschirmfoto Ende"},
    {.over = "DruckenAufrufen", .shows = "Drucken", .hides = "InstallHighlight Ende ReadmeHighlight zuruck"},
    {.over = "ZuruckAufrufen", .shows = "zuruck", .hides = "Drucken"},
    {.over = "EmailClipboardAufrufen", .shows = "EmailClipboard", .hides = "HomepageClipboard"},
    {.over = "HomepageClipboardAufrufen", .shows = "HomepageClipboard", .hides = "EmailClipboard"},
    {.over = "BildschirmfotoAuswahl", .shows = "Bildschirmfoto", .hides = "ReadmeHighlight InstallHighlight"},
    // the description clears the back button's light
    {.over = "Label1", .shows = "", .hides = "zuruck"},
};

}  // namespace detailMenuTables

// The three name lists must agree with the control table. `backgroundHides` holds the same eleven
// highlights that the hover rules can light, so a move over the bare form leaves none of them on.
// `cutOrder` adds CD1_InDrive and CD2_InDrive, which makes thirteen, one for each Highlight
// control. Those two are missing from `backgroundHides` because they tell of the drives and not of
// the mouse. A new hover highlight therefore needs a control, a rule and an entry in both lists.
inline constexpr platform::FormLayout detailMenuLayout{
    .form = shell::formName(shell::Menu::Detail),
    .caption = "Korvalis - Detailmenu",
    .faces = {.background = 12, .highlighted = 13, .largeBackground = 21, .largeHighlighted = 22},
    .controls = detailMenuTables::controls,
    .hover = detailMenuTables::hover,
    .backgroundHides =
        "Drucken Ende ReadmeHighlight InstallHighlight SuchenMenu EmailClipboard "
        "HomepageClipboard Bildschirmfoto Hauptmenu VisuellerIndexButtom zuruck",
    .cutOrder =
        "Drucken Ende CD1_InDrive CD2_InDrive ReadmeHighlight InstallHighlight zuruck "
        "SuchenMenu EmailClipboard HomepageClipboard Bildschirmfoto Hauptmenu "
        "VisuellerIndexButtom",
};

}  // namespace detail

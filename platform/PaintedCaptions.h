// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words the faces paint on or beside a button, by form and highlight image: the face
// painter draws them, and the program names a hot spot that has no tooltip after them
// (for screen readers), so what is read out is what is on the screen.

#include <QString>

#include <string_view>

namespace facepainter {

struct PaintedCaption {
    std::string_view form;  // "Form0" .. "Form3"; empty: every form that paints the button
    std::string_view highlight;
    const char* text;  // UTF-8
};

inline constexpr PaintedCaption paintedCaptions[] = {
    // the main menu's rows: a square button and its name beside it
    {"Form0", "VisuellerIndex", "Visuele index"},
    {"Form0", "SuchenPfeil", "Zoekmenu"},
    {"Form0", "TulmixInstHighlight", "Tulmix Light installeren"},
    {"Form0", "TulmixHelp", "Help bij Tulmix Light"},
    {"Form0", "DLL_INSTALL", "DLL-pakket installeren"},
    {"Form0", "BrowserBeenden", "Afsluiten"},
    // the item actions of the three list menus
    {"", "InstallHighlight", "Installeren"},
    {"", "ReadmeHighlight", "Info"},
    {"", "Drucken", "Afdrukken"},
    {"", "zuruck", "Terug"},
    {"", "Detail1", "Detail"},
    // the search menu
    {"Form1", "SucheLöschen", "Zoekopdracht wissen"},
    {"Form1", "CD1", "CD 1"},
    {"Form1", "CD2", "CD 2"},
    {"Form1", "Autor", "Auteur"},
    {"Form1", "Produkt", "Op programmanaam"},
    // the visual index
    {"Form2", "CD1", "CD 1"},
    {"Form2", "CD2", "CD 2"},
    {"Form2", "Produkt", "Zoekvolgorde"},
};

// The words painted for the highlight image on the form; empty when none are.
inline QString paintedCaption(std::string_view form, std::string_view highlight) {
    for (const PaintedCaption& c : paintedCaptions)
        if ((c.form.empty() || c.form == form) && c.highlight == highlight) return QString::fromUtf8(c.text);
    return {};
}

}  // namespace facepainter

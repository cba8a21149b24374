// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words the faces paint on or beside a button, by form and highlight image: the face
// painter draws them, and the program names a hot spot that has no tooltip after them
// (for screen readers), so what is read out is what is on the screen.

#include "model/state/Menu.h"

#include <QString>

#include <optional>
#include <string_view>

namespace facepainter {

struct PaintedCaption {
    std::optional<shell::Menu> form;  // none: every form that paints the button
    std::string_view highlight;
    const char* text;  // UTF-8
};

using shell::Menu;
inline constexpr std::nullopt_t AnyForm = std::nullopt;

inline constexpr PaintedCaption paintedCaptions[] = {
    // the main menu's rows: a square button and its name beside it
    {Menu::Main, "VisuellerIndex", "Visuele index"},
    {Menu::Main, "SuchenPfeil", "Zoekmenu"},
    {Menu::Main, "TulmixInstHighlight", "Tulmix Light installeren"},
    {Menu::Main, "TulmixHelp", "Help bij Tulmix Light"},
    {Menu::Main, "DLL_INSTALL", "DLL-pakket installeren"},
    {Menu::Main, "BrowserBeenden", "Afsluiten"},
    // the item actions of the three list menus
    {AnyForm, "InstallHighlight", "Installeren"},
    {AnyForm, "ReadmeHighlight", "Info"},
    {AnyForm, "Drucken", "Afdrukken"},
    {AnyForm, "zuruck", "Terug"},
    {AnyForm, "Detail1", "Detail"},
    // the search menu
    {Menu::Search, "SucheLöschen", "Zoekopdracht wissen"},
    {Menu::Search, "CD1", "CD 1"},
    {Menu::Search, "CD2", "CD 2"},
    {Menu::Search, "Autor", "Auteur"},
    {Menu::Search, "Produkt", "Op programmanaam"},
    // the visual index
    {Menu::VisualIndex, "CD1", "CD 1"},
    {Menu::VisualIndex, "CD2", "CD 2"},
    {Menu::VisualIndex, "Produkt", "Zoekvolgorde"},
};

// The words the faces paint just above a field, by form and control: the face painter
// draws them there, and a screen reader gets them as the name of the description and as
// the description of a label that shows a value ("Auteur" for the author's name). The two
// "Geen element" labels lie in the place of the e-mail and home-page labels.
struct FieldCaption {
    Menu form;
    std::string_view control;
    const char* text;  // UTF-8
};

inline constexpr FieldCaption fieldCaptions[] = {
    {Menu::Search, "Text2", "Programmanaam"},
    {Menu::Search, "Text3", "Beschrijving"},
    {Menu::Search, "Kategorieauswahl", "Categorie"},
    {Menu::Detail, "Label4", "Registratiekost"},
    {Menu::Detail, "Kategorie", "Categorie"},
    {Menu::Detail, "Bildschirmfoto", "Schermafdruk"},
    {Menu::Detail, "Label2", "Auteur"},
    {Menu::Detail, "label10", "E-mail"},
    {Menu::Detail, "keine_Emailadresse", "E-mail"},
    {Menu::Detail, "Label9", "Homepage"},
    {Menu::Detail, "keine_Homepage", "Homepage"},
    {Menu::Detail, "Label1", "Beschrijving"},
};

// The words painted above the control on the form; empty when none are.
inline QString paintedFieldCaption(std::string_view form, std::string_view control) {
    for (const FieldCaption& c : fieldCaptions)
        if (shell::formName(c.form) == form && c.control == control) return QString::fromUtf8(c.text);
    return {};
}

// The words painted for the highlight image on the form (by its name); empty when none are.
inline QString paintedCaption(std::string_view form, std::string_view highlight) {
    for (const PaintedCaption& c : paintedCaptions)
        if ((!c.form || shell::formName(*c.form) == form) && c.highlight == highlight) return QString::fromUtf8(c.text);
    return {};
}

}  // namespace facepainter

// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled (never linked) by misspeltnames.sh: as it stands it compiles; each
// KORVALIS_CASE misspells one control name, which must stop the build with a message
// that shows the name.

#include "toolkit/FormTablesCheck.h"
#include "menus/search/SearchMenuLayout.h"

#ifndef KORVALIS_CASE
#define KORVALIS_CASE 0
#endif

namespace {

using platform::ctl;
using enum platform::ControlKind;

// A handler names a control of its form.
[[maybe_unused]] platform::ControlName installHandler() {
#if KORVALIS_CASE == 1
    return ctl<search::searchMenuLayout>("Instalieren");
#else
    return ctl<search::searchMenuLayout>("Installieren");
#endif
}

// A small form whose hover rule names its controls.
inline constexpr platform::ControlDesign controls[] = {
    {.name = "ProduktAufrufen", .kind = HotSpot, .rect = {0, 0, 600, 300}},
    {.name = "Produkt", .kind = Highlight, .rect = {0, 0, 600, 300}, .visible = false},
    {.name = "Autor", .kind = Highlight, .rect = {0, 300, 600, 300}, .visible = false},
};
inline constexpr platform::HoverRule hover[] = {
#if KORVALIS_CASE == 2
    {.over = "ProduktAufrufen", .shows = "Produkt", .hides = "Autr"},
#elif KORVALIS_CASE == 3
    {.over = "ProduktAufrufn", .shows = "Produkt", .hides = "Autor"},
#elif KORVALIS_CASE == 4
    {.over = "ProduktAufrufen", .shows = "Prodkt", .hides = "Autor"},
#else
    {.over = "ProduktAufrufen", .shows = "Produkt", .hides = "Autor"},
#endif
};
inline constexpr platform::FormLayout layout{.form = "Test", .controls = controls, .hover = hover};
static_assert(platform::tables::sound<layout>());

// Code that serves several forms names its controls from its own list, which the forms
// it serves must all have.
#if KORVALIS_CASE == 5
inline constexpr platform::ControlNames shared{"Produkt Autro"};
#else
inline constexpr platform::ControlNames shared{"Produkt Autor"};
#endif
static_assert(platform::tables::Sound<platform::tables::firstMissing(layout, shared, "shared")>::ok);

[[maybe_unused]] platform::ControlName sharedHandler() {
#if KORVALIS_CASE == 6
    return ctl<shared>("Produktt");
#else
    return ctl<shared>("Produkt");
#endif
}

}  // namespace

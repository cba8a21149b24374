// SPDX-License-Identifier: GPL-3.0-or-later
// The four forms' tables, checked while the program is built; and the controls that code
// serving several forms names (its ControlNames lists), against every form it serves.

#include "menus/ItemActions.h"
#include "menus/DriveIndicators.h"
#include "toolkit/FormTablesCheck.h"
#include "toolkit/PaintedCaptionsCheck.h"
#include "program/AllLayouts.h"
#include "menus/MenuFormControls.h"
#include "menus/Navigation.h"

namespace {

using namespace platform::tables;
using detail::detailMenuLayout;
using search::searchMenuLayout;
using shell::mainMenuLayout;
using visualindex::visualIndexLayout;

static_assert(sound<mainMenuLayout>());
static_assert(sound<searchMenuLayout>());
static_assert(sound<visualIndexLayout>());
static_assert(sound<detailMenuLayout>());

// The words painted beside buttons, on every form.
static_assert(captionsSound<mainMenuLayout>());
static_assert(captionsSound<searchMenuLayout>());
static_assert(captionsSound<visualIndexLayout>());
static_assert(captionsSound<detailMenuLayout>());

// Every name of the list is a control of the form (the list named as in the message).
template <TableFault F>
constexpr bool has = Sound<F>::ok;

// The drive indicators on every menu, the tool setup on the main menu.
static_assert(has<firstMissing(mainMenuLayout, cd::indicatorControls, "cd::indicatorControls")>);
static_assert(has<firstMissing(searchMenuLayout, cd::indicatorControls, "cd::indicatorControls")>);
static_assert(has<firstMissing(visualIndexLayout, cd::indicatorControls, "cd::indicatorControls")>);
static_assert(has<firstMissing(detailMenuLayout, cd::indicatorControls, "cd::indicatorControls")>);
static_assert(has<firstMissing(mainMenuLayout, cd::mainMenuDriveControls, "cd::mainMenuDriveControls")>);

// The navigation, form by form, the hand-over from both list forms and the exit everywhere.
static_assert(has<firstMissing(mainMenuLayout, shell::mainMenuNavigation, "shell::mainMenuNavigation")>);
static_assert(has<firstMissing(searchMenuLayout, shell::searchMenuNavigation, "shell::searchMenuNavigation")>);
static_assert(has<firstMissing(visualIndexLayout, shell::visualIndexNavigation, "shell::visualIndexNavigation")>);
static_assert(has<firstMissing(detailMenuLayout, shell::detailMenuNavigation, "shell::detailMenuNavigation")>);
static_assert(has<firstMissing(searchMenuLayout, shell::detailHandOverControls, "shell::detailHandOverControls")>);
static_assert(has<firstMissing(visualIndexLayout, shell::detailHandOverControls, "shell::detailHandOverControls")>);
static_assert(has<firstMissing(mainMenuLayout, shell::exitControls, "shell::exitControls")>);
static_assert(has<firstMissing(searchMenuLayout, shell::exitControls, "shell::exitControls")>);
static_assert(has<firstMissing(visualIndexLayout, shell::exitControls, "shell::exitControls")>);
static_assert(has<firstMissing(detailMenuLayout, shell::exitControls, "shell::exitControls")>);

// The menu form's Enter into the detail: the list forms' hot spot and item number, and
// the inputs, all three on the search menu.
static_assert(has<firstMissing(searchMenuLayout, shell::listFormControls, "shell::listFormControls")>);
static_assert(has<firstMissing(visualIndexLayout, shell::listFormControls, "shell::listFormControls")>);
static_assert(has<firstMissing(searchMenuLayout, shell::detailInputs, "shell::detailInputs")>);

// The item actions on the three list forms, and what each form's profile asks for.
template <const platform::FormLayout& L, const actions::ItemActionsProfile& P>
constexpr bool itemActionsFit() {
    static_assert(has<firstMissing(L, actions::itemActionControls, "actions::itemActionControls")>);
    if constexpr (P.writesLabel1)
        static_assert(has<firstMissing(L, actions::itemNumberLabel, "actions::itemNumberLabel")>);
    if constexpr (P.refreshesGrid)
        static_assert(has<firstMissing(L, actions::refreshedGrid, "actions::refreshedGrid")>);
    if constexpr (P.focusesText2)
        static_assert(has<firstMissing(L, actions::focusedSearchBox, "actions::focusedSearchBox")>);
    if constexpr (P.loadsScreenshot)
        static_assert(has<firstMissing(L, actions::screenshotImage, "actions::screenshotImage")>);
    return true;
}
static_assert(itemActionsFit<searchMenuLayout, actions::searchMenuActions>());
static_assert(itemActionsFit<visualIndexLayout, actions::visualIndexActions>());
static_assert(itemActionsFit<detailMenuLayout, actions::detailMenuActions>());

}  // namespace

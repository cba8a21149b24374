// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The item actions of the three list forms: Restart (which actions the current item
// offers, the ZIP and home-page programs, the crosses), the info file, the install with
// its second attempt, printing and the printer check at load. The steps are written once;
// what differs between the forms is an ItemActionsProfile.

#include "toolkit/FormTables.h"
#include "services/Services.h"
#include "model/state/Context.h"

#include <QString>

namespace shell {
class MenuForm;
}

namespace actions {

struct ItemActionsProfile {
    enum class ItemNumber { AktuelleLeitzahl, DetailLeitzahl };
    ItemNumber itemNumber = ItemNumber::AktuelleLeitzahl;
    bool writesLabel1 = false;     // the visual index keeps the item number in Label1
    bool refreshesGrid = false;    // hide and show DBGrid while the form is the active one
    bool focusesText2 = false;     // ... and then give Text2 the focus
    bool loadsScreenshot = false;  // Image1 shows the item's screenshot or the placeholder
    bool repaintsForm = false;     // the whole form is repainted at the end
};

// The controls the item actions name, as ctl<itemActionControls>("Readme"): every list
// form has them; and those only a profile's forms have (program/LayoutChecks.cpp checks
// both against the forms' tables).
inline constexpr platform::ControlNames itemActionControls{
    "Readme ReadmeNotDa_X ReadmeHighlight Installieren InstallNotDa_X InstallHighlight DruckenAufrufen "
    "DruckenNotPosible Drucken Browser_URL"};
inline constexpr platform::ControlNames itemNumberLabel{"Label1"};  // writesLabel1
inline constexpr platform::ControlNames refreshedGrid{"DBGrid"};    // refreshesGrid
inline constexpr platform::ControlNames focusedSearchBox{"Text2"};  // focusesText2
inline constexpr platform::ControlNames screenshotImage{"Image1"};  // loadsScreenshot

inline constexpr ItemActionsProfile searchMenuActions{
    .refreshesGrid = true, .focusesText2 = true, .repaintsForm = true};
inline constexpr ItemActionsProfile visualIndexActions{.writesLabel1 = true, .refreshesGrid = true};
inline constexpr ItemActionsProfile detailMenuActions{.itemNumber = ItemActionsProfile::ItemNumber::DetailLeitzahl,
                                                      .loadsScreenshot = true};

// L: the item number the form works on.
QString itemNumber(const ItemActionsProfile& profile, const shell::AppState& state);

// Refreshes the actions for the form's current item and ends with its DriveButtonCheck.
void Restart(shell::MenuForm& form, const ItemActionsProfile& profile, shell::Context& context);

// The click handlers of the three action hot spots.
void Readme_Click(shell::MenuForm& form, const ItemActionsProfile& profile, shell::Context& context);
void Installieren_Click(shell::MenuForm& form, const ItemActionsProfile& profile, shell::Context& context);
void DruckenAufrufen_Click(shell::MenuForm& form, shell::Context& context);

// The printer check of every list form's load: without a printer with a device name,
// DruckenAufrufen is hidden and DruckenNotPosible shown.
void checkPrinter(shell::MenuForm& form, shell::Context& context);

// Registers the three click handlers on the form's hot spots.
void connectItemActions(shell::MenuForm& form, const ItemActionsProfile& profile, shell::Context& context);

}  // namespace actions

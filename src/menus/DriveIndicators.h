// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two drive indicators every menu shows (`CD1_InDrive`, `CD2_InDrive`): which CD of
// the collection lies in a drive now. Only the main menu looks at the drives; the other
// menus copy the main menu's indicators.

#include "toolkit/FormEngine.h"
#include "services/Services.h"
#include "model/state/AppState.h"

#include <QString>

namespace cd {

// The DLL pack on the CD (the files that tell the two CDs apart are
// catalog::cd1MarkerPath and cd2MarkerPath).
inline const QString DllPack = QStringLiteral("\\DLLB.ZIP");

// The controls named here: the indicators of every menu, and the main menu's tool setup
// and DLL pack hot spots with their crosses (program/LayoutChecks.cpp checks them against
// the forms' tables).
inline constexpr platform::ControlNames indicatorControls{"CD1_InDrive CD2_InDrive"};
inline constexpr platform::ControlNames mainMenuDriveControls{
    "TulmixInst TulmixInstNotDa_X DLL_INSTALLAufrufen DLLNotDa_X"};

// The visibility of the two indicators: all a form compares to see a change.
struct IndicatorState {
    bool cd1 = false;
    bool cd2 = false;
    friend bool operator==(const IndicatorState&, const IndicatorState&) = default;
};
IndicatorState indicatorState(const platform::FormEngine& form);

// The main menu's check: the tool setup is offered while a CD of the collection is in a
// drive; each indicator shows while its marker file is found, and its tooltip names the
// drive it was found on (an indicator that goes hidden keeps its old tooltip); a missing
// DLL pack crosses its hot spot out (a found one is left to the ZIP check).
void checkDrivesOnMainMenu(shell::AppState& state, const platform::FileSystem& fileSystem,
                           platform::FormEngine& mainMenu);

// The other menus: each indicator as the main menu's, with its tooltip. No file is read.
void copyIndicators(const platform::FormEngine& mainMenu, platform::FormEngine& form);

}  // namespace cd

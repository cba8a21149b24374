// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/DriveIndicators.h"

#include "model/catalog/ItemPaths.h"
#include "services/cd/CdLookup.h"

namespace cd {

using platform::ctl;

namespace {

constexpr platform::ControlName Cd1 = ctl<indicatorControls>("CD1_InDrive");
constexpr platform::ControlName Cd2 = ctl<indicatorControls>("CD2_InDrive");

// One indicator of the main menu: shown with the drive in its tooltip when the marker
// is found; then the tool setup is available too.
void checkMarker(shell::AppState& state, const platform::FileSystem& fileSystem, platform::FormEngine& menu,
                 const QString& marker, platform::ControlName indicator, const QString& tooltipStart) {
    // The lookup leaves the drive in state.GefundenesLaufwerk, so the tooltip must be built before
    // the next lookup can replace it.
    if (DateiAufCdSuchen(state, fileSystem, marker)) {
        menu.show(indicator);
        menu.setTooltip(indicator, tooltipStart + state.GefundenesLaufwerk);
        menu.hide(ctl<mainMenuDriveControls>("TulmixInstNotDa_X"));
        menu.show(ctl<mainMenuDriveControls>("TulmixInst"));
    } else {
        // Leaves the tool setup alone, since the other CD's marker may already have made it
        // available.
        menu.hide(indicator);
    }
}

void copyOne(const platform::FormEngine& mainMenu, platform::FormEngine& form, platform::ControlName indicator) {
    const platform::Control& source = mainMenu.control(indicator);
    if (source.visible) {
        form.show(indicator);
        form.setTooltip(indicator, source.tooltip);
    } else {
        form.hide(indicator);
    }
}

}  // namespace

// Holds visibility only, so a CD that moves to another drive while its indicator stays visible
// compares as unchanged, although the tooltip differs.
IndicatorState indicatorState(const platform::FormEngine& form) {
    return {form.control(Cd1).visible, form.control(Cd2).visible};
}

void checkDrivesOnMainMenu(shell::AppState& state, const platform::FileSystem& fileSystem,
                           platform::FormEngine& mainMenu) {
    // The tool setup starts crossed out and either marker lifts the cross, so this reset must come
    // before both checks. With only CD 2 in a drive, the first check changes nothing here and the
    // second offers the setup.
    mainMenu.show(ctl<mainMenuDriveControls>("TulmixInstNotDa_X"));
    mainMenu.hide(ctl<mainMenuDriveControls>("TulmixInst"));
    checkMarker(state, fileSystem, mainMenu, catalog::cd1MarkerPath(), Cd1,
                QStringLiteral("CD 1 bevindt zich in het station "));
    checkMarker(state, fileSystem, mainMenu, catalog::cd2MarkerPath(), Cd2,
                QStringLiteral("CD 2 bevindt zich in het station "));
    if (!DateiAufCdSuchen(state, fileSystem, DllPack)) {
        mainMenu.hide(ctl<mainMenuDriveControls>("DLL_INSTALLAufrufen"));
        mainMenu.show(ctl<mainMenuDriveControls>("DLLNotDa_X"));
    }
}

// The copy is only as fresh as the last checkDrivesOnMainMenu, so that check has to run first for
// a form to show the current drives.
void copyIndicators(const platform::FormEngine& mainMenu, platform::FormEngine& form) {
    copyOne(mainMenu, form, Cd1);
    copyOne(mainMenu, form, Cd2);
}

}  // namespace cd

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "menus/MenuForm.h"

namespace shell {

// The main menu: the first form the user sees, and the one every menu leads back to.
// Besides the ways into the other menus it offers the unpacking tool's setup and help
// and the DLL pack, and it is the one form that looks at the CD drives.
class Form0 : public MenuForm {
    Q_OBJECT
public:
    Form0(Context& context, Frame& frame);

    bool Form_Unload() override;
    void DriveButtonCheck() override;

    // The three services: the unpacking tool's setup and help, the DLL pack
    //.
    void TulmixInst_Click();
    void TulmixHelpAufrufen_Click();
    void DLL_INSTALLAufrufen_Click();
    // On every tick of the CD timer: is there a ZIP program; offer the tool once if not.
    void ZipProgrammPruefen();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void afterDriveButtonCheck() override { ZipProgrammPruefen(); }

private:
    // The screen check; false when the screen is too small to go on.
    bool screenCheck();
    // A start-up that cannot go on: the main menu unloads itself, which ends the program.
    void failStartUp();
    // Starts the DLL pack on `drive` with `program` (as the desktop opens it, or as a
    // plain argument); false when that start failed.
    bool startDllPack(const QString& program, const QString& drive, bool asTheDesktop);
};

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/main/Form0.h"

#include "services/cd/CdLookup.h"
#include "menus/DriveIndicators.h"
#include "services/Log.h"
#include "menus/ExitQuestion.h"
#include "menus/Frame.h"
#include "menus/main/MainMenuLayout.h"

namespace shell {

using platform::ctl;

namespace {

const QString SmallScreenWarning = QStringLiteral(
    "De resolutie is te laag voor de weergave van de interface. U kan de browser gebruiken, maar de "
    "beelden zullen niet volledig getoond worden. U dient eerder de resolutie te verhogen naar 1024x768 of "
    "omschakelen naar een resolutie van 800x600 met gebruik van kleine lettertypen.");

}  // namespace

Form0::Form0(Context& context, Frame& frame) : MenuForm(mainMenuLayout, context, frame) {
    platform::FormEngine& c = controls();
    c.onClick(ctl<mainMenuLayout>("TulmixInst"), [this] { TulmixInst_Click(); });
    c.onClick(ctl<mainMenuLayout>("TulmixHelpAufrufen"), [this] { TulmixHelpAufrufen_Click(); });
    c.onClick(ctl<mainMenuLayout>("DLL_INSTALLAufrufen"), [this] { DLL_INSTALLAufrufen_Click(); });
    // Escape on the main menu asks the exit question, as its exit button does.
    keyboard().setBackAction([this] { controls().clickOn(ctl<mainMenuLayout>("EndeAufrufen")); });
}

// The main menu start-up, in its order.
void Form0::Form_Load() {
    if (!screenCheck()) return;

    platform::FormEngine& c = controls();
    c.show(ctl<mainMenuLayout>("TulmixInstNotDa_X"));

    if (!chooseSkin()) {
        failStartUp();
        return;
    }
    cd::CdLaufwerkeSuchen(m_ctx.state, m_ctx.platform.drives);

    // From here on a failure ends the start-up with the refusal. The one step that can
    // fail is the cutting of the highlight pictures; the DLL pack lookup and Restart only
    // look for files. Anything else is a fault of the program and is not caught here.
    if (!cutHighlightImages()) {
        platform::logLine(QStringLiteral("the main menu cannot start: ") + lastCutError());
        failStartUp();
        return;
    }

    const bool dllPack = cd::DateiAufCdSuchen(m_ctx.state, m_ctx.platform.fileSystem, cd::DllPack);
    c.setVisible(ctl<mainMenuLayout>("DLL_INSTALLAufrufen"), dllPack);
    c.setVisible(ctl<mainMenuLayout>("DLLNotDa_X"), !dllPack);

    Restart();  // the tool setup and the drive indicators
}

bool Form0::screenCheck() {
    const platform::ScreenInfo screen = m_ctx.platform.screen.screen();
    const int height = skin::screenHeightTwips(screen.heightDevicePixels, screen.devicePixelRatio);
    m_ctx.state.Bildschirmhoehe = QString::number(height);
    switch (skin::screenClass(height)) {
    case skin::ScreenClass::TooSmall: failStartUp(); return false;
    case skin::ScreenClass::Small:
        // Touching the other forms loads them now.
        for (Menu menu : AllMenus) {
            MenuForm& form = m_frame.form(menu);
            form.setWindowState(WindowState::Normal);
            if (menu != Menu::Main) form.setPositionTwips({0, 0});
        }
        m_ctx.platform.messageBoxes.show(SmallScreenWarning, platform::box::CancelTryContinueStopDefault2,
                                         QStringLiteral("Error"));
        return true;
    case skin::ScreenClass::Normal: return true;
    }
    return true;
}

void Form0::failStartUp() {
    m_ctx.state.EndeMarke = QStringLiteral("das wars");
    Form_Unload();
}

bool Form0::Form_Unload() {
    if (m_ctx.state.EndeMarke == QLatin1String("das wars")) refuseAndEnd(m_ctx.platform);
    askToLeave(m_ctx.platform);  // Yes does not come back
    return false;
}

void Form0::Form_Activate() { activationStep(true); }

void Form0::DriveButtonCheck() {
    // A drive is a device; its disc may have been mounted, moved or taken out since the
    // last check, so each check starts from where the drives' discs are mounted now.
    cd::CdLaufwerkeSuchen(m_ctx.state, m_ctx.platform.drives);
    cd::checkDrivesOnMainMenu(m_ctx.state, m_ctx.platform.fileSystem, controls());
}

}  // namespace shell

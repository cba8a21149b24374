/*
 * On load hands the shared state and the drive roots to the CD lookup; activation is the common
 * step, caption included.
 */
#include "shell/Form0.h"

#include "cd/CdLookup.h"

namespace shell {

Form0::Form0(Context& context, MDIForm1& frame)
    : MenuForm(QStringLiteral("Form0"), QStringLiteral("Korvalis - Hoofdmenu"), context, frame) {}

// The main menu start-up.
void Form0::Form_Load() {
    cd::CdLaufwerkeSuchen(m_ctx.state, m_ctx.platform.drives);
}

void Form0::Form_Activate() { activationStep(true); }

}  // namespace shell

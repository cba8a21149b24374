#include "visualindex/Form2.h"

namespace visualindex {

Form2::Form2(shell::Context& context, shell::MDIForm1& frame)
    : MenuForm(QStringLiteral("Form2"), QStringLiteral("Korvalis - Visuele index"), context, frame) {}

void Form2::Form_Activate() {
    activationStep(false);
    setFrameCaption();
}

}  // namespace visualindex

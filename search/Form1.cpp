#include "search/Form1.h"

namespace search {

Form1::Form1(shell::Context& context, shell::MDIForm1& frame)
    : MenuForm(QStringLiteral("Form1"), QStringLiteral("Korvalis - Zoekmenu"), context, frame) {}

void Form1::Form_Activate() {
    activationStep(false);
    setFrameCaption();
}

}  // namespace search

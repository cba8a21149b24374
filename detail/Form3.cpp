#include "detail/Form3.h"

namespace detail {

Form3::Form3(shell::Context& context, shell::MDIForm1& frame)
    : MenuForm(QStringLiteral("Form3"), QStringLiteral("Korvalis - Detailmenu"), context, frame) {}

void Form3::Form_Activate() {
    activationStep(false);
    setFrameCaption();
}

}  // namespace detail

/*
 * Gives MenuForm the detail layout and adds the load and activate steps.
 */
#include "detail/Form3.h"

#include "detail/DetailMenuLayout.h"

#include <cstdio>

namespace detail {

Form3::Form3(shell::Context& context, shell::MDIForm1& frame) : MenuForm(detailMenuLayout, context, frame) {}

void Form3::Form_Load() { chooseSkin(); }

void Form3::Form_Activate() {
    activationStep(false);
    // A failed cut is only reported; the caption is still set.
    if (!cutHighlightImages())
        std::fprintf(stderr, "korvalis: %s: %s\n", qPrintable(name()), qPrintable(lastCutError()));
    setFrameCaption();
}

}  // namespace detail

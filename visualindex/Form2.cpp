// SPDX-License-Identifier: GPL-3.0-or-later
#include "visualindex/Form2.h"

#include "visualindex/VisualIndexLayout.h"

#include <cstdio>

namespace visualindex {

// Runs the shared menu form on the visual index layout, choosing the skin at load and cutting
// highlight images at activation.
Form2::Form2(shell::Context& context, shell::MDIForm1& frame) : MenuForm(visualIndexLayout, context, frame) {}

void Form2::Form_Load() { chooseSkin(); }

void Form2::Form_Activate() {
    activationStep(false);
    // A failed cut is only reported on stderr, so the frame caption is still set afterwards.
    if (!cutHighlightImages())
        std::fprintf(stderr, "korvalis: %s: %s\n", qPrintable(name()), qPrintable(lastCutError()));
    setFrameCaption();
}

}  // namespace visualindex

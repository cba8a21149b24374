/*
 * Chooses the skin at load; on activation the caption is set last, after the highlight images are
 * cut, even when the cut fails.
 */
#include "search/Form1.h"

#include "search/SearchMenuLayout.h"

#include <cstdio>

namespace search {

Form1::Form1(shell::Context& context, shell::MDIForm1& frame) : MenuForm(searchMenuLayout, context, frame) {}

void Form1::Form_Load() { chooseSkin(); }

void Form1::Form_Activate() {
    activationStep(false);
    if (!cutHighlightImages())
        std::fprintf(stderr, "korvalis: %s: %s\n", qPrintable(name()), qPrintable(lastCutError()));
    setFrameCaption();
}

}  // namespace search

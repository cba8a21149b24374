// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The check of the words painted beside a button (PaintedCaptions.h) against a form's
// table, done by the compiler as the table checks of FormTablesCheck.h are: such words
// take the mouse for their button's hot spot, so they must belong to one, lie on the
// face, and cover no other control that could want the mouse there. Only the button's
// own hot spot and lit piece, crosses (which act on nothing) and hidden controls may lie
// under them, and no other words beside a button.

#include "toolkit/FormTablesCheck.h"
#include "toolkit/PaintedCaptions.h"

namespace platform::tables {

constexpr bool overlap(const TwipsRect& a, const TwipsRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// The hot spot whose hover rule lights the highlight; empty when none does.
constexpr std::string_view hotSpotLighting(const FormLayout& layout, std::string_view highlight) {
    for (const HoverRule& rule : layout.hover) {
        const int i = indexOf(layout, rule.over);
        if (rule.shows == highlight && i >= 0 && layout.controls[std::size_t(i)].kind == ControlKind::HotSpot)
            return rule.over;
    }
    return {};
}

constexpr TableFault firstCaptionFault(const FormLayout& layout) {
    using facepainter::PaintedCaption;
    for (const PaintedCaption& caption : facepainter::paintedCaptions) {
        if (!caption.standsBeside()) continue;
        if (!caption.form)
            return fault(layout, "words beside a button must name their form", "", "", caption.highlight);
        if (!facepainter::paintsOn(caption, layout.form)) continue;
        const std::string_view hotSpot = hotSpotLighting(layout, caption.highlight);
        if (hotSpot.empty())
            return fault(layout, "words painted beside a button whose highlight no hot spot lights", "", "",
                         caption.highlight);
        const TwipsRect& r = caption.beside;
        if (r.left < 0 || r.top < 0 || r.left + r.width > NormalFaceWidthTwips ||
            r.top + r.height > NormalFaceHeightTwips)
            return fault(layout, "words beside a button lie outside the 720 x 540 face", "", "", caption.highlight);
        for (const ControlDesign& c : layout.controls) {
            if (c.name == hotSpot || c.name == caption.highlight || c.kind == ControlKind::Cross ||
                c.kind == ControlKind::Hidden)
                continue;
            if (overlap(r, c.rect))
                return fault(layout, "the words beside the button lit as ", caption.highlight, " cover the control",
                             c.name);
        }
        for (const PaintedCaption& other : facepainter::paintedCaptions)
            if (&other != &caption && other.standsBeside() && facepainter::paintsOn(other, layout.form) &&
                overlap(r, other.beside))
                return fault(layout, "the words beside the button lit as ", caption.highlight,
                             " cover the words beside", other.highlight);
    }
    return {};
}

template <const FormLayout& L>
constexpr bool captionsSound() {
    return Sound<firstCaptionFault(L)>::ok;
}

}  // namespace platform::tables

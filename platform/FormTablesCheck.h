// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The checks of a form's tables that the compiler can do: every name is unique, every
// name a hover rule, a background list or the cut order mentions is a control of the
// form, and every drawn control lies inside the normal face (720 x 540 pixels at 15
// twips). A typo in a table then stops the build. checkLayout (FormEngine.h) checks the
// same and the pixel rectangles at both face sizes at run time, with messages.

#include "platform/FormTables.h"

namespace platform::tables {

constexpr int NormalFaceWidthTwips = 720 * 15;
constexpr int NormalFaceHeightTwips = 540 * 15;

constexpr bool hasControl(const FormLayout& layout, std::string_view name) {
    for (const ControlDesign& c : layout.controls)
        if (c.name == name) return true;
    return false;
}

// Every blank-separated name of `names` is a control of the form.
constexpr bool allControls(const FormLayout& layout, std::string_view names) {
    while (!names.empty()) {
        const auto start = names.find_first_not_of(' ');
        if (start == std::string_view::npos) return true;
        names.remove_prefix(start);
        const auto end = names.find(' ');
        if (!hasControl(layout, names.substr(0, end))) return false;
        if (end == std::string_view::npos) return true;
        names.remove_prefix(end);
    }
    return true;
}

constexpr bool uniqueNames(const FormLayout& layout) {
    for (size_t i = 0; i < layout.controls.size(); ++i)
        for (size_t j = i + 1; j < layout.controls.size(); ++j)
            if (layout.controls[i].name == layout.controls[j].name) return false;
    return true;
}

constexpr bool namesExist(const FormLayout& layout) {
    for (const HoverRule& rule : layout.hover)
        if (!hasControl(layout, rule.over) || !allControls(layout, rule.shows) || !allControls(layout, rule.hides))
            return false;
    return allControls(layout, layout.backgroundHides) && allControls(layout, layout.cutOrder);
}

constexpr bool insideFace(const FormLayout& layout) {
    for (const ControlDesign& c : layout.controls) {
        if (c.kind == ControlKind::Hidden) continue;
        const TwipsRect& r = c.rect;
        if (r.left < 0 || r.top < 0 || r.width <= 0 || r.height <= 0 || r.left + r.width > NormalFaceWidthTwips ||
            r.top + r.height > NormalFaceHeightTwips)
            return false;
    }
    return true;
}

}  // namespace platform::tables

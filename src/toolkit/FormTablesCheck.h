// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The checks of a form's tables that the compiler can do: every name is unique, every
// name a hover rule, a background list or the cut order mentions is a control of the
// form, and every drawn control lies inside the normal face (720 x 540 pixels at 15
// twips); and every name of a ControlNames list is a control of each form that the code
// naming it serves. A fault in a table then stops the build, and the compiler's message
// shows it: "In instantiation of ... Sound<...TableFault{"Form1", "the hides of the hover
// rule over ProduktAufrufen name a control the form lacks", "Autr"}>". checkLayout
// (FormEngine.h) checks the same and the pixel rectangles at both face sizes at run time.
// PaintedCaptionsCheck.h checks the words painted beside buttons.

#include "toolkit/FormTables.h"

namespace platform::tables {

constexpr int NormalFaceWidthTwips = 720 * 15;
constexpr int NormalFaceHeightTwips = 540 * 15;

// One fault of a table, held in plain characters so that the compiler prints it as text
// in the template argument of Sound: the form, what is wrong, and the name. All empty
// when the table is sound.
struct TableFault {
    char form[16]{};
    char what[128]{};
    char name[64]{};

    constexpr bool none() const { return what[0] == 0; }
};

// Appends as much of `text` as fits (the fault's texts are for reading, a cut is harmless).
template <std::size_t N>
constexpr void append(char (&to)[N], std::string_view text) {
    std::size_t at = 0;
    while (at < N - 1 && to[at] != 0) ++at;
    for (char c : text) {
        if (at >= N - 1) break;
        to[at++] = c;
    }
}

constexpr TableFault fault(const FormLayout& layout, std::string_view whatStart, std::string_view whatPlace,
                           std::string_view whatEnd, std::string_view name) {
    TableFault f;
    append(f.form, layout.form);
    append(f.what, whatStart);
    append(f.what, whatPlace);
    append(f.what, whatEnd);
    append(f.name, name);
    return f;
}

constexpr bool hasControl(const FormLayout& layout, std::string_view name) { return indexOf(layout, name) >= 0; }

// The first blank-separated name of `names` that is no control of the form; empty when
// every one is.
constexpr std::string_view firstUnknown(const FormLayout& layout, std::string_view names) {
    for (std::string_view n = takeName(names); !n.empty(); n = takeName(names))
        if (!hasControl(layout, n)) return n;
    return {};
}

constexpr TableFault firstFault(const FormLayout& layout) {
    for (std::size_t i = 0; i < layout.controls.size(); ++i)
        for (std::size_t j = i + 1; j < layout.controls.size(); ++j)
            if (layout.controls[i].name == layout.controls[j].name)
                return fault(layout, "a control name stands twice in the table", "", "", layout.controls[i].name);
    for (const HoverRule& rule : layout.hover) {
        if (!hasControl(layout, rule.over))
            return fault(layout, "a hover rule is over a control the form lacks", "", "", rule.over);
        if (const auto n = firstUnknown(layout, rule.shows); !n.empty())
            return fault(layout, "the hover rule over ", rule.over, " shows a control the form lacks", n);
        if (const auto n = firstUnknown(layout, rule.hides); !n.empty())
            return fault(layout, "the hides of the hover rule over ", rule.over, " name a control the form lacks", n);
    }
    if (const auto n = firstUnknown(layout, layout.backgroundHides); !n.empty())
        return fault(layout, "the background hides name a control the form lacks", "", "", n);
    if (const auto n = firstUnknown(layout, layout.cutOrder); !n.empty())
        return fault(layout, "the cut order names a control the form lacks", "", "", n);
    for (const ControlDesign& c : layout.controls) {
        if (c.kind == ControlKind::Hidden) continue;
        const TwipsRect& r = c.rect;
        if (r.left < 0 || r.top < 0 || r.width <= 0 || r.height <= 0 || r.left + r.width > NormalFaceWidthTwips ||
            r.top + r.height > NormalFaceHeightTwips)
            return fault(layout, "a drawn control lies outside the 720 x 540 face", "", "", c.name);
    }
    return {};
}

// The first name of the list that the form lacks; `list` names the list in the message.
constexpr TableFault firstMissing(const FormLayout& layout, const ControlNames& names, std::string_view list) {
    if (const auto n = firstUnknown(layout, names.names); !n.empty())
        return fault(layout, "code serving this form names a control of ", list, " that the form lacks", n);
    return {};
}

// Instantiated with the first fault of a table; the compiler shows the fault as the
// template argument of the failed assertion.
template <TableFault F>
struct Sound {
    static_assert(F.none(),
                  "a form's table has a fault: the form, the fault and the name stand in the "
                  "TableFault of the line 'In instantiation of' above");
    static constexpr bool ok = true;
};

template <const FormLayout& L>
constexpr bool sound() {
    return Sound<firstFault(L)>::ok;
}

}  // namespace platform::tables

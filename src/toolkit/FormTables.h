// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A menu form described as data: its controls with their design rectangles (twips),
// captions, tooltips and design visibility, its hover rules and its cut list. One file
// per form holds its tables (constexpr), and one engine drives all four forms.
//
// Lists of names ("hides", cut order) are written as one text of names separated by
// blanks; the engine splits them once and the table check verifies every name.
//
// Code names a control through ctl<table>("Name") (end of this file): the name is looked
// up while the program is built, and a misspelt one stops the build.

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace platform {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

enum class ControlKind {
    HotSpot,    // transparent label over a painted button; receives mouse and clicks
    Highlight,  // image cut from the highlighted copy at its own rectangle
    Label,      // transparent label showing a caption (possibly bound to a field)
    Cross,      // red cross over an unavailable action
    Picture,    // image showing a picture file or resource, stretched to its rectangle
    TextBox,    // real text box
    ListBox,    // real list box
    Grid,       // data-bound grid
    Hidden,     // never drawn, never receives the mouse (hidden text boxes and labels)
};

enum class TextStyle {
    Plain,         // MS Sans Serif 7.8 pt bold on the detail panel
    Description,   // Arial 8.4 pt bold
    Url,           // white MS Sans Serif 9.6 pt bold
    Title,         // Arial 18 pt bold, centred
    ProgramName,   // yellow, centred
    CrossRegular,  // red cross, 72 pt, regular weight
    CrossBold,     // red cross, 72 pt, bold
};

// The caption of a cross: a heavy ballot X, the stand-in for the symbol font's cross
// (that font is not there). The form view draws it for a cross without a caption too.
inline constexpr std::string_view crossGlyph = "\u2718";

struct ControlDesign {
    std::string_view name;
    ControlKind kind = ControlKind::HotSpot;
    TwipsRect rect;
    std::string_view tooltip = {};
    std::string_view caption = {};
    TextStyle style = TextStyle::Plain;
    bool visible = true;  // visibility at design time
    bool wordWrap = false;
};

// A red cross over an action that is not available: the cross glyph in one of the two
// cross styles, hidden at design time (the form shows it when the action is missing).
constexpr ControlDesign cross(std::string_view name, TwipsRect rect, TextStyle style, std::string_view tooltip = {}) {
    return {.name = name,
            .kind = ControlKind::Cross,
            .rect = rect,
            .tooltip = tooltip,
            .caption = crossGlyph,
            .style = style,
            .visible = false};
}

// Mouse movement over `over` shows `shows` (may be empty) and then hides `hides`.
struct HoverRule {
    std::string_view over;
    std::string_view shows;
    std::string_view hides;  // names separated by blanks
};

// Bitmap resource ids of a form's faces (normal set and large set).
struct FaceIds {
    int background = 0, highlighted = 0, largeBackground = 0, largeHighlighted = 0;
};

struct FormLayout {
    std::string_view form;     // "Form0" .. "Form3"
    std::string_view caption;  // frame caption while the form is active
    FaceIds faces;
    std::span<const ControlDesign> controls;  // topmost first: earlier lies on top
    std::span<const HoverRule> hover;
    std::string_view backgroundHides;  // hidden by a mouse move over the bare form
    std::string_view cutOrder;         // images cut from the highlighted copy, in order
    int clientWidth = 10824;           // design client area in twips
    int clientHeight = 8472;
};

// ---- names of controls in code --------------------------------------------------------

// The controls that code serving several forms names (the item actions, the navigation,
// the drive indicators), as one text of names separated by blanks. program/LayoutChecks.cpp
// checks that every form the code serves has each of them.
struct ControlNames {
    std::string_view names;
};

namespace tables {

// Takes the first name off a blank-separated list; empty when none is left.
constexpr std::string_view takeName(std::string_view& names) {
    const auto start = names.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        names = {};
        return {};
    }
    names.remove_prefix(start);
    const auto end = names.find(' ');
    const std::string_view name = names.substr(0, end);
    names.remove_prefix(end == std::string_view::npos ? names.size() : end);
    return name;
}

constexpr bool listed(std::string_view names, std::string_view name) {
    for (std::string_view n = takeName(names); !n.empty(); n = takeName(names))
        if (n == name) return true;
    return false;
}

// The control's place in the table; -1 when the form has none of that name.
constexpr int indexOf(const FormLayout& layout, std::string_view name) {
    for (std::size_t i = 0; i < layout.controls.size(); ++i)
        if (layout.controls[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace tables

// A control named in code and found while the program is built: ctl<searchMenuLayout>(
// "Installieren"). It carries the name and its place in the form's table, so the engine
// finds the control without a search; a name of a ControlNames list has no place and is
// found by its text.
class ControlName {
public:
    constexpr std::string_view text() const { return m_text; }
    constexpr const ControlDesign* table() const { return m_table; }  // nullptr for a ControlNames name
    constexpr int index() const { return m_index; }                   // -1 for a ControlNames name

private:
    constexpr ControlName(std::string_view text, const ControlDesign* table, int index)
        : m_text(text), m_table(table), m_index(index) {}
    template <const auto& Table>
    friend consteval ControlName ctl(std::string_view name);

    std::string_view m_text;
    const ControlDesign* m_table;
    int m_index;
};

// Never defined and not constexpr: ctl calls it only for a name its table lacks, which
// stops the build there. The compiler's note just above the error shows the ctl call with
// the misspelt name.
void noControlOfThatName(std::string_view name);

// The control `name` of a form's table (a FormLayout) or of a ControlNames list; a name
// that is not there does not compile.
template <const auto& Table>
consteval ControlName ctl(std::string_view name) {
    using T = std::remove_cvref_t<decltype(Table)>;
    static_assert(std::is_same_v<T, FormLayout> || std::is_same_v<T, ControlNames>,
                  "ctl looks names up in a form's table or in a ControlNames list");
    if constexpr (std::is_same_v<T, FormLayout>) {
        const int i = tables::indexOf(Table, name);
        if (i >= 0) return ControlName(Table.controls[static_cast<std::size_t>(i)].name, Table.controls.data(), i);
    } else {
        if (tables::listed(Table.names, name)) return ControlName(name, nullptr, -1);
    }
    noControlOfThatName(name);
    return ControlName({}, nullptr, -1);
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A menu form described as data: its controls with their design rectangles (twips),
// captions, tooltips and design visibility, its hover rules and its cut list. One file
// per form holds its tables (constexpr), and one engine drives all four forms.
//
// Lists of names ("hides", cut order) are written as one text of names separated by
// blanks; the engine splits them once and the table check verifies every name.

#include <span>
#include <string_view>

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

}  // namespace platform

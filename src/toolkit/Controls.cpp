// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Controls.h"

namespace platform {

// Turns the text and rows of the design tables into run-time values, and sorts control kinds by
// who paints them and whether they take the mouse. Hidden is neither painted nor a widget.
QStringList splitNames(std::string_view names) { return fromTable(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool receivesMouse(ControlKind kind) { return kind != ControlKind::Hidden; }

bool isWidget(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::ListBox || kind == ControlKind::Grid;
}

bool isPainted(ControlKind kind) { return kind != ControlKind::Hidden && !isWidget(kind); }

bool isImage(ControlKind kind) { return kind == ControlKind::Highlight || kind == ControlKind::Picture; }

Control Control::fromDesign(const ControlDesign& design, int order) {
    Control c;
    c.name = fromTable(design.name);
    c.kind = design.kind;
    c.rect = design.rect;
    c.order = order;
    c.visible = design.visible;
    c.caption = fromTable(design.caption);
    c.tooltip = fromTable(design.tooltip);
    c.style = design.style;
    c.wordWrap = design.wordWrap;
    // Derived from the kind: a Picture starts out stretched, until FormEngine::setStretch says
    // otherwise.
    c.stretch = design.kind == ControlKind::Picture;
    return c;
}

}  // namespace platform

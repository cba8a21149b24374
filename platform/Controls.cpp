/*
 * Turns table entries into runtime controls and sorts the control kinds into widgets, painted ones
 * and hidden ones.
 */
#include "platform/Controls.h"

namespace platform {

QStringList splitNames(std::string_view names) {
    // Skipping empty parts means doubled blanks or an empty text give no empty names.
    return fromTable(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool receivesMouse(ControlKind kind) { return kind != ControlKind::Hidden; }

bool isWidget(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::ListBox || kind == ControlKind::Grid;
}

// Defined by exclusion: a new kind counts as painted unless isWidget names it.
bool isPainted(ControlKind kind) { return kind != ControlKind::Hidden && !isWidget(kind); }

bool isImage(ControlKind kind) { return kind == ControlKind::Highlight || kind == ControlKind::Picture; }

Control Control::fromSpec(const ControlSpec& spec, int order) {
    Control c;
    c.name = fromTable(spec.name);
    c.kind = spec.kind;
    c.rect = spec.rect;
    c.order = order;
    c.visible = spec.visible;
    c.caption = fromTable(spec.caption);
    c.tooltip = fromTable(spec.tooltip);
    c.style = spec.style;
    c.wordWrap = spec.wordWrap;
    c.stretch = spec.kind == ControlKind::Picture;
    return c;
}

}  // namespace platform

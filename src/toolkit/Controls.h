// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The run-time state of one control of a form: what the table gave at design time plus
// what the program sets while it runs (visibility, caption, tag, tooltip, picture).

#include "toolkit/FormTables.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <string_view>

namespace platform {

inline QString fromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "a b  c" -> {"a", "b", "c"}
QStringList splitNames(std::string_view names);

// Which controls take the mouse: transparent labels and images do; Hidden never does.
// Text boxes, lists and grids are real widgets that take it themselves.
bool receivesMouse(ControlKind kind);
// Which controls the form view paints itself (the others are real child widgets).
bool isPainted(ControlKind kind);
bool isWidget(ControlKind kind);
bool isImage(ControlKind kind);

struct Control {
    QString name;
    ControlKind kind = ControlKind::HotSpot;
    TwipsRect rect;
    int order = 0;  // position in the form's control order; 0 lies on top
    bool visible = true;
    QString caption;
    QString tag;
    QString tooltip;
    QImage picture;        // cut highlight, drive indicator, screenshot, ...
    bool stretch = false;  // draw the picture stretched to the rectangle
    TextStyle style = TextStyle::Plain;
    bool wordWrap = false;
    // The words painted beside a hot spot's button (PaintedCaptions.h): part of the
    // button for the mouse. Empty for every other control.
    TwipsRect captionBeside;

    static Control fromDesign(const ControlDesign& design, int order);
    bool takesMouse() const { return visible && receivesMouse(kind); }
};

}  // namespace platform

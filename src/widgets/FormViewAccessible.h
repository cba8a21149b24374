// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology (a screen reader) sees of a menu form: the form view as a
// client area whose children are its painted controls (hot spots and clickable pictures,
// role Button, named by their tooltip or else by the words painted on their button,
// "unavailable" while a cross covers them), its real inputs (text boxes, lists, the
// grid, named by their tooltips) and what it shows as text (labels, the drive indicators:
// widgets/PaintedTextAccessible.h). The children come in the keyboard's reading order; a
// crossed-out hot spot follows the visible ones, the texts follow from top to bottom. A
// form that is not shown has none; the focused object is a painted control that has the
// focus, else the view.

#include "widgets/FormView.h"

#include <QAccessibleWidget>

namespace platform {

// Registers the interfaces with Qt's accessibility (once; FormView does it).
void installFormAccessibility();

// The names of the view's accessible children, in order.
QStringList accessibleChildren(const FormView& view);

// A painted control's accessible name: its tooltip, else the words painted for its
// highlight image, else its caption, else its control name.
QString accessibleName(const FormEngine& engine, const Control& c);

}  // namespace platform

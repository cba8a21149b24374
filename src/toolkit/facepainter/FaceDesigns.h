// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each menu's face shows, drawn on a canvas: the same call paints the face and, with
// a lit canvas, its highlighted copy.

#include "Canvas.h"

namespace facepainter {

void paintMainMenu(Canvas& c);
void paintSearchMenu(Canvas& c);
void paintVisualIndex(Canvas& c);
void paintDetailMenu(Canvas& c);

// The painting for the menu whose form the canvas's table names; throws for a form that is
// none of the four menus.
void paintForm(Canvas& c);

}  // namespace facepainter

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A menu form's face and its highlighted copy, painted from the form's tables at a given
// scaling: what the build paints for 100 % and 125 % (compiled into the program), and
// what the program paints at run time for any other scaling.

#include "toolkit/FormTables.h"

#include <QImage>
#include <QSize>

namespace facepainter {

// The normal set (720 x 540 logical pixels) in device pixels at the ratio, rounded up;
// grown where a control's rectangle, rounded to device pixels as the cut takes it,
// reaches a pixel further, so that every cut lies inside the face; and then to the device
// size of a window of whole logical pixels (wholeWindowPixels), so that the face fills the
// frame window to its last pixel at any scaling.
QSize normalFaceSize(const platform::FormLayout& layout, double devicePixelRatio);

// The device pixels, `devicePixels` or a few more, of the smallest window of whole logical
// pixels that holds `devicePixels` and whose last pixel Qt paints, at the ratio.
int wholeWindowPixels(int devicePixels, double devicePixelRatio);

// The face (lit = false) or its highlighted copy (lit = true) of the form, `size` device
// pixels at the ratio. Throws std::invalid_argument for a form without a face design.
QImage paintFace(const platform::FormLayout& layout, QSize size, double devicePixelRatio, bool lit);

}  // namespace facepainter

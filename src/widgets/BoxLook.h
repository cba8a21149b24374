// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look the text and list boxes share.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace platform {

// The toolkit's default face, MS Sans Serif 8.25 pt, at 96 dpi.
QFont boxFont();
// The lists' face: one pixel smaller, so that the longest category ("strategische
// spellen") fits the lists' design width whole, as it did in the toolkit's own face.
QFont listFont();

// The box's background (also around its entries) and its text colour.
void setBoxColours(QWidget& box, const QColor& background, const QColor& text);

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The red cross marks over actions that are not available. A mark is a 72-point glyph,
// which Qt fills as a path (it is past the size of Qt's glyph cache), about a
// millisecond a cross; the main menu shows two at its first paint. A mark looks the same
// for the same font, rectangle and scaling, so it is drawn once into a picture, on any
// thread (QPainter on a QImage, fonts included), and the view puts the picture on the
// screen.

#include "toolkit/FormTables.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// The mark as the view shows it in a control of `deviceSize` pixels at the device pixel
// ratio: centred on its own shape (not its line box), made smaller where the control is
// smaller than the mark, transparent around it.
QImage drawCrossMark(const QFont& font, const QColor& colour, const QString& mark, QSize deviceSize,
                     double devicePixelRatio);

// The same picture, drawn at its first use and kept for the rest of the run; from any
// thread.
QImage crossMark(const QFont& font, const QColor& colour, const QString& mark, QSize deviceSize,
                 double devicePixelRatio);

// The marks of the layout's crosses at the ratio, drawn ahead (on a worker thread before
// the form's first paint, which then only copies them).
void prepareCrossMarks(const FormLayout& layout, double devicePixelRatio);

}  // namespace platform

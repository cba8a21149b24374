// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's icon for the desktop and the window: the gold disc that marks every
// face's header, on a tile of the header's night blue.

#include <QImage>
#include <QString>
#include <QStringList>

namespace facepainter {

// The icon at size x size pixels, painted natively for that size (no scaling).
QImage paintProgramIcon(int size);

// Writes korvalis-<size>.png (for the desktop's icon theme) and korvalis-<size>.pixels (a
// stored picture, for the program's window) into the folder for each size given (as
// decimal text).
// Returns the exit status: 0 written, 1 a file could not be written, 2 a bad size.
int writeProgramIcons(const QString& folder, const QStringList& sizes);

}  // namespace facepainter

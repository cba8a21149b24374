// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace resources {

// The program's icon in every size the face painter painted, compiled into the program:
// the window shows it wherever the program was installed, or in no icon theme at all.
// The sizes are stored pictures (toolkit/StoredPicture.h), read in well under a
// millisecond, so the first window has them without waiting for a decoder. Needs the
// application object (the sizes become pixmaps).
QIcon programIcon();

}  // namespace resources

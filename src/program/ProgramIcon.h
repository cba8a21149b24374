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

// Gives the application the program's icon, unless it has one. The program calls it after
// the main menu's first paint, which then does not wait the millisecond or two that
// reading the icon and handing it to the window system take, and before any message
// box, so that one shown earlier has the icon too.
void useProgramIcon();

}  // namespace resources

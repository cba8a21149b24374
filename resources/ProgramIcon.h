// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace resources {

// The program's icon in every size the face painter painted, compiled into the program:
// the window shows it wherever the program was installed, or in no icon theme at all.
QIcon programIcon();

}  // namespace resources

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// Why Qt will find no display to show the menus on, or empty when it will (or when the
// choice is Qt's: another platform than X11 or Wayland named). It tries what Qt tries, in
// Qt's order: a Wayland compositor (WAYLAND_DISPLAY set, a Wayland session or the
// platform "wayland"), then the X display. Run before the QApplication is made: Qt aborts
// with a core dump when none of its platforms can be opened.
// `arguments` are the program's arguments after its name; "-display" and "-platform"
// there win over DISPLAY and QT_QPA_PLATFORM, as they do for Qt.
QString displayProblem(const QStringList& arguments);

}  // namespace shell

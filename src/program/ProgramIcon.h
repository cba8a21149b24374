// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

#include <future>

namespace resources {

// The program's icon in every size the face painter painted, compiled into the program:
// the window shows it wherever the program was installed, or in no icon theme at all.
// The pictures are decoded on a thread of their own once the application object is there;
// the program starts that right after making it and makes the icon before its first window.
// Never before: a thread that reads a picture while QApplication is being made becomes
// Qt's main thread in its place ("QApplication was not created in the main() thread"), and
// builds Qt's list of plugin folders while QApplication's start takes that list away (a
// crash at start when the machine is busy). Called without an application, the pictures
// are decoded at get(), on the caller's thread.
std::future<QList<QImage>> decodeProgramIconLater();
QIcon programIcon(const QList<QImage>& sizes);

}  // namespace resources

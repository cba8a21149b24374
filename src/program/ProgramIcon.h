// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

#include <future>

namespace resources {

// The program's icon in every size the face painter painted, compiled into the program:
// the window shows it wherever the program was installed, or in no icon theme at all.
// The pictures are decoded on a thread of their own, which needs no application object
// yet: the program starts it before Qt and makes the icon of them once Qt is there.
std::future<QList<QImage>> decodeProgramIconLater();
QIcon programIcon(const QList<QImage>& sizes);

}  // namespace resources

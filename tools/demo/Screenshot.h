// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Item.h"

#include <QImage>

namespace demo {

// A made-up 640 x 480 screenshot of a demo game: a scene after its category (space,
// cards, a board, a landscape, ...), laid out from the item number so that every item
// looks different, with the game's name on top. The same item always gives the same
// picture. Needs a QGuiApplication (for the fonts).
QImage paintScreenshot(const catalog::Item& item);

}  // namespace demo

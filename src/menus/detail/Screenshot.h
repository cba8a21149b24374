// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detail menu's enlarged screenshot. `Image1` shows the item's screenshot at its own
// size (item availability loads it) and keeps the file's path in its tag, empty for the
// placeholder, so that the enlarged view `Grossbild` can decode the same file again
// at its larger size instead of blowing up the small picture.

#include "toolkit/FormEngine.h"

#include <QImage>
#include <QString>

namespace detail {

// The picture Image1 shows at this moment, for the enlarged view: the file of Image1's
// tag decoded at Grossbild's size; the placeholder when the tag is empty; Image1's own
// picture when the file can no longer be read (the CD was taken out since).
QImage enlargedScreenshot(const platform::FormEngine& form);

}  // namespace detail

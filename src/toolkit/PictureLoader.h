// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// Reads a picture file decoded at the size it will be shown (a 1024 x 768 screenshot
// shown in a 185 x 139 frame is decoded small, not at full size and then shrunk): most
// PNGs through png/PngReader.h, everything else through Qt's readers. A file that is
// missing, truncated or damaged (a JPEG whose data stops before its end marker, or an
// uncompressed BMP before its last row, counts as truncated), or larger than 64 MiB,
// gives a null image, never a crash; the caller then shows its placeholder.
QImage loadPicture(const QString& path, QSize shownDevicePixels);

// A picture of the program's own (the faces and placeholders) by resource id.
QImage resourcePicture(int id);

}  // namespace platform

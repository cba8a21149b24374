// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A picture kept as its pixels: a 16-byte header (the letters "KPIX", then width, height
// and the QImage format, each a 32-bit number in the machine's order) and the rows of
// 32-bit pixels, as QImage holds them. The build stores the faces and the program's icon
// so, and the resource compiler compresses them with zstd (as small as the PNGs, and
// unpacked at more than a gigabyte a second): reading one takes a millisecond and no
// image decoder, where decoding a face's PNG took the start 5 to 10.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// The picture's bytes in the stored form; pictures of other formats are converted to
// RGB32, or to premultiplied ARGB32 when they have an alpha channel.
QByteArray storedPictureBytes(const QImage& picture);

// Writes the picture in the stored form into the file; false when it cannot.
bool writeStoredPicture(const QImage& picture, const QString& path);

// The picture of bytes in the stored form; a null image when they are not one (a wrong
// mark, format or length).
QImage storedPicture(QByteArray bytes);

// The picture stored in a resource (":/faces/14.pixels"); null when there is none or
// it is not a stored picture.
QImage storedPictureResource(const QString& path);

}  // namespace platform

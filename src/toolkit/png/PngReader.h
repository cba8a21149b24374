// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A PNG read without Qt's reader, for the screenshots of the collection: Qt keeps a
// 16-bit PNG at 16 bits (a 640 x 480 one is 2.4 MB) and took 14 ms for one, of which
// 6 ms were zlib's unpacking and most of the rest the row filters undone a byte at a
// time. This one unpacks with libdeflate, undoes the filters a pixel at a time and gives
// the 8-bit picture that is shown.
//
// It reads the kinds of PNG that screenshots are: not interlaced, 8 or 16 bits a channel,
// grey, grey and alpha, RGB, RGBA, or a palette of 8 bits with or without alpha. For any
// other kind, and for a file it cannot read whole, it gives a null image, and the caller
// asks Qt's reader, which reads every kind (and has the last word on a damaged file).

#include <QByteArray>
#include <QImage>

#include "toolkit/png/Inflate.h"

namespace png {

// Whether the bytes start as a PNG file does.
bool isPng(const QByteArray& file);

// The picture at its full size: RGB32, or premultiplied ARGB32 when it has alpha. Null
// when the file is not of the kinds above or is damaged or cut short anywhere (a chunk's
// checksum, the image data's, the end chunk missing).
QImage readPng(const QByteArray& file, Inflater with = Inflater::Fastest);

}  // namespace png

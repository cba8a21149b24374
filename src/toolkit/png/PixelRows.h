// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A PNG's unfiltered rows of samples turned into the pixels that are painted: 32 bits
// each, RGB32 or premultiplied ARGB32 (what the frames draw without converting), 16-bit
// samples rounded to 8 bits as Qt rounds them. The 16-bit and RGBA kinds, the most
// samples a screenshot has, go several pixels at a time.

#include <QRgb>
#include <QtGlobal>

#include <array>

namespace png {

enum ColourType : uchar { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// The samples of a pixel of `colour` (0 for a colour type that does not exist).
int channelsOf(uchar colour);

// One row of `width` pixels of `colour` at `depth` bits a sample (8, or 16 big-endian)
// into `out`; a palette row looks its entries up in `palette`, given as they are shown.
// `in` has RowSlack (png/Filters.h) bytes past the row.
void convertRow(uchar colour, int depth, const uchar* in, QRgb* out, qsizetype width,
                const std::array<QRgb, 256>& palette);

}  // namespace png

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The PNG row filters undone: each byte of a row was stored as its difference to a
// prediction from its neighbours (the byte one pixel to the left, the byte above, the
// one above that left). A 16-bit RGBA screenshot of 640 x 480 is 2.4 MB of such bytes,
// so the filters that run along the row a pixel at a time work on a whole pixel at once.

#include <QtGlobal>

namespace png {

// Bytes past the end of each row that unfilterRow may read (`filtered`, `prior`) or
// overwrite (`row`): it moves whole 8-byte words, as a pixel of 3 or 6 bytes fits none
// of the smaller ones.
inline constexpr qsizetype RowSlack = 8;

// Undoes filter `type` on the `bytes` bytes at `filtered` into `row`. `prior` is the row
// above, already unfiltered (zeros for the first row); `pixelBytes` the bytes of one
// pixel, 1 to 8, a whole number of which make the row. Each of the three has RowSlack
// bytes more than `bytes`. False for a filter type that does not exist.
bool unfilterRow(uchar type, const uchar* filtered, uchar* row, const uchar* prior, qsizetype bytes, int pixelBytes);

}  // namespace png

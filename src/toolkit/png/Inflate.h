// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Unpacks a zlib stream (RFC 1950, as a PNG's image data is one) whose unpacked size is
// known beforehand, in one call: with libdeflate, which unpacks such data four times as
// fast as zlib, loaded at the first call (the start needs no picture decoded) and else
// with zlib, which Qt has loaded already.

#include <QtGlobal>

namespace png {

enum class Inflater {
    Fastest,  // libdeflate when it can be loaded, else zlib
    Zlib,
};

// Unpacks `bytes` bytes of `data` into exactly `size` bytes at `out`; false when the
// stream is damaged (its checksum included), ends before it fills `out` or holds more.
bool inflateExactly(const uchar* data, qsizetype bytes, uchar* out, qsizetype size, Inflater with = Inflater::Fastest);

// Whether libdeflate could be loaded (the tests say which inflater they had).
bool fastInflaterLoaded();

}  // namespace png

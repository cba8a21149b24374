// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What kind of CD image a file is, told by its bytes alone. The program asks this of the
// files named as drives; reading an image (DiscImageReading.h, through libcdio) is the
// image reader process's, so the program itself links no libcdio.

#include <QString>

namespace cd {

enum class ImageKind { None, Iso, Cue, Nrg };

// What the file's bytes say it is; None for anything else (also a BIN without its CUE
// sheet, which says nothing about its tracks).
ImageKind imageKindOf(const QString& path);

}  // namespace cd

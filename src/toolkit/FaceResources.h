// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the program's painted faces and placeholders live: Qt resources named by their
// bitmap id, painted at build time by tools/facepainter and kept as stored pictures
// (toolkit/StoredPicture.h).

#include "toolkit/StoredPicture.h"

#include <QImage>
#include <QString>

namespace skin {

inline QString faceResource(int id) { return QStringLiteral(":/faces/%1.pixels").arg(id); }

// The built-in picture of the id; null when the program has none.
inline QImage builtInPicture(int id) { return platform::storedPictureResource(faceResource(id)); }

// The placeholders for a missing screenshot: the detail menu's (720 x 540) and the visual
// index frames' (160 x 120).
constexpr int DetailPlaceholderId = 18;
constexpr int FramePlaceholderId = 27;

}  // namespace skin

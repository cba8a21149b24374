// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A menu form's face and highlighted copy at the screen's scaling. At 100 % (the normal
// set) and at 125 % (the large set) they are the faces the build painted into the
// program; at any other scaling the normal set is painted at run time, at the device
// pixels of that scaling (1080 x 810 at 150 %, 1440 x 1080 at 200 %), so that edges are
// sharp and the highlight cut, taken in device pixels, fits the face exactly. Each form's
// pair is painted once per scaling and kept for the rest of the run.

#include "toolkit/FormTables.h"
#include "toolkit/skin/ScreenClass.h"

#include <QImage>
#include <QSize>

#include <span>

namespace skin {

struct MenuFaces {
    QImage background;
    QImage highlighted;
    bool isNull() const { return background.isNull() || highlighted.isNull(); }
};

// Whether the build made the faces of this set at this scaling (100 % normal, any large).
bool builtInFaces(FaceSet set, double devicePixelRatio);

// The size in device pixels of the form's faces in the set at the scaling.
QSize faceDeviceSize(const platform::FormLayout& layout, FaceSet set, double devicePixelRatio);

// The form's faces; null images (and a message on stderr naming the resource) when a
// built-in face cannot be read.
MenuFaces menuFaces(const platform::FormLayout& layout, FaceSet set, double devicePixelRatio);

// The form's highlighted copy alone, read (or painted) again: a form keeps only the pieces
// it cut from it.
QImage highlightedFace(const platform::FormLayout& layout, FaceSet set, double devicePixelRatio);

// Starts painting the faces of the forms' layouts for the scaling on worker threads
// (nothing to do at 100 %): a menu calls it with all four menus' layouts when it chooses
// its skin, so the other menus' faces are ready when they are first opened.
void paintAheadAt(std::span<const platform::FormLayout* const> layouts, double devicePixelRatio);

// A "Geen beeld" placeholder (DetailPlaceholderId, FramePlaceholderId) at the scaling's
// device pixels: the built-in picture at 100 %, painted at that size otherwise.
QImage placeholderPicture(int id, double devicePixelRatio);

}  // namespace skin

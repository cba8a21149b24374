// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the program judges the screen: whether it can run at all, whether the forms must be
// squeezed onto a small screen, and which of the two face sizes a form takes. Pure
// functions of the screen's rows and its scaling; no widgets.

#include "toolkit/FormTables.h"

#include <QPoint>
#include <QSize>

namespace skin {

enum class ScreenClass {
    TooSmall,  // H < 7200 twips: refused at start
    Small,     // 7200 <= H <= 8000: warning at start, small-screen position at every activation
    Normal,    // H > 8000
};

enum class FaceSet {
    Normal,  // 720 x 540, 15 twips per pixel
    Large,   // 902 x 677, 12 twips per pixel
};

// Dots per inch of a screen with the given scaling: 96 at 100 %, 120 at 125 %.
int dpiForDevicePixelRatio(double devicePixelRatio);

// Height of the whole screen in twips: rows of device pixels x 1440 / dpi.
int screenHeightTwips(int deviceRows, double devicePixelRatio);

ScreenClass screenClass(int heightTwips);

// Every menu form is moved to this position (twips, within the frame) at each activation
// on a small or too small screen.
constexpr QPoint SmallScreenPositionTwips{-750, -400};
bool needsSmallScreenPosition(int heightTwips);

// The outer height of a menu form in twips, as the form reads it back when it loads on a
// screen with the given scaling (see the .cpp for how it comes about).
int formOuterHeightTwips(double devicePixelRatio);

// The large set is taken exactly when the form reads its outer height back as 8496 twips.
constexpr int LargeSetFormHeightTwips = 8496;
FaceSet faceSetForFormHeight(int formOuterHeightTwips);

// Face sizes in device pixels and the twips that one face pixel stands for.
QSize faceSize(FaceSet set);
int faceTwipsPerPixel(FaceSet set);

// The resource ids of a form's background and highlighted copy in the chosen set.
int backgroundId(const platform::FaceIds& ids, FaceSet set);
int highlightedId(const platform::FaceIds& ids, FaceSet set);

}  // namespace skin

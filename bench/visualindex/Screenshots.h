// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace bench {

// A screenshot-like 640 x 480 JPEG: gradients, shapes and text, different per seed, so
// the decoder has real detail to work through. Its text needs a QGuiApplication.
QByteArray screenshotJpeg(int seed);

}  // namespace bench

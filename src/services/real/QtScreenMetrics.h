// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

namespace platform {

// The primary screen in device pixels. Qt measures in device-independent pixels; the
// faces are painted 1:1 on device pixels, so the size is multiplied back by the
// device pixel ratio (1.25 at 125 % scaling).
class QtScreenMetrics final : public ScreenMetrics {
public:
    ScreenInfo screen() const override;
};

}  // namespace platform

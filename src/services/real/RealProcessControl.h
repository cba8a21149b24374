// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

namespace platform {

// Ends the process at once: buffered output is written, then _exit, so no event,
// timer, destructor or unload handler runs afterwards.
class RealProcessControl final : public ProcessControl {
public:
    [[noreturn]] void endNow(int exitCode) override;
};

}  // namespace platform

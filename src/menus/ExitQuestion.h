// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

namespace shell {

// The exit question of every exit hot spot and unload handler. Yes ends the process at
// once (and does not return); No returns false and changes nothing.
bool askToLeave(platform::Platform& platform);

// The refusal after a failed start-up (a screen that is too small, a face that cannot
// be cut): whatever the answer, the program ends.
[[noreturn]] void refuseAndEnd(platform::Platform& platform);

}  // namespace shell

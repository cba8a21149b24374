// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A held button of a game controller repeats as a held key does: its action once when it
// goes down, again after a delay, and then at a steady rate until it comes up. Only the
// directions and the page buttons repeat; Enter and Escape run once per press. A new
// press takes over from the one held, as on a keyboard.

#include "services/Services.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class PadRepeat {
public:
    // The desktop's usual key repeat: half a second, then 25 a second.
    static constexpr int DelayMs = 500;
    static constexpr int IntervalMs = 40;

    PadRepeat(TimerFactory& timers, std::function<void(PadAction)> run);

    static bool repeats(PadAction action);

    void press(PadAction action);
    void release(PadAction action);
    // Every button up (the controller went away).
    void releaseAll();

private:
    void tick();

    std::function<void(PadAction)> m_run;
    std::unique_ptr<Timer> m_timer;
    std::optional<PadAction> m_held;
};

}  // namespace platform

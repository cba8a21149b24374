// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/PadRepeat.h"

namespace platform {

// Repeats a held action with one timer and m_held: press arms both, tick reruns the action, and
// releaseAll clears both.
PadRepeat::PadRepeat(TimerFactory& timers, std::function<void(PadAction)> run)
    : m_run(std::move(run)), m_timer(timers.create(QStringLiteral("PadRepeat"))) {
    m_timer->onTick([this] { tick(); });
}

bool PadRepeat::repeats(PadAction action) {
    switch (action) {
    case PadAction::Up:
    case PadAction::Down:
    case PadAction::Left:
    case PadAction::Right:
    case PadAction::PageUp:
    case PadAction::PageDown: return true;
    default: return false;
    }
}

void PadRepeat::press(PadAction action) {
    if (repeats(action)) {
        // Set before m_run, so a releaseAll made from the handler still ends the repeat.
        m_held = action;
        m_timer->setInterval(DelayMs);
    } else {
        releaseAll();
    }
    m_run(action);
}

void PadRepeat::release(PadAction action) {
    // With Up held and then Down pressed, letting go of Up leaves Down repeating.
    if (m_held == action) releaseAll();
}

void PadRepeat::releaseAll() {
    m_held.reset();
    m_timer->setInterval(0);
}

void PadRepeat::tick() {
    if (!m_held) return;
    // The first tick comes after DelayMs; this switches to the faster rate once.
    if (m_timer->interval() != IntervalMs) m_timer->setInterval(IntervalMs);
    m_run(*m_held);
}

}  // namespace platform

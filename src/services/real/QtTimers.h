// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

#include <QTimer>

namespace platform {

// A QTimer on the user-interface thread: its ticks are events like any other, so they
// also arrive while a modal box runs its own event loop, also a box that the timer's
// own handler opened.
class QtTimer final : public Timer {
public:
    explicit QtTimer(const QString& name);
    void setInterval(int milliseconds) override;
    int interval() const override;
    void onTick(std::function<void()> handler) override;

private:
    QTimer m_timer;
    std::function<void()> m_handler;
};

class QtTimers final : public TimerFactory {
public:
    std::unique_ptr<Timer> create(const QString& name) override;
};

}  // namespace platform

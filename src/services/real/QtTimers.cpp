// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/QtTimers.h"

namespace platform {

QtTimer::QtTimer(const QString& name) {
    m_timer.setObjectName(name);
    // Qt does not deliver a timer's next tick while the handler of its last one is still
    // running, and a handler that shows a box runs until the box is answered. So the
    // tick only queues its handler and returns: the next tick comes on time, and runs
    // the handler again inside the box's event loop, as ticks do under a box.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        QMetaObject::invokeMethod(
            &m_timer,
            [this] {
                if (!m_timer.isActive()) return;  // stopped since the tick
                // A copy: the handler may set a new one or end this timer's form.
                if (auto handler = m_handler) handler();
            },
            Qt::QueuedConnection);
    });
}

void QtTimer::setInterval(int milliseconds) {
    if (milliseconds <= 0) {
        m_timer.stop();
        m_timer.setInterval(0);
        return;
    }
    m_timer.start(milliseconds);  // start() on a running timer restarts the count
}

int QtTimer::interval() const { return m_timer.isActive() ? m_timer.interval() : 0; }

void QtTimer::onTick(std::function<void()> handler) { m_handler = std::move(handler); }

std::unique_ptr<Timer> QtTimers::create(const QString& name) { return std::make_unique<QtTimer>(name); }

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game controllers through SDL's game controller API (its joystick and game
// controller subsystems only, no SDL window). SDL's mapping database names the buttons of
// the usual pads. A controller is taken up when SDL reports it and let go when it goes.
//
// Nothing wakes the program while no controller is plugged in: SDL's events are read
// when /dev/input changes (an inotify descriptor in the event loop; a burst of reads for
// the next seconds lets SDL's own device discovery catch up), when SDL reports a device
// of its own making (a virtual controller), and every PollMs only while a controller is
// taken up.

#include "services/PadRepeat.h"
#include "services/Services.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
struct _SDL_GameController;
union SDL_Event;

namespace platform {

struct SdlLibrary;

class SdlGameControllers final : public QObject, public GameControllers {
    Q_OBJECT
public:
    static constexpr int PollMs = 16;
    // SDL starts this long after the service is made: its start (the mapping database,
    // the device scan) stays off the way to the main menu's first paint.
    static constexpr int StartAfterMs = 1000;
    // How far the stick or a trigger goes before it counts as pressed (of 32767), and how
    // far back before it counts as let go.
    static constexpr int PressAt = 16000;
    static constexpr int ReleaseAt = 8000;

    // The repeat's timer comes from `timers`.
    explicit SdlGameControllers(TimerFactory& timers, QObject* parent = nullptr);
    ~SdlGameControllers() override;

    void onAction(std::function<void(PadAction)> handler) override;
    int connectedCount() const override { return int(m_open.size()); }

    // Whether SDL has been started (StartAfterMs after the service was made); without it
    // (or without SDL's library, which is loaded then) there are no controllers.
    bool available() const { return m_sdl != nullptr; }
    // Reads what SDL has now: controllers come and go, buttons go down and up. The
    // descriptor, SDL's reports and the poll call it; so may anyone who knows more.
    void readEvents();

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::optional<PadAction> stick;  // the direction the left stick holds
        bool leftTrigger = false;
        bool rightTrigger = false;
    };

    void start();
    void watchDevices();
    void devicesChanged();
    void take(int deviceIndex);
    void letGo(int instance);
    void button(int sdlButton, bool down);
    void axis(Pad& pad, int sdlAxis);
    void press(PadAction action);
    void release(PadAction action);
    void run(PadAction action);
    void queueRead();
    static int sdlWatch(void* self, SDL_Event* event);

    const SdlLibrary* m_sdl = nullptr;  // SDL's functions once it has started
    std::vector<std::function<void(PadAction)>> m_handlers;
    std::map<int, Pad> m_open;  // by SDL's instance id
    PadRepeat m_repeat;
    QTimer m_poll;
    QTimer m_settle;  // the reads after a change in /dev/input
    int m_settleLeft = 0;
    int m_inotify = -1;
    int m_inputWatch = -1;
    std::unique_ptr<QSocketNotifier> m_devices;
    std::atomic<bool> m_readQueued{false};
};

}  // namespace platform

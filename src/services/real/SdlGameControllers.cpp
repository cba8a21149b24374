// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/SdlGameControllers.h"

#include "services/Log.h"
#include "services/real/SdlLibrary.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* InputDir = "/dev/input";
// After a change in /dev/input: reads every SettleMs, SettleReads times (udev may tell
// SDL of a new device a moment after its node appears).
constexpr int SettleMs = 250;
constexpr int SettleReads = 12;

std::optional<PadAction> actionOf(int sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadAction::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadAction::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadAction::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadAction::Right;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: return PadAction::Accept;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return PadAction::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadAction::PageUp;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadAction::PageDown;
    default: return std::nullopt;
    }
}

}  // namespace

SdlGameControllers::SdlGameControllers(TimerFactory& timers, QObject* parent)
    : QObject(parent), m_repeat(timers, [this](PadAction a) { run(a); }) {
    // Qt gives a timer no tick while the handler of its last one runs, and an action may
    // open a box that runs until it is answered (B on the main menu asks the exit
    // question): so a tick only queues the read, and the next tick reads inside the box's
    // own loop, where the box is answered with the controller.
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, [this] { queueRead(); });
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (--m_settleLeft <= 0) m_settle.stop();
        queueRead();
    });
    QTimer::singleShot(StartAfterMs, this, &SdlGameControllers::start);
}

void SdlGameControllers::start() {
    QString problem;
    const SdlLibrary* sdl = sdlLibrary(&problem);
    if (!sdl) {
        logLine(QStringLiteral("no game controllers: %1").arg(problem));
        return;
    }
    // The program keeps its own signals (Ctrl+C ends it as always).
    sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // There is no SDL window to have the focus; the frame decides what a press does.
    sdl->setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (sdl->initSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logLine(QStringLiteral("no game controllers: %1").arg(QString::fromUtf8(sdl->getError())));
        return;
    }
    m_sdl = sdl;
    m_sdl->addEventWatch(&SdlGameControllers::sdlWatch, this);
    watchDevices();
    queueRead();  // the controllers plugged in before the start
}

SdlGameControllers::~SdlGameControllers() {
    if (!m_sdl) return;
    m_sdl->delEventWatch(&SdlGameControllers::sdlWatch, this);
    for (auto& [instance, pad] : m_open) m_sdl->gameControllerClose(pad.controller);
    m_open.clear();
    m_sdl->quitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_inotify >= 0) ::close(m_inotify);
}

void SdlGameControllers::onAction(std::function<void(PadAction)> handler) { m_handlers.push_back(std::move(handler)); }

// Where /dev/input is missing (a container), /dev is watched for it to appear.
void SdlGameControllers::watchDevices() {
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0) return;
    m_inputWatch = inotify_add_watch(m_inotify, InputDir, IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO);
    if (m_inputWatch < 0) inotify_add_watch(m_inotify, "/dev", IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
    m_devices = std::make_unique<QSocketNotifier>(m_inotify, QSocketNotifier::Read);
    connect(m_devices.get(), &QSocketNotifier::activated, this, &SdlGameControllers::devicesChanged);
}

void SdlGameControllers::devicesChanged() {
    alignas(inotify_event) char buffer[4096];
    ssize_t n;
    bool inputAppeared = false;
    while ((n = ::read(m_inotify, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->wd != m_inputWatch && event->len && std::strcmp(event->name, "input") == 0) inputAppeared = true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (inputAppeared && m_inputWatch < 0)
        m_inputWatch = inotify_add_watch(m_inotify, InputDir, IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO);
    queueRead();
    m_settleLeft = SettleReads;
    m_settle.start();
}

// SDL calls this for every event it queues, on whatever thread queued it; a device that
// came or went (a virtual one attached by the program itself) asks for a read on ours.
int SdlGameControllers::sdlWatch(void* self, SDL_Event* event) {
    switch (event->type) {
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: static_cast<SdlGameControllers*>(self)->queueRead(); break;
    default: break;
    }
    return 1;
}

void SdlGameControllers::queueRead() {
    if (m_readQueued.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_readQueued = false;
            readEvents();
        },
        Qt::QueuedConnection);
}

void SdlGameControllers::readEvents() {
    if (!m_sdl) return;
    SDL_Event e;
    while (m_sdl->pollEvent(&e)) {
        switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: take(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: letGo(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (m_open.count(e.cbutton.which)) button(e.cbutton.button, e.cbutton.state == SDL_PRESSED);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const auto it = m_open.find(e.caxis.which);
            if (it != m_open.end()) axis(it->second, e.caxis.axis);
            break;
        }
        default: break;
        }
    }
    if (m_open.empty())
        m_poll.stop();
    else if (!m_poll.isActive())
        m_poll.start();
}

void SdlGameControllers::take(int deviceIndex) {
    const SDL_JoystickID instance = m_sdl->joystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || m_open.count(instance)) return;
    SDL_GameController* controller = m_sdl->gameControllerOpen(deviceIndex);
    if (!controller) {
        logLine(QStringLiteral("the game controller %1 cannot be opened: %2")
                    .arg(QString::fromUtf8(m_sdl->gameControllerNameForIndex(deviceIndex)),
                         QString::fromUtf8(m_sdl->getError())));
        return;
    }
    m_open[instance].controller = controller;
}

void SdlGameControllers::letGo(int instance) {
    const auto it = m_open.find(instance);
    if (it == m_open.end()) return;
    m_sdl->gameControllerClose(it->second.controller);
    m_open.erase(it);
    m_repeat.releaseAll();  // a button held on it comes up with it
}

void SdlGameControllers::button(int sdlButton, bool down) {
    const std::optional<PadAction> action = actionOf(sdlButton);
    if (!action) return;
    if (down)
        press(*action);
    else
        release(*action);
}

// The left stick is a D-pad: the axis further out gives the direction; it holds until the
// stick comes back near the middle. The triggers go to the grid's first and last row.
void SdlGameControllers::axis(Pad& pad, int sdlAxis) {
    SDL_GameController* c = pad.controller;
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTX || sdlAxis == SDL_CONTROLLER_AXIS_LEFTY) {
        const int x = m_sdl->gameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = m_sdl->gameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        std::optional<PadAction> now = pad.stick;
        const bool horizontal = now == PadAction::Left || now == PadAction::Right;
        if (now && std::abs(horizontal ? x : y) < ReleaseAt) now.reset();
        if (!now && std::max(std::abs(x), std::abs(y)) >= PressAt) {
            if (std::abs(x) > std::abs(y))
                now = x < 0 ? PadAction::Left : PadAction::Right;
            else
                now = y < 0 ? PadAction::Up : PadAction::Down;
        }
        if (now == pad.stick) return;
        if (pad.stick) release(*pad.stick);
        pad.stick = now;
        if (now) press(*now);
        return;
    }
    const auto trigger = [&](bool& held, PadAction action) {
        const int v = m_sdl->gameControllerGetAxis(c, SDL_GameControllerAxis(sdlAxis));
        if (!held && v >= PressAt) {
            held = true;
            press(action);
        } else if (held && v < ReleaseAt) {
            held = false;
            release(action);
        }
    };
    if (sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) trigger(pad.leftTrigger, PadAction::First);
    if (sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) trigger(pad.rightTrigger, PadAction::Last);
}

void SdlGameControllers::press(PadAction action) { m_repeat.press(action); }
void SdlGameControllers::release(PadAction action) { m_repeat.release(action); }

void SdlGameControllers::run(PadAction action) {
    const auto handlers = m_handlers;  // a handler may add one
    for (const auto& h : handlers) h(action);
}

}  // namespace platform

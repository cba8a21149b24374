// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A game controller without hardware: SDL's virtual joystick, which SDL reports and maps
// as it does a pad plugged in, with the buttons and axes of its standard controller. The
// SDL of the program under test must be started (platform::SdlGameControllers) first.

#include <SDL2/SDL.h>

#include <QByteArray>

namespace testing {

class VirtualPad {
public:
    explicit VirtualPad(const char* name = "Virtual pad") : m_name(name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = m_name.constData();
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) qFatal("no virtual controller: %s", SDL_GetError());
        m_instance = SDL_JoystickGetDeviceInstanceID(index);
        m_joystick = SDL_JoystickOpen(index);
        // A trigger at rest is the low end of its axis (SDL maps the axis onto 0 .. 32767).
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, Released);
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Released);
    }
    static constexpr int Released = -32768;
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
    }
    void setAxis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, Sint16(value));
    }

    void unplug() {
        if (!m_joystick) return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == m_instance) SDL_JoystickDetachVirtual(i);
    }

private:
    QByteArray m_name;
    SDL_JoystickID m_instance = -1;
    SDL_Joystick* m_joystick = nullptr;
};

}  // namespace testing

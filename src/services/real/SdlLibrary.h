// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SDL2's functions that the game controllers call, looked up in the library when the
// controllers start (a second after the program) instead of linked into it: SDL needs
// some thirty libraries of its own (PulseAudio, ALSA, Wayland, libsndfile, FLAC ...),
// which the dynamic loader would map and relocate before main(), about 5 ms of a start
// that a bare Qt window makes in 30. SDL's headers still give the types and constants.

#include <SDL2/SDL.h>

#include <QString>

#include <optional>

namespace platform {

struct SdlLibrary {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_AddEventWatch) addEventWatch = nullptr;
    decltype(&SDL_DelEventWatch) delEventWatch = nullptr;
    decltype(&SDL_PollEvent) pollEvent = nullptr;
    decltype(&SDL_JoystickGetDeviceInstanceID) joystickGetDeviceInstanceID = nullptr;
    decltype(&SDL_GameControllerOpen) gameControllerOpen = nullptr;
    decltype(&SDL_GameControllerClose) gameControllerClose = nullptr;
    decltype(&SDL_GameControllerNameForIndex) gameControllerNameForIndex = nullptr;
    decltype(&SDL_GameControllerGetAxis) gameControllerGetAxis = nullptr;
};

// The library's file: the name of SDL 2's runtime package's library (libsdl2-2.0-0),
// which is also what a program linked with SDL has loaded (the tests' virtual pads).
inline constexpr const char* SdlLibraryFile = "libSDL2-2.0.so.0";

// SDL's functions from the library `file` (loaded and kept for the rest of the run);
// nullopt when it or one of the functions cannot be found, with the reason in `problem`.
std::optional<SdlLibrary> loadSdlLibrary(const char* file, QString& problem);

// The functions from SdlLibraryFile, loaded at the first call and kept; nullptr when they
// cannot be, with the reason in `problem`.
const SdlLibrary* sdlLibrary(QString* problem = nullptr);

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/SdlLibrary.h"

#include "services/real/LoadedLibrary.h"

namespace platform {

// Fills a table of function pointers by looking up each name in a library opened at run time, and
// hands it over whole or not at all. sdlLibrary runs that lookup on one fixed file and shares the
// outcome with its callers.
std::optional<SdlLibrary> loadSdlLibrary(const char* file, QString& problem) {
    LoadedLibrary library(file);
    SdlLibrary f;
    library.find("SDL_SetHint", f.setHint);
    library.find("SDL_InitSubSystem", f.initSubSystem);
    library.find("SDL_QuitSubSystem", f.quitSubSystem);
    library.find("SDL_GetError", f.getError);
    library.find("SDL_AddEventWatch", f.addEventWatch);
    library.find("SDL_DelEventWatch", f.delEventWatch);
    library.find("SDL_PollEvent", f.pollEvent);
    library.find("SDL_JoystickGetDeviceInstanceID", f.joystickGetDeviceInstanceID);
    library.find("SDL_GameControllerOpen", f.gameControllerOpen);
    library.find("SDL_GameControllerClose", f.gameControllerClose);
    library.find("SDL_GameControllerNameForIndex", f.gameControllerNameForIndex);
    library.find("SDL_GameControllerGetAxis", f.gameControllerGetAxis);
    problem = library.problem();
    // One missing name voids the table, so callers need not test single pointers.
    if (!problem.isEmpty()) return std::nullopt;
    return f;
}

namespace {

struct Loaded {
    std::optional<SdlLibrary> functions;
    QString problem;
};

}  // namespace

const SdlLibrary* sdlLibrary(QString* problem) {
    // Set up once, even when threads meet here; a failure is kept too, so later calls do not try
    // again.
    static const Loaded loaded = [] {
        Loaded l;
        l.functions = loadSdlLibrary(SdlLibraryFile, l.problem);
        return l;
    }();
    if (problem) *problem = loaded.problem;
    return loaded.functions ? &*loaded.functions : nullptr;
}

}  // namespace platform

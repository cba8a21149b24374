// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/SdlLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

template <typename Function>
void find(void* library, const char* file, const char* name, Function& slot, QString& problem) {
    slot = reinterpret_cast<Function>(dlsym(library, name));
    if (!slot && problem.isEmpty())
        problem = QStringLiteral("%1 has no %2").arg(QLatin1String(file), QLatin1String(name));
}

struct Loaded {
    std::optional<SdlLibrary> functions;
    QString problem;
};

}  // namespace

std::optional<SdlLibrary> loadSdlLibrary(const char* file, QString& problem) {
    problem.clear();
    // Kept for the rest of the run: SDL's threads and its event watch live in it.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        problem = QString::fromLocal8Bit(dlerror());
        return std::nullopt;
    }
    SdlLibrary f;
    find(library, file, "SDL_SetHint", f.setHint, problem);
    find(library, file, "SDL_InitSubSystem", f.initSubSystem, problem);
    find(library, file, "SDL_QuitSubSystem", f.quitSubSystem, problem);
    find(library, file, "SDL_GetError", f.getError, problem);
    find(library, file, "SDL_AddEventWatch", f.addEventWatch, problem);
    find(library, file, "SDL_DelEventWatch", f.delEventWatch, problem);
    find(library, file, "SDL_PollEvent", f.pollEvent, problem);
    find(library, file, "SDL_JoystickGetDeviceInstanceID", f.joystickGetDeviceInstanceID, problem);
    find(library, file, "SDL_GameControllerOpen", f.gameControllerOpen, problem);
    find(library, file, "SDL_GameControllerClose", f.gameControllerClose, problem);
    find(library, file, "SDL_GameControllerNameForIndex", f.gameControllerNameForIndex, problem);
    find(library, file, "SDL_GameControllerGetAxis", f.gameControllerGetAxis, problem);
    if (!problem.isEmpty()) return std::nullopt;
    return f;
}

const SdlLibrary* sdlLibrary(QString* problem) {
    static const Loaded loaded = [] {
        Loaded l;
        l.functions = loadSdlLibrary(SdlLibraryFile, l.problem);
        return l;
    }();
    if (problem) *problem = loaded.problem;
    return loaded.functions ? &*loaded.functions : nullptr;
}

}  // namespace platform

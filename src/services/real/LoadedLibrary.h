// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A shared library opened while the program runs, and the functions looked up in it by
// name: for libraries that the way to the main menu's first paint does not need, which
// linking would have the dynamic loader map, relocate and initialise before main() (SDL
// for the game controllers, GIO for the desktop's associations). The library stays
// loaded for the rest of the run.

#include <QString>

namespace platform {

class LoadedLibrary {
public:
    // Opens `file` (a library's name as the dynamic loader finds it: "libgio-2.0.so.0").
    explicit LoadedLibrary(const char* file);

    // Sets `function` to the library's function `name`; a function not there leaves it
    // null and is the problem, if it is the first.
    template <typename Function>
    void find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(symbol(name));
    }

    // Empty when the library was opened and every function looked up was found; else why
    // not ("libSDL2-2.0.so.0: cannot open shared object file ...", "libz.so.1 has no
    // SDL_SetHint").
    const QString& problem() const { return m_problem; }

private:
    void* symbol(const char* name);

    const char* m_file;
    void* m_library = nullptr;
    QString m_problem;
};

}  // namespace platform

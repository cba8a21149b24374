// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the real program (LD_PRELOAD) by late-application.sh: holds the start of
// QApplication's constructor back, as a busy machine does when it takes the main thread
// off its processor right there, so that the threads the program started before get
// ahead of it. KORVALIS_LATE_APPLICATION_US=N holds it back N microseconds,
// "up-to:N" a random 0 to N, so that a loop of starts puts the application's start at
// every moment of those threads' first milliseconds. Nothing else changes: the real
// constructor runs with the same arguments.

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace {

long delayMicroseconds() {
    const char* setting = std::getenv("KORVALIS_LATE_APPLICATION_US");
    if (!setting) return 0;
    constexpr const char* UpTo = "up-to:";
    if (std::strncmp(setting, UpTo, std::strlen(UpTo)) != 0) return std::atol(setting);
    const long most = std::atol(setting + std::strlen(UpTo));
    if (most <= 0) return 0;
    std::random_device seed;
    return std::uniform_int_distribution<long>(0, most)(seed);
}

}  // namespace

// QApplication::QApplication(int&, char**, int), the constructor main() calls.
extern "C" void _ZN12QApplicationC1ERiPPci(void* self, int& argc, char** argv, int flags) {
    using Constructor = void (*)(void*, int&, char**, int);
    static const auto real = reinterpret_cast<Constructor>(dlsym(RTLD_NEXT, "_ZN12QApplicationC1ERiPPci"));
    if (!real) {
        std::fputs("late-application: QApplication's constructor not found\n", stderr);
        std::abort();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds()));
    real(self, argc, argv, flags);
}

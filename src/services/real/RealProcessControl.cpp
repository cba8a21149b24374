// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/RealProcessControl.h"

#include <cstdio>
#include <unistd.h>

namespace platform {

// Flushes both C output streams by hand, because _exit skips the flush exit would do.
void RealProcessControl::endNow(int exitCode) {
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(exitCode);
}

}  // namespace platform

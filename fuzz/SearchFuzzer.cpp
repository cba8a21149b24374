// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: the engine's quick paths against its whole-column search on any text
// (scripts/fuzz search SECONDS); see QueryInput.h for what is done with it.

#include "fuzz/QueryInput.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzing::runSearchInput(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)))) std::abort();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: the catalog loader on a file of any bytes (scripts/fuzz catalog SECONDS).
// Whatever the bytes, the loader gives rows or a message that names the file; a crash, a
// hang (-timeout) or memory out of proportion (-rss_limit_mb) is a finding.

#include "model/catalog/Loader.h"

#include "fuzz/InputFile.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = fuzzing::inputAsFile("korvalis-fuzz.mdb", data, size);
    const catalog::LoadResult loaded = catalog::loadCatalog(path);
    if (!loaded.ok && !loaded.error.contains(path)) std::abort();  // every refusal names the file
    return 0;
}

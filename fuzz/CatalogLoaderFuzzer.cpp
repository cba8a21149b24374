// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: the catalog loader on a file of any bytes (scripts/fuzz catalog SECONDS).
// Whatever the bytes, the loader gives rows or a message that names the file; a crash, a
// hang (-timeout) or memory out of proportion (-rss_limit_mb) is a finding.

#include "model/catalog/Loader.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One file in memory for the whole run, rewritten for each input; the loader opens it by
// its name, as it opens a file on a disc.
int theFile() {
    static const int fd = ::memfd_create("korvalis-fuzz.mdb", 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = theFile();
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    const catalog::LoadResult loaded = catalog::loadCatalog(path);
    if (!loaded.ok && !loaded.error.contains(path)) std::abort();  // every refusal names the file
    return 0;
}

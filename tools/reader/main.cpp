// SPDX-License-Identifier: GPL-3.0-or-later
// korvalis-catalog-reader FILE MEMORY-BYTES: reads the catalog FILE with the loader and
// hands the result to the program that started it (catalog/IsolatedLoader.cpp) on
// descriptor 3. A damaged file may crash it or make it loop; that is what it is for.

#include "model/catalog/LoadHandOver.h"
#include "model/catalog/Loader.h"
#include "model/catalog/ReaderExit.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KORVALIS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVALIS_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using namespace catalog::reader;

void limit(int resource, rlim_t value) {
    const rlimit l{value, value};
    ::setrlimit(resource, &l);
}

// Leaves without freeing the catalog or running exit handlers: nothing of this process is
// needed any more, and the answer is already written.
[[noreturn]] void leave(int code) {
    std::fflush(stderr);
    ::_exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE MEMORY-BYTES (started by korvalis)\n", argv[0]);
        return Usage;
    }
    const rlim_t memory = std::strtoull(argv[2], nullptr, 10);
    // The address sanitizer reserves terabytes of address space for its shadow; under it
    // only the time limit of the caller holds.
#ifndef KORVALIS_ADDRESS_SANITIZER
    if (memory > 0) limit(RLIMIT_AS, memory);
#endif
    if (memory > 0) limit(RLIMIT_FSIZE, memory);  // the answer is smaller than the memory it came from
    limit(RLIMIT_CORE, 0);                        // a crash on a damaged file is expected: no core file
    std::signal(SIGXFSZ, SIG_IGN);                // a write past the size limit fails instead

    catalog::LoadResult result;
    try {
        result = catalog::loadCatalog(QFile::decodeName(argv[1]));
    } catch (const std::bad_alloc&) {
        leave(OutOfMemory);
    } catch (const std::length_error&) {
        leave(TooLarge);
    }
    const bool written = catalog::writeLoadResult(AnswerFd, result);
    // The end of the answer: the caller goes on now, while this process is taken down.
    ::close(AnswerFd);
    leave(written ? Answered : NotWritten);
}

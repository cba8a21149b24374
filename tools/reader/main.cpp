// SPDX-License-Identifier: GPL-3.0-or-later
// korvalis-catalog-reader FILE: reads the catalog FILE with the loader and
// hands the result to the program that started it (catalog/IsolatedLoader.cpp) on
// descriptor 3. A damaged file may crash it or make it loop; that is what it is for.

#include "model/catalog/LoadHandOver.h"
#include "model/catalog/Loader.h"
#include "model/catalog/ReaderExit.h"

#include <QFile>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace catalog::reader;

// Leaves without freeing the catalog or running exit handlers: nothing of this process is
// needed any more, and the answer is already written.
[[noreturn]] void leave(int code) {
    std::fflush(stderr);
    ::_exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE (started by korvalis)\n", argv[0]);
        return Usage;
    }
    // The program that started this one set its limits (memory, the size of what it may
    // write, no core file) and its signals before it ran.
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

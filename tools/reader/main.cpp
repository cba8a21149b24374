// SPDX-License-Identifier: GPL-3.0-or-later
// korvalis-catalog-reader FILE: reads the catalog FILE with the loader and hands the
// result to the program that started it (model/catalog/IsolatedLoader.cpp) on descriptor
// 3, a socket (model/catalog/LoadHandOver.h). FILE may lie inside a CD image ("/home/u/CD1.iso/KORVALIS.MDB"). With --image first,
// FILE is a CD image whose listing it hands over (model/cd/IsolatedImageReader.cpp). A
// damaged file may crash it or make it loop; that is what it is for.

#include "model/catalog/LoadHandOver.h"
#include "model/catalog/Loader.h"
#include "model/catalog/ReaderExit.h"
#include "model/cd/DiscImageListing.h"
#include "model/cd/DiscImageReading.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

using namespace catalog::reader;

// Leaves without freeing the catalog or running exit handlers: nothing of this process is
// needed any more, and the answer is already written.
[[noreturn]] void leave(int code) {
    std::fflush(stderr);
    ::_exit(code);
}

// The catalog at `file`, which may lie inside a CD image: where its sectors lie back to
// back there (an ISO image) the loader reads its bytes in place; raw sectors (a BIN file)
// carry a header and error correction around each 2048 bytes, so their data is copied
// into a file in memory first. Either way the messages name the catalog by `file`. The
// rows go to memory that is handed to the program as it is.
catalog::LoadResult loadCatalogAnywhere(const QString& file) {
    constexpr catalog::CatalogMemory Shared = catalog::CatalogMemory::Shared;
    if (QFileInfo::exists(file)) return catalog::loadCatalog(file, Shared);
    const cd::FileInImage found = cd::findFileInImage(file);
    if (!found.error.isEmpty()) return {false, {}, found.error};
    if (!found.file) return catalog::loadCatalog(file, Shared);  // the loader says what is missing
    const cd::SectorLayout& layout = found.layout;
    if (layout.sectorSize == cd::SectorDataBytes) {
        const qint64 offset = layout.firstSector + qint64(found.file->sector) * cd::SectorDataBytes + layout.dataOffset;
        return catalog::loadCatalog(file, {layout.dataFile, offset, qint64(found.file->size)}, Shared);
    }
    const int fd = ::memfd_create("catalog", MFD_CLOEXEC);
    if (fd < 0 || !cd::copyImageFile(layout, *found.file, fd))
        return catalog::loadCatalog(file, Shared);  // the loader says what is missing
    const QString inMemory = QStringLiteral("/proc/self/fd/%1").arg(fd);
    catalog::LoadResult result = catalog::loadCatalog(inMemory, Shared);
    result.error.replace(inMemory, file);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const bool image = argc == 3 && std::strcmp(argv[1], "--image") == 0;
    if (argc != 2 && !image) {
        std::fprintf(stderr, "usage: %s [--image] FILE (started by korvalis)\n", argv[0]);
        return Usage;
    }
    const QString file = QFile::decodeName(argv[argc - 1]);
    // The program that started this one set its limits (memory, the size of what it may
    // write, no core file) and its signals before it ran.
    cd::DiscImageListing listing;
    catalog::LoadResult result;
    bool written = false;
    try {
        if (image) {
            listing = cd::readDiscImage(file);
            written = cd::writeImageListing(AnswerFd, listing);
        } else {
            result = loadCatalogAnywhere(file);
            written = catalog::writeLoadResult(AnswerFd, std::move(result));
        }
    } catch (const std::bad_alloc&) {
        leave(OutOfMemory);
    } catch (const std::length_error&) {
        leave(TooLarge);
    }
    // The end of the answer: the caller goes on now, while this process is taken down.
    ::close(AnswerFd);
    leave(written ? Answered : NotWritten);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: a CD image's listing read through libiso9660 from a file of any bytes
// (scripts/fuzz image SECONDS), as the image reader process reads it. Whatever the bytes,
// the reading gives a listing whose files lie within the file, or one message that names
// the image; a crash, a hang (-timeout) or memory out of proportion (-rss_limit_mb) is a
// finding. Some findings are the libraries' own (libiso9660 reads past a directory
// record whose lengths lie): the program reads images in the reader process for that,
// and tests/model/cd/regressions/ keeps such inputs to be read through it.

#include "model/cd/DiscImageReading.h"

#include "fuzz/InputFile.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = fuzzing::inputAsFile("korvalis-fuzz.iso", data, size);
    const cd::DiscImageListing listing = cd::readDiscImage(path);
    if (!listing.ok) {
        if (!listing.error.contains(path) || listing.error.contains(QLatin1Char('\n'))) std::abort();
        return 0;
    }
    for (const cd::ImageEntry& e : listing.entries) {
        if (e.path.isEmpty() || e.path.startsWith(QLatin1Char('/'))) std::abort();
        const int64_t end = listing.layout.firstSector +
                            (int64_t(e.sector) + int64_t((e.size + 2047) / 2048)) * listing.layout.sectorSize;
        if (!e.directory && e.size > 0 && end > int64_t(size) + listing.layout.sectorSize) std::abort();
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/png/Inflate.h"

#include "services/real/LoadedLibrary.h"

#include <libdeflate.h>
#include <zlib.h>

#include <limits>
#include <optional>

namespace png {

namespace {

struct Libdeflate {
    decltype(&libdeflate_alloc_decompressor) allocDecompressor = nullptr;
    decltype(&libdeflate_free_decompressor) freeDecompressor = nullptr;
    decltype(&libdeflate_zlib_decompress) zlibDecompress = nullptr;
};

// The runtime package's library (libdeflate0).
constexpr const char* LibdeflateFile = "libdeflate.so.0";

const Libdeflate* libdeflate() {
    static const std::optional<Libdeflate> loaded = []() -> std::optional<Libdeflate> {
        platform::LoadedLibrary library(LibdeflateFile);
        Libdeflate f;
        library.find("libdeflate_alloc_decompressor", f.allocDecompressor);
        library.find("libdeflate_free_decompressor", f.freeDecompressor);
        library.find("libdeflate_zlib_decompress", f.zlibDecompress);
        if (!library.problem().isEmpty()) return std::nullopt;
        return f;
    }();
    return loaded ? &*loaded : nullptr;
}

bool withLibdeflate(const Libdeflate& f, const uchar* data, qsizetype bytes, uchar* out, qsizetype size) {
    // A decompressor holds its tables and is not shared between threads; it is small and
    // made in microseconds, next to the milliseconds of the unpacking.
    libdeflate_decompressor* d = f.allocDecompressor();
    if (!d) return false;
    // No place for the unpacked size: then anything but exactly `size` bytes is an error.
    const libdeflate_result result = f.zlibDecompress(d, data, size_t(bytes), out, size_t(size), nullptr);
    f.freeDecompressor(d);
    return result == LIBDEFLATE_SUCCESS;
}

bool withZlib(const uchar* data, qsizetype bytes, uchar* out, qsizetype size) {
    if (quint64(bytes) > std::numeric_limits<uLong>::max() || quint64(size) > std::numeric_limits<uLongf>::max())
        return false;
    uLongf unpacked = uLongf(size);
    return uncompress(out, &unpacked, data, uLong(bytes)) == Z_OK && unpacked == uLongf(size);
}

}  // namespace

bool inflateExactly(const uchar* data, qsizetype bytes, uchar* out, qsizetype size, Inflater with) {
    if (bytes < 0 || size < 0) return false;
    if (with == Inflater::Fastest)
        if (const Libdeflate* f = libdeflate()) return withLibdeflate(*f, data, bytes, out, size);
    return withZlib(data, bytes, out, size);
}

bool fastInflaterLoaded() { return libdeflate() != nullptr; }

}  // namespace png

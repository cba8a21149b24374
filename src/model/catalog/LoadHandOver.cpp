// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/LoadHandOver.h"

#include "model/catalog/PackedStream.h"

#include <cstring>

namespace catalog {

namespace {

constexpr char Mark[8] = {'K', 'o', 'r', 'v', 'C', 'a', 't', '1'};
constexpr uint64_t Rows = 1, Refusal = 2;

}  // namespace

bool writeLoadResult(int fd, const LoadResult& result) {
    PackedWriter out(fd);
    out.bytes(Mark, sizeof Mark);
    if (result.ok) {
        out.u64(Rows);
        result.catalog.writePacked(out);
    } else {
        out.u64(Refusal);
        const QStringView error = result.error;
        out.array(std::vector<char16_t>(error.utf16(), error.utf16() + error.size()));
    }
    return out.ok();
}

std::optional<LoadResult> readLoadResult(PackedReader& in) {
    char mark[sizeof Mark];
    uint64_t kind = 0;
    if (!in.bytes(mark, sizeof mark) || std::memcmp(mark, Mark, sizeof Mark) != 0 || !in.u64(&kind))
        return std::nullopt;
    LoadResult result;
    if (kind == Rows) {
        if (!result.catalog.readPacked(in)) return std::nullopt;
        result.ok = true;
    } else if (kind == Refusal) {
        std::vector<char16_t> error;
        if (!in.array(&error) || error.empty()) return std::nullopt;
        result.error = QString(reinterpret_cast<const QChar*>(error.data()), qsizetype(error.size()));
    } else {
        return std::nullopt;
    }
    if (!in.atEnd()) return std::nullopt;
    return result;
}

}  // namespace catalog

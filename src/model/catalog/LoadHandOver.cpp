// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/LoadHandOver.h"

#include "model/catalog/PackedStream.h"

#include <array>
#include <cstring>
#include <vector>

namespace catalog {

using namespace handover;

// Carries a load result from one process to another over a descriptor: writeLoadResult() sends
// either a refusal text or the shape of the columns with their descriptors, and readLoadResult()
// takes the same sequence apart. The row data itself does not pass through the byte stream, only
// its sizes do. The order of the shape numbers and of the descriptors is the contract between the
// two halves, so a change in one needs the same change in the other.
bool writeLoadResult(int fd, LoadResult&& result) {
    PackedWriter out(fd);
    if (!result.ok) {
        out.bytes(Mark, sizeof Mark);
        out.u64(Refusal);
        const QStringView error = result.error;
        out.array(std::vector<char16_t>(error.utf16(), error.utf16() + error.size()));
        return out.ok();
    }
    // The row count is taken before seal(), which leaves the catalog empty.
    std::vector<uint64_t> shape{Rows, uint64_t(result.catalog.rowCount())};
    std::array<TextColumn::Sealed, FieldCount> columns = result.catalog.seal();
    // Holds borrowed numbers only: `columns` owns the descriptors and must live until they are
    // sent.
    std::vector<int> descriptors;
    for (const TextColumn::Sealed& c : columns) {
        shape.push_back(c.wide ? 2 : 1);
        shape.push_back(c.charBytes);
        for (const OwnedFd* part : {&c.chars, &c.ends, &c.nulls}) {
            // Nothing has been written at this point, so the other side gets no half answer.
            if (!part->valid()) return false;
            descriptors.push_back(part->get());
        }
    }
    std::vector<char> answer(Mark, Mark + sizeof Mark);
    answer.resize(sizeof Mark + shape.size() * sizeof(uint64_t));
    std::memcpy(answer.data() + sizeof Mark, shape.data(), shape.size() * sizeof(uint64_t));
    out.bytesWithDescriptors(answer.data(), answer.size(), descriptors);
    return out.ok();
}

namespace {

// The rows in the reader's memfds, once their shape is read.
bool adoptRows(PackedReader& in, Catalog* catalog) {
    uint64_t rows = 0;
    // With at most INT32_MAX rows, the 12 bytes per row counted below cannot overflow 64 bits.
    if (!in.u64(&rows) || rows > uint64_t(INT32_MAX)) return false;
    std::array<TextColumn::Sealed, FieldCount> columns;
    // No more memory than the reader could have held: its answer's limit.
    const uint64_t limit = in.limit();
    uint64_t total = 0;
    for (TextColumn::Sealed& c : columns) {
        uint64_t charSize = 0;
        if (!in.u64(&charSize) || (charSize != 1 && charSize != 2) || !in.u64(&c.charBytes)) return false;
        c.wide = charSize == 2;
        c.rows = rows;
        const uint64_t bytes = c.charBytes + rows * (sizeof(uint32_t) + sizeof(uint64_t));
        // charBytes is compared by itself first because a huge value could wrap the sum in
        // `bytes`. `total` never exceeds `limit`, so the subtraction cannot wrap. For 1000 rows
        // and 5000 character bytes a column counts 17000.
        if (c.charBytes > limit || bytes > limit - total) return false;
        total += bytes;
    }
    std::vector<OwnedFd> descriptors = in.takeDescriptors();
    if (in.descriptorsLost() || descriptors.size() != size_t(FieldCount * DescriptorsPerField)) return false;
    for (size_t f = 0; f < columns.size(); ++f) {
        // Same order as the writer's loop: field 2 takes descriptors 6, 7 and 8.
        columns[f].chars = std::move(descriptors[f * DescriptorsPerField]);
        columns[f].ends = std::move(descriptors[f * DescriptorsPerField + 1]);
        columns[f].nulls = std::move(descriptors[f * DescriptorsPerField + 2]);
    }
    return catalog->adoptSealed(columns);
}

}  // namespace

std::optional<LoadResult> readLoadResult(PackedReader& in) {
    char mark[sizeof Mark];
    uint64_t kind = 0;
    if (!in.bytes(mark, sizeof mark) || std::memcmp(mark, Mark, sizeof Mark) != 0 || !in.u64(&kind))
        return std::nullopt;
    LoadResult result;
    if (kind == Rows) {
        if (!adoptRows(in, &result.catalog)) return std::nullopt;
        result.ok = true;
    } else if (kind == Refusal) {
        std::vector<char16_t> error;
        // An empty message is rejected, so a result that is not ok carries a reason.
        if (!in.array(&error) || error.empty()) return std::nullopt;
        result.error = QString(reinterpret_cast<const QChar*>(error.data()), qsizetype(error.size()));
    } else {
        return std::nullopt;
    }
    // Nothing more, and no descriptor more.
    if (!in.atEnd() || !in.takeDescriptors().empty() || in.descriptorsLost()) return std::nullopt;
    return result;
}

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer of the catalog reader process (tools/reader) on its socket: a mark that says
// what follows, then the loader's refusal as text, or the shape of the catalog with the
// memfds its rows lie in (three per field, see TextColumn::Sealed) sent beside the bytes.
//
//   "KorvCat2", u64 kind
//   kind 1 (rows):    u64 row count, then per field u64 bytes per character (1 or 2) and
//                     u64 bytes of characters; 27 descriptors with the mark: per field its
//                     characters, row ends and NULL bits
//   kind 2 (refusal): u64 length, UTF-16 units of the message
//
// All numbers in the byte order of the machine, which both processes share.

#include "model/catalog/Loader.h"

#include <cstdint>
#include <optional>

namespace catalog {

namespace handover {
constexpr char Mark[8] = {'K', 'o', 'r', 'v', 'C', 'a', 't', '2'};
constexpr uint64_t Rows = 1, Refusal = 2;
constexpr int DescriptorsPerField = 3;
}  // namespace handover

// Seals the catalog's memory and sends it (the catalog is empty afterwards); false when
// the answer could not be written whole.
bool writeLoadResult(int fd, LoadResult&& result);

class PackedReader;

// nullopt unless the stream holds exactly one answer and then ends; the rows are used in
// place, in the reader's memory, once every memfd and every offset in it is checked.
std::optional<LoadResult> readLoadResult(PackedReader& in);

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer of the catalog reader process (tools/reader): a LoadResult in the packed
// form of Catalog::writePacked, behind a mark that says what follows.

#include "model/catalog/Loader.h"

#include <cstdint>
#include <optional>

namespace catalog {

// False when the answer could not be written whole.
bool writeLoadResult(int fd, const LoadResult& result);

class PackedReader;

// nullopt unless the stream holds exactly one answer and then ends.
std::optional<LoadResult> readLoadResult(PackedReader& in);

}  // namespace catalog

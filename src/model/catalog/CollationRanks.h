// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/TextColumn.h"

#include <QLocale>

#include <cstdint>
#include <vector>

namespace catalog {

// The collation rank of every row of a column: 0 for NULL, then 1, 2, ... in the order of
// the locale's collation without regard to letter case, the order QCollator gives with
// Qt::CaseInsensitive (Qt's collator is ICU's, set up the same way here); texts that
// collate equal share a rank.
//
// One ICU sort key per row, all in one buffer of their own that goes back to the system
// at once: about 30 bytes a row for names, where a QCollatorSortKey per distinct text took
// a heap block of its own and a hash of the texts beside it (66 MB while the names of
// 500,000 rows were ranked, against 19 MB).
std::vector<uint32_t> collationRanks(const TextColumn& column, const QLocale& locale);

}  // namespace catalog

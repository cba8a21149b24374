// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The visual index tests' catalog, for the world with widgets (VisualWorld.h) and the
// handler tests without them.

#include "tests/menus/search/MenuCatalog.h"

#include <QStringList>

#include <vector>

namespace vitest {

// 12 items on CD 1 (names in item order, categories 1 and 2), 4 on CD 2 (category 9).
inline const std::vector<testing::CatalogBuilder::Row> sampleRows = {
    {"0101", "Aap", "1", "1", "een"},        {"0102", "Beer", "1", "1", "twee"},
    {"0103", "Cavia", "1", "1", "drie"},     {"0104", "Das", "1", "1", "vier"},
    {"0105", "Egel", "1", "1", "vijf"},      {"0106", "Fret", "2", "1", "zes"},
    {"0107", "Gans", "2", "1", "zeven"},     {"0108", "Haas", "2", "1", "acht"},
    {"0109", "Ijsvogel", "2", "1", "negen"}, {"0110", "Jak", "2", "1", "tien"},
    {"0111", "Kat", "2", "1", "elf"},        {"0112", "Leeuw", "2", "1", "twaalf"},
    {"0201", "Mol", "9", "2", "dertien"},    {"0202", "Neushoorn", "9", "2", "veertien"},
    {"0203", "Otter", "9", "2", "vijftien"}, {"0204", "Pad", "9", "2", "zestien"},
};

// The first `count` of those items, all of them by default.
inline catalog::Catalog sampleCatalog(int count = int(sampleRows.size())) {
    Q_ASSERT(count >= 0 && count <= int(sampleRows.size()));
    return testing::menuCatalog().rows(count, [](int i) { return sampleRows[std::size_t(i)]; }).catalog();
}

inline const QStringList cd1Items = {"0101", "0102", "0103", "0104", "0105", "0106",
                                     "0107", "0108", "0109", "0110", "0111", "0112"};

}  // namespace vitest

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"
#include "model/catalog/TextColumn.h"

#include <QLocale>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace catalog {

// What the query engine derives from the catalog to answer queries fast, each built the
// first time a query needs it and kept for the catalog's lifetime:
// - per field, a collation rank per row (NULL lowest, then by QCollator, equal texts equal);
// - per order clause, the rows in that order (ties in catalog order) and each row's place;
// - per field, the rows sorted by case-folded text for '=' lookups.
// Texts themselves are not copied: matching folds them as it reads them.
class CatalogIndexes {
public:
    struct Ordering {
        std::vector<int> rows;          // every row, in order
        std::vector<uint32_t> placeOf;  // placeOf[row] = index of row in `rows`
    };

    CatalogIndexes(const Catalog& catalog, const QLocale& collationLocale);

    const std::vector<uint32_t>& ranks(Field f);
    const Ordering& ordering(const std::vector<Field>& fields);
    // Rows whose field, case-folded, equals `foldedText`, ascending.
    std::vector<int> rowsEqualTo(Field f, QStringView foldedText);
    // The rows with a value, sorted by folded text (ties by row).
    const std::vector<int>& equalityIndex(Field f);

    size_t memoryBytes() const;

private:
    const Catalog& m_catalog;
    QLocale m_locale;
    std::array<std::vector<uint32_t>, FieldCount> m_ranks;
    std::array<std::vector<int>, FieldCount> m_byFoldedText;
    std::map<std::vector<Field>, Ordering> m_orderings;
};

}  // namespace catalog

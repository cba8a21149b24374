// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"
#include "model/catalog/Query.h"
#include "model/catalog/TextColumn.h"
#include "model/catalog/TrigramIndex.h"

#include <QLocale>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace catalog {

// What the query engine derives from the catalog to answer queries fast, each built the
// first time a query needs it and kept for the catalog's lifetime:
// - per field, a collation rank per row (NULL lowest, then by QCollator, equal texts equal);
// - per order clause, the rows in that order (ties in catalog order) and each row's place;
// - per field, the rows sorted by case-folded text for '=' lookups;
// - per field and order clause, the rows with a value grouped by case-folded text, each
//   group in that order: one category in the menus' order is a range of it;
// - for the names, where in the column each run of three letters is (the selective name
//   searches).
// Texts themselves are not copied: matching folds them as it reads them.
class CatalogIndexes {
public:
    struct Ordering {
        SharedRows rows;                // every row, in order (a result of them all shares it)
        std::vector<uint32_t> placeOf;  // placeOf[row] = index of row in `rows`; see firstRank
        // An order whose first field holds few texts (the CD's "1" and "2") is the order of
        // its other fields split by that field: a row's key is then the first field's rank
        // and the row's place in the other fields' order (`rest`), in place of placeOf, at
        // a quarter of its memory.
        std::vector<uint8_t> firstRank;
        const Ordering* rest = nullptr;
        // Ascends with the row's place in the order (the place itself unless split).
        uint64_t key(size_t row) const {
            if (!firstRank.empty()) return (uint64_t(firstRank[row]) << 32) | rest->placeOf[row];
            return placeOf[row];
        }
    };

    CatalogIndexes(const Catalog& catalog, const QLocale& collationLocale);

    const std::vector<uint32_t>& ranks(Field f);
    const Ordering& ordering(const std::vector<Field>& fields);
    // Lets go of the ranks, which only orders are made of (4 bytes a row and field); an
    // order asked for afterwards makes the ranks it needs again.
    void releaseRanks();
    // Rows whose field, case-folded, equals `foldedText`, ascending.
    std::vector<int> rowsEqualTo(Field f, QStringView foldedText);
    // The rows with a value, sorted by folded text (ties by row).
    const std::vector<int>& equalityIndex(Field f);
    // Lets go of the field's equality index once the grouped orders asked for are made of it
    // (4 bytes a row with a value). A lookup asked for afterwards makes it again.
    void releaseEqualityIndex(Field f);
    // Builds a hash table of the field's rows now, so that rowsEqualTo finds a text with a
    // probe or two instead of a binary search (the item number of D1); the field's equality
    // index is then not needed for it.
    void prepareEqualityHash(Field f);

    // The rows whose field, case-folded, equals `foldedText`, in the order of `order`
    // (ties in catalog order): a range of the field's grouped order, no copy.
    struct Range {
        const int* begin = nullptr;
        const int* end = nullptr;
        size_t size() const { return size_t(end - begin); }
    };
    Range rowsEqualToInOrder(Field f, QStringView foldedText, const std::vector<Field>& order);
    // Builds the grouped order of the field for the order clause now.
    void prepareGroupedOrder(Field f, const std::vector<Field>& order);

    // Builds the trigram index of the field's texts now (see TrigramIndex); it is never
    // built by a query, as it takes a pass over the whole column.
    void prepareTrigrams(Field f);
    // The field's trigram index, nullptr unless prepareTrigrams built it.
    const TrigramIndex* trigrams(Field f) const;

    size_t memoryBytes() const;

private:
    struct GroupedOrder {
        std::vector<int> rows;           // the rows with a value, group after group
        std::vector<size_t> groupStart;  // group g is rows[groupStart[g], groupStart[g + 1])
        std::vector<int> firstOfGroup;   // a row of each group; groups ascend by folded text
    };
    const GroupedOrder& groupedOrder(Field f, const std::vector<Field>& order);
    // The order split by its first field (see Ordering::firstRank); nullopt when that field
    // holds too many texts for it or the order has one field.
    std::optional<Ordering> splitOrdering(const std::vector<Field>& fields);
    // Open addressing over the rows with a value, by folded text: a slot holds 1 + a row, 0
    // when empty. Rows are put in ascending, so the rows of one text come in ascending
    // order along its probe sequence.
    struct EqualityHash {
        std::vector<uint32_t> slots;
        size_t mask = 0;
    };

    const Catalog& m_catalog;
    QLocale m_locale;
    std::array<std::vector<uint32_t>, FieldCount> m_ranks;
    std::array<std::vector<int>, FieldCount> m_byFoldedText;
    std::array<EqualityHash, FieldCount> m_equalityHash;
    std::map<std::vector<Field>, Ordering> m_orderings;
    std::map<std::pair<Field, std::vector<Field>>, GroupedOrder> m_groupedOrders;
    std::array<TrigramIndex, FieldCount> m_trigrams;
};

}  // namespace catalog

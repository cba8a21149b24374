// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/CatalogIndexes.h"

#include "model/catalog/CaseFold.h"
#include "model/catalog/CollationRanks.h"

#include <algorithm>
#include <numeric>

namespace catalog {

// Builds sort and lookup structures over a catalog on demand and keeps them for later calls. Ranks
// make the orderings; the equality index, cut into runs of equal folded text and combined with an
// ordering, makes the grouped orders. rowsEqualTo reads the hash table where one was prepared and
// the equality index otherwise. The catalog is held by reference and a change to it goes unnoticed
// here, so it must outlive this object and keep its rows. An empty container means not built yet,
// which is why the release methods can simply empty one and a later call makes it again.
CatalogIndexes::CatalogIndexes(const Catalog& catalog, const QLocale& collationLocale)
    : m_catalog(catalog), m_locale(collationLocale) {}

const std::vector<uint32_t>& CatalogIndexes::ranks(Field f) {
    auto& ranks = m_ranks[size_t(f)];
    if (ranks.empty() && m_catalog.rowCount() > 0) ranks = collationRanks(m_catalog.column(f), m_locale);
    return ranks;
}

void CatalogIndexes::releaseRanks() {
    // Swapping with a fresh vector gives the memory back, where clear() would keep the capacity.
    // References handed out by ranks() see an empty vector from here on.
    for (auto& r : m_ranks) std::vector<uint32_t>().swap(r);
}

// The returned reference stays good while further orders are added, as a std::map does not move
// its elements. An empty field list gives the catalog order, since only the tie rule is left to
// compare by.
const CatalogIndexes::Ordering& CatalogIndexes::ordering(const std::vector<Field>& fields) {
    auto it = m_orderings.find(fields);
    if (it != m_orderings.end()) return it->second;
    if (std::optional<Ordering> split = splitOrdering(fields))
        return m_orderings.emplace(fields, std::move(*split)).first->second;

    const int n = m_catalog.rowCount();
    std::vector<const std::vector<uint32_t>*> keyRanks;
    for (Field f : fields) keyRanks.push_back(&ranks(f));

    std::vector<int> rows(static_cast<size_t>(n));
    std::iota(rows.begin(), rows.end(), 0);
    // Rows equal in every sort field keep their catalog order.
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (const auto* r : keyRanks) {
            // Comparing integer ranks keeps the collator out of the sort; the first field whose
            // ranks differ decides.
            const uint32_t ra = (*r)[size_t(a)], rb = (*r)[size_t(b)];
            if (ra != rb) return ra < rb;
        }
        return a < b;
    });
    Ordering o;
    o.placeOf.resize(size_t(n));
    // The inverse of `rows`: with rows {2, 0, 1}, placeOf becomes {1, 2, 0}. It has to be filled
    // before `rows` is moved away below.
    for (int i = 0; i < n; ++i) o.placeOf[size_t(rows[size_t(i)])] = uint32_t(i);
    o.rows = std::make_shared<const std::vector<int>>(std::move(rows));
    return m_orderings.emplace(fields, std::move(o)).first->second;
}

std::optional<CatalogIndexes::Ordering> CatalogIndexes::splitOrdering(const std::vector<Field>& fields) {
    const size_t n = size_t(m_catalog.rowCount());
    // With no rows there is no highest rank to take below, and a single field leaves no other
    // fields to order by.
    if (fields.size() < 2 || n == 0) return std::nullopt;
    const std::vector<uint32_t>& first = ranks(fields[0]);
    const uint32_t highest = *std::max_element(first.begin(), first.end());
    // Ranks up to 255 fit the byte per row of firstRank, so the narrowing copy below loses
    // nothing.
    if (highest > UINT8_MAX) return std::nullopt;
    Ordering o;
    o.firstRank.assign(first.begin(), first.end());
    // Asking through ordering() puts the shorter order in m_orderings as an entry of its own, so
    // this pointer stays valid when the new order is added to the same map.
    o.rest = &ordering(std::vector<Field>(fields.begin() + 1, fields.end()));
    // The other fields' order, each row put after the rows of lower first ranks: rows equal
    // in the first field keep that order, ties in it catalog order.
    std::vector<size_t> next(size_t(highest) + 2, 0);
    // Counts are kept one place up, so that the sums below turn them into start places. First
    // ranks {1, 0, 1, 0} give next = {0, 2, 2} and then {0, 2, 4}: rank 0 starts at place 0, rank
    // 1 at place 2.
    for (uint8_t r : o.firstRank) ++next[size_t(r) + 1];
    for (size_t r = 1; r < next.size(); ++r) next[r] += next[r - 1];
    std::vector<int> rows(n);
    // With those ranks and a rest order of 3, 0, 1, 2 the result is 3, 1, 0, 2.
    for (int row : *o.rest->rows) rows[next[o.firstRank[size_t(row)]]++] = row;
    o.rows = std::make_shared<const std::vector<int>>(std::move(rows));
    return o;
}

const std::vector<int>& CatalogIndexes::equalityIndex(Field f) {
    const TextColumn& col = m_catalog.column(f);
    auto& sorted = m_byFoldedText[size_t(f)];
    if (sorted.empty()) {
        for (size_t row = 0; row < col.size(); ++row) {
            // A NULL reads as an empty text, so it is left out here; otherwise a search for the
            // empty text would find it too.
            if (!col.isNull(row)) sorted.push_back(int(row));
        }
        std::sort(sorted.begin(), sorted.end(), [&](int a, int b) {
            // Either text may be Latin-1 or UTF-16, so the visits are nested and compareFolded
            // gets the pair in whichever form each is stored.
            const int c = col.visit(
                size_t(a), [&](auto x) { return col.visit(size_t(b), [&](auto y) { return compareFolded(x, y); }); });
            return c != 0 ? c < 0 : a < b;
        });
        sorted.shrink_to_fit();
    }
    return sorted;
}

void CatalogIndexes::releaseEqualityIndex(Field f) { std::vector<int>().swap(m_byFoldedText[size_t(f)]); }

namespace {

// FNV-1a over the folded units of a text (a folded text hashes as it is).
template <typename Text>
size_t foldedHash(Text text) {
    const auto* units = unitsOf(text);
    size_t h = 14695981039346656037ull;
    // Whole code units go in, not bytes, so a text hashes the same whether it is stored as Latin-1
    // or as UTF-16.
    for (qsizetype i = 0; i < text.size(); ++i) h = (h ^ foldChar(units[i])) * 1099511628211ull;
    // The slot is taken from the low bits only, so higher bits are mixed down into them.
    return h ^ (h >> 29);
}

}  // namespace

void CatalogIndexes::prepareEqualityHash(Field f) {
    EqualityHash& table = m_equalityHash[size_t(f)];
    if (!table.slots.empty()) return;
    const TextColumn& col = m_catalog.column(f);
    size_t withValue = 0;
    for (size_t row = 0; row < col.size(); ++row) withValue += !col.isNull(row);
    // Without values the table stays empty, and rowsEqualTo goes by the equality index, which has
    // no rows either.
    if (withValue == 0) return;
    // The size is a power of two, so `& mask` can stand in for a modulo, and at least twice the
    // number of values: 100 values give 256 slots. At least half the slots thus stay empty, which
    // is what ends each probe loop.
    size_t size = 16;
    while (size < withValue * 2) size *= 2;
    table.slots.assign(size, 0);
    table.mask = size - 1;
    for (size_t row = 0; row < col.size(); ++row) {
        if (col.isNull(row)) continue;
        size_t slot = col.visit(row, [](auto text) { return foldedHash(text); }) & table.mask;
        while (table.slots[slot] != 0) slot = (slot + 1) & table.mask;
        // Stored as row + 1, because 0 marks an empty slot and row 0 must differ from it.
        table.slots[slot] = uint32_t(row + 1);
    }
}

std::vector<int> CatalogIndexes::rowsEqualTo(Field f, QStringView foldedText) {
    const TextColumn& col = m_catalog.column(f);
    auto equal = [&](int row) {
        return col.visit(size_t(row), [&](auto text) { return compareFolded(text, foldedText); }) == 0;
    };
    const EqualityHash& table = m_equalityHash[size_t(f)];
    if (!table.slots.empty()) {
        // Every row of the text lies on its probe sequence before the first empty slot.
        std::vector<int> rows;
        for (size_t slot = foldedHash(foldedText) & table.mask; table.slots[slot] != 0;
             slot = (slot + 1) & table.mask) {
            const int row = int(table.slots[slot] - 1);
            // Rows of other texts can lie on the same probe sequence, so each one met is compared
            // in full.
            if (equal(row)) rows.push_back(row);
        }
        return rows;
    }
    const std::vector<int>& sorted = equalityIndex(f);
    // foldedText is folded already, and folding it again leaves it as it is.
    auto lower = std::lower_bound(sorted.begin(), sorted.end(), foldedText, [&](int row, QStringView t) {
        return col.visit(size_t(row), [&](auto text) { return compareFolded(text, t); }) < 0;
    });
    std::vector<int> rows;
    // Equal texts lie side by side with ties by row, so this run is ascending, as the rows from
    // the hash table are.
    for (auto i = lower; i != sorted.end() && equal(*i); ++i) rows.push_back(*i);
    return rows;
}

const CatalogIndexes::GroupedOrder& CatalogIndexes::groupedOrder(Field f, const std::vector<Field>& order) {
    const auto key = std::make_pair(f, order);
    auto it = m_groupedOrders.find(key);
    if (it != m_groupedOrders.end()) return it->second;

    const TextColumn& col = m_catalog.column(f);
    const std::vector<int>& sorted = equalityIndex(f);
    const Ordering& o = ordering(order);
    GroupedOrder g;
    // Each row's group: runs of equal folded text in the equality index.
    std::vector<uint32_t> groupOf(col.size(), UINT32_MAX);
    std::vector<size_t> counts;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const bool newGroup = i == 0 || col.visit(size_t(sorted[i - 1]), [&](auto x) {
            return col.visit(size_t(sorted[i]), [&](auto y) { return compareFolded(x, y); });
        }) != 0;
        if (newGroup) {
            // Ties in the equality index go by row, so this is the group's lowest row; it stands
            // for the group's text in later searches.
            g.firstOfGroup.push_back(sorted[i]);
            counts.push_back(0);
        }
        groupOf[size_t(sorted[i])] = uint32_t(counts.size() - 1);
        ++counts.back();
    }
    g.groupStart.assign(counts.size() + 1, 0);
    // Running sums with one extra entry for the end: groups of 2 and 3 rows give {0, 2, 5}, so
    // group 1 is places 2 up to but not including 5.
    for (size_t k = 0; k < counts.size(); ++k) g.groupStart[k + 1] = g.groupStart[k] + counts[k];
    // The rows in the order's sequence, each put at its group's next place.
    g.rows.resize(sorted.size());
    std::vector<size_t> next(g.groupStart.begin(), g.groupStart.end() - 1);
    for (int row : *o.rows) {
        const uint32_t group = groupOf[size_t(row)];
        // Rows still at UINT32_MAX hold NULL and belong to no group. The others arrive in the
        // wanted order, so each group comes out sorted without a sort of its own.
        if (group != UINT32_MAX) g.rows[next[group]++] = row;
    }
    return m_groupedOrders.emplace(key, std::move(g)).first->second;
}

void CatalogIndexes::prepareGroupedOrder(Field f, const std::vector<Field>& order) { groupedOrder(f, order); }

// Searches one row per group instead of all rows, then returns that group's stretch of the cached
// rows. The pointers stay valid as long as this object, since grouped orders are not removed. A
// text that no row holds gives an empty range.
CatalogIndexes::Range CatalogIndexes::rowsEqualToInOrder(Field f, QStringView foldedText,
                                                         const std::vector<Field>& order) {
    const TextColumn& col = m_catalog.column(f);
    const GroupedOrder& g = groupedOrder(f, order);
    auto group =
        std::lower_bound(g.firstOfGroup.begin(), g.firstOfGroup.end(), foldedText, [&](int row, QStringView t) {
            return col.visit(size_t(row), [&](auto text) { return compareFolded(text, t); }) < 0;
        });
    if (group == g.firstOfGroup.end() ||
        col.visit(size_t(*group), [&](auto text) { return compareFolded(text, foldedText); }) != 0)
        return {};
    const size_t k = size_t(group - g.firstOfGroup.begin());
    return {g.rows.data() + g.groupStart[k], g.rows.data() + g.groupStart[k + 1]};
}

void CatalogIndexes::prepareTrigrams(Field f) {
    TrigramIndex& index = m_trigrams[size_t(f)];
    if (!index.isBuilt()) index.build(m_catalog.column(f));
}

const TrigramIndex* CatalogIndexes::trigrams(Field f) const {
    const TrigramIndex& index = m_trigrams[size_t(f)];
    return index.isBuilt() ? &index : nullptr;
}

// Adds up reserved capacity, not used size. The orders that split ones refer to are entries of
// m_orderings themselves, so they are counted once; map nodes and keys are left out.
size_t CatalogIndexes::memoryBytes() const {
    size_t total = 0;
    for (const auto& t : m_trigrams) total += t.memoryBytes();
    for (const auto& r : m_ranks) total += r.capacity() * sizeof(uint32_t);
    for (const auto& s : m_byFoldedText) total += s.capacity() * sizeof(int);
    for (const auto& h : m_equalityHash) total += h.slots.capacity() * sizeof(uint32_t);
    for (const auto& [fields, o] : m_orderings)
        total += o.rows->capacity() * sizeof(int) + o.placeOf.capacity() * sizeof(uint32_t) + o.firstRank.capacity();
    for (const auto& [key, g] : m_groupedOrders)
        total += g.rows.capacity() * sizeof(int) + g.groupStart.capacity() * sizeof(size_t) +
                 g.firstOfGroup.capacity() * sizeof(int);
    return total;
}

}  // namespace catalog

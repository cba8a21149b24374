// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/QueryEngine.h"

#include "model/catalog/CaseFold.h"

#include <QThreadPool>

#include <algorithm>
#include <latch>

namespace catalog {

QueryEngine::QueryEngine(const Catalog& catalog, Options options)
    : m_catalog(catalog), m_options(std::move(options)), m_indexes(catalog, m_options.collationLocale) {}

void QueryEngine::prepareStandardOrders() {
    m_indexes.ordering({Field::CD, Field::Produkt});
    m_indexes.ordering({Field::Produkt});
    m_indexes.ordering({Field::Autor});
    m_indexes.prepareEqualityHash(Field::Leitzahl);
    // One category in the menus' first order (the category lists, S2, S4, V2, V4).
    m_indexes.prepareGroupedOrder(Field::Kategorie, {Field::CD, Field::Produkt});
    // The menus look a category up in that order only (S2, S4, V2, V4): the category's
    // rows sorted by text, which the grouped order was made of, are not needed.
    m_indexes.releaseEqualityIndex(Field::Kategorie);
    // The selective name searches (a name of three letters and more typed whole).
    if (m_options.substringIndex) m_indexes.prepareTrigrams(Field::Produkt);
    // Every order a menu asks for is made: the ranks they were made of are not needed.
    m_indexes.releaseRanks();
}

QueryResult QueryEngine::run(const QString& sql) {
    QueryResult result;
    // The catalog never changes under the engine: the same text gives the same rows.
    if (m_options.reuse && m_last && sql == m_last->text) {
        result.rows = m_last->rows();
        result.ok = true;
        return result;
    }
    const ParsedQuery* parsed = m_shapes.parse(sql, &result.error);
    if (!parsed) return result;
    SharedRows order = orderItself(*parsed);
    result.rows = order ? *order : select(*parsed);
    result.ok = true;
    if (m_options.narrowing || m_options.reuse)
        m_last = order ? Last{sql, *parsed, std::move(order), {}} : Last{sql, *parsed, {}, result.rows};
    return result;
}

SharedQueryResult QueryEngine::runShared(const QString& sql) {
    SharedQueryResult result;
    if (m_options.reuse && m_last && sql == m_last->text) {
        result.rows = m_last->share();
        result.ok = true;
        return result;
    }
    const ParsedQuery* parsed = m_shapes.parse(sql, &result.error);
    if (!parsed) return result;
    result.rows = orderItself(*parsed);
    if (!result.rows) result.rows = std::make_shared<const std::vector<int>>(select(*parsed));
    result.ok = true;
    if (m_options.narrowing || m_options.reuse) m_last = Last{sql, *parsed, result.rows, {}};
    return result;
}

SharedRows QueryEngine::orderItself(const ParsedQuery& q) {
    if (q.conditions.empty() && !q.order.empty()) return m_indexes.ordering(q.order).rows;
    return nullptr;
}

namespace {

// A '=' and a LIKE without wildcards both ask for the folded text, whole.
bool isEquality(const Condition& c) {
    return c.op == Condition::Op::Equals || c.pattern->kind() == LikePattern::Kind::Exact;
}

QStringView equalityText(const Condition& c) {
    return c.op == Condition::Op::Equals ? QStringView(c.foldedText) : QStringView(c.pattern->literal());
}

bool implies(const Condition& narrow, const Condition& wide) {
    if (narrow.field != wide.field || narrow.op != wide.op) return false;
    if (narrow.op == Condition::Op::Equals) return narrow.foldedText == wide.foldedText;
    return narrow.pattern->isNarrowingOf(*wide.pattern);
}

}  // namespace

// The new query can only give rows of the previous result when it keeps the order and each
// previous condition is implied by one of the new ones (extra conditions only narrow more).
bool QueryEngine::narrows(const ParsedQuery& q) const {
    if (!m_options.narrowing || !m_last || m_last->query.order != q.order) return false;
    for (const Condition& wide : m_last->query.conditions) {
        const bool covered =
            std::any_of(q.conditions.begin(), q.conditions.end(), [&](const Condition& c) { return implies(c, wide); });
        if (!covered) return false;
    }
    return true;
}

namespace {

// A set of rows as a bit per row (row r is bit r % 64 of word r / 64).
using RowBits = std::vector<uint64_t>;

size_t countOf(const RowBits& bits) {
    size_t count = 0;
    for (uint64_t word : bits) count += size_t(__builtin_popcountll(word));
    return count;
}

std::vector<int> rowsOf(const RowBits& bits, size_t count) {
    std::vector<int> rows;
    rows.reserve(count);
    for (size_t word = 0; word < bits.size(); ++word) {
        for (uint64_t b = bits[word]; b; b &= b - 1) rows.push_back(int(word * 64 + size_t(__builtin_ctzll(b))));
    }
    return rows;
}

}  // namespace

std::vector<int> QueryEngine::select(const ParsedQuery& q) {
    // Cheapest conditions first: a '=' lookup, then the shorter fields.
    Conditions conditions;
    for (const Condition& c : q.conditions) conditions.push_back(&c);
    auto cost = [&](const Condition* c) {
        if (isEquality(*c)) return -1.0;
        const TextColumn& col = m_catalog.column(c->field);
        return col.size() == 0 ? 0.0 : double(col.charCount()) / double(col.size());
    };
    // At most three: a stable insertion sort, which needs no buffer as std::stable_sort does.
    for (qsizetype i = 1; i < conditions.size(); ++i) {
        for (qsizetype j = i; j > 0 && cost(conditions[j]) < cost(conditions[j - 1]); --j)
            std::swap(conditions[j], conditions[j - 1]);
    }

    const size_t n = size_t(m_catalog.rowCount());
    // A selective literal in the names: the few blocks of rows that can hold it.
    const std::optional<IndexedSearch> indexed = indexedSearch(conditions);
    const size_t indexedRows = indexed ? indexed->rowsToSearch : SIZE_MAX;
    if (indexedRows == 0) return {};  // no name holds one of the literal's trigrams
    // Most of the catalog before: one pass over the whole column (see scan) is quicker than
    // testing those rows one by one, so the narrowing is left out; so it is when the index
    // leaves fewer rows to search.
    static const std::vector<int> none;
    const std::vector<int>& last = m_last ? m_last->rows() : none;
    if (m_options.narrowing && narrows(q) && last.size() * 4 < n && last.size() <= indexedRows) {
        if (last.size() * 16 < n) {
            // Few rows: filter them in their order.
            std::vector<int> rows = last;
            for (const Condition* c : conditions) filter(*c, &rows);
            return rows;
        }
        // More rows: as a bit per row, visited in storage order, which reads the texts front
        // to back; put in order at the end.
        RowBits bits((n + 63) / 64, 0);
        for (int row : last) bits[size_t(row) >> 6] |= uint64_t(1) << (size_t(row) & 63);
        for (const Condition* c : conditions) filter(*c, &bits);
        return inOrder(bits, q.order);
    }
    if (conditions.empty()) {
        if (!q.order.empty()) return *m_indexes.ordering(q.order).rows;
        std::vector<int> rows(n);
        for (size_t i = 0; i < n; ++i) rows[i] = int(i);
        return rows;
    }
    if (isEquality(*conditions[0])) {
        // Few rows from the lookup: tested one by one. With an order, they come from the
        // field's rows grouped by text, each group in that order already. More rows than
        // the trigram index leaves: the index's rows are tested instead.
        const Field field = conditions[0]->field;
        if (!q.order.empty()) {
            const CatalogIndexes::Range range =
                m_indexes.rowsEqualToInOrder(field, equalityText(*conditions[0]), q.order);
            if (range.size() <= indexedRows) {
                std::vector<int> rows(range.begin, range.end);
                for (qsizetype next = 1; next < conditions.size(); ++next) filter(*conditions[next], &rows);
                return rows;
            }
        } else {
            std::vector<int> rows = m_indexes.rowsEqualTo(field, equalityText(*conditions[0]));
            if (rows.size() <= indexedRows) {
                for (qsizetype next = 1; next < conditions.size(); ++next) filter(*conditions[next], &rows);
                return rows;
            }
        }
    }
    if (indexed) {
        RowBits bits = searchBlocks(*indexed);
        for (const Condition* c : conditions)
            if (c != indexed->condition) filter(*c, &bits);
        return inOrder(bits, q.order);
    }
    RowBits bits = scan(*conditions[0]);
    for (qsizetype next = 1; next < conditions.size(); ++next) filter(*conditions[next], &bits);
    return inOrder(bits, q.order);
}

bool QueryEngine::holds(const Condition& c, const TextColumn& column, int row) const {
    if (column.isNull(size_t(row))) return false;  // NULL matches no pattern and equals nothing
    return column.visit(size_t(row), [&](auto text) {
        if (c.op == Condition::Op::Equals) {
            return text.size() == c.foldedText.size() &&
                   equalsFolded(unitsOf(text), reinterpret_cast<const char16_t*>(c.foldedText.utf16()),
                                size_t(text.size()));
        }
        return c.pattern->matches(text);
    });
}

// The rows whose field holds a LIKE condition, in one pass over the whole column.
std::vector<uint64_t> QueryEngine::scan(const Condition& c) {
    const size_t n = size_t(m_catalog.rowCount());
    const TextColumn& column = m_catalog.column(c.field);
    RowBits bits((n + 63) / 64, 0);
    if (c.pattern->kind() == LikePattern::Kind::AnyText) {
        const uint64_t* nulls = column.nullWords();
        for (size_t w = 0; w < bits.size(); ++w) bits[w] = ~nulls[w];
        if (n % 64) bits.back() &= (uint64_t(1) << (n % 64)) - 1;
        return bits;
    }
    if (c.pattern->kind() == LikePattern::Kind::Contains) {
        // A NULL is empty there, and no empty text holds a literal. A long column (the
        // descriptions) is cut into parts of whole words of bits, searched side by side.
        auto searchPart = [&](size_t first, size_t count) {
            if (column.isWide())
                c.pattern->containsEachOf(column.wideChars(), column.ends(), first, count, bits.data());
            else
                c.pattern->containsEachOf(column.narrowChars(), column.ends(), first, count, bits.data());
        };
        const size_t parts =
            m_options.parallelScanChars == 0
                ? 1
                : std::clamp<size_t>(column.charCount() / m_options.parallelScanChars, 1, MaxScanParts);
        if (parts == 1 || n < parts * 64) {
            searchPart(0, n);
            return bits;
        }
        const size_t rowsPerPart = (n / parts + 63) / 64 * 64;
        std::latch done(ptrdiff_t(parts - 1));
        for (size_t p = 1; p < parts; ++p) {
            const size_t first = std::min(n, p * rowsPerPart);
            const size_t count = p + 1 == parts ? n - first : std::min(n - first, rowsPerPart);
            auto part = [&, first, count] {
                searchPart(first, count);
                done.count_down();
            };
            // A pool busy with other work (pictures decoding) leaves the part to this thread.
            if (!QThreadPool::globalInstance()->tryStart(part)) part();
        }
        searchPart(0, std::min(n, rowsPerPart));
        done.wait();
        return bits;
    }
    // Every other pattern text by text, straight from the column's buffers.
    const uint64_t* nulls = column.nullWords();
    const uint32_t* ends = column.ends();
    auto each = [&](auto chars) {
        using View = decltype(chars);
        size_t begin = 0;
        for (size_t row = 0; row < n; ++row) {
            const size_t end = ends[row];
            const bool null = (nulls[row >> 6] >> (row & 63)) & 1;
            if (!null && c.pattern->matches(View(chars.data() + begin, qsizetype(end - begin))))
                bits[row >> 6] |= uint64_t(1) << (row & 63);
            begin = end;
        }
    };
    if (column.isWide())
        each(column.wideChars());
    else
        each(column.narrowChars());
    return bits;
}

// The index pays when it leaves a small share of the blocks: the blocks it leaves are
// searched one run of them at a time, and the answer tells where to look, not what holds.
std::optional<QueryEngine::IndexedSearch> QueryEngine::indexedSearch(const Conditions& conditions) const {
    if (!m_options.substringIndex) return std::nullopt;
    std::optional<IndexedSearch> best;
    for (const Condition* c : conditions) {
        if (c->op != Condition::Op::Like || c->pattern->kind() != LikePattern::Kind::Contains) continue;
        const TrigramIndex* index = m_indexes.trigrams(c->field);
        if (!index) continue;
        std::optional<std::vector<uint64_t>> blocks = index->candidateBlocks(c->pattern->literal());
        if (!blocks) continue;
        const size_t count = countOf(*blocks);
        if (count * 4 > index->blockCount()) continue;
        const size_t rows = count * TrigramIndex::BlockRows;
        if (!best || rows < best->rowsToSearch) best = IndexedSearch{c, std::move(*blocks), rows};
    }
    return best;
}

std::vector<uint64_t> QueryEngine::searchBlocks(const IndexedSearch& search) const {
    const Condition& c = *search.condition;
    const size_t n = size_t(m_catalog.rowCount());
    const TextColumn& column = m_catalog.column(c.field);
    RowBits bits((n + 63) / 64, 0);
    const std::vector<uint64_t>& blocks = search.blocks;
    constexpr size_t B = TrigramIndex::BlockRows;
    const size_t places = blocks.size() * 64;
    auto isSet = [&](size_t b) { return (blocks[b / 64] >> (b % 64)) & 1; };
    // The first block from `from` on that can hold the literal; `places` when none.
    auto nextSet = [&](size_t from) {
        size_t w = from / 64;
        if (w >= blocks.size()) return places;
        uint64_t word = blocks[w] & (~uint64_t(0) << (from % 64));
        while (word == 0) {
            if (++w == blocks.size()) return places;
            word = blocks[w];
        }
        return w * 64 + size_t(__builtin_ctzll(word));
    };
    // A run of neighbouring blocks in one call.
    for (size_t first = nextSet(0); first < places;) {
        size_t last = first;
        while (last + 1 < places && isSet(last + 1)) ++last;
        const size_t firstRow = first * B, endRow = std::min(n, (last + 1) * B);
        if (column.isWide())
            c.pattern->containsEachOf(column.wideChars(), column.ends(), firstRow, endRow - firstRow, bits.data());
        else
            c.pattern->containsEachOf(column.narrowChars(), column.ends(), firstRow, endRow - firstRow, bits.data());
        first = nextSet(last + 1);
    }
    return bits;
}

void QueryEngine::filter(const Condition& c, std::vector<int>* rows) {
    const bool anyText = c.op == Condition::Op::Like && c.pattern->kind() == LikePattern::Kind::AnyText;
    const TextColumn& col = m_catalog.column(c.field);
    auto kept = std::remove_if(rows->begin(), rows->end(), [&](int row) {
        if (anyText) return col.isNull(size_t(row));
        return !holds(c, col, row);
    });
    rows->erase(kept, rows->end());
}

void QueryEngine::filter(const Condition& c, std::vector<uint64_t>* bits) {
    const TextColumn& col = m_catalog.column(c.field);
    if (c.op == Condition::Op::Like && c.pattern->kind() == LikePattern::Kind::AnyText) {
        const uint64_t* nulls = col.nullWords();
        for (size_t w = 0; w < bits->size(); ++w) (*bits)[w] &= ~nulls[w];
        return;
    }
    // A large share of the rows: the whole column in one pass, as a first condition is.
    if (c.op == Condition::Op::Like && c.pattern->kind() == LikePattern::Kind::Contains &&
        countOf(*bits) * 4 > size_t(m_catalog.rowCount())) {
        const RowBits found = scan(c);
        for (size_t w = 0; w < bits->size(); ++w) (*bits)[w] &= found[w];
        return;
    }
    for (size_t w = 0; w < bits->size(); ++w) {
        for (uint64_t b = (*bits)[w]; b; b &= b - 1) {
            const int bit = __builtin_ctzll(b);
            if (!holds(c, col, int(w * 64 + size_t(bit)))) (*bits)[w] &= ~(uint64_t(1) << bit);
        }
    }
}

// Puts matching rows into the clause's order. A small share of the catalog is sorted by
// place; a large one is picked out of the precomputed order with a bit per row.
std::vector<int> QueryEngine::inOrder(std::vector<int> rows, const std::vector<Field>& order) {
    const CatalogIndexes::Ordering& o = m_indexes.ordering(order);
    if (rows.size() * 16 < o.rows->size()) {
        std::sort(rows.begin(), rows.end(), [&](int a, int b) { return o.key(size_t(a)) < o.key(size_t(b)); });
        return rows;
    }
    RowBits chosen((o.rows->size() + 63) / 64, 0);
    for (int row : rows) chosen[size_t(row) >> 6] |= uint64_t(1) << (size_t(row) & 63);
    return inOrder(chosen, order);
}

std::vector<int> QueryEngine::inOrder(const std::vector<uint64_t>& chosen, const std::vector<Field>& order) {
    const size_t count = countOf(chosen);
    if (order.empty()) return rowsOf(chosen, count);
    const CatalogIndexes::Ordering& o = m_indexes.ordering(order);
    if (count * 16 < o.rows->size()) return inOrder(rowsOf(chosen, count), order);
    // Every row is written and the place moves on only for a chosen one: no branch per row.
    std::vector<int> sorted(count + 1);
    size_t at = 0;
    for (int row : *o.rows) {
        sorted[at] = row;
        at += (chosen[size_t(row) >> 6] >> (size_t(row) & 63)) & 1;
    }
    sorted.resize(count);
    return sorted;
}

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/QueryEngine.h"

#include "catalog/CaseFold.h"

#include <algorithm>

namespace catalog {

QueryEngine::QueryEngine(const Catalog& catalog, Options options)
    : m_catalog(catalog), m_options(std::move(options)), m_indexes(catalog, m_options.collationLocale)
{
}

void QueryEngine::prepareStandardOrders()
{
    m_indexes.ordering({Field::CD, Field::Produkt});
    m_indexes.ordering({Field::Produkt});
    m_indexes.ordering({Field::Autor});
    m_indexes.equalityIndex(Field::Leitzahl);
}

QueryResult QueryEngine::run(const QString& sql)
{
    QueryResult result;
    auto parsed = parseQuery(sql, &result.error);
    if (!parsed)
        return result;
    result.rows = select(*parsed);
    result.ok = true;
    if (m_options.narrowing)
        m_last = Last{std::move(*parsed), result.rows};
    return result;
}

namespace {

bool implies(const Condition& narrow, const Condition& wide)
{
    if (narrow.field != wide.field || narrow.op != wide.op)
        return false;
    if (narrow.op == Condition::Op::Equals)
        return narrow.foldedText == wide.foldedText;
    return narrow.pattern->isNarrowingOf(*wide.pattern);
}

}  // namespace

// The new query can only give rows of the previous result when it keeps the order and each
// previous condition is implied by one of the new ones (extra conditions only narrow more).
bool QueryEngine::narrows(const ParsedQuery& q) const
{
    if (!m_last || m_last->query.order != q.order)
        return false;
    for (const Condition& wide : m_last->query.conditions) {
        const bool covered = std::any_of(q.conditions.begin(), q.conditions.end(),
                                         [&](const Condition& c) { return implies(c, wide); });
        if (!covered)
            return false;
    }
    return true;
}

std::vector<int> QueryEngine::select(const ParsedQuery& q)
{
    // Cheapest conditions first: a '=' lookup, then the shorter fields.
    std::vector<const Condition*> conditions;
    for (const Condition& c : q.conditions)
        conditions.push_back(&c);
    auto cost = [&](const Condition* c) {
        if (c->op == Condition::Op::Equals)
            return -1.0;
        const TextColumn& col = m_catalog.column(c->field);
        return col.size() == 0 ? 0.0 : double(col.charCount()) / double(col.size());
    };
    std::stable_sort(conditions.begin(), conditions.end(),
                     [&](const Condition* a, const Condition* b) { return cost(a) < cost(b); });

    std::vector<int> rows;
    size_t next = 0;
    bool ordered = false;
    const size_t n = size_t(m_catalog.rowCount());
    // Most of the catalog before: one pass over the whole column (see scan) is quicker than
    // testing those rows one by one, so the narrowing is left out.
    if (m_options.narrowing && narrows(q) && m_last->rows.size() * 4 < n) {
        if (m_last->rows.size() * 16 < n) {
            rows = m_last->rows;  // few rows: filter them in their order
            ordered = true;
        } else {
            // More rows: visit them in storage order, which reads the texts front to back,
            // and order what is left at the end.
            std::vector<uint64_t> previous((n + 63) / 64, 0);
            for (int row : m_last->rows)
                previous[size_t(row) >> 6] |= uint64_t(1) << (size_t(row) & 63);
            rows.reserve(m_last->rows.size());
            for (size_t word = 0; word < previous.size(); ++word) {
                for (uint64_t bits = previous[word]; bits; bits &= bits - 1)
                    rows.push_back(int(word * 64 + size_t(__builtin_ctzll(bits))));
            }
        }
    } else if (conditions.empty()) {
        rows.resize(size_t(m_catalog.rowCount()));
        for (int i = 0; i < m_catalog.rowCount(); ++i)
            rows[size_t(i)] = i;
    } else {
        rows = scan(*conditions[0]);
        next = 1;
    }
    for (; next < conditions.size(); ++next)
        filter(*conditions[next], &rows);
    if (ordered || q.order.empty())
        return rows;
    return inOrder(std::move(rows), q.order);
}

bool QueryEngine::holds(const Condition& c, const TextColumn& column, int row) const
{
    if (column.isNull(size_t(row)))
        return false;  // NULL matches no pattern and equals nothing
    return column.visit(size_t(row), [&](auto text) {
        if (c.op == Condition::Op::Equals) {
            return text.size() == c.foldedText.size()
                && equalsFolded(unitsOf(text), reinterpret_cast<const char16_t*>(c.foldedText.utf16()), size_t(text.size()));
        }
        return c.pattern->matches(text);
    });
}

std::vector<int> QueryEngine::scan(const Condition& c)
{
    if (c.op == Condition::Op::Equals)
        return m_indexes.rowsEqualTo(c.field, c.foldedText);
    std::vector<int> rows;
    const int n = m_catalog.rowCount();
    if (c.pattern->kind() == LikePattern::Kind::AnyText) {
        const TextColumn& col = m_catalog.column(c.field);
        rows.resize(size_t(n) + 1);
        size_t count = 0;
        for (int row = 0; row < n; ++row) {
            rows[count] = row;
            count += !col.isNull(size_t(row));
        }
        rows.resize(count);
        return rows;
    }
    const TextColumn& column = m_catalog.column(c.field);
    if (c.pattern->kind() == LikePattern::Kind::Contains) {
        // The whole column in one pass; a NULL is empty there, and no empty text holds a literal.
        if (column.isWide())
            c.pattern->containsEach(column.wideChars(), column.ends(), column.size(), &rows);
        else
            c.pattern->containsEach(column.narrowChars(), column.ends(), column.size(), &rows);
        return rows;
    }
    for (int row = 0; row < n; ++row) {
        if (holds(c, column, row))
            rows.push_back(row);
    }
    return rows;
}

void QueryEngine::filter(const Condition& c, std::vector<int>* rows)
{
    const bool anyText = c.op == Condition::Op::Like && c.pattern->kind() == LikePattern::Kind::AnyText;
    const TextColumn& col = m_catalog.column(c.field);
    auto kept = std::remove_if(rows->begin(), rows->end(), [&](int row) {
        if (anyText)
            return col.isNull(size_t(row));
        return !holds(c, col, row);
    });
    rows->erase(kept, rows->end());
}

// Puts matching rows into the clause's order. A large share of the catalog is picked out of
// the precomputed order with a bit per row; a small one is sorted by place.
std::vector<int> QueryEngine::inOrder(std::vector<int> rows, const std::vector<Field>& order)
{
    const CatalogIndexes::Ordering& o = m_indexes.ordering(order);
    const size_t n = o.rows.size();
    if (rows.size() * 16 < n) {
        std::sort(rows.begin(), rows.end(), [&](int a, int b) { return o.placeOf[size_t(a)] < o.placeOf[size_t(b)]; });
        return rows;
    }
    std::vector<uint64_t> chosen((n + 63) / 64, 0);
    for (int row : rows)
        chosen[size_t(row) >> 6] |= uint64_t(1) << (size_t(row) & 63);
    // Every row is written and the place moves on only for a chosen one: no branch per row.
    std::vector<int> sorted(rows.size() + 1);
    size_t count = 0;
    for (int row : o.rows) {
        sorted[count] = row;
        count += (chosen[size_t(row) >> 6] >> (size_t(row) & 63)) & 1;
    }
    sorted.resize(count);
    return sorted;
}

}  // namespace catalog

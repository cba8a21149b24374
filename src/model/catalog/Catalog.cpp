// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/Catalog.h"

#include <stdexcept>

namespace catalog {

// Fills and reads back a table stored column by column, and moves it whole between processes. A
// row is built by giving each column one entry, a value or NULL, and then calling finishRow, which
// counts the row and checks that the columns are level; appendRow does both from an Item. seal and
// adoptSealed are the two ends of a hand-over: one empties this catalog into sealed columns, the
// other replaces its contents with such columns or leaves it empty.
Catalog::Catalog(const std::vector<Item>& rows) {
    reserve(int(rows.size()));
    for (const Item& item : rows) appendRow(item);
}

Item Catalog::row(int index) const {
    Item item;
    for (int f = 0; f < FieldCount; ++f) item.values[size_t(f)] = m_columns[size_t(f)].value(size_t(index));
    return item;
}

std::vector<Item> Catalog::rows() const {
    std::vector<Item> all;
    all.reserve(size_t(m_rowCount));
    for (int i = 0; i < m_rowCount; ++i) all.push_back(row(i));
    return all;
}

void Catalog::reserve(int rows, size_t chars) {
    for (TextColumn& c : m_columns) c.reserve(size_t(rows), chars);
}

void Catalog::appendRow(const Item& item) {
    for (int f = 0; f < FieldCount; ++f) {
        const auto& v = item.values[size_t(f)];
        if (v)
            m_columns[size_t(f)].append(*v);
        else
            m_columns[size_t(f)].appendNull();
    }
    finishRow();
}

void Catalog::finishRow() {
    ++m_rowCount;
    for (const TextColumn& c : m_columns) {
        // The count is already raised here, so a field that was skipped or given twice makes its
        // column differ from it and throws.
        if (c.size() != size_t(m_rowCount))
            throw std::logic_error("catalog row finished without a value for every field");
    }
}

void Catalog::shrinkToFit() {
    for (TextColumn& c : m_columns) c.shrinkToFit();
}

size_t Catalog::memoryBytes() const {
    size_t total = sizeof(*this);
    for (const TextColumn& c : m_columns) total += c.memoryBytes();
    return total;
}

void Catalog::useSharedMemory() {
    if (m_rowCount != 0) throw std::logic_error("a catalog goes to shared memory before its first row");
    for (TextColumn& c : m_columns) c.useSharedMemory();
}

std::array<TextColumn::Sealed, FieldCount> Catalog::seal() {
    std::array<TextColumn::Sealed, FieldCount> sealed;
    for (int f = 0; f < FieldCount; ++f) sealed[size_t(f)] = m_columns[size_t(f)].seal();
    *this = Catalog();
    return sealed;
}

bool Catalog::adoptSealed(const std::array<TextColumn::Sealed, FieldCount>& columns) {
    *this = Catalog();
    const uint64_t rows = columns[0].rows;
    // Rows are counted in an int, so a larger count is refused before the cast below could change
    // it.
    bool ok = rows <= uint64_t(INT32_MAX);
    for (int f = 0; f < FieldCount && ok; ++f)
        ok = columns[size_t(f)].rows == rows && m_columns[size_t(f)].adoptSealed(columns[size_t(f)]);
    // Columns before the failing one may already be adopted, so all of them are dropped together.
    if (!ok) {
        *this = Catalog();
        return false;
    }
    m_rowCount = int(rows);
    return true;
}

}  // namespace catalog

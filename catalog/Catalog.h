// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/Item.h"
#include "catalog/TextColumn.h"

#include <array>
#include <vector>

namespace catalog {

// The catalog as read once into memory, rows in storage order. Every query runs on it.
// Stored column by column (see TextColumn) so that 500,000 rows stay small; an Item is
// put together only when someone asks for a whole row.
class Catalog {
public:
    Catalog() = default;
    explicit Catalog(const std::vector<Item>& rows);

    int rowCount() const { return m_rowCount; }
    Item row(int index) const;
    QString text(int index, Field f) const { return view(index, f).toString(); }
    // The text without a copy; valid as long as the catalog lives. Empty for NULL.
    QStringView view(int index, Field f) const { return column(f).view(size_t(index)); }
    bool isNull(int index, Field f) const { return column(f).isNull(size_t(index)); }

    std::vector<Item> rows() const;

    // Building row by row: give every field of a row (value or NULL), then finishRow().
    void reserve(int rows, size_t charsPerRow = 0);
    void appendValue(Field f, QStringView text) { m_columns[size_t(f)].append(text); }
    void appendNull(Field f) { m_columns[size_t(f)].appendNull(); }
    void appendRow(const Item& item);
    void finishRow();
    void shrinkToFit();

    const TextColumn& column(Field f) const { return m_columns[size_t(f)]; }
    size_t memoryBytes() const;

private:
    std::array<TextColumn, FieldCount> m_columns;
    int m_rowCount = 0;
};

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Item.h"
#include "model/catalog/TextColumn.h"

#include <array>
#include <utility>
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
    QString text(int index, Field f) const { return column(f).text(size_t(index)); }
    // The text without a copy, as f(QLatin1StringView) or f(QStringView) (see TextColumn);
    // valid as long as the catalog lives. Empty for NULL.
    template <typename F>
    decltype(auto) visit(int index, Field f, F&& fn) const {
        return column(f).visit(size_t(index), std::forward<F>(fn));
    }
    bool isNull(int index, Field f) const { return column(f).isNull(size_t(index)); }

    std::vector<Item> rows() const;

    // Building row by row: give every field of a row (value or NULL), then finishRow().
    // `chars`: no column holds more characters than this (a catalog file's size bounds it).
    void reserve(int rows, size_t chars = 0);
    void appendValue(Field f, QStringView text) { m_columns[size_t(f)].append(text); }
    void appendNull(Field f) { m_columns[size_t(f)].appendNull(); }
    void appendRow(const Item& item);
    void finishRow();
    void shrinkToFit();

    const TextColumn& column(Field f) const { return m_columns[size_t(f)]; }
    size_t memoryBytes() const;

    // A catalog read in another process (see TextColumn::Sealed, LoadHandOver.h).
    // useSharedMemory before the first row: every column is filled in shared memory.
    void useSharedMemory();
    // Every column for another process, in field order; the catalog is empty afterwards.
    std::array<TextColumn::Sealed, FieldCount> seal();
    // Takes over the columns another process sealed: false, and the catalog empty, unless
    // each one is a sound column (TextColumn::adoptSealed) and all have the same rows.
    bool adoptSealed(const std::array<TextColumn::Sealed, FieldCount>& columns);

private:
    std::array<TextColumn, FieldCount> m_columns;
    int m_rowCount = 0;
};

}  // namespace catalog

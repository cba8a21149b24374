#pragma once

#include "catalog/Item.h"

#include <vector>

namespace catalog {

// The catalog as read once into memory, rows in storage order. Every query runs on it.
class Catalog {
public:
    Catalog() = default;
    explicit Catalog(std::vector<Item> rows) : m_rows(std::move(rows)) {}

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const Item& row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    QString text(int index, Field f) const { return row(index).text(f); }
    bool isNull(int index, Field f) const { return row(index).isNull(f); }

    const std::vector<Item>& rows() const { return m_rows; }

private:
    std::vector<Item> m_rows;
};

}  // namespace catalog

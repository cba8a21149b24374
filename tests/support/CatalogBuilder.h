// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of a test catalog, as a table: the fields the rows give, in their order, then
// one row after the other (or a number of rows made by a rule). Fields a row does not give
// are NULL, or the value `always` sets for every row. The rows come out as items, as a
// catalog in memory, or as an Access file written by the catalog tool's own writer.
//
//     const catalog::Catalog c = testing::CatalogBuilder({Field::Leitzahl, Field::Produkt})
//                                    .always(Field::CD, "1")
//                                    .rows({{"0001", "Alpha"}, {"0002", nullptr}})  // Produkt NULL
//                                    .catalog();

#include "model/catalog/Catalog.h"
#include "model/catalog/Item.h"
#include "tools/catalog/MdbWriter.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace testing {

// One field's text, or NULL (nullptr, std::nullopt, an empty optional).
struct Value {
    std::optional<QString> text;
    Value(std::nullopt_t) {}
    Value(std::nullptr_t) {}
    Value(const char* s) {
        if (s) text = QString::fromUtf8(s);
    }
    Value(QString s) : text(std::move(s)) {}
    Value(std::optional<QString> s) : text(std::move(s)) {}
};

// An empty text as NULL, the way the catalog files keep a field nobody filled in.
inline Value emptyAsNull(const QString& s) { return s.isEmpty() ? Value(nullptr) : Value(s); }

// One row given field by field; the fields not named are NULL.
catalog::Item item(std::initializer_list<std::pair<catalog::Field, Value>> values);

class CatalogBuilder {
public:
    using Row = std::vector<Value>;  // values in the order of the builder's fields

    // Rows name these fields in this order; without a list, all nine in table order.
    CatalogBuilder();
    explicit CatalogBuilder(std::initializer_list<catalog::Field> fields);

    // A value for one field of every row, set before the row's own values.
    CatalogBuilder& always(catalog::Field field, Value value);
    // ... or made from the row's other values, after them.
    CatalogBuilder& always(catalog::Field field, std::function<Value(const catalog::Item&)> make);

    CatalogBuilder& row(const Row& values);
    // An item as it is, without the `always` values.
    CatalogBuilder& add(catalog::Item item);
    CatalogBuilder& rows(std::initializer_list<Row> table);
    // `count` rows, row i made by `make(i)`.
    CatalogBuilder& rows(int count, const std::function<Row(int)>& make);

    const std::vector<catalog::Item>& items() const { return m_items; }
    int rowCount() const { return int(m_items.size()); }
    catalog::Catalog catalog() const { return catalog::Catalog(m_items); }

    // The rows as the catalog tool writes them (with the edits an editor would make, if
    // any); false, with the writer's message in `error`, when it fails.
    bool writeMdb(const QString& path, catalogtool::JetVersion version = catalogtool::JetVersion::Jet3,
                  QString* error = nullptr) const;
    bool writeMdb(const QString& path, const std::vector<catalogtool::RowEdit>& edits, catalogtool::JetVersion version,
                  QString* error = nullptr) const;

private:
    std::vector<catalog::Field> m_fields;
    std::vector<std::pair<catalog::Field, Value>> m_fixed;
    std::vector<std::pair<catalog::Field, std::function<Value(const catalog::Item&)>>> m_made;
    std::vector<catalog::Item> m_items;
};

}  // namespace testing

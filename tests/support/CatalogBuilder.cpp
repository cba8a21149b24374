// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/CatalogBuilder.h"

namespace testing {

using catalog::Field;
using catalog::Item;

// Collects catalog items for tests and hands them to the catalog tool's writer. The `always` calls
// only store values and rules; row() applies them while it builds an item, so they must come
// before the rows they are meant for. Both rows() overloads go through row(), while add() bypasses
// it.
Item item(std::initializer_list<std::pair<Field, Value>> values) {
    Item it;
    for (const auto& [field, value] : values) it.set(field, value.text);
    return it;
}

CatalogBuilder::CatalogBuilder() {
    for (int f = 0; f < catalog::FieldCount; ++f) m_fields.push_back(Field(f));
}

CatalogBuilder::CatalogBuilder(std::initializer_list<Field> fields) : m_fields(fields) {}

CatalogBuilder& CatalogBuilder::always(Field field, Value value) {
    m_fixed.emplace_back(field, std::move(value));
    return *this;
}

CatalogBuilder& CatalogBuilder::always(Field field, std::function<Value(const Item&)> make) {
    m_made.emplace_back(field, std::move(make));
    return *this;
}

CatalogBuilder& CatalogBuilder::row(const Row& values) {
    // Fewer values than fields are fine, since the remaining fields keep their fixed value or stay
    // unset; more would index past m_fields.
    if (values.size() > m_fields.size())
        qFatal("a test catalog row has %d values for %d fields", int(values.size()), int(m_fields.size()));
    Item it;
    // The order decides who wins: fixed values, then the row's own, then the made ones. A null in
    // the row also replaces a fixed value, and a rule sees the results of the rules before it.
    for (const auto& [field, value] : m_fixed) it.set(field, value.text);
    for (size_t i = 0; i < values.size(); ++i) it.set(m_fields[i], values[i].text);
    for (const auto& [field, make] : m_made) it.set(field, make(it).text);
    m_items.push_back(std::move(it));
    return *this;
}

CatalogBuilder& CatalogBuilder::add(Item item) {
    m_items.push_back(std::move(item));
    return *this;
}

CatalogBuilder& CatalogBuilder::rows(std::initializer_list<Row> table) {
    for (const Row& r : table) row(r);
    return *this;
}

CatalogBuilder& CatalogBuilder::rows(int count, const std::function<Row(int)>& make) {
    // A negative count would turn into a huge size_t, so it is raised to 0 first.
    m_items.reserve(m_items.size() + size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) row(make(i));
    return *this;
}

bool CatalogBuilder::writeMdb(const QString& path, catalogtool::JetVersion version, QString* error) const {
    return catalogtool::writeMdb(m_items, path, version, error);
}

bool CatalogBuilder::writeMdb(const QString& path, const std::vector<catalogtool::RowEdit>& edits,
                              catalogtool::JetVersion version, QString* error) const {
    return catalogtool::writeMdb(m_items, edits, path, version, error);
}

}  // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/Catalog.h"

#include <QString>

#include <vector>

struct sqlite3;

namespace bench {

// The same catalog in an in-memory SQLite database, as the yardstick for the query engine:
// LIKE is replaced by a function with the Jet meaning (the engine's own pattern matcher on
// case-folded text), KORVALIS is a collation with the engine's QCollator and FOLDED
// compares case-folded text for the item-number equality.
class SqliteCatalog {
public:
    explicit SqliteCatalog(const catalog::Catalog& catalog);
    ~SqliteCatalog();
    SqliteCatalog(const SqliteCatalog&) = delete;
    SqliteCatalog& operator=(const SqliteCatalog&) = delete;

    // Catalog row indices of the rows `sql` selects, in its order; `sql` selects rowid.
    std::vector<int> select(const QString& sql);

private:
    sqlite3* m_db = nullptr;
};

}  // namespace bench

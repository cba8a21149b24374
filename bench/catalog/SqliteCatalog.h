// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"

#include <QString>

#include <vector>

struct sqlite3;

namespace bench {

// The same catalog in an in-memory SQLite database, set up as a user of SQLite would for
// the menus' queries, as the yardstick for the query engine:
// - LIKE is SQLite's own (case_sensitive_like off: ASCII letters in any case, other letters
//   as they are). For the patterns measured here ("a", "nieuw") that is the engine's meaning,
//   since no letter outside ASCII folds onto these; for é against É it would not be.
// - The Dutch order cannot be had from NOCASE (it puts "Émile" after "Zed"), so each order of
//   the menus gets a column with each row's place in it, computed once with the engine's
//   collation (NULL first, ties in catalog order), and an index on it that also holds the
//   name.
// - Item numbers are compared NOCASE with an index on them: they are ASCII, so NOCASE is the
//   engine's case folding there.
class SqliteCatalog {
public:
    explicit SqliteCatalog(const catalog::Catalog& catalog);
    ~SqliteCatalog();
    SqliteCatalog(const SqliteCatalog&) = delete;
    SqliteCatalog& operator=(const SqliteCatalog&) = delete;

    // Catalog row indices of the rows `sql` selects, in its order; `sql` selects rowid.
    std::vector<int> select(const QString& sql);
    // What SQLite plans for `sql`, one step a line (to see that the indexes are used).
    QString plan(const QString& sql);

private:
    sqlite3* m_db = nullptr;
};

}  // namespace bench

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"

#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

// The same catalog in an in-memory SQLite database, set up as a user of SQLite would for
// the menus' queries, as the yardstick for the query engine:
// - LIKE is SQLite's own (case_sensitive_like off: ASCII letters in any case, other letters
//   as they are). For the patterns measured here ("a", "nieuw") that is the engine's meaning,
//   since no letter outside ASCII folds onto these; for é against É it would not be.
// - The Dutch order cannot be had from NOCASE (it puts "Émile" after "Zed"), so each order of
//   the menus gets a column with each row's place in it, computed once with the engine's
//   collation (NULL first, ties in catalog order), and an index on it that also holds the
//   name; the category has an index with the first order's place, so one category is an
//   index range already in order.
// - Item numbers are compared NOCASE with an index on them: they are ASCII, so NOCASE is the
//   engine's case folding there.
// - Statements are prepared once and run with their parameters bound, as an application
//   runs the same query with another search text.
// - On request (addTrigramIndex, timed apart), an FTS5 trigram index over the names for
//   the selective name searches of three letters and more.
class SqliteCatalog {
public:
    explicit SqliteCatalog(const catalog::Catalog& catalog);
    ~SqliteCatalog();
    SqliteCatalog(const SqliteCatalog&) = delete;
    SqliteCatalog& operator=(const SqliteCatalog&) = delete;

    // A statement prepared once, run many times with its text parameters bound.
    class Statement {
    public:
        Statement(sqlite3* db, const QString& sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        // Catalog row indices of the rows it selects with these parameters, in its order;
        // the statement selects rowid.
        std::vector<int> select(const QStringList& parameters);

    private:
        sqlite3* m_db;
        sqlite3_stmt* m_stmt = nullptr;
    };

    Statement prepare(const QString& sql) { return Statement(m_db, sql); }
    // Prepares, runs once and finishes `sql` (no parameters).
    std::vector<int> select(const QString& sql);
    // What SQLite plans for `sql`, one step a line (to see that the indexes are used).
    QString plan(const QString& sql);
    // The names in an FTS5 table `Namen` with the trigram tokenizer (case folded), its
    // rowid the row's.
    void addTrigramIndex();

private:
    sqlite3* m_db = nullptr;
};

}  // namespace bench

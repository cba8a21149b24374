// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqliteCatalog.h"

#include "model/catalog/CatalogIndexes.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

namespace {

// Copies a catalog into an in-memory SQLite table and runs SQL against it, giving results back as
// catalog row indices. The constructor fills the table in catalog order and then builds the
// indexes, so rowid minus one is the catalog row, which Statement relies on when it converts
// results. Failures that go through check become a std::runtime_error carrying SQLite's message
// for the connection.
void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }

}  // namespace

SqliteCatalog::SqliteCatalog(const catalog::Catalog& cat) {
    check(sqlite3_open(":memory:", &m_db), m_db, "open");
    exec(m_db, "PRAGMA case_sensitive_like=OFF");
    exec(m_db,
         "CREATE TABLE DatenbankCD1 (Leitzahl TEXT, Produkt TEXT, Preis TEXT, Autor TEXT, RegAdresse TEXT, "
         "Kategorie TEXT, CD TEXT, Beschreibung TEXT, Homepage TEXT, "
         "CdProduktPlace INTEGER, ProduktPlace INTEGER, AutorPlace INTEGER)");

    // Each row's place in the menus' three orders (or a key that ascends with it), computed
    // once with the engine's collation (what a user does for a collation SQLite does not
    // have); a key is unique, ties already in catalog order, so an index on it gives the
    // order without a sort.
    using catalog::Field;
    catalog::CatalogIndexes collation(cat, QLocale(QLocale::Dutch, QLocale::Netherlands));
    const catalog::CatalogIndexes::Ordering* orders[] = {&collation.ordering({Field::CD, Field::Produkt}),
                                                         &collation.ordering({Field::Produkt}),
                                                         &collation.ordering({Field::Autor})};

    // One transaction around all the inserts spares SQLite a commit per row.
    exec(m_db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(m_db, "INSERT INTO DatenbankCD1 VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr),
          m_db, "prepare");
    for (int row = 0; row < cat.rowCount(); ++row) {
        for (int f = 0; f < catalog::FieldCount; ++f) {
            const auto field = catalog::Field(f);
            // A null field is stored as NULL, so it stays distinct from an empty text.
            if (cat.isNull(row, field)) {
                sqlite3_bind_null(insert, f + 1);
            } else {
                const QString v = cat.text(row, field);
                // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite
                // copy the text, because v is gone before the step below.
                sqlite3_bind_text16(insert, f + 1, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
            }
        }
        // Parameters count from 1 and the text fields come first, so the three places follow at
        // FieldCount + 1 to FieldCount + 3, in the order of the last three columns.
        for (int r = 0; r < 3; ++r)
            sqlite3_bind_int64(insert, catalog::FieldCount + 1 + r, sqlite3_int64(orders[r]->key(size_t(row))));
        check(sqlite3_step(insert), m_db, "insert");
        // A stepped statement must be reset before it can be bound again. Reset keeps the old
        // bindings, but the loop binds every parameter anew for each row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(m_db, "COMMIT");
    // One index per order of the menus, holding the name so that the name search reads the
    // index alone, and one for the item-number lookup.
    exec(m_db, "CREATE INDEX ByCdProdukt ON DatenbankCD1 (CdProduktPlace, Produkt)");
    exec(m_db, "CREATE INDEX ByProdukt ON DatenbankCD1 (ProduktPlace, Produkt)");
    exec(m_db, "CREATE INDEX ByAutor ON DatenbankCD1 (AutorPlace, Produkt)");
    exec(m_db, "CREATE INDEX ByLeitzahl ON DatenbankCD1 (Leitzahl COLLATE NOCASE)");
    exec(m_db, "CREATE INDEX ByKategorie ON DatenbankCD1 (Kategorie COLLATE NOCASE, CdProduktPlace, Produkt)");
    // Runs last, so that the planner's statistics cover the filled table and all its indexes.
    exec(m_db, "ANALYZE");
}

// sqlite3_close refuses while a statement is still open, so every Statement must be destroyed
// before its catalog.
SqliteCatalog::~SqliteCatalog() { sqlite3_close(m_db); }

SqliteCatalog::Statement::Statement(sqlite3* db, const QString& sql) : m_db(db) {
    check(sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr),
          m_db, "prepare");
}

SqliteCatalog::Statement::~Statement() { sqlite3_finalize(m_stmt); }

// SQLITE_STATIC binds the callers' buffers without a copy, which holds because parameters outlives
// the stepping. Bindings survive the reset, so pass a value for every parameter on each call.
std::vector<int> SqliteCatalog::Statement::select(const QStringList& parameters) {
    for (int i = 0; i < parameters.size(); ++i)
        check(sqlite3_bind_text16(m_stmt, i + 1, parameters[i].utf16(), int(parameters[i].size() * 2), SQLITE_STATIC),
              m_db, "bind");
    std::vector<int> rows;
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) rows.push_back(int(sqlite3_column_int64(m_stmt, 0) - 1));
    // Resetting before the check leaves the statement ready for another run even when the step
    // failed and check throws.
    sqlite3_reset(m_stmt);
    check(rc, m_db, "step");
    return rows;
}

std::vector<int> SqliteCatalog::select(const QString& sql) { return prepare(sql).select({}); }

// With external content, FTS5 keeps only the index and reads the names from DatenbankCD1, so the
// index has to be filled explicitly. Call it once: a second call throws, as the table already
// exists.
void SqliteCatalog::addTrigramIndex() {
    exec(m_db,
         "CREATE VIRTUAL TABLE Namen USING fts5(Produkt, content='DatenbankCD1', content_rowid='rowid', "
         "tokenize='trigram case_sensitive 0')");
    exec(m_db, "INSERT INTO Namen(rowid, Produkt) SELECT rowid, Produkt FROM DatenbankCD1");
}

QString SqliteCatalog::plan(const QString& sql) {
    const QString explain = QStringLiteral("EXPLAIN QUERY PLAN ") + sql;
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare16_v2(m_db, explain.utf16(), int(explain.size() * 2), &stmt, nullptr), m_db, "prepare");
    QString out;
    // The fourth column of EXPLAIN QUERY PLAN is the readable detail; the query itself is not run.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))) + u'\n';
    sqlite3_finalize(stmt);
    return out;
}

}  // namespace bench

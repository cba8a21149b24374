// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqliteCatalog.h"

#include "catalog/CaseFold.h"
#include "catalog/LikePattern.h"

#include <QCollator>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace bench {

namespace {

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

QStringView textOf(sqlite3_value* v)
{
    const void* data = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    return QStringView(static_cast<const char16_t*>(data), bytes / 2);
}

// like(pattern, text): the pattern is compiled once per statement (SQLite keeps it as
// auxiliary data of the constant argument); NULL text gives NULL, which is not true.
void jetLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* pattern = static_cast<catalog::LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        QString error;
        auto compiled = catalog::LikePattern::compile(textOf(argv[0]), &error);
        if (!compiled) {
            sqlite3_result_error(ctx, error.toUtf8().constData(), -1);
            return;
        }
        pattern = new catalog::LikePattern(std::move(*compiled));
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<catalog::LikePattern*>(p); });
        pattern = static_cast<catalog::LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            sqlite3_result_error(ctx, "out of memory", -1);
            return;
        }
    }
    auto* folded = static_cast<QString*>(sqlite3_user_data(ctx));
    const QStringView text = textOf(argv[1]);
    folded->resize(text.size());
    char16_t* out = reinterpret_cast<char16_t*>(folded->data());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = catalog::foldChar(text[i].unicode());
    sqlite3_result_int(ctx, pattern->matches(*folded) ? 1 : 0);
}

int collate(void* collator, int n1, const void* s1, int n2, const void* s2)
{
    return static_cast<QCollator*>(collator)->compare(QStringView(static_cast<const char16_t*>(s1), n1 / 2),
                                                      QStringView(static_cast<const char16_t*>(s2), n2 / 2));
}

int collateFolded(void*, int n1, const void* s1, int n2, const void* s2)
{
    const auto* a = static_cast<const char16_t*>(s1);
    const auto* b = static_cast<const char16_t*>(s2);
    const int la = n1 / 2, lb = n2 / 2;
    for (int i = 0; i < la && i < lb; ++i) {
        const char16_t fa = catalog::foldChar(a[i]), fb = catalog::foldChar(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

}  // namespace

SqliteCatalog::SqliteCatalog(const catalog::Catalog& cat)
{
    check(sqlite3_open(":memory:", &m_db), m_db, "open");
    auto* collator = new QCollator(QLocale(QLocale::Dutch, QLocale::Netherlands));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    check(sqlite3_create_collation_v2(m_db, "KORVALIS", SQLITE_UTF16, collator, collate,
                                      [](void* c) { delete static_cast<QCollator*>(c); }),
          m_db, "collation");
    check(sqlite3_create_collation_v2(m_db, "FOLDED", SQLITE_UTF16, nullptr, collateFolded, nullptr), m_db,
          "collation");
    auto* buffer = new QString;
    check(sqlite3_create_function_v2(m_db, "like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, buffer, jetLike,
                                     nullptr, nullptr, [](void* b) { delete static_cast<QString*>(b); }),
          m_db, "like");

    check(sqlite3_exec(m_db,
                       "CREATE TABLE DatenbankCD1 (Leitzahl TEXT, Produkt TEXT, Preis TEXT, Autor TEXT, "
                       "RegAdresse TEXT, Kategorie TEXT, CD TEXT, Beschreibung TEXT, Homepage TEXT); BEGIN",
                       nullptr, nullptr, nullptr),
          m_db, "create");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(m_db, "INSERT INTO DatenbankCD1 VALUES (?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr), m_db,
          "prepare");
    for (int row = 0; row < cat.rowCount(); ++row) {
        for (int f = 0; f < catalog::FieldCount; ++f) {
            const auto field = catalog::Field(f);
            if (cat.isNull(row, field)) {
                sqlite3_bind_null(insert, f + 1);
            } else {
                const QStringView v = cat.view(row, field);
                sqlite3_bind_text16(insert, f + 1, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
            }
        }
        check(sqlite3_step(insert), m_db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), m_db, "commit");
}

SqliteCatalog::~SqliteCatalog()
{
    sqlite3_close(m_db);
}

std::vector<int> SqliteCatalog::select(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr), m_db, "prepare");
    std::vector<int> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.push_back(int(sqlite3_column_int64(stmt, 0) - 1));
    sqlite3_finalize(stmt);
    check(rc, m_db, "step");
    return rows;
}

}  // namespace bench

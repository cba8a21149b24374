// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small catalog in memory and a query runner that knows a few query texts by heart:
// the record set's contract does not depend on what a query means.

#include "model/catalog/Catalog.h"
#include "model/catalog/Query.h"
#include "tests/support/CatalogBuilder.h"

#include <QHash>

namespace sample {

// Row i: Leitzahl "<100+i>", Produkt "Spiel <i>", Preis "<i> Euro", Autor "Autor <i>",
// RegAdresse "a<i>@example.org", Kategorie "<1 + i % 10>", CD "<1 + i % 2>", Beschreibung,
// Homepage; every seventh row has no Autor (NULL).
inline catalog::Catalog makeCatalog(int rows) {
    return testing::CatalogBuilder()
        .rows(rows,
              [](int i) -> testing::CatalogBuilder::Row {
                  const QString n = QString::number(i);
                  return {QString::number(100 + i),
                          QStringLiteral("Spiel ") + n,
                          n + QStringLiteral(" Euro"),
                          i % 7 != 3 ? testing::Value(QStringLiteral("Autor ") + n) : nullptr,
                          QStringLiteral("a%1@example.org").arg(i),
                          QString::number(1 + i % 10),
                          QString::number(1 + i % 2),
                          QStringLiteral("Beschreibung ") + n,
                          QStringLiteral("www.spiel%1.example").arg(i)};
              })
        .catalog();
}

class ListedQueries final : public catalog::QueryRunner {
public:
    QHash<QString, std::vector<int>> results;
    QStringList ran;
    catalog::QueryResult run(const QString& sql) override {
        ran << sql;
        const auto it = results.constFind(sql);
        if (it == results.constEnd()) return {false, {}, QStringLiteral("Syntax error in query: ") + sql};
        return {true, it.value(), {}};
    }
};

inline std::vector<int> range(int from, int to) {  // [from, to)
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

}  // namespace sample

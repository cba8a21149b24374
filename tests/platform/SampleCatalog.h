// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small catalog in memory and a query runner that knows a few query texts by heart:
// the record set's contract does not depend on what a query means.

#include "catalog/Catalog.h"
#include "catalog/Query.h"

#include <QHash>

namespace sample {

// Row i: Leitzahl "<100+i>", Produkt "Spiel <i>", Preis "<i> Euro", Autor "Autor <i>",
// RegAdresse "a<i>@example.org", Kategorie "<1 + i % 10>", CD "<1 + i % 2>", Beschreibung,
// Homepage; every seventh row has no Autor (NULL).
inline catalog::Catalog makeCatalog(int rows) {
    using catalog::Field;
    std::vector<catalog::Item> items;
    items.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        catalog::Item it;
        const QString n = QString::number(i);
        it.set(Field::Leitzahl, QString::number(100 + i));
        it.set(Field::Produkt, QStringLiteral("Spiel ") + n);
        it.set(Field::Preis, n + QStringLiteral(" Euro"));
        if (i % 7 != 3) it.set(Field::Autor, QStringLiteral("Autor ") + n);
        it.set(Field::RegAdresse, QStringLiteral("a%1@example.org").arg(i));
        it.set(Field::Kategorie, QString::number(1 + i % 10));
        it.set(Field::CD, QString::number(1 + i % 2));
        it.set(Field::Beschreibung, QStringLiteral("Beschreibung ") + n);
        it.set(Field::Homepage, QStringLiteral("www.spiel%1.example").arg(i));
        items.push_back(std::move(it));
    }
    return catalog::Catalog(std::move(items));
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

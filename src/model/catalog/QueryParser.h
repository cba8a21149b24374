// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Item.h"
#include "model/catalog/LikePattern.h"

#include <QString>

#include <optional>
#include <vector>

namespace catalog {

struct Condition {
    enum class Op { Like, Equals };
    Field field = Field::Leitzahl;
    Op op = Op::Like;
    QString text;                        // the quoted text, '' already made one '
    QString foldedText;                  // Equals: the text case-folded
    std::optional<LikePattern> pattern;  // Like: the compiled pattern
};

struct ParsedQuery {
    std::vector<Condition> conditions;  // joined by AND
    std::vector<Field> order;           // ascending, first field first
};

// Reads the query texts the menus build, and only their shapes:
//   SELECT * FROM DatenbankCD1 ORDER BY f [, f] [ASC]
//   SELECT * FROM DatenbankCD1 where c [AND c [AND c]] [ORDER BY f [, f] [ASC]]
// with c either "field LIKE 'pattern'" or "field = 'text'". Keywords, the table and the
// field names are read without regard to letter case. nullopt and *error otherwise.
std::optional<ParsedQuery> parseQuery(QStringView sql, QString* error);

}  // namespace catalog

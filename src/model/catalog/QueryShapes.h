// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/QueryParser.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace catalog {

// Reads query texts as parseQuery does, each shape once. The menus send a few shapes of
// text that differ only in their quoted texts (the item number of D1, the search texts
// of S3 and S5): a text's shape is the text with every quoted text emptied. A shape read
// before costs a search for its quotes and a compare of the text between them; its quoted
// texts go into the conditions read then (each condition holds exactly one, in the order
// of the text), written over the texts of the last query of that shape so that a query
// read again allocates nothing it can reuse.
class QueryShapes {
public:
    // The query of `sql`, valid until the next call; nullptr and *error when it is none.
    const ParsedQuery* parse(QStringView sql, QString* error);

private:
    struct Shape {
        QString text;          // the text with each quoted text emptied ('')
        qsizetype quotes = 0;  // its quoted texts
        ParsedQuery query;     // its conditions, holding the texts of the last text read
    };
    static constexpr size_t MaxShapes = 32;
    std::vector<Shape> m_shapes;            // the shape read last first
    std::optional<ParsedQuery> m_unshaped;  // a query whose conditions do not hold one text each
};

}  // namespace catalog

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
// before costs a scan for its quotes; its quoted texts go into the conditions read then
// (each condition holds exactly one, in the order of the text).
class QueryShapes {
public:
    std::optional<ParsedQuery> parse(QStringView sql, QString* error);

private:
    struct Shape {
        size_t hash = 0;
        QString text;       // the text with each quoted text emptied ('')
        ParsedQuery query;  // its conditions without their texts
    };
    static constexpr size_t MaxShapes = 32;
    std::vector<Shape> m_shapes;
};

}  // namespace catalog

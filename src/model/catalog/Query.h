// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

namespace catalog {

// What running one query text gives: the matching rows (indices into the Catalog) in the
// query's order, or an error that says why the text was not accepted.
struct QueryResult {
    bool ok = false;
    std::vector<int> rows;
    QString error;
};

// Runs the query texts the menus build (SELECT * FROM DatenbankCD1 ...).
class QueryRunner {
public:
    virtual ~QueryRunner() = default;
    virtual QueryResult run(const QString& sql) = 0;
};

}  // namespace catalog

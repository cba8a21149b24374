// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace catalog {

// What running one query text gives: the matching rows (indices into the Catalog) in the
// query's order, or an error that says why the text was not accepted.
struct QueryResult {
    bool ok = false;
    std::vector<int> rows;
    QString error;
};

// Rows of a result that several hold at once (the engine keeps its last result, each list
// form's record set its own, and a result that is a whole order is that order itself): at
// 500,000 rows a copy each is 2 MB. Never changed once made; never null in a result.
using SharedRows = std::shared_ptr<const std::vector<int>>;

struct SharedQueryResult {
    bool ok = false;
    SharedRows rows;
    QString error;
};

// Runs the query texts the menus build (SELECT * FROM DatenbankCD1 ...).
class QueryRunner {
public:
    virtual ~QueryRunner() = default;
    virtual QueryResult run(const QString& sql) = 0;
    // The same query, its rows shared with whoever holds them already instead of copied. A
    // runner that keeps no rows of its own hands over run's.
    virtual SharedQueryResult runShared(const QString& sql) {
        QueryResult r = run(sql);
        return {r.ok, std::make_shared<const std::vector<int>>(std::move(r.rows)), std::move(r.error)};
    }
};

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"
#include "model/catalog/CatalogIndexes.h"
#include "model/catalog/Query.h"
#include "model/catalog/QueryParser.h"
#include "model/catalog/QueryShapes.h"

#include <QLocale>
#include <QVarLengthArray>

#include <optional>
#include <utility>

namespace catalog {

// Runs the menus' query texts on the in-memory catalog, with the meaning Jet gives them:
// LIKE with letter case ignored, NULL matching no pattern, '=' ignoring case, ascending
// order with NULL first and text collated for the locale without regard to case, rows equal
// in every sort field in catalog order.
class QueryEngine : public QueryRunner {
public:
    struct Options {
        // Sorting follows this locale; the program speaks Dutch.
        QLocale collationLocale = QLocale(QLocale::Dutch, QLocale::Netherlands);
        // Filter the previous result when a query can only narrow it (typing one more
        // letter). Off only to measure the full path.
        bool narrowing = true;
        // Give the previous result again when the same query text comes twice in a row (a
        // clear raises the same query more than once). Off only to measure the full path.
        bool reuse = true;
        // Build a trigram index of the names with the standard orders, and search them for
        // a literal of three letters and more in the blocks of rows it leaves. Off only to
        // compare with the whole-column search and to measure it.
        bool substringIndex = true;
        // A LIKE search over a column of this many characters and more goes in parts side
        // by side on Qt's thread pool, one per this many characters (at most MaxScanParts);
        // 0 searches every column on the calling thread alone. A part of 2 M characters
        // takes about 0.2 ms, a hundred times what handing it to a pool thread costs: the
        // names of 500,000 rows go in three parts, the descriptions of 50,000 in four.
        size_t parallelScanChars = size_t(2) << 20;
    };
    static constexpr size_t MaxScanParts = 4;

    explicit QueryEngine(const Catalog& catalog) : QueryEngine(catalog, Options()) {}
    QueryEngine(const Catalog& catalog, Options options);

    QueryResult run(const QString& sql) override;
    SharedQueryResult runShared(const QString& sql) override;

    // Builds what the menus' standard orders need now instead of at their first query.
    void prepareStandardOrders();
    size_t indexMemoryBytes() const { return m_indexes.memoryBytes(); }

private:
    // The conditions of a query, cheapest first (the menus join at most three).
    using Conditions = QVarLengthArray<const Condition*, 4>;
    std::vector<int> select(const ParsedQuery& q);
    bool narrows(const ParsedQuery& q) const;
    // Sets of rows are either row lists or a bit per row (see scan).
    void filter(const Condition& c, std::vector<int>* rows);
    void filter(const Condition& c, std::vector<uint64_t>* bits);
    std::vector<uint64_t> scan(const Condition& c);
    // A condition the trigram index answers, with the blocks of rows that can hold it.
    struct IndexedSearch {
        const Condition* condition = nullptr;
        std::vector<uint64_t> blocks;  // a bit per block of TrigramIndex::BlockRows rows
        size_t rowsToSearch = 0;       // the rows in those blocks, at most
    };
    std::optional<IndexedSearch> indexedSearch(const Conditions& conditions) const;
    std::vector<uint64_t> searchBlocks(const IndexedSearch& search) const;
    bool holds(const Condition& c, const TextColumn& column, int row) const;
    std::vector<int> inOrder(std::vector<int> rows, const std::vector<Field>& order);
    std::vector<int> inOrder(const std::vector<uint64_t>& chosen, const std::vector<Field>& order);

    const Catalog& m_catalog;
    Options m_options;
    CatalogIndexes m_indexes;
    QueryShapes m_shapes;

    // The last query run, kept for narrowing and reuse.
    // Its rows are shared once someone asked for them so (runShared); until then a plain
    // copy, which is what run() costs anyway (a lookup of one row takes no extra block).
    struct Last {
        QString text;
        ParsedQuery query;
        SharedRows shared;
        std::vector<int> own;
        const std::vector<int>& rows() const { return shared ? *shared : own; }
        const SharedRows& share() {
            if (!shared) shared = std::make_shared<const std::vector<int>>(std::exchange(own, {}));
            return shared;
        }
    };
    // The rows of a query run (not reused): every row in an order is that order's own.
    SharedRows orderItself(const ParsedQuery& q);
    std::optional<Last> m_last;
};

}  // namespace catalog

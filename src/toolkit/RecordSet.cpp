// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/RecordSet.h"

namespace platform {

RecordSet::RecordSet(const catalog::Catalog& catalog, catalog::QueryRunner& queries, QObject* parent)
    : QObject(parent), m_catalog(catalog), m_queries(queries) {}

bool RecordSet::refresh(QString* error) {
    catalog::SharedQueryResult result = m_queries.runShared(m_source);
    if (!result.ok) {
        m_lastError =
            result.error.isEmpty() ? QStringLiteral("the query was not accepted: %1").arg(m_source) : result.error;
        if (error) *error = m_lastError;
        Q_EMIT queryFailed(m_lastError);
        return false;
    }
    m_lastError.clear();
    if (!result.rows) result.rows = std::make_shared<const std::vector<int>>();
    // Rows outside the catalog would read past its end: leave them out (looked for first
    // in one pass without a branch, as there hardly ever are any).
    const unsigned end = unsigned(m_catalog.rowCount());
    bool outside = false;
    for (int i : *result.rows) outside |= unsigned(i) >= end;
    if (outside) {
        auto inside = std::make_shared<std::vector<int>>(*result.rows);
        std::erase_if(*inside, [&](int i) { return unsigned(i) >= end; });
        result.rows = std::move(inside);
    }
    // The same rows again (a clear raises the same query twice): the grid keeps its rows
    // and starts at the first row as after a new list. Either way the runner's rows are
    // kept, which it may share.
    const bool same = result.rows == m_rows || *result.rows == *m_rows;
    if (!same) Q_EMIT rowsAboutToBeReplaced();
    m_rows = std::move(result.rows);
    m_current = m_rows->empty() ? -1 : 0;
    if (same)
        Q_EMIT rowsRefreshedAsTheyWere();
    else
        Q_EMIT rowsReplaced();
    notifyCurrentChanged();
    return true;
}

bool RecordSet::setCurrentRow(int row) {
    if (row < 0 || row >= rowCount()) return false;
    if (row == m_current) return true;
    m_current = row;
    notifyCurrentChanged();
    return true;
}

void RecordSet::notifyCurrentChanged() {
    const quint64 move = ++m_moves;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        // A copy: a sink may bind further controls while it runs.
        const Binding b = m_bindings[i];
        b.sink(text(b.field));
        if (m_moves != move) return;  // a handler moved the record; that round has told everyone
    }
    Q_EMIT currentRowChanged(m_current);
}

int RecordSet::catalogIndex(int row) const {
    if (row < 0 || row >= rowCount()) return -1;
    return (*m_rows)[static_cast<size_t>(row)];
}

QString RecordSet::text(catalog::Field field) const { return text(m_current, field); }

QString RecordSet::text(int row, catalog::Field field) const {
    const int i = catalogIndex(row);
    return i < 0 ? QString() : m_catalog.text(i, field);
}

void RecordSet::bindText(catalog::Field field, TextSink sink) {
    m_bindings.push_back({field, sink});
    sink(text(field));
}

}  // namespace platform

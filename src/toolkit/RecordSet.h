// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The data control of a list form: a record source (query text), the rows it found in
// the query's order, and the current record. Bound controls follow the current record.
//
// Order of events when the current record changes (by a refresh, by the grid or by
// code): every bound control is given its new text first, in binding order, then
// currentRowChanged is emitted (the grid's row-change event hangs on that, so it comes
// last). A refresh always counts as a change of the current record.

#include "model/catalog/Catalog.h"
#include "model/catalog/Query.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class RecordSet : public QObject {
    Q_OBJECT
public:
    using TextSink = std::function<void(const QString&)>;

    RecordSet(const catalog::Catalog& catalog, catalog::QueryRunner& queries, QObject* parent = nullptr);

    void setRecordSource(const QString& sql) { m_source = sql; }
    QString recordSource() const { return m_source; }

    // Runs the record source. On success the rows are replaced and the first row (or
    // none) becomes current. A rejected query keeps the rows and the current record,
    // emits queryFailed and returns false with the reason in *error.
    bool refresh(QString* error = nullptr);
    QString lastError() const { return m_lastError; }

    int rowCount() const { return static_cast<int>(m_rows->size()); }
    bool isEmpty() const { return m_rows->empty(); }
    // -1 when there is no current record.
    int currentRow() const { return m_current; }
    bool hasCurrent() const { return m_current >= 0; }
    // Makes row current (no events when it already is); false when out of range.
    bool setCurrentRow(int row);

    // Field text of the current record; empty when there is none (NULL reads as empty).
    QString text(catalog::Field field) const;
    QString text(int row, catalog::Field field) const;
    // Index of the row's record in the catalog; -1 out of range.
    int catalogIndex(int row) const;
    const catalog::Catalog& catalog() const { return m_catalog; }

    // The sink receives the field's text of the current record whenever the current
    // record changes (once at once, with the present text).
    void bindText(catalog::Field field, TextSink sink);

Q_SIGNALS:
    // A refresh that gives other rows replaces them between these two; one that gives the
    // same rows in the same order says so instead.
    void rowsAboutToBeReplaced();
    void rowsReplaced();
    void rowsRefreshedAsTheyWere();
    void currentRowChanged(int row);
    void queryFailed(const QString& error);

private:
    void notifyCurrentChanged();

    const catalog::Catalog& m_catalog;
    catalog::QueryRunner& m_queries;
    QString m_source;
    QString m_lastError;
    // Shared with the query runner's own (see catalog::SharedRows).
    catalog::SharedRows m_rows = std::make_shared<const std::vector<int>>();
    int m_current = -1;
    struct Binding {
        catalog::Field field;
        TextSink sink;
    };
    std::vector<Binding> m_bindings;
    quint64 m_moves = 0;  // counts current-record changes, so a nested move ends an outer round
};

}  // namespace platform

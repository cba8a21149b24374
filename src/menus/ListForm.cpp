// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/ListForm.h"

#include "services/Log.h"

namespace shell {

namespace {

const QString Aktiv = QStringLiteral("1");
const QString Fertig = QStringLiteral("0");

}  // namespace

ListForm::ListForm(const platform::FormLayout& layout, Context& context, Frame& frame)
    : MenuForm(layout, context, frame), m_data1(context.catalog, context.queries) {}

ListForm::~ListForm() = default;

void ListForm::runQuery(const QString& sql) {
    const QString previous = m_data1.recordSource();
    m_data1.setRecordSource(sql);
    QString error;
    if (!m_data1.refresh(&error)) {
        // The rows and the current record stay; so does the query that made them.
        m_data1.setRecordSource(previous);
        platform::logLine(QStringLiteral("%1: the query was rejected: %2").arg(name(), error));
        return;
    }
    queryTaken(sql);
}

void ListForm::chooseCategory(platform::ListInput& otherList, const std::function<void()>& query) {
    QString& aktiv = m_ctx.state.KategorieWahlAktiv;
    if (aktiv == Aktiv) return;  // the other list is clearing this one
    aktiv = Aktiv;
    otherList.setPosition(-1);
    query();
    aktiv = Fertig;
}

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
// The search menu's inputs: the two search boxes, the two category lists, the clear, the
// sort and copy hot spots, the focus rules and the deferred detail view.

#include "model/catalog/Categories.h"
#include "model/catalog/QueryTexts.h"
#include "services/Log.h"
#include "menus/search/Form1.h"
#include "menus/search/SearchMenuLayout.h"
#include "menus/Navigation.h"

namespace search {

using platform::ctl;

namespace q = catalog::queries;

namespace {
const QString Aktiv = QStringLiteral("1");
const QString Fertig = QStringLiteral("0");
}  // namespace

void Form1::runQuery(const QString& sql) {
    const QString previous = m_data1.recordSource();
    const QString previousLast = m_ctx.state.LetzteAbfrage;
    m_data1.setRecordSource(sql);
    m_ctx.state.LetzteAbfrage = sql;
    QString error;
    if (!m_data1.refresh(&error)) {
        // The rows and the current record stay; so do the query that made them.
        m_data1.setRecordSource(previous);
        m_ctx.state.LetzteAbfrage = previousLast;
        platform::logLine(QStringLiteral("%1: the query was rejected: %2").arg(name(), error));
    }
}

void Form1::Text2_Change() {
    m_ctx.state.SuchfeldMitFokus = QStringLiteral("Text2");
    const int k = m_kategorieauswahl->position();
    runQuery(k > 0 ? q::s2(m_text2->text(), k) : q::s3(m_text2->text()));
}

void Form1::Text3_Change() {
    m_ctx.state.SuchfeldMitFokus = QStringLiteral("Text3");
    const int k = m_kategorieauswahl->position();
    runQuery(k > 0 ? q::s4(m_text3->text(), m_text2->text(), k) : q::s5(m_text3->text(), m_text2->text()));
}

void Form1::Kategorieauswahl_Click() {
    QString& aktiv = m_ctx.state.KategorieWahlAktiv;
    if (aktiv == Aktiv) return;
    aktiv = Aktiv;
    m_kategorieauswahl1->setPosition(-1);
    Text3_Change();
    aktiv = Fertig;
}

void Form1::Kategorieauswahl1_Click() {
    QString& aktiv = m_ctx.state.KategorieWahlAktiv;
    if (aktiv == Aktiv) return;
    aktiv = Aktiv;
    m_kategorieauswahl->setPosition(-1);
    const int k = catalog::categoryCode(catalog::CategoryList::Kategorieauswahl1, m_kategorieauswahl1->position());
    runQuery(q::s4(m_text3->text(), m_text2->text(), k));
    m_grid->redraw();
    aktiv = Fertig;
}

void Form1::SucheLöschenAufrufen_Click() {
    m_text2->setText(QString());
    m_text3->setText(QString());
    // Setting the list always raises its click, also at the position it already has, so
    // a clear always ends with S5.
    m_kategorieauswahl->setPosition(0);
}

void Form1::sortBy(QString (*query)(const QString& n), platform::ControlName highlight) {
    SucheLöschenAufrufen_Click();
    runQuery(query(m_text2->text()));  // built after the clear: N is empty by now
    controls().hide(highlight);
}

void Form1::ProduktAufrufen_Click() { sortBy(q::s6, ctl<searchMenuLayout>("Produkt")); }
void Form1::AutorAufrufen_Click() { sortBy(q::s7, ctl<searchMenuLayout>("Autor")); }
void Form1::CD1Aufrufen_Click() {
    sortBy([](const QString&) { return q::s8(); }, ctl<searchMenuLayout>("CD1"));
}
void Form1::CD2Aufrufen_Click() {
    sortBy([](const QString&) { return q::s9(); }, ctl<searchMenuLayout>("CD2"));
}

void Form1::RechterPfeilAufrufen_Click() {
    m_text3->setText(m_text2->text());
    controls().hide(ctl<searchMenuLayout>("RechterPfeil"));
}

void Form1::focusSearchBox(const QString& which) {
    if (which == QLatin1String("Text2"))
        m_text2->takeFocus();
    else if (which == QLatin1String("Text3"))
        m_text3->takeFocus();
}

void Form1::DBGrid_RowColChange() {
    controls().hide(ctl<searchMenuLayout>("DBGrid"));
    controls().show(ctl<searchMenuLayout>("DBGrid"));
    focusSearchBox(m_ctx.state.SuchfeldMitFokus);  // a box that cannot take it: nothing said
}

void Form1::DBGrid_DblClick() { shell::Navigation::startDetailDelay(*this); }

}  // namespace search

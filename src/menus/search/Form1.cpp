// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/search/Form1.h"

#include "menus/ItemActions.h"
#include "menus/ListFormParts.h"
#include "menus/Navigation.h"
#include "menus/search/SearchMenuLayout.h"
#include "model/catalog/Categories.h"
#include "model/catalog/QueryTexts.h"
#include "services/Log.h"
#include "services/cd/CdLookup.h"
#include "toolkit/Bindings.h"

namespace search {

using platform::ctl;

namespace q = catalog::queries;

Form1::Form1(shell::Context& context, shell::Frame& frame) : ListForm(searchMenuLayout, context, frame) {
    createInputs();
    bindRecord();
    connectHandlers();
}

Form1::~Form1() = default;

void Form1::createInputs() {
    platform::FormViewSeam& v = *view();
    m_text2 = &v.hostTextBox(ctl<searchMenuLayout>("Text2"), shell::ListFormInputColours);
    m_text3 = &v.hostTextBox(ctl<searchMenuLayout>("Text3"), shell::ListFormInputColours);
    m_kategorieauswahl =
        &shell::hostCategoryList(v, ctl<searchMenuLayout>("Kategorieauswahl"), catalog::CategoryList::Kategorieauswahl);
    m_kategorieauswahl1 = &shell::hostCategoryList(v, ctl<searchMenuLayout>("Kategorieauswahl1"),
                                                   catalog::CategoryList::Kategorieauswahl1);
    m_grid = &v.hostGrid(ctl<searchMenuLayout>("DBGrid"), m_data1);
}

void Form1::bindRecord() {
    platform::FormEngine& c = controls();
    platform::bindCaption(m_data1, catalog::Field::Beschreibung, c, ctl<searchMenuLayout>("Label1"));
    platform::bindCaption(m_data1, catalog::Field::Kategorie, c, ctl<searchMenuLayout>("Label7"));
    platform::bindCaption(m_data1, catalog::Field::Homepage, c, ctl<searchMenuLayout>("Browser_URL"));
    // Last, so that Restart finds every other bound control on the new record.
    m_data1.bindText(catalog::Field::Leitzahl, [this](const QString& text) {
        if (controls().control(ctl<searchMenuLayout>("Leitzahl")).caption == text) return;
        controls().setCaption(ctl<searchMenuLayout>("Leitzahl"), text);
        Leitzahl_Change();
    });
}

void Form1::connectHandlers() {
    m_text2->onChange([this] { Text2_Change(); });
    m_text3->onChange([this] { Text3_Change(); });
    m_kategorieauswahl->onClick([this] { Kategorieauswahl_Click(); });
    m_kategorieauswahl1->onClick([this] { Kategorieauswahl1_Click(); });
    m_grid->onRowColChange([this] { DBGrid_RowColChange(); });
    m_grid->onDblClick([this] { DBGrid_DblClick(); });

    platform::FormEngine& c = controls();
    c.onClick(ctl<searchMenuLayout>("SucheLöschenAufrufen"), [this] {
        SucheLöschenAufrufen_Click();
        controls().hide(ctl<searchMenuLayout>("SucheLöschen"));
    });
    c.onClick(ctl<searchMenuLayout>("ProduktAufrufen"), [this] { ProduktAufrufen_Click(); });
    c.onClick(ctl<searchMenuLayout>("AutorAufrufen"), [this] { AutorAufrufen_Click(); });
    c.onClick(ctl<searchMenuLayout>("CD1Aufrufen"), [this] { CD1Aufrufen_Click(); });
    c.onClick(ctl<searchMenuLayout>("CD2Aufrufen"), [this] { CD2Aufrufen_Click(); });
    c.onClick(ctl<searchMenuLayout>("RechterPfeilAufrufen"), [this] { RechterPfeilAufrufen_Click(); });
    actions::connectItemActions(*this, actions::searchMenuActions, m_ctx);
}

// ---- load and activation --------------------------------------------------------------

void Form1::Form_Load() {
    // A step that fails does not stop the next: each meets its own failure. No printer
    // list crosses printing out, a face that cannot be had is reported, a rejected query
    // is reported and leaves the rows as they were. Anything else is a fault of the program
    // and is not caught here.
    actions::checkPrinter(*this, m_ctx);
    chooseSkin();
    runQuery(catalog::queries::s1());
    m_kategorieauswahl->setPosition(0);
    cd::CdLaufwerkeSuchen(m_ctx.state, m_ctx.platform.drives);
    Restart();
}

void Form1::Form_Activate() {
    activationStep(false);
    m_ctx.state.SuchfeldMitFokus = QStringLiteral("Text2");
    m_text2->takeFocus();  // not possible while the form is not shown yet; nothing is said
    controls().hide(ctl<searchMenuLayout>("DBGrid"));
    if (!cutHighlightImages()) platform::logLine(name() + QStringLiteral(": ") + lastCutError());
    setFrameCaption();
    controls().show(ctl<searchMenuLayout>("DBGrid"));
}

void Form1::Restart() { actions::Restart(*this, actions::searchMenuActions, m_ctx); }

void Form1::Leitzahl_Change() {
    m_ctx.state.AktuelleLeitzahl = controls().control(ctl<searchMenuLayout>("Leitzahl")).caption;
    Restart();
}

void Form1::queryTaken(const QString& sql) { m_ctx.state.LetzteAbfrage = sql; }

// ---- the search boxes, the category lists and the sort hot spots ------------------------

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
    chooseCategory(*m_kategorieauswahl1, [this] { Text3_Change(); });
}

void Form1::Kategorieauswahl1_Click() {
    chooseCategory(*m_kategorieauswahl, [this] {
        const int k = catalog::categoryCode(catalog::CategoryList::Kategorieauswahl1, m_kategorieauswahl1->position());
        runQuery(q::s4(m_text3->text(), m_text2->text(), k));
        m_grid->redraw();
    });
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

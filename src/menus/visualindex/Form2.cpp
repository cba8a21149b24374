// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/visualindex/Form2.h"

#include "menus/ItemActions.h"
#include "model/catalog/Categories.h"
#include "model/catalog/QueryTexts.h"
#include "services/cd/CdLookup.h"
#include "toolkit/Bindings.h"
#include "services/Log.h"
#include "toolkit/PictureLoader.h"
#include "menus/ListFormParts.h"
#include "menus/Navigation.h"
#include "toolkit/FaceResources.h"
#include "toolkit/skin/MenuFaces.h"
#include "menus/visualindex/VisualIndexLayout.h"

namespace visualindex {

using platform::ctl;

namespace q = catalog::queries;

namespace {

const QString RebuildTimer = QStringLiteral("SetFirstEintragTimer");

}  // namespace

Form2::Form2(shell::Context& context, shell::Frame& frame)
    : ListForm(visualIndexLayout, context, frame), m_prefetch(m_pictures, context.platform.fileSystem),
      m_placeholder(skin::placeholderPicture(skin::FramePlaceholderId, controls().devicePixelRatio())) {
    createInputs();
    bindRecord();
    connectHandlers();
}

Form2::~Form2() = default;

QSize Form2::pictureDecodeSize() const { return controls().deviceRect(ctl<visualIndexLayout>("Bild1Picture")).size(); }

void Form2::createInputs() {
    platform::FormViewSeam& v = *view();
    m_kategorieauswahl = &shell::hostCategoryList(v, ctl<visualIndexLayout>("Kategorieauswahl"),
                                                  catalog::CategoryList::Kategorieauswahl);
    m_kategorieauswahl1 = &shell::hostCategoryList(v, ctl<visualIndexLayout>("Kategorieauswahl1"),
                                                   catalog::CategoryList::Kategorieauswahl1);
    m_grid = &v.hostGrid(ctl<visualIndexLayout>("DBGrid"), m_data1);

    // The frames stretch whatever they are given (the placeholder is smaller).
    for (int i = 1; i <= PictureFrames; ++i) controls().setStretch(framePictures[i - 1], true);
}

void Form2::bindRecord() {
    platform::FormEngine& c = controls();
    platform::bindCaption(m_data1, catalog::Field::Kategorie, c, ctl<visualIndexLayout>("Label7"));
    platform::bindCaption(m_data1, catalog::Field::Homepage, c, ctl<visualIndexLayout>("Browser_URL"));
    // Last, so that Restart finds every other bound control on the new record.
    m_data1.bindText(catalog::Field::Leitzahl, [this](const QString& text) { setLeitzahl(text); });
}

void Form2::connectHandlers() {
    m_kategorieauswahl->onClick([this] { Kategorieauswahl_Click(); });
    m_kategorieauswahl1->onClick([this] { Kategorieauswahl1_Click(); });
    m_grid->onRowColChange([this] { DBGrid_RowColChange(); });
    m_grid->onScroll([this] { DBGrid_Scroll(); });
    m_grid->onDblClick([this] { DBGrid_DblClick(); });

    platform::FormEngine& c = controls();
    c.onClick(ctl<visualIndexLayout>("CD1Aufrufen"), [this] { CD1Aufrufen_Click(); });
    c.onClick(ctl<visualIndexLayout>("CD2Aufrufen"), [this] { CD2Aufrufen_Click(); });
    c.onClick(ctl<visualIndexLayout>("ProduktAufrufen"), [this] { ProduktAufrufen_Click(); });
    c.onBackgroundMouseMove([this] { Form_MouseMove(); });
    c.onMouseMove(ctl<visualIndexLayout>("ZuruckAufrufen"),
                  [this] { controls().repaint(ctl<visualIndexLayout>("zuruck")); });
    for (int i = 1; i <= PictureFrames; ++i) {
        const platform::ControlName picture = framePictures[i - 1];
        c.onClick(picture, [this, i] { BildPicture_Click(i); });
        c.onDblClick(picture, [this, i] { BildPicture_DblClick(i); });
        c.onMouseMove(picture, [this, i] { BildPicture_MouseMove(i); });
    }
    actions::connectItemActions(*this, actions::visualIndexActions, m_ctx);

    timer(RebuildTimer).onTick([this] { SetFirstEintragTimer_Timer(); });
}

// ---- load and activation --------------------------------------------------------------

void Form2::Form_Load() {
    scheduleRebuild(rebuildDelay::AtLoad);  // the timer runs from the load on
    // A step that fails does not stop the next: each meets its own failure (as on the
    // search menu: no printer list, a face that cannot be had, a rejected query). Anything
    // else is a fault of the program and is not caught here.
    actions::checkPrinter(*this, m_ctx);
    chooseSkin();
    m_kategorieauswahl->setPosition(0);
    runQuery(q::v1());
    m_grid->redraw();
    cd::CdLaufwerkeSuchen(m_ctx.state, m_ctx.platform.drives);
    Restart();
}

void Form2::Form_Activate() {
    activationStep(false);
    controls().hide(ctl<visualIndexLayout>("DBGrid"));
    if (!cutHighlightImages()) platform::logLine(name() + QStringLiteral(": ") + lastCutError());
    setFrameCaption();
    controls().show(ctl<visualIndexLayout>("DBGrid"));
}

void Form2::Restart() { actions::Restart(*this, actions::visualIndexActions, m_ctx); }

void Form2::Form_MouseMove() {
    // The background rule has hidden the highlights and frames already.
    platform::FormEngine& c = controls();
    c.setCaption(ctl<visualIndexLayout>("AktuellesProgramm"),
                 c.control(ctl<visualIndexLayout>("AktuellesProgramm")).tag);
}

// ---- the list ---------------------------------------------------------------------------

void Form2::scheduleRebuild(int ms) { timer(RebuildTimer).setInterval(ms); }

void Form2::SetFirstEintragTimer_Timer() {
    timer(RebuildTimer).setInterval(0);
    BildseiteAufbauen();
    m_ctx.state.CdGewechselt = QStringLiteral("0");
}

// Also while the other list clears this one, the page is rebuilt after the choice.
void Form2::Kategorieauswahl_Click() {
    chooseCategory(*m_kategorieauswahl1, [this] {
        const int p = m_kategorieauswahl->position();
        runQuery(p > 0 ? q::v2(catalog::categoryCode(catalog::CategoryList::Kategorieauswahl, p)) : q::v3());
    });
    scheduleRebuild(rebuildDelay::CategoryList);
}

void Form2::Kategorieauswahl1_Click() {
    chooseCategory(*m_kategorieauswahl, [this] {
        const int p = m_kategorieauswahl1->position();
        if (p >= 0) runQuery(q::v4(catalog::categoryCode(catalog::CategoryList::Kategorieauswahl1, p)));
    });
    scheduleRebuild(rebuildDelay::CategoryList);
}

void Form2::byCd(const QString& sql, platform::ControlName highlight) {
    m_kategorieauswahl->setPosition(0);
    runQuery(sql);
    controls().hide(highlight);
    scheduleRebuild(rebuildDelay::ByCd);
}

void Form2::CD1Aufrufen_Click() { byCd(q::v5(), ctl<visualIndexLayout>("CD1")); }
void Form2::CD2Aufrufen_Click() { byCd(q::v6(), ctl<visualIndexLayout>("CD2")); }

void Form2::ProduktAufrufen_Click() {
    m_kategorieauswahl->setPosition(0);
    // Before the search menu has run a query there is no order to take over: the list
    // stays as it is.
    if (!m_ctx.state.LetzteAbfrage.isEmpty()) runQuery(q::v7(m_ctx.state.LetzteAbfrage));
    m_grid->redraw();
    scheduleRebuild(rebuildDelay::SearchMenuOrder);
}

// ---- the grid and the current item ---------------------------------------------------------

void Form2::DBGrid_RowColChange() {
    controls().hide(ctl<visualIndexLayout>("DBGrid"));
    controls().show(ctl<visualIndexLayout>("DBGrid"));
    m_grid->redraw();
    m_ctx.state.AktuelleLeitzahl = controls().control(ctl<visualIndexLayout>("Leitzahl")).caption;
    nameCurrentProgram(m_grid->currentCellText(0), QStringLiteral("Infobestand van "));
}

void Form2::DBGrid_Scroll() {
    m_grid->setCurrentRow(m_grid->topRow());  // an empty list has none: only the schedule
    scheduleRebuild(rebuildDelay::Scroll);
}

void Form2::DBGrid_DblClick() { shell::Navigation::startDetailDelay(*this); }

void Form2::setLeitzahl(const QString& itemNumber) {
    if (controls().control(ctl<visualIndexLayout>("Leitzahl")).caption == itemNumber) return;
    controls().setCaption(ctl<visualIndexLayout>("Leitzahl"), itemNumber);
    Leitzahl_Change();
}

void Form2::Leitzahl_Change() {
    m_ctx.state.AktuelleLeitzahl = controls().control(ctl<visualIndexLayout>("Leitzahl")).caption;
    Restart();
}

void Form2::nameCurrentProgram(const QString& programName, const QString& readmePrefix) {
    platform::FormEngine& c = controls();
    c.setTooltip(ctl<visualIndexLayout>("Readme"), readmePrefix + programName);
    c.setTooltip(ctl<visualIndexLayout>("Installieren"), QStringLiteral("Installatie van ") + programName);
    c.setCaption(ctl<visualIndexLayout>("AktuellesProgramm"), programName);
    c.setTag(ctl<visualIndexLayout>("AktuellesProgramm"), programName);
}

}  // namespace visualindex

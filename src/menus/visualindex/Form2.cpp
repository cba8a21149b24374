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

const QString Work = QStringLiteral("Work");
const QString NotChanged = QStringLiteral("0");
const QString DoubleClickHint = QStringLiteral("    Naar het detailvenster via een dubbelklik");

// Grid columns the page reads.
constexpr int ProgramNameColumn = 0;
constexpr int ItemNumberColumn = 6;

static_assert(std::size(framePictures) == PictureFrames && std::size(frameTexts) == PictureFrames);
// Frame i (1 .. PictureFrames): its picture and its hidden label.
platform::ControlName pictureOfFrame(int i) {
    Q_ASSERT(i >= 1 && i <= PictureFrames);
    return framePictures[i - 1];
}
platform::ControlName textOfFrame(int i) {
    Q_ASSERT(i >= 1 && i <= PictureFrames);
    return frameTexts[i - 1];
}

// Sets the busy mark for the time of one build, and clears it however the build ends.
class BuildingMark {
public:
    explicit BuildingMark(QString& status) : m_status(status) { m_status = Work; }
    ~BuildingMark() { m_status.clear(); }
    BuildingMark(const BuildingMark&) = delete;
    BuildingMark& operator=(const BuildingMark&) = delete;

private:
    QString& m_status;
};

}  // namespace

Form2::Form2(shell::Context& context, shell::Frame& frame)
    : ListForm(visualIndexLayout, context, frame),
      m_pagePictures(context.platform.fileSystem,
                     skin::placeholderPicture(skin::FramePlaceholderId, controls().devicePixelRatio())) {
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

// ---- the picture page -------------------------------------------------------------------

void Form2::BildseiteAufbauen() {
    platform::FormEngine& c = controls();
    shell::AppState& s = m_ctx.state;
    c.setCaption(ctl<visualIndexLayout>("DBGridTester"), QString::number(m_grid->visibleRowCount()));
    if (s.BildseiteStatus == Work) return;  // a build is under way
    const BuildingMark building(s.BildseiteStatus);

    for (int i = 1; i <= PictureFrames; ++i) c.hide(pictureOfFrame(i));
    const int n = c.control(ctl<visualIndexLayout>("DBGridTester")).caption.toInt();
    // The frames' screenshots are looked up first, so that those not decoded yet are
    // decoded side by side.
    QStringList screenshots;
    for (int i = 1; i <= PictureFrames && i <= n; ++i)
        screenshots.append(
            m_pagePictures.screenshotPath(s, m_grid->cellText(m_grid->visibleRow(i - 1), ItemNumberColumn)));
    m_pagePictures.decodeAll(screenshots, pictureDecodeSize());
    for (int i = 1; i <= PictureFrames && i <= n; ++i) {
        if (i == 1 && s.CdGewechselt == NotChanged) setLeitzahl(m_grid->cellText(m_grid->topRow(), ItemNumberColumn));
        const int row = m_grid->visibleRow(i - 1);
        const platform::ControlName label = textOfFrame(i);
        const platform::ControlName picture = pictureOfFrame(i);
        c.setCaption(label, m_grid->cellText(row, ProgramNameColumn));
        c.setTag(label, m_grid->cellText(row, ItemNumberColumn));
        c.setPicture(picture, m_pagePictures.picture(screenshots[i - 1], pictureDecodeSize()));
        const QString programName = c.control(label).caption;
        c.setTooltip(label, programName);
        c.setTooltip(picture, programName + DoubleClickHint);
        c.show(picture);
        c.repaint(picture);
    }

    if (s.CdGewechselt == NotChanged) {
        // Frame 1's item, also when no frame was filled: then the page before's.
        const platform::Control& frame1 = c.control(ctl<visualIndexLayout>("Bild1Text"));
        s.AktuelleLeitzahl = frame1.tag;
        c.setTooltip(ctl<visualIndexLayout>("Readme"), QStringLiteral("Infobestand van  ") + frame1.tooltip);
        c.setTooltip(ctl<visualIndexLayout>("Installieren"), QStringLiteral("Installatie van ") + frame1.tooltip);
        c.setCaption(ctl<visualIndexLayout>("AktuellesProgramm"), frame1.tooltip);
        c.setTag(ctl<visualIndexLayout>("AktuellesProgramm"), frame1.tooltip);
        setLeitzahl(frame1.tag);
    }
    Restart();
    prefetchNextPage();
}

void Form2::prefetchNextPage() {
    const int top = m_grid->topRow();
    if (top < 0) return;
    QStringList items;
    for (int row = top + PictureFrames; row < top + 2 * PictureFrames && row < m_data1.rowCount(); ++row)
        items << m_data1.text(row, catalog::Field::Leitzahl);
    m_pagePictures.prefetch(m_ctx.state, items, pictureDecodeSize());
}

// ---- selection ------------------------------------------------------------------------------

void Form2::BildPicture_MouseMove(int i) {
    // The hover rule has lit this frame and turned the others (and for frame 5 the
    // Produkt highlight) off.
    controls().setCaption(ctl<visualIndexLayout>("AktuellesProgramm"), controls().control(textOfFrame(i)).tooltip);
}

void Form2::selectFrame(int i) {
    const platform::Control& label = controls().control(textOfFrame(i));
    const QString itemNumber = label.tag;
    const QString programName = label.tooltip;
    m_ctx.state.AktuelleLeitzahl = itemNumber;
    setLeitzahl(itemNumber);
    nameCurrentProgram(programName, QStringLiteral("Infobestand van "));
}

void Form2::BildPicture_Click(int i) {
    selectFrame(i);
    m_grid->setCurrentVisibleRow(i - 1);  // visible already: the grid does not scroll
}

void Form2::BildPicture_DblClick(int i) {
    selectFrame(i);
    shell::Navigation::startDetailDelay(*this);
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

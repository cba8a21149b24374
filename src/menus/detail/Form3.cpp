// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/detail/Form3.h"

#include "menus/ItemActions.h"
#include "model/catalog/QueryTexts.h"
#include "menus/detail/DetailMenuLayout.h"
#include "menus/detail/HomepageLink.h"
#include "menus/detail/Screenshot.h"
#include "toolkit/Bindings.h"
#include "services/Log.h"
#include "services/ProgramStart.h"
#include "toolkit/FaceResources.h"
#include "toolkit/skin/MenuFaces.h"

#include <utility>

namespace detail {

using platform::ctl;

namespace {

const QString NoElement = QStringLiteral("Geen element");

}  // namespace

Form3::Form3(shell::Context& context, shell::Frame& frame)
    : MenuForm(detailMenuLayout, context, frame), m_data1(context.catalog, context.queries, this) {
    bindFields();
    connectHandlers();
}

void Form3::bindFields() {
    using catalog::Field;
    platform::FormEngine& form = controls();
    platform::bindCaption(m_data1, Field::Produkt, form, ctl<detailMenuLayout>("Programm"));
    platform::bindCaption(m_data1, Field::Preis, form, ctl<detailMenuLayout>("Label4"));
    platform::bindCaption(m_data1, Field::Autor, form, ctl<detailMenuLayout>("Label2"));
    platform::bindCaption(m_data1, Field::RegAdresse, form, ctl<detailMenuLayout>("label10"));
    platform::bindCaption(m_data1, Field::Homepage, form, ctl<detailMenuLayout>("Label9"));
    platform::bindCaption(m_data1, Field::Beschreibung, form, ctl<detailMenuLayout>("Label1"));
    platform::bindCaption(m_data1, Field::Homepage, form, ctl<detailMenuLayout>("Browser_URL"));
}

void Form3::connectHandlers() {
    platform::FormEngine& form = controls();
    form.onClick(ctl<detailMenuLayout>("BildschirmfotoAuswahl"), [this] { BildschirmfotoAuswahl_Click(); });
    form.onClick(ctl<detailMenuLayout>("Image1"), [this] { Image1_Click(); });
    form.onClick(ctl<detailMenuLayout>("Grossbild"), [this] { Grossbild_Click(); });
    form.onClick(ctl<detailMenuLayout>("EmailClipboardAufrufen"), [this] { EmailClipboardAufrufen_Click(); });
    form.onClick(ctl<detailMenuLayout>("HomepageClipboardAufrufen"), [this] { HomepageClipboardAufrufen_Click(); });
    form.onClick(ctl<detailMenuLayout>("Browser_URL"), [this] { Browser_URL_Click(); });
    // Escape on the enlarged screenshot closes only that view, as a click on it does.
    keyboard().setBackAction([this] {
        controls().clickOn(isEnlarged() ? ctl<detailMenuLayout>("Grossbild") : ctl<detailMenuLayout>("ZuruckAufrufen"));
    });
}

void Form3::Form_Load() {
    chooseSkin();
    actions::checkPrinter(*this, m_ctx);
    actions::connectItemActions(*this, actions::detailMenuActions, m_ctx);
    Restart();
}

void Form3::Form_Activate() {
    activationStep(false);
    controls().hide(ctl<detailMenuLayout>("zuruck"));
    runDetailQuery();
    if (!cutHighlightImages()) platform::logLine(name() + QStringLiteral(": ") + lastCutError());
    setFrameCaption();
    // The item is read a second time on purpose, as this menu always has done: the first
    // read fills the labels before the highlights are cut, this one is the last step before
    // the address checks below, which read the labels as this read leaves them.
    runDetailQuery();
    controls().setCaption(ctl<detailMenuLayout>("Kategorie"), m_ctx.state.DetailKategorie);
    showMissingAddresses();
}

void Form3::Restart() { actions::Restart(*this, actions::detailMenuActions, m_ctx); }

// The "Geen beeld" placeholder (Image1 without a screenshot's path in its tag) is the same
// picture for every item, 1.5 MB at 720 x 540: made again when the menu comes back.
void Form3::letGoAtTheBack() {
    const platform::Control& image = controls().control(ctl<detailMenuLayout>("Image1"));
    if (!image.tag.isEmpty() || image.picture.isNull()) return;
    controls().setPicture(ctl<detailMenuLayout>("Image1"), QImage());
    m_placeholderLetGo = true;
}

void Form3::makeAgainInFront() {
    if (!std::exchange(m_placeholderLetGo, false)) return;
    controls().setPicture(ctl<detailMenuLayout>("Image1"),
                          skin::placeholderPicture(skin::DetailPlaceholderId, controls().devicePixelRatio()));
}

bool Form3::Form_Unload() { return m_ctx.state.DetailVerlassen == 1 || MenuForm::Form_Unload(); }

void Form3::runDetailQuery() {
    m_data1.setRecordSource(catalog::queries::d1(m_ctx.state.DetailLeitzahl));
    QString error;
    if (!m_data1.refresh(&error))
        platform::logLine(QStringLiteral("%1: the item %2 cannot be read from the catalog: %3")
                              .arg(name(), m_ctx.state.DetailLeitzahl, error));
}

// The places of an empty address show "Geen element" instead; they read the bound labels,
// so they follow the record the query has just made current.
void Form3::showMissingAddresses() {
    platform::FormEngine& form = controls();
    const struct {
        platform::ControlName field;
        platform::ControlName placeholder;
    } places[] = {{ctl<detailMenuLayout>("label10"), ctl<detailMenuLayout>("keine_Emailadresse")},
                  {ctl<detailMenuLayout>("Label9"), ctl<detailMenuLayout>("keine_Homepage")}};
    for (const auto& place : places) {
        const bool missing = form.control(place.field).caption.isEmpty();
        if (missing) form.setCaption(place.placeholder, NoElement);
        form.setVisible(place.placeholder, missing);
    }
}

// ---- screenshot and enlarged view ----------------------------------------------------

bool Form3::isEnlarged() const { return controls().control(ctl<detailMenuLayout>("Grossbild")).visible; }

void Form3::enlarge() {
    controls().setPicture(ctl<detailMenuLayout>("Grossbild"), enlargedScreenshot(controls()));
    controls().show(ctl<detailMenuLayout>("Grossbild"));
}

void Form3::BildschirmfotoAuswahl_Click() {
    enlarge();
    controls().hide(ctl<detailMenuLayout>("BildschirmfotoAuswahl"));
    controls().hide(ctl<detailMenuLayout>("Bildschirmfoto"));
}

void Form3::Image1_Click() { enlarge(); }

void Form3::Grossbild_Click() { closeEnlargedView(); }

void Form3::closeEnlargedView() {
    controls().hide(ctl<detailMenuLayout>("Grossbild"));
    controls().show(ctl<detailMenuLayout>("BildschirmfotoAuswahl"));
}

// ---- e-mail and home page -------------------------------------------------------------

void Form3::copyToClipboard(platform::ControlName highlight, platform::ControlName label) {
    controls().hide(highlight);
    m_ctx.platform.clipboard.clear();
    m_ctx.platform.clipboard.setText(controls().control(label).caption);
}

void Form3::EmailClipboardAufrufen_Click() {
    copyToClipboard(ctl<detailMenuLayout>("EmailClipboard"), ctl<detailMenuLayout>("label10"));
}

void Form3::HomepageClipboardAufrufen_Click() {
    copyToClipboard(ctl<detailMenuLayout>("HomepageClipboard"), ctl<detailMenuLayout>("Label9"));
}

// The browser gets the address as one argument, with a scheme in front only when the
// stored address has none. Without an address there is no page, and nothing starts.
void Form3::Browser_URL_Click() {
    const QString address = browserAddress(controls().control(ctl<detailMenuLayout>("Browser_URL")).caption);
    if (address.isEmpty()) return;
    shell::openWithProgram(m_ctx.platform.programs, HomepageProgramm, address);
}

}  // namespace detail
